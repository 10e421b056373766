/**
 * The Boss Builder's steps as functions of its rows: loading a generated fight, a saved layout or an
 * archetype, and the texts each step shows. The dialog holds the rows; these decide what they become.
 */
import { argumentWidget, type ArgumentWidget } from '../loot/procedureArguments';
import { procedureLabel, type ProcedureCatalog, type ProcedureCatalogEntry } from '../loot/procedureCatalog';
import type { ProcedureEntry, ProcedureList } from '../loot/procedures';
import type { BossPreset, GeneratedFight } from './bossBuilderData';
import {
  bossBuilderRows,
  checkedEntries,
  checkProcedureList,
  generatedRows,
  type BossBuilderRow,
} from './bossBuilderRows';
import type { EncounterArchetype } from './encounterArchetypes';
import { partySizeLabel } from './encounterLibrary';
import { generatedFightSummary, keptProcedures, mergeGeneratedFight } from './generatedFight';

/** What the rows are built against: the shared defaults, the mob's list and the game's catalogue. */
export interface BossBuilderContext {
  readonly defaults: readonly string[];
  readonly specs: ProcedureList | undefined;
  readonly catalog: ProcedureCatalog;
}

/** A step's outcome: new rows and the status to show, or the check message with the rows unchanged. */
export type BossBuilderStep =
  { readonly rows: BossBuilderRow[]; readonly status: string } | { readonly message: string };

export const bossBuilderTitle = (vnum: number): string => `Boss Builder · Mob #${vnum}`;
export const onThisMobBadge = (vnum: number): string => `On this mob (#${vnum})`;
export const LOADING_SHARED_SETTINGS = 'Loading shared Boss Builder settings…';
export const RELOAD_SHARED_SETTINGS = 'Reload shared settings';

/** The rows the dialog opens with: the mob's own list. */
export const openingRows = (context: BossBuilderContext, vnum: number): BossBuilderRow[] =>
  bossBuilderRows(context.defaults, context.specs?.list ?? [], context.catalog, onThisMobBadge(vnum));

export const randomFightLabel = (size: number): string => `Generate random ${size}-char fight`;
export const RANDOM_FIGHT_HINT =
  'Replaces combat mechanics in this preview. Keeps stats, Forge drops and other loot. Click again for another combination; Add All and Save apply it.';

const checked = (context: BossBuilderContext, rows: BossBuilderRow[], status: string): BossBuilderStep => {
  const message = checkProcedureList(context.specs, rows, context.catalog.categories.length);
  return message === '' ? { rows, status } : { message };
};

/** The rows with a generated fight merged into the checked entries, and the fight's summary. */
export function loadGeneratedFight(
  context: BossBuilderContext,
  rows: readonly BossBuilderRow[],
  fight: GeneratedFight,
): BossBuilderStep {
  const merged = mergeGeneratedFight(checkedEntries(rows), fight, context.catalog);
  const badge = `Generated ${fight.partySize}-character fight`;
  const next = generatedRows(bossBuilderRows(context.defaults, merged, context.catalog, badge));
  return checked(context, next, generatedFightSummary(fight));
}

export const presetBadge = (name: string): string => `From preset: ${name}`;
export const mobBadge = (vnum: number): string => `From #${vnum}`;
export const LAYOUT_LOADED = 'Layout loaded into Boss Builder. Add All applies it to the mob draft.';

/** The rows rebuilt from a preset's or another mob's list. */
export const loadLayout = (
  context: BossBuilderContext,
  entries: readonly ProcedureEntry[],
  badge: string,
): { rows: BossBuilderRow[]; status: string } => ({
  rows: bossBuilderRows(context.defaults, entries, context.catalog, badge),
  status: LAYOUT_LOADED,
});

export interface ReplaceQuestion {
  readonly title: string;
  readonly confirm: string;
  readonly text: string;
}

/** What loading an archetype over checked rows asks first; nothing while no row is checked. */
export function archetypeReplaceQuestion(
  context: BossBuilderContext,
  rows: readonly BossBuilderRow[],
  archetype: EncounterArchetype,
): ReplaceQuestion | undefined {
  const chosen = checkedEntries(rows);
  if (chosen.length === 0) return undefined;
  const kept = keptProcedures(chosen, context.catalog);
  return {
    title: `Load ${archetype.name}?`,
    confirm: 'Replace mechanics',
    text:
      `This replaces the encounter mechanics in Boss Builder and retains ${kept.length} other checked procedures ` +
      'plus the Forge controls.' +
      (kept.length > 0 ? ` Kept: ${kept.map((entry) => procedureLabel(entry[0])).join(', ')}.` : '') +
      ' Review the new layout, use Add All, then Save the mob to apply it.',
  };
}

/** The rows with the checked entries' mechanics replaced by an archetype's built entries. */
export function loadArchetype(
  context: BossBuilderContext,
  rows: readonly BossBuilderRow[],
  archetype: EncounterArchetype,
  entries: readonly ProcedureEntry[],
): BossBuilderStep {
  const layout = [...keptProcedures(checkedEntries(rows), context.catalog), ...entries];
  const next = generatedRows(
    bossBuilderRows(context.defaults, layout, context.catalog, `Archetype: ${archetype.name}`),
  );
  return checked(
    context,
    next,
    `${archetype.name} loaded · ${partySizeLabel(archetype.party)}, ideal ${archetype.ideal}, estimated difficulty ` +
      `${archetype.difficulty}/5. Review the settings, use Add All, then Save the mob.`,
  );
}

export const DEFAULTS_PANEL_TITLE = 'Default list · shared with all builders';
export const DEFAULTS_SAVED = 'Shared default list saved.';

/** After the default list is saved the rows are rebuilt from the checked entries against the new list. */
export const rowsAfterDefaults = (
  context: BossBuilderContext,
  rows: readonly BossBuilderRow[],
  vnum: number,
): BossBuilderRow[] =>
  bossBuilderRows(context.defaults, checkedEntries(rows), context.catalog, onThisMobBadge(vnum));

export const ROWS_HINT =
  'Check procedures to keep, adjust their settings and reorder them as needed. Hover over a procedure name for its description. Add All replaces the mob draft’s procedure list.';

export const includeRowLabel = (row: BossBuilderRow, position: number): string =>
  `Include ${procedureLabel(row.entry[0])} row ${position}`;

/**
 * The widget of a row's argument: that of the procedure list, except that the Boss Builder also reads a
 * "weakness category" as a damage type, which the fight procedures use for what hurts the boss most.
 */
export const rowArgumentWidget = (
  procedure: string,
  position: number,
  label: string,
): ArgumentWidget | undefined =>
  /^weakness category/i.test(label.trim())
    ? { main: 'Damage type', hint: '', kind: 'category' }
    : argumentWidget(procedure, position, label);

/** A row name's tooltip: what the procedure does and when it runs. */
export const rowTooltip = (entry: ProcedureCatalogEntry | undefined): string =>
  entry ? `${entry.text}${entry.when === '' ? '' : ` Runs: ${entry.when}.`}` : '';

export const checkedCountLine = (rows: readonly BossBuilderRow[]): string =>
  `${checkedEntries(rows).length} procedures checked`;

export const UNCHECKED_NOTE =
  'Unchecked procedures will be removed from the mob draft. Forge drops remain in their dedicated controls.';

/** The footer's sentence: the check message, or what Add All does to unchecked rows. */
export const footerNote = (context: BossBuilderContext, rows: readonly BossBuilderRow[]): string =>
  checkProcedureList(context.specs, rows, context.catalog.categories.length) || UNCHECKED_NOTE;

/** The "Saved presets" choices. */
export const presetChoiceLabel = (preset: BossPreset): string =>
  `${preset.name} (${preset.entries.length} procs)`;
