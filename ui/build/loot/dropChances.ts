/**
 * How likely a boss is to drop its named Mythic items. A reviewed group size gives every drop that does not
 * override it the size's default chance; a drop's own chance is kept in `configuredChance`, so clearing the
 * size or switching the override on brings it back. Chances are per mille.
 */
import type { MobRecord, MythicDrop } from '../model/prototypeRecord';
import { mobMythicDrops } from './mythicDrops';

/** The group sizes a boss is reviewed for: one to four players of three characters. */
export const bossSizes = [3, 6, 9, 12] as const;
export type BossSize = (typeof bossSizes)[number];

/**
 * Whether a size from the game is one of the four the rules know. Any other size has no default chance
 * and no gear target: it reads as unknown, no chance is derived from it and no save line carries it.
 */
export const knownBossSize = (size: unknown): size is BossSize => bossSizes.includes(size as BossSize);

const sizeDefaults: Readonly<Record<BossSize, number>> = { 3: 400, 6: 600, 9: 800, 12: 1000 };

/** The per-mille chance a named drop gets from a boss of this size, or undefined for no known size. */
export const defaultMythicChance = (size: number | null | undefined): number | undefined =>
  knownBossSize(size) ? sizeDefaults[size] : undefined;

/** A per-mille chance as the percent builders read and type ("40", "12.5"). */
export const chancePercent = (perMille: number): string => String(perMille / 10);

/** The drop's own chance: what it rolls with whenever no boss-size default applies. */
const ownChance = (drop: MythicDrop): number => drop.configuredChance ?? drop.chance;

/** The chance a named drop rolls with on this mob: its size's default unless it overrides it. */
export function effectiveMythicChance(mob: Pick<MobRecord, 'bossSize'>, drop: MythicDrop): number {
  const sizeDefault = defaultMythicChance(mob.bossSize);
  return sizeDefault !== undefined && drop.override !== true ? sizeDefault : ownChance(drop);
}

/**
 * The mob with its named drops replaced: every writer keeps the legacy single drop equal to the list's first
 * entry. A game that allows one named drop keeps only `mythic`.
 */
export function withMythicDrops(mob: MobRecord, drops: readonly MythicDrop[], multiple: boolean): MobRecord {
  const list = multiple ? [...drops] : drops.slice(0, 1);
  return {
    ...mob,
    mythic: list[0] ?? null,
    ...((multiple || mob.mythics !== undefined) && { mythics: list }),
  };
}

/** The mob reviewed for `size` (null clears it), each drop taking the chance that size gives it. */
export function setBossSize(mob: MobRecord, size: number | null): MobRecord {
  const sizeDefault = defaultMythicChance(size);
  const mythics = mobMythicDrops(mob).map((drop): MythicDrop => {
    const configuredChance = ownChance(drop);
    const override = drop.override ?? false;
    const chance = sizeDefault !== undefined && !override ? sizeDefault : configuredChance;
    return { ...drop, configuredChance, override, chance };
  });
  return { ...mob, bossSize: size, mythics, mythic: mythics[0] ?? null };
}

/**
 * The size-default box of a drop row. Checking it follows the size again and keeps the drop's own chance for
 * later; unchecking it makes the chance the drop rolled with until now its own, fixed chance.
 */
export function followBossSizeDefault(
  mob: Pick<MobRecord, 'bossSize'>,
  drop: MythicDrop,
  follow: boolean,
): MythicDrop {
  const before = effectiveMythicChance(mob, drop);
  return follow
    ? { ...drop, override: false, configuredChance: ownChance(drop), chance: before }
    : { ...drop, override: true, configuredChance: before, chance: before };
}

/** Where a chance is typed: the mob form, or the review editor, which always keeps it as the drop's own. */
export type DropChanceEditor = 'form' | 'review';

/**
 * A chance typed in percent (0.1 to 100, step 0.1). A game that knows boss sizes keeps it as an override of
 * the size default. Out-of-range chances are stored as typed, for the save's check to refuse with its
 * sentence; text that is no number leaves the drop unchanged.
 */
export function typeDropChance(
  drop: MythicDrop,
  percent: number,
  knowsBossSizes: boolean,
  editor: DropChanceEditor,
): MythicDrop {
  if (!Number.isFinite(percent)) return drop;
  const chance = Math.round(percent * 10);
  return {
    ...drop,
    chance,
    ...((knowsBossSizes || editor === 'review') && { configuredChance: chance }),
    ...(knowsBossSizes && { override: true }),
  };
}

/** A fresh drop row: no item yet, rolling at the size's default or 10 per mille. */
export function newDropRow(bossSize: number | null | undefined, knowsBossSizes: boolean): MythicDrop {
  return {
    source: 0,
    chance: defaultMythicChance(bossSize) ?? 10,
    ...(knowsBossSizes && { configuredChance: 10, override: false }),
  };
}

/** How many named drops a mob may have: 16 where the game allows several, else 1. */
export const dropRowLimit = (multiple: boolean | undefined): number => (multiple === true ? 16 : 1);

/** The label of a drop row's size-default box; a size the rules do not know reads as no size. */
export function sizeDefaultBoxLabel(bossSize: number | null | undefined, editor: DropChanceEditor): string {
  const sizeDefault = defaultMythicChance(bossSize);
  if (editor === 'review')
    return `Use the boss-size default${sizeDefault === undefined ? '' : ` (${chancePercent(sizeDefault)}%)`}`;
  return sizeDefault === undefined
    ? 'Use reviewed-size default when set'
    : `Use boss default (${chancePercent(sizeDefault)}%)`;
}
