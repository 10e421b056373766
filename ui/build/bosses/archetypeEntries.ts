/**
 * The procedure entries an encounter archetype is built from, scaled by the mob's own numbers: damage from
 * its average hit, shields from its hit points, and both by the chosen strength. Chances and hit-point
 * thresholds never scale.
 */
import { clamp } from '../../common/jsonShape';
import type { Dice, MobRecord } from '../model/prototypeRecord';
import type { ProcedureEntry } from '../loot/procedures';

const INT32_MAX = 2147483647;

/** The numbers an archetype scales by: base hit points, damage per hit and strength in percent. */
export interface ArchetypeStats {
  readonly hp: number;
  readonly hit: number;
  readonly strength: number;
}

const isDice = (dice: readonly number[]): boolean => {
  if (dice.length !== 3 || !dice.every((n) => Number.isSafeInteger(n))) return false;
  const [count, sides] = dice;
  return count >= 0 && sides >= 0 && (count === 0 || sides >= 1);
};

const average = ([count, sides, bonus]: Dice): number => (count * (sides + 1)) / 2 + bonus;

/** The stats of a mob draft at `strength` percent, or undefined when its dice give no usable numbers. */
export function archetypeStats(
  mob: Pick<MobRecord, 'hitdice' | 'damdice'>,
  strength: number,
): ArchetypeStats | undefined {
  if (!Array.isArray(mob.hitdice) || !Array.isArray(mob.damdice)) return undefined;
  if (!isDice(mob.hitdice) || !isDice(mob.damdice)) return undefined;
  const hp = Math.round(average(mob.hitdice));
  const hit = average(mob.damdice);
  if (!Number.isSafeInteger(hp) || hp <= 0 || !Number.isFinite(hit) || hit <= 0 || hit > INT32_MAX)
    return undefined;
  return { hp, hit, strength };
}

const bounded = (value: number): number => clamp(value, 1, INT32_MAX);
const scale = (stats: ArchetypeStats, value: number): number => (value * stats.strength) / 100;
const range = (value: number): [number, number] => [
  bounded(Math.round(0.8 * value)),
  bounded(Math.round(1.2 * value)),
];

/** A procedure that always runs, unless `chance` says otherwise, with the skip-below flag off. */
export const plain = (
  name: string,
  chance: number,
  [a1, a2, a3, a4, a5]: readonly [number, number, number, number, number],
  category = 0,
): ProcedureEntry => [name, chance, 0, a1, a2, a3, a4, a5, category];

/** The builders an archetype's layout is written with; a3 and a4 pass through, a5 is always 0. */
export const archetypeParts = (stats: ArchetypeStats) => ({
  throw: (chance: number, multiple: number, a3 = 0, a4 = 0): ProcedureEntry =>
    plain('mob_throw', chance, [...range(scale(stats, stats.hit * multiple)), a3, a4, 0]),
  area: (chance: number, multiple: number, a3 = 0, a4 = 0, category = 1): ProcedureEntry =>
    plain('area_attack', chance, [...range(scale(stats, stats.hit * multiple)), a3, a4, 0], category),
  heal: (chance: number, fraction: number, a3 = 65, a4 = 15): ProcedureEntry =>
    plain('pzar_maximus', chance, [
      ...range(Math.max(1, Math.round((fraction * 100 * stats.strength) / 100))),
      a3,
      a4,
      0,
    ]),
  shield: (fraction: number, hpPercent: number, category: number): ProcedureEntry =>
    plain('mob_shield', 100, [
      bounded(Math.round(scale(stats, stats.hp * fraction))),
      category,
      0,
      hpPercent,
      0,
    ]),
  phase: (hpPercent: number, x: number): ProcedureEntry => plain('mob_phase', 100, [3, x, hpPercent, 0, 0]),
  ramp: (percent: number, hpPercent = 0): ProcedureEntry =>
    plain('damage_ramp', 100, [percent, 0, hpPercent, 0, 0]),
  suppress: (percent: number, hpPercent: number): ProcedureEntry =>
    plain('suppress_heal', 100, [percent, hpPercent, 0, 0, 0]),
  enrage: (percent: number, hpPercent: number): ProcedureEntry =>
    plain('enrage', 100, [percent, 0, hpPercent, 0, 0]),
});

export type ArchetypeParts = ReturnType<typeof archetypeParts>;
