/**
 * The rules and texts of the encounter library: which archetypes a group size lists, how strong their
 * numbers are, what a mob draft needs before one loads, and what loading one says.
 */
import { procedureHostBits, procedureLabel, type ProcedureCatalog } from '../loot/procedureCatalog';
import type { ProcedureEntry } from '../loot/procedures';
import type { ArchetypeStats } from './archetypeEntries';
import {
  archetypeDifficultyNames,
  encounterArchetypes,
  type ArchetypePartySize,
  type EncounterArchetype,
} from './encounterArchetypes';

export const ENCOUNTER_LIBRARY_TITLE = 'Encounter archetypes';
export const initialArchetypeParty: ArchetypePartySize = '4–6';

/** The strengths damage, healing and shields may be built at, in percent. */
export const archetypeStrengths: readonly { readonly percent: number; readonly label: string }[] = [
  { percent: 80, label: 'Gentler · 80%' },
  { percent: 100, label: 'Standard · 100%' },
  { percent: 120, label: 'Stronger · 120%' },
];

export const LIBRARY_NOTE =
  'Built-in starting points. Party sizes and difficulty are estimates for characters geared for this zone; review the mob’s base stats and playtest the result.';

export const NO_ARCHETYPE_STATS =
  'Open a mob with valid hit-point and damage dice before loading an archetype.';

export const partySizeLabel = (party: ArchetypePartySize): string => `${party} characters`;

/** The archetypes listed for a group size, in library order. */
export const archetypesFor = (party: ArchetypePartySize): EncounterArchetype[] =>
  encounterArchetypes.filter((archetype) => archetype.party === party);

/** The archetype a new group size selects: its first. */
export const firstArchetypeFor = (party: ArchetypePartySize): EncounterArchetype => archetypesFor(party)[0];

const rangeForSize: Readonly<Record<number, ArchetypePartySize>> = {
  3: '2–3',
  6: '4–6',
  9: '6–9',
  12: '10–12',
};

/** The range a review draft's library opens at: that of its saved boss size, else the start. */
export const partyForBossSize = (size: number | null | undefined): ArchetypePartySize =>
  (size !== null && size !== undefined && rangeForSize[size]) || initialArchetypeParty;

export const archetypeCardLine = (a: EncounterArchetype): string =>
  `Difficulty ${a.difficulty}/5 · ideal ${a.ideal}`;

export const archetypeDifficultyLine = (a: EncounterArchetype): string =>
  `${archetypeDifficultyNames[a.difficulty - 1]} · ${a.difficulty}/5`;

export const archetypePartyLine = (a: EncounterArchetype): string =>
  `${partySizeLabel(a.party)} · ideal ${a.ideal}`;

/** What loading builds from the draft's stats, or what the draft lacks. */
export const archetypeStatsNote = (stats: ArchetypeStats | undefined): string =>
  stats
    ? `Uses this draft’s approximately ${stats.hp} base HP and ${stats.hit.toFixed(1)} damage per base hit, at ` +
      `${stats.strength}% strength. Damage, heal and shield amounts are filled in; chances and HP thresholds stay ` +
      'fixed. Existing loot, services, other hooks and attached scripts remain. Review how they combine with the new mechanics.'
    : NO_ARCHETYPE_STATS;

/** The stats every archetype is checked against: any valid draft builds the same procedures. */
const sampleStats: ArchetypeStats = { hp: 1000, hit: 25, strength: 100 };

/** The procedures an archetype builds that this game's catalogue does not offer for mobs, each named once. */
export function missingArchetypeProcs(archetype: EncounterArchetype, catalog: ProcedureCatalog): string[] {
  const names = new Set(archetype.build(sampleStats).map((entry) => entry[0]));
  return [...names].filter((name) => ((catalog.byName.get(name)?.on ?? 0) & procedureHostBits.mob) === 0);
}

export const missingProcsNote = (names: readonly string[]): string =>
  `This game needs newer procedures for this archetype: ${names.map(procedureLabel).join(', ')}. ` +
  'Choose another archetype or update the game.';

export const loadArchetypeLabel = (a: EncounterArchetype): string => `Load ${a.name}`;

/** The entries "Load <name>" gives, or undefined while the draft has no stats or the game lacks procedures. */
export const loadableArchetype = (
  archetype: EncounterArchetype,
  stats: ArchetypeStats | undefined,
  catalog: ProcedureCatalog,
): ProcedureEntry[] | undefined =>
  stats && missingArchetypeProcs(archetype, catalog).length === 0 ? archetype.build(stats) : undefined;

export const archetypeLoadNote = (reviewDraft: boolean): string =>
  reviewDraft
    ? 'Stages abilities in this review’s draft. Adjust them below, then save here. The suggested size does not change the saved boss size.'
    : 'Loads the Boss Builder layout. Review it, use Add All, then the mob’s Save button.';
