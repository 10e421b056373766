// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { ReviewBoss, ReviewSummary } from './reviewPage';
import {
  filterReviewRows,
  guidedKey,
  nextReviewBoss,
  noReviewFilter,
  otherReviewer,
  reviewBossStorageKey,
  reviewQueueFilter,
  reviewZones,
  showingLine,
  workflowBosses,
  workflowReviews,
  type ReviewQueueKey,
} from './reviewQueues';

const at = { at: 1 };

function review(key: string, fields: Partial<ReviewSummary> = {}): ReviewSummary {
  const [kind = 'fight', vnum = '0'] = key.split(':');
  return {
    key,
    kind: kind as ReviewSummary['kind'],
    vnum: Number(vnum),
    name: key,
    approved: {},
    changed: false,
    archived: false,
    needsWork: '',
    recommendations: 0,
    ...fields,
  };
}

function boss(vnum: number, reviews: ReviewSummary[], fields: Partial<ReviewBoss> = {}): ReviewBoss {
  return {
    vnum,
    name: `boss ${vnum}`,
    zone: 32,
    zoneName: 'Glimmer Cave',
    bossSize: 6,
    comments: 0,
    keys: reviews.map((r) => r.key),
    reviews,
    ...fields,
  };
}

const both = { Tavrin: at, Oskel: at };

describe('the review queues', () => {
  const untouched = boss(1, [review('fight:1'), review('item:10')]);
  const mineDone = boss(2, [review('fight:2', { approved: { Tavrin: at } })]);
  const finished = boss(3, [review('fight:3', { approved: both }), review('drop:3:10', { approved: both })]);
  const suggested = boss(4, [review('fight:4', { recommendations: 2 })]);
  const suggestedDone = boss(5, [review('fight:5', { recommendations: 2, approved: both })]);
  const changed = boss(6, [review('fight:6', { changed: true, approved: { Oskel: at } })]);
  const changedDone = boss(7, [review('fight:7', { changed: true, approved: both })]);
  const noted = boss(8, [review('fight:8', { approved: both })], { comments: 1 });
  const returned = boss(9, [review('item:90', { needsWork: 'Too strong.', approved: both })]);
  const all = [
    untouched,
    mineDone,
    finished,
    suggested,
    suggestedDone,
    changed,
    changedDone,
    noted,
    returned,
  ];

  it.each<[ReviewQueueKey, string, number[]]>([
    ['mine', 'Tavrin', [1, 4, 6]],
    ['mine', 'Oskel', [1, 2, 4]],
    ['recommendations', 'Tavrin', [4]],
    ['comments', 'Tavrin', [8]],
    ['work', 'Tavrin', [9]],
    ['approved', 'Tavrin', [3, 5, 7, 8, 9]],
    ['changed', 'Tavrin', [6]],
    ['all', 'Tavrin', [1, 2, 3, 4, 5, 6, 7, 8, 9]],
  ])('%s for %s holds the right bosses', (queue, me, expected) => {
    expect(all.filter((b) => reviewQueueFilter(b, queue, me)).map((b) => b.vnum)).toEqual(expected);
  });

  it.each([
    ['Oskel', 'Tavrin'],
    ['Tavrin', 'Oskel'],
    ['Vorhal', 'Oskel'],
  ])('the other reviewer of %s is %s', (me, other) => {
    expect(otherReviewer(me)).toBe(other);
  });
});

describe('the workflow tabs', () => {
  const flow = (owner: string, state: 'todo' | 'review' | 'blocked') => ({ workflow: { owner, state } });
  const fightTodo = boss(1, [
    review('drop:1:5', flow('Tavrin', 'todo')),
    review('fight:1', flow('Oskel', 'todo')),
  ]);
  const fightReady = boss(2, [
    review('fight:2', flow('Oskel', 'review')),
    review('item:20', flow('Tavrin', 'review')),
  ]);
  const approvedReady = boss(3, [
    review('fight:3', { ...flow('Oskel', 'review'), approved: { Tavrin: at, Oskel: at } }),
  ]);
  const archived = boss(4, [review('fight:4', { ...flow('Tavrin', 'todo'), archived: true })]);
  const blocked = boss(5, [review('fight:5', flow('Oskel', 'blocked'))]);
  const sized = [fightTodo, fightReady, approvedReady, archived, blocked];

  it.each<[string, 'todo' | 'review', number[], string[]]>([
    ['Oskel', 'todo', [1], ['fight:1']],
    ['Tavrin', 'todo', [1], ['drop:1:5']],
    ['Tavrin', 'review', [2], ['fight:2']],
    ['Oskel', 'review', [2], ['item:20']],
  ])('%s’s %s tab holds the right bosses and keys, fights first', (me, tab, bosses, keys) => {
    const shown = workflowBosses(sized, me, tab);
    expect(shown.map((b) => b.vnum)).toEqual(bosses);
    expect(shown.flatMap((b) => workflowReviews(b, me, tab).map((r) => r.key))).toEqual(keys);
  });

  it('keeps Tavrin’s To do on the bosses without a group size while any remain, each opening at its fight', () => {
    const unsized = boss(7, [review('item:70', flow('Tavrin', 'todo'))], { bossSize: null });
    const bosses = [...sized, unsized];
    expect(workflowBosses(bosses, 'Tavrin', 'todo').map((b) => b.vnum)).toEqual([7]);
    expect(guidedKey(unsized, 'Tavrin', 'todo', true)).toBe('fight:7');
    // Oskel's tabs and Tavrin's Review are not held back by the setup pass.
    expect(workflowBosses(bosses, 'Oskel', 'todo').map((b) => b.vnum)).toEqual([1]);
    expect(workflowBosses(bosses, 'Tavrin', 'review').map((b) => b.vnum)).toEqual([2]);
  });

  it.each<[string, ReviewBoss, 'todo' | 'review' | null, string]>([
    ['the first workflow key', fightTodo, 'todo', 'drop:1:5'],
    [
      'the first review not approved by me',
      boss(8, [review('fight:8', { approved: { Tavrin: at } }), review('item:80')]),
      null,
      'item:80',
    ],
  ])('a guided page opens at %s', (_, shown, tab, key) => {
    expect(guidedKey(shown, 'Tavrin', tab, false)).toBe(key);
  });
});

describe('filtering and sorting the rows', () => {
  const rows = [
    { vnum: 3263, name: 'the goblin chieftain', zone: 32, zoneName: 'Glimmer Cave' },
    { vnum: 1210, name: 'Anvil golem', zone: 12, zoneName: 'forge halls' },
    { vnum: 1205, name: 'Anvil golem', zone: 12, zoneName: 'forge halls' },
    { vnum: 9001, name: 'stray wisp', zone: null, zoneName: '' },
    { vnum: 3102, name: 'Zeth the wolf', zone: 31, zoneName: 'Zone 10 north' },
    { vnum: 3103, name: 'ash hound', zone: 33, zoneName: 'Zone 9 south' },
  ];

  it('names the zones, unknown ones as unassigned, numerically and ignoring case, with their counts', () => {
    expect(reviewZones(rows)).toEqual([
      { key: '12', name: 'forge halls', count: 2 },
      { key: '32', name: 'Glimmer Cave', count: 1 },
      { key: 'unknown', name: 'Unassigned zone', count: 1 },
      { key: '33', name: 'Zone 9 south', count: 1 },
      { key: '31', name: 'Zone 10 north', count: 1 },
    ]);
  });

  it.each<[string, Partial<typeof noReviewFilter>, number[]]>([
    ['by zone, then name, then number', {}, [1205, 1210, 3263, 9001, 3103, 3102]],
    ['by name, then number', { sort: 'name' }, [1205, 1210, 3103, 9001, 3263, 3102]],
    ['by number', { sort: 'number' }, [1205, 1210, 3102, 3103, 3263, 9001]],
    ['in one zone', { zone: '12' }, [1205, 1210]],
    ['in no known zone', { zone: 'unknown' }, [9001]],
    ['matching a name in any case', { search: 'GOLEM' }, [1205, 1210]],
    ['matching a zone name', { search: 'glimmer' }, [3263]],
    ['matching a number', { search: '310' }, [3103, 3102]],
    ['matching nothing', { search: 'dragon' }, []],
  ])('keeps the rows %s', (_, filter, expected) => {
    expect(filterReviewRows(rows, { ...noReviewFilter, ...filter }).map((row) => row.vnum)).toEqual(expected);
  });

  it.each<[number | null, number | null, number[]]>([
    [1, 2, [1, 2, 3]],
    [3, 1, [1, 2, 3]],
    [7, 1, [1, 2, 3]],
    [null, 1, [1, 2, 3]],
    [1, null, [1]],
    [null, null, []],
  ])('the next boss after %s is %s', (current, next, vnums) => {
    const list = vnums.map((vnum) => ({ vnum, name: '', zone: null, zoneName: '' }));
    expect(nextReviewBoss(list, current)?.vnum ?? null).toBe(next);
  });

  it.each([
    ['Tavrin', '', 'review-desk.boss.Tavrin'],
    ['Oskel', '32', 'review-desk.boss.Oskel.zone.32'],
    ['Oskel', 'unknown', 'review-desk.boss.Oskel.zone.unknown'],
  ])('stores %s’s last boss in zone "%s" under %s', (reviewer, zone, key) => {
    expect(reviewBossStorageKey(reviewer, zone)).toBe(key);
  });

  it.each([
    [
      3,
      5,
      false,
      'Showing 3 of 5 entries in this queue. Filtering and sorting keep saved work and approvals unchanged.',
    ],
    [1, 1, true, 'Showing 1 of 1 entry in this queue. Archived history is shown across all zones.'],
  ])('counts %s of %s rows', (shown, total, archived, line) => {
    expect(showingLine(shown, total, archived)).toBe(line);
  });
});
