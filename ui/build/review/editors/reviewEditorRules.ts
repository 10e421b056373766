/**
 * The rules of the Review Desk's inline editor: which prototype a review edits, the draft it opens with for
 * a chosen group size or stat guideline, and the lines that compare the saved fight with the draft.
 */
import { applyBossStatPreset, bossStatPresets, presetForSize } from '../../loot/bossStatPresets';
import { chancePercent, setBossSize } from '../../loot/dropChances';
import { effectiveForgeChance, forgeCatalogLabel } from '../../loot/mobForgeRule';
import { diffPrototype } from '../../model/prototypeDiff';
import type { Dice, MobRecord, PrototypeRecord } from '../../model/prototypeRecord';
import { labelOf } from '../../model/saveSteps';
import type { BuilderMeta } from '../../../session/builder/prototypeRequests';
import type { BossReview } from '../reviewPage';

export const SIZES_NEED_UPDATE = 'Setting a reviewed boss size needs the matching game update.';
export const NO_GUIDELINE = 'The game has not supplied this boss guideline.';
export const EDITOR_NOT_LOADED =
  'Could not load this editor. Close it and refresh the review before trying again.';
export const SAVED_VALUES_REFRESHED = 'Saved values refreshed. Any unfinished changes remain in the draft.';

/** What a review edits: its item for item reviews, else the boss. */
export const reviewTarget = (review: Pick<BossReview, 'kind' | 'vnum'>, mobVnum: number) =>
  review.kind === 'item'
    ? { kind: 'obj' as const, vnum: review.vnum }
    : { kind: 'mob' as const, vnum: mobVnum };

/** How the editor was asked to open: with a group size alone, or with the stat guideline of that size. */
export interface OpeningSize {
  readonly presetSize?: number;
  readonly sizeOnly?: boolean;
}

/**
 * The draft the editor starts from: the saved record, with the chosen size set and, for a guideline, its
 * stats staged. A game without boss sizes or without that guideline gives the sentence instead.
 */
export function openingDraft(
  saved: PrototypeRecord,
  meta: BuilderMeta,
  { presetSize, sizeOnly = false }: OpeningSize,
): PrototypeRecord | string {
  if (presetSize === undefined || saved.kind !== 'mob') return saved;
  if (meta.boss_size !== true) return SIZES_NEED_UPDATE;
  const sized = setBossSize(saved, presetSize);
  if (sizeOnly) return sized;
  const preset = presetForSize(bossStatPresets(meta.boss_stats_presets), presetSize);
  return preset ? applyBossStatPreset(sized, preset) : NO_GUIDELINE;
}

/** "<count>d<size> + <bonus>", with "?" for a part the game did not send. */
export function diceText(dice: readonly unknown[] | undefined): string {
  const part = (at: number) => {
    const value = dice?.[at];
    return typeof value === 'number' && Number.isFinite(value) ? String(value) : '?';
  };
  return `${part(0)}d${part(1)} + ${part(2)}`;
}

export interface ComparisonRow {
  readonly label: string;
  readonly saved: string;
  readonly draft: string;
}

const sizeText = (size: number | null | undefined) =>
  typeof size === 'number' ? `${size} characters` : 'Unset';

const fightLines: readonly [string, (mob: MobRecord) => string][] = [
  ['Recommended size', (mob) => sizeText(mob.bossSize)],
  ['HP roll', (mob) => diceText(mob.hitdice as Dice)],
  ['Damage roll', (mob) => diceText(mob.damdice as Dice)],
  ['Armor', (mob) => String(mob.armor)],
  ['Hitroll', (mob) => String(mob.hitroll)],
  ['Gold', (mob) => String(mob.gold)],
  ['Experience', (mob) => String(mob.exp)],
];

/** "Saved → draft" of a fight: the numbers a reviewer checks before saving. */
export const savedToDraftRows = (saved: MobRecord, draft: MobRecord): ComparisonRow[] =>
  fightLines.map(([label, text]) => ({ label, saved: text(saved), draft: text(draft) }));

/** The labels of the draft's field edits; a draft the diff cannot read has none to list. */
export function draftChangeLabels(
  saved: PrototypeRecord,
  draft: PrototypeRecord,
  meta: BuilderMeta,
): string[] {
  try {
    return diffPrototype(saved, draft, meta).map(labelOf);
  } catch {
    return [];
  }
}

export const draftChangeCount = (count: number): string =>
  `${count} draft ${count === 1 ? 'change' : 'changes'}`;

/** A catalogue entry by its 1-based number ("endgame_tier" reads "Endgame tier"); 0 or unknown is undefined. */
export const catalogEntry = (names: readonly string[], number: number): string | undefined => {
  const name = names[number - 1];
  return name === undefined ? undefined : forgeCatalogLabel(name);
};

/** The zone's random Forged rule as the drop editor states it. */
export function zoneForgeSetting(mob: Pick<MobRecord, 'forgeZone'>, themes: readonly string[]): string {
  const zone = mob.forgeZone;
  if (!zone) return 'No zone-wide Forge rule was returned.';
  const theme = catalogEntry(themes, zone.theme) ?? `Theme ${zone.theme}`;
  return `Zone setting: ${theme}, ${chancePercent(zone.chance)}% per eligible character.`;
}

/** The chance random Forged gear drops with, and where it comes from. */
export function effectiveForgeText(mob: Pick<MobRecord, 'forge' | 'forgeZone'>): string {
  const source =
    mob.forge && mob.forge.chance > 0
      ? 'Uses this mob’s custom chance.'
      : mob.forgeZone && mob.forgeZone.chance > 0
        ? 'Inherited from the zone.'
        : 'No zone chance is configured; uses the 8% fallback.';
  return `Effective chance: ${chancePercent(effectiveForgeChance(mob))}% per eligible recipient. ${source}`;
}

/** "<n> characters · <n/3> <player or players>" of a group size. */
export function groupSizeLabel(size: number): string {
  const players = size / 3;
  return `${size} characters · ${players} ${players === 1 ? 'player' : 'players'}`;
}
