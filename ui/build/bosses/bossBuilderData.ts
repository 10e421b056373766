/**
 * What the game shares with every builder for boss fights: the default procedure list and the saved
 * presets, and the fights it generates for a group size. Both arrive as loose payloads; here they become
 * data the Boss Builder can rely on, and anything of another shape is dropped.
 */
import { finiteNumber, isJsonRecord, isWhole } from '../../common/jsonShape';
import { procedureEntryOf, type ProcedureEntry } from '../loot/procedures';

export interface BossPreset {
  readonly name: string;
  readonly entries: readonly ProcedureEntry[];
}

/** The shared settings; every change sends back the revision it was made from. */
export interface BossBuilderData {
  readonly revision: number;
  readonly defaultProcs: readonly string[];
  readonly presets: readonly BossPreset[];
}

export interface FightTierCounts {
  readonly tier1: number;
  readonly tier2: number;
  readonly tier3: number;
  readonly phaseRows: number;
  readonly total: number;
}

/** A fight the game composed for a group size. */
export interface GeneratedFight {
  readonly partySize: number;
  readonly phases: number;
  /** Hit-point percentages at which the fight changes phase. */
  readonly phaseThresholds: readonly number[];
  readonly tierCounts: FightTierCounts;
  readonly counters: readonly string[];
  readonly entries: readonly ProcedureEntry[];
}

/** The procedures "Reset to initial 15" restores as the shared default list. */
export const initialDefaultProcs: readonly string[] = [
  'area_attack',
  'disrupt_song',
  'mob_cleave',
  'mob_shield',
  'damage_ramp',
  'enrage',
  'pzar_maximus',
  'mob_entropy',
  'resist_damage',
  'mob_throw',
  'mob_disarm',
  'puncturebleed_only',
  'purge_pets',
  'suppress_heal',
  'switch_target',
];

/** The procedures that make up a fight's mechanics: a generated fight or an archetype replaces them. */
export const combatMechanicProcs: readonly string[] = [
  'mob_phase',
  'mob_shield',
  'resist_damage',
  'reduce_damage',
  'cap_damage',
  'heal_from_damage',
  'reflect_damage',
  'puncturebleed_only',
  'no_disarm',
  'suppress_heal',
  'explode_on_death',
  'drain_mana_on_death',
  'area_attack',
  'pzar_maximus',
  'mob_throw',
  'mob_throw_tank',
  'mob_throw_random',
  'mob_entropy',
  'mob_entropy_tank',
  'mob_entropy_random',
  'silence_target',
  'disrupt_song',
  'purge_pets',
  'switch_target',
  'mana_drain',
  'enrage',
  'mob_disarm',
  'damage_ramp',
  'mob_use_held',
  'coward',
  'block_flee',
  'mob_cleave',
  'mob_multihit',
  'mob_sanctuary',
  'mob_stop_spell',
  'mob_magic_user',
  'summon_mob',
  'dispel_debuffs',
  'mob_warrior',
  'mob_cleric',
  'mob_thief',
  'mob_ninja',
  'mob_snake',
  'mob_defender',
];

const entriesOf = (value: unknown): ProcedureEntry[] =>
  Array.isArray(value)
    ? value.flatMap((item) => {
        // A procedure without a name cannot be run, so a fight or preset offering one leaves it out.
        const entry = procedureEntryOf(item);
        return entry && entry[0] !== '' ? [entry] : [];
      })
    : [];

const namesOf = (value: unknown): string[] =>
  Array.isArray(value) ? value.filter((name): name is string => typeof name === 'string' && name !== '') : [];

const wholeOr = (value: unknown, fallback: number): number => (isWhole(value) ? value : fallback);

/** The shared settings of a "Builder.BossBuilder.Data" payload; presets without a name are dropped. */
export function bossBuilderDataOf(payload: unknown): BossBuilderData {
  const data = isJsonRecord(payload) ? payload : {};
  const presets = Array.isArray(data.presets) ? data.presets : [];
  return {
    revision: wholeOr(data.revision, 0),
    defaultProcs: namesOf(data.defaultProcs),
    presets: presets.flatMap((preset) =>
      isJsonRecord(preset) && typeof preset.name === 'string' && preset.name.trim() !== ''
        ? [{ name: preset.name, entries: entriesOf(preset.entries) }]
        : [],
    ),
  };
}

export const UNREADABLE_FIGHT =
  'The game sent a generated fight without any procedures this client can read.';

/**
 * The fight of a "Builder.BossBuilder.GeneratedFight" payload. A fight without one readable entry cannot be
 * merged into anything and is refused with `UNREADABLE_FIGHT`.
 */
export function generatedFightOf(payload: unknown): GeneratedFight {
  const data = isJsonRecord(payload) ? payload : {};
  const entries = entriesOf(data.entries);
  if (entries.length === 0) throw new Error(UNREADABLE_FIGHT);
  const tiers = isJsonRecord(data.tierCounts) ? data.tierCounts : {};
  const thresholds = Array.isArray(data.phaseThresholds) ? data.phaseThresholds : [];
  return {
    partySize: wholeOr(data.partySize, 0),
    phases: wholeOr(data.phases, 1),
    phaseThresholds: thresholds.flatMap((value) =>
      finiteNumber(value) === undefined ? [] : [value as number],
    ),
    tierCounts: {
      tier1: wholeOr(tiers.tier1, 0),
      tier2: wholeOr(tiers.tier2, 0),
      tier3: wholeOr(tiers.tier3, 0),
      phaseRows: wholeOr(tiers.phaseRows, 0),
      total: wholeOr(tiers.total, entries.length),
    },
    counters: namesOf(data.counters),
    entries,
  };
}
