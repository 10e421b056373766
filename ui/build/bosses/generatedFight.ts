/**
 * Putting a generated fight or an archetype into a mob's list. The new layout replaces the fight's
 * mechanics; what the mob does outside combat stays, and what it does on death still comes last.
 */
import { isForgeControl, type ProcedureCatalog } from '../loot/procedureCatalog';
import type { ProcedureEntry } from '../loot/procedures';
import { combatMechanicProcs, type GeneratedFight } from './bossBuilderData';

const replacedWhen = ['combat round', 'taking damage', 'passive'];
const deathProcs = ['load_item_on_death', 'load_mob_on_death', 'gain_exp_on_death'];

const whenOf = (catalog: ProcedureCatalog, name: string): string =>
  (catalog.byName.get(name)?.when ?? '').toLowerCase();

/**
 * The entries a new layout keeps, in order, split into those that stay in front and those that run on
 * death: Forge controls, fight mechanics and anything running each round, on damage or passively go.
 */
function survivors(list: readonly ProcedureEntry[], catalog: ProcedureCatalog) {
  const kept: ProcedureEntry[] = [];
  const onDeath: ProcedureEntry[] = [];
  for (const entry of list) {
    const name = entry[0];
    const when = whenOf(catalog, name);
    if (isForgeControl(name) || combatMechanicProcs.includes(name)) continue;
    if (replacedWhen.some((words) => when.includes(words))) continue;
    (when.includes('death') || deathProcs.includes(name) ? onDeath : kept).push([...entry]);
  }
  return { kept, onDeath };
}

/** The procedures of `list` a new layout keeps, those run on death last. */
export function keptProcedures(list: readonly ProcedureEntry[], catalog: ProcedureCatalog): ProcedureEntry[] {
  const { kept, onDeath } = survivors(list, catalog);
  return [...kept, ...onDeath];
}

/** `list` with its fight mechanics replaced by the fight's entries, placed before what runs on death. */
export function mergeGeneratedFight(
  list: readonly ProcedureEntry[],
  fight: Pick<GeneratedFight, 'entries'>,
  catalog: ProcedureCatalog,
): ProcedureEntry[] {
  const { kept, onDeath } = survivors(list, catalog);
  return [...kept, ...fight.entries.map((entry): ProcedureEntry => [...entry]), ...onDeath];
}

const BOSS_BUILDER_CLOSE = 'Review, Add All, then Save the mob.';

/** What a generated fight holds and what to do next, as the status after loading it. */
export function generatedFightSummary(fight: GeneratedFight): string {
  const { partySize, phases, phaseThresholds, tierCounts: t, counters } = fight;
  const thresholds = phaseThresholds.length > 0 ? ` (${phaseThresholds.join('%, ')}% HP)` : '';
  const placeholder = fight.entries.some((entry) => entry[0] === 'summon_mob')
    ? ' Replace the God Complex placeholder mob #295 before saving.'
    : '';
  return (
    `${partySize}-character fight loaded: ${phases} ${phases === 1 ? 'phase' : 'phases'}${thresholds}` +
    `; tier 1: ${t.tier1}, tier 2: ${t.tier2}, tier 3: ${t.tier3}, phase rows: ${t.phaseRows}, total: ${t.total}.` +
    ` Counters: ${counters.length > 0 ? counters.join(' | ') : 'None listed'}.${placeholder}` +
    ` Boss stats and Forge drops are unchanged. ${BOSS_BUILDER_CLOSE}`
  );
}

/** The summary as the review editor shows it, where the fight is saved in place. */
export const reviewFightSummary = (fight: GeneratedFight): string =>
  generatedFightSummary(fight).replace(
    BOSS_BUILDER_CLOSE,
    'Review the abilities below, then save changes here.',
  );
