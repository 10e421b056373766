/**
 * The Review Desk's queue rules: which bosses each queue and workflow tab holds, the zone, search and sort
 * filters over them, and the next boss to show. Pure: the page is the game's, these only read it.
 */
import { reviewDeskBossKey } from '../../foundation/storageKeys';
import type { ReviewBoss, ReviewKind, ReviewSummary, ReviewerName } from './reviewPage';

export const reviewerNames: readonly ReviewerName[] = ['Tavrin', 'Oskel'];

/** The reviewer who checks `me`'s work. */
export const otherReviewer = (me: string): ReviewerName => (me === 'Oskel' ? 'Tavrin' : 'Oskel');

export type ReviewQueueKey =
  | 'mine'
  | 'recommendations'
  | 'proposals'
  | 'changed'
  | 'comments'
  | 'work'
  | 'approved'
  | 'all'
  | 'archived';

export const reviewQueues: readonly { key: ReviewQueueKey; label: string }[] = [
  { key: 'mine', label: 'Needs my review' },
  { key: 'recommendations', label: 'Recommendations' },
  { key: 'proposals', label: 'Oskel’s proposals' },
  { key: 'changed', label: 'Changed since approval' },
  { key: 'comments', label: 'Comments for me' },
  { key: 'work', label: 'Needs work' },
  { key: 'approved', label: 'Fully approved' },
  { key: 'all', label: 'All encounters' },
  { key: 'archived', label: 'Archived history' },
];

/** The review kinds in the order a boss's steps take them. */
export const reviewKinds: readonly { key: ReviewKind; label: string }[] = [
  { key: 'fight', label: 'Fight' },
  { key: 'item', label: 'Gear' },
  { key: 'drop', label: 'Drop rates' },
];

const kindOrder = (kind: ReviewKind): number => reviewKinds.findIndex((entry) => entry.key === kind);

/** Whether `name` has approved the saved version of `review`. */
export const approvedBy = (review: ReviewSummary, name: string): boolean =>
  review.approved[name] !== undefined;

/** Approved by both reviewers. */
export const approvedByBoth = (review: ReviewSummary): boolean =>
  reviewerNames.every((name) => approvedBy(review, name));

/** The owner of a review's work: its workflow's, else Oskel for fights and Tavrin for gear and drops. */
export const reviewOwner = (review: ReviewSummary): string =>
  review.workflow?.owner ?? (review.kind === 'fight' ? 'Oskel' : 'Tavrin');

/** Whether `boss` belongs in `queue` for reviewer `me`. Proposals and archived rows are not bosses. */
export function reviewQueueFilter(boss: ReviewBoss, queue: ReviewQueueKey, me: string): boolean {
  const { reviews } = boss;
  switch (queue) {
    case 'recommendations':
      return reviews.some((review) => review.recommendations > 0 && !approvedByBoth(review));
    case 'comments':
      return boss.comments > 0;
    case 'work':
      return reviews.some((review) => review.needsWork !== '');
    case 'approved':
      return reviews.every(approvedByBoth);
    case 'changed':
      return reviews.some((review) => review.changed && !approvedByBoth(review));
    case 'all':
      return true;
    default:
      return reviews.some((review) => !approvedBy(review, me));
  }
}

export type WorkflowTab = 'todo' | 'review';

/** The reviews still in play, fights first, then gear, then drops. */
export const activeReviews = (boss: ReviewBoss): ReviewSummary[] =>
  boss.reviews.filter((review) => !review.archived).sort((a, b) => kindOrder(a.kind) - kindOrder(b.kind));

/** The reviews of `boss` waiting in `me`'s workflow tab: my own to prepare, or the other's to approve. */
export function workflowReviews(boss: ReviewBoss, me: string, tab: WorkflowTab): ReviewSummary[] {
  return activeReviews(boss).filter((review) => {
    const flow = review.workflow;
    if (!flow) return false;
    return tab === 'todo'
      ? flow.owner === me && flow.state === 'todo'
      : flow.owner !== me && flow.state === 'review' && !approvedBy(review, me);
  });
}

/** Whether `me`'s To do tab is still in the first pass, which only sets the bosses' group sizes. */
export const inSetupPass = (bosses: readonly ReviewBoss[], me: string, tab: WorkflowTab): boolean =>
  me === 'Tavrin' && tab === 'todo' && bosses.some((boss) => boss.bossSize === null);

/**
 * The bosses of a workflow tab. Tavrin's To do first holds only the bosses without a group size, since
 * Oskel cannot prepare a fight before its size is saved.
 */
export function workflowBosses(bosses: readonly ReviewBoss[], me: string, tab: WorkflowTab): ReviewBoss[] {
  if (inSetupPass(bosses, me, tab)) return bosses.filter((boss) => boss.bossSize === null);
  return bosses.filter((boss) => workflowReviews(boss, me, tab).length > 0);
}

/** The key a guided page opens at: the fight during the setup pass, else the first workflow key or unapproved review. */
export function guidedKey(boss: ReviewBoss, me: string, tab: WorkflowTab | null, setup: boolean): string {
  if (setup) return `fight:${boss.vnum}`;
  const flow = tab ? workflowReviews(boss, me, tab) : [];
  const first = flow[0] ?? activeReviews(boss).find((review) => !approvedBy(review, me));
  return first?.key ?? boss.keys[0] ?? '';
}

export type ReviewSort = 'zone' | 'name' | 'number';

export const reviewSorts: readonly { key: ReviewSort; label: string }[] = [
  { key: 'zone', label: 'Zone, then name' },
  { key: 'name', label: 'Name' },
  { key: 'number', label: 'Number' },
];

export const UNASSIGNED_ZONE = 'Unassigned zone';

/** What the zone filter and sort read from a row: bosses and proposals alike. */
export interface ReviewRow {
  vnum: number;
  name: string;
  zone: number | null;
  zoneName: string;
}

/** The zone filter's key of a row: its number as text, or "unknown". */
export const reviewZoneKey = (row: ReviewRow): string => (row.zone === null ? 'unknown' : String(row.zone));

const collator = new Intl.Collator(undefined, { numeric: true, sensitivity: 'base' });
const zoneLabel = (row: ReviewRow): string => row.zoneName || UNASSIGNED_ZONE;

export interface ReviewZone {
  key: string;
  name: string;
  count: number;
}

/** The zone choices of `rows`, by name, each with how many rows it holds. */
export function reviewZones(rows: readonly ReviewRow[]): ReviewZone[] {
  const zones = new Map<string, ReviewZone>();
  for (const row of rows) {
    const key = reviewZoneKey(row);
    const zone = zones.get(key) ?? { key, name: zoneLabel(row), count: 0 };
    zone.count += 1;
    zones.set(key, zone);
  }
  return [...zones.values()].sort((a, b) => collator.compare(a.name, b.name));
}

export interface ReviewFilter {
  /** A zone key, or "" for every zone. */
  zone: string;
  search: string;
  sort: ReviewSort;
}

export const noReviewFilter: ReviewFilter = { zone: '', search: '', sort: 'zone' };

const byName = (a: ReviewRow, b: ReviewRow) => collator.compare(a.name, b.name) || a.vnum - b.vnum;
const sorters: Record<ReviewSort, (a: ReviewRow, b: ReviewRow) => number> = {
  zone: (a, b) => collator.compare(zoneLabel(a), zoneLabel(b)) || byName(a, b),
  name: byName,
  number: (a, b) => a.vnum - b.vnum,
};

/** The rows in the chosen zone whose search text holds the search, sorted as chosen. */
export function filterReviewRows<Row extends ReviewRow>(
  rows: readonly Row[],
  filter: ReviewFilter,
  searchText: (row: Row) => string = (row) => `${row.name} ${row.zoneName} ${row.vnum}`,
): Row[] {
  const needle = filter.search.trim().toLowerCase();
  return rows
    .filter((row) => filter.zone === '' || reviewZoneKey(row) === filter.zone)
    .filter((row) => needle === '' || searchText(row).toLowerCase().includes(needle))
    .sort(sorters[filter.sort]);
}

/** The boss after `current` in the list, wrapping round; never `current` itself. */
export function nextReviewBoss<Row extends ReviewRow>(
  rows: readonly Row[],
  current: number | null,
): Row | null {
  const at = rows.findIndex((row) => row.vnum === current);
  for (let step = 1; step <= rows.length; step += 1) {
    const row = rows[(at + step) % rows.length];
    if (row && row.vnum !== current) return row;
  }
  return null;
}

/** The browser storage key of the last boss the guided view showed for a reviewer and zone. */
export const reviewBossStorageKey = (reviewer: string, zone: string) =>
  reviewDeskBossKey(reviewer, zone === '' ? undefined : zone);

/** "<n> <one>" or "<n> <many>". */
export const counted = (n: number, one: string, many: string): string => `${n} ${n === 1 ? one : many}`;

/** "Showing <shown> of <total> <entry or entries> in this queue." with the archive's or the filters' note. */
export const showingLine = (shown: number, total: number, archived: boolean): string =>
  `Showing ${shown} of ${total} ${total === 1 ? 'entry' : 'entries'} in this queue.` +
  (archived
    ? ' Archived history is shown across all zones.'
    : ' Filtering and sorting keep saved work and approvals unchanged.');
