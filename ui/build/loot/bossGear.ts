/**
 * How many named Mythic items a boss should drop for its group size (one per three characters), and how many
 * its reviews already name.
 */
import { knownBossSize } from './dropChances';

/** The fields of a Review Desk boss row that its gear box reads. */
export interface BossGearRow {
  readonly bossSize: number | null;
  readonly zone: number | null;
  readonly reviews: readonly { readonly kind: string; readonly vnum: number; readonly archived?: boolean }[];
}

/** Named items a boss of this size should drop, or undefined without a known size. */
export const rewardGearTarget = (size: number | null | undefined): number | undefined =>
  knownBossSize(size) ? size / 3 : undefined;

/** The distinct named items among the boss's item reviews that are not archived. */
export const rewardGearCount = (boss: Pick<BossGearRow, 'reviews'>): number =>
  new Set(
    boss.reviews.filter((review) => review.kind === 'item' && review.archived !== true).map((r) => r.vnum),
  ).size;

/** The box's heading line: the saved size, or that there is none the rules know. */
export function bossSizeLine(size: number | null): string {
  if (size === null) return 'Boss group size is unset';
  return knownBossSize(size) ? `${size}-character boss` : `Boss group size ${size} is unknown`;
}

/** How the named items stand against the target. */
export function gearProgressLine(boss: BossGearRow): string {
  const target = rewardGearTarget(boss.bossSize);
  if (target === undefined) return 'Save a group size to see its gear target.';
  const count = rewardGearCount(boss);
  const standing =
    count < target
      ? `${target - count} still to create`
      : count === target
        ? 'target met'
        : `${count - target} above target`;
  return `${count} / ${target} named Mythic ${target === 1 ? 'item' : 'items'} · ${standing}`;
}
