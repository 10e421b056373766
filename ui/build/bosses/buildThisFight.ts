/**
 * "Build this fight" in the review editor: the Boss Builder's sources staged straight into a review draft,
 * which is saved where it is reviewed.
 */
import type { MobRecord } from '../model/prototypeRecord';
import type { ProcedureCatalog } from '../loot/procedureCatalog';
import type { ProcedureEntry } from '../loot/procedures';
import type { BossPreset } from './bossBuilderData';
import { applyBossBuilderRows, checkProcedureList, type BossBuilderRow } from './bossBuilderRows';
import { mergeGeneratedFight } from './generatedFight';

export const NO_DRAFT_PROCEDURES = 'The game did not supply this mob’s procedures.';
export const NO_BOSS_SIZE = 'Save a group size before generating a random fight.';
export const PREPARING_FIGHT = 'Preparing a random fight…';
export const BUILD_THIS_FIGHT = 'Build this fight';
export const BUILD_THIS_FIGHT_HINT =
  'Try Oskel’s random generator or a suggested encounter, then adjust the abilities below. Everything stays in this draft until you save. Loot and attached scripts stay configured.';
export const REVIEW_PRESET_HINT =
  'A saved preset replaces the proc layout. The separate named Mythic and random Forged controls are preserved.';

/** The draft with `entries` staged as its procedures, or the sentence that stops it. */
export function stageFightEntries(
  draft: MobRecord,
  entries: readonly ProcedureEntry[],
  generated: boolean,
  catalog: ProcedureCatalog,
): { readonly draft: MobRecord } | { readonly alert: string } {
  if (!draft.specs) return { alert: NO_DRAFT_PROCEDURES };
  const layout = generated ? mergeGeneratedFight(draft.specs.list, { entries }, catalog) : entries;
  const rows = layout.map((entry, index): BossBuilderRow => ({
    id: `source-${index}`,
    entry: [...entry],
    checked: true,
    duplicate: false,
    badge: 'Review draft',
    generated,
  }));
  const message = checkProcedureList(draft.specs, rows, catalog.categories.length);
  return message === ''
    ? { draft: { ...draft, specs: applyBossBuilderRows(draft.specs, rows) } }
    : { alert: message };
}

export const randomizeLabel = (size: number | null | undefined): string =>
  `Randomize procs for ${size ?? 'selected'} characters`;

export const archetypeStagedNote = (name: string): string =>
  `${name} staged. Review the abilities below, then save here.`;

export const reviewPresetChoiceLabel = (preset: BossPreset): string =>
  `${preset.name} · ${preset.entries.length} procs`;

export const presetStagedNote = (name: string): string => `Preset “${name}” staged. Review and save here.`;
