/**
 * The game's stat guidelines for a boss of each group size, and staging one onto a mob draft. Staging sets
 * the combat numbers and the flags a boss needs; procedures and loot stay as they are.
 */
import type { Dice, MobRecord } from '../model/prototypeRecord';
import { finiteNumber, isJsonRecord } from '../../common/jsonShape';

export interface BossStatPreset {
  readonly partySize: number;
  readonly level: number;
  readonly hpRange: readonly [low: number, high: number];
  readonly hitDice: Dice;
  readonly damageDice: Dice;
  readonly armor: number;
  readonly hitroll: number;
  readonly thac0: number;
  readonly gold: number;
  readonly experience: number;
  readonly noFleeDefault: boolean;
  readonly requiredFlags: readonly string[];
  readonly requiredAffects: readonly string[];
}

const numbers = (value: unknown, length: number): number[] | undefined => {
  if (!Array.isArray(value) || value.length !== length) return undefined;
  const list = value.map(finiteNumber);
  return list.every((n) => n !== undefined) ? (list as number[]) : undefined;
};

const names = (value: unknown): string[] =>
  Array.isArray(value) ? value.filter((name): name is string => typeof name === 'string') : [];

function presetOf(value: unknown): BossStatPreset | undefined {
  if (!isJsonRecord(value)) return undefined;
  const scalars = ['partySize', 'level', 'armor', 'hitroll', 'thac0', 'gold', 'experience'] as const;
  const [partySize, level, armor, hitroll, thac0, gold, experience] = scalars.map((key) =>
    finiteNumber(value[key]),
  );
  const hpRange = numbers(value.hpRange, 2);
  const hitDice = numbers(value.hitDice, 3);
  const damageDice = numbers(value.damageDice, 3);
  if (
    partySize === undefined ||
    level === undefined ||
    armor === undefined ||
    hitroll === undefined ||
    thac0 === undefined ||
    gold === undefined ||
    experience === undefined ||
    !hpRange ||
    !hitDice ||
    !damageDice
  )
    return undefined;
  return {
    partySize,
    level,
    hpRange: [hpRange[0], hpRange[1]],
    hitDice: [hitDice[0], hitDice[1], hitDice[2]],
    damageDice: [damageDice[0], damageDice[1], damageDice[2]],
    armor,
    hitroll,
    thac0,
    gold,
    experience,
    noFleeDefault: value.noFleeDefault === true,
    requiredFlags: names(value.requiredFlags),
    requiredAffects: names(value.requiredAffects),
  };
}

/** The presets of the game's catalogue (`boss_stats_presets`); entries of another shape are dropped. */
export function bossStatPresets(catalogue: unknown): BossStatPreset[] {
  if (!Array.isArray(catalogue)) return [];
  return catalogue.flatMap((entry) => {
    const preset = presetOf(entry);
    return preset ? [preset] : [];
  });
}

/** The preset for a group size, if the game gives one. */
export const presetForSize = (presets: readonly BossStatPreset[], size: number): BossStatPreset | undefined =>
  presets.find((preset) => preset.partySize === size);

const withAll = (list: readonly string[], added: readonly string[]): string[] => [
  ...new Set([...list, ...added]),
];

/** The mob with the preset's stats and required flags and affects staged. */
export function applyBossStatPreset(mob: MobRecord, preset: BossStatPreset): MobRecord {
  const flags = preset.noFleeDefault ? mob.flags : mob.flags.filter((flag) => flag !== '!FLEE');
  return {
    ...mob,
    level: preset.level,
    hitdice: [...preset.hitDice],
    damdice: [...preset.damageDice],
    armor: preset.armor,
    hitroll: preset.hitroll,
    gold: preset.gold,
    exp: preset.experience,
    flags: withAll(flags, preset.requiredFlags),
    affects: withAll(mob.affects, preset.requiredAffects),
  };
}

/** The mob form's button for a group size: bosses up to six characters, raids from nine. */
export const bossPresetButtonLabel = (size: number): string => `${size}-Char ${size >= 9 ? 'Raid' : 'Boss'}`;

/** One line that says what staging the preset sets. */
export function bossPresetSummary(preset: BossStatPreset | undefined): string {
  if (!preset) return 'This game has not provided boss presets.';
  const [low, high] = preset.hpRange;
  const [count, sides, bonus] = preset.damageDice;
  return (
    `Level ${preset.level} · ${low}–${high} HP · ${count}d${sides}+${bonus} damage · AC ${preset.armor}` +
    ` · Hitroll ${preset.hitroll} (THAC0 ${preset.thac0}) · ${preset.gold} gold · ${preset.experience} XP` +
    (preset.noFleeDefault ? ' · !FLEE' : '')
  );
}
