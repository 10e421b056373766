// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  applyNames,
  ARMOR,
  branch,
  branchRanges,
  CON,
  DAMROLL,
  DEX,
  flatGrade,
  HIT,
  HIT_REGEN,
  HITROLL,
  INT,
  MANA,
  roll,
  SAVING_SPELL,
  STR,
  WIS,
} from '../../testing/mythicTesting';
import {
  addPairedBranch,
  authoredBranchRange,
  branchLabel,
  branchRangesFor,
  checkBranch,
  checkBranchGrade,
  inheritLineage,
  pairedStatCandidates,
  pairedStatDefaults,
  pairedStatEntry,
  type BranchHistory,
} from './mythicBranches';
import type { LinkedBranch, MythicGrade, MythicStatRoll } from './mythicProfile';

const paired = (...branches: LinkedBranch[]) =>
  flatGrade([roll(STR, 1, 2, 1000), roll(HITROLL, 1, 1, 1000)], { linkedBranches: branches });
const superior = { catalog: branchRanges, quality: 3 };

describe('the game’s branch ranges', () => {
  const row = (...values: unknown[]) => ({ version: 1, rows: [values] });

  it.each<[string, unknown, number, [number, [number, number]][]]>([
    ['Superior columns', row(STR, 1, 2, 3, 4, 5, 6), 3, [[STR, [1, 2]]]],
    ['Exceptional columns', row(STR, 1, 2, 3, 4, 5, 6), 4, [[STR, [3, 4]]]],
    ['Perfect columns', row(STR, 1, 2, 3, 4, 5, 6), 5, [[STR, [5, 6]]]],
    ['a negative range', row(ARMOR, -3, -2, 0, 0, 0, 0), 3, [[ARMOR, [-3, -2]]]],
    ['no quality below Superior', row(STR, 1, 2, 3, 4, 5, 6), 2, []],
    ['a range that spans 0', row(STR, -2, 3, 3, 4, 5, 6), 3, []],
    ['a range that touches 0', row(STR, 0, 3, 3, 4, 5, 6), 3, []],
    ['a reversed range', row(STR, 3, 2, 3, 4, 5, 6), 3, []],
    ['a range beyond 127', row(STR, 1, 128, 3, 4, 5, 6), 3, []],
    ['a fractional bound', row(STR, 1.5, 2, 3, 4, 5, 6), 3, []],
    ['a stat above 29', row(30, 1, 2, 3, 4, 5, 6), 3, []],
    ['a short row', row(STR, 1, 2, 3, 4, 5), 3, []],
    ['another version', { version: 2, rows: [[STR, 1, 2, 3, 4, 5, 6]] }, 3, []],
    ['rows that are not a list', { version: 1, rows: 'x' }, 3, []],
    ['no catalogue', undefined, 3, []],
  ])('keep %s', (_, catalog, quality, ranges) => {
    expect([...branchRangesFor(catalog, quality)]).toEqual(ranges);
  });

  it('offer the usual paired stats, then the catalogue’s, each once and only when the game names it', () => {
    expect(pairedStatCandidates(applyNames, branchRanges)).toEqual([...pairedStatDefaults]);
    const catalog = {
      version: 1,
      rows: [
        [20, 1, 1, 1, 1, 1, 1],
        [DEX, 1, 1, 1, 1, 1, 1],
        [29, 1, 1, 1, 1, 1, 1],
      ],
    };
    expect(pairedStatCandidates(applyNames, catalog)).toEqual([...pairedStatDefaults, 20]);
    expect(pairedStatCandidates(['NONE', 'STR', 'DEX', '', 'WIS'], catalog)).toEqual([STR, DEX, WIS]);
  });

  it.each<[string, number, { catalog?: unknown; quality: number }, number | undefined, MythicStatRoll]>([
    ['the catalogue range of the quality', DEX, superior, undefined, [DEX, 1, 2, 1]],
    ['a higher quality’s range', MANA, { catalog: branchRanges, quality: 5 }, 7, [MANA, 9, 12, 7]],
    ['one without a catalogue', DEX, { quality: 3 }, undefined, [DEX, 1, 1, 1]],
    ['one for a stat the catalogue lacks', HIT_REGEN, superior, undefined, [HIT_REGEN, 1, 1, 1]],
    ['a penalty of one for armor', ARMOR, { quality: 3 }, undefined, [ARMOR, -1, -1, 1]],
    ['a penalty of one for spell saves', SAVING_SPELL, { quality: 4 }, undefined, [SAVING_SPELL, -1, -1, 1]],
  ])('start a new entry with %s', (_, stat, draft, weight, entry) => {
    expect(pairedStatEntry(stat, draft, weight)).toEqual(entry);
  });
});

describe('adding a branch', () => {
  it.each<[string, MythicGrade, number | undefined, LinkedBranch[] | undefined]>([
    [
      'the first free candidate with the first usual stat',
      paired(),
      undefined,
      [branch([DEX, 1, 2, 1], [INT, 1, 2, 1])],
    ],
    [
      'the next free candidate',
      paired(branch([DEX, 1, 2, 1], [INT, 1, 2, 1])),
      undefined,
      [branch([DEX, 1, 2, 1], [INT, 1, 2, 1]), branch([INT, 1, 2, 1], [DEX, 1, 2, 1])],
    ],
    ['the chosen stat', paired(), ARMOR, [branch([ARMOR, -3, -2, 1], [DEX, 1, 2, 1])]],
  ])('takes %s', (_, grade, stat, branches) => {
    expect(addPairedBranch(grade, applyNames, stat, superior).linkedBranches).toEqual(branches);
  });

  it.each([
    [
      'eight branches',
      paired(...Array.from({ length: 8 }, (_, i) => branch([i + 2, 1, 1, 1], [STR, 1, 1, 1]))),
      applyNames,
    ],
    [
      'no free third stat',
      paired(),
      ['NONE', 'STR', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', 'HITROLL'],
    ],
    [
      'no fourth stat',
      paired(),
      ['NONE', 'STR', 'DEX', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', 'HITROLL'],
    ],
  ])('changes nothing with %s', (_, grade, names) => {
    expect(addPairedBranch(grade, names, undefined, superior)).toBe(grade);
  });
});

describe('branch checks', () => {
  const perfectMessage =
    'Perfect needs at least two active, distinct core stats with nonzero ranges to make four stats.';

  it.each<[string, MythicGrade, number, string | null]>([
    ['a sound Superior grade', paired(), 3, null],
    ['a sound Perfect grade', paired(), 5, null],
    [
      'missing pool',
      { ...paired(), bonus: undefined } as unknown as MythicGrade,
      3,
      'Complete the stat slots for this quality first.',
    ],
    [
      'branches that are not a list',
      { ...paired(), linkedBranches: 'x' } as unknown as MythicGrade,
      4,
      'Complete the stat slots for this quality first.',
    ],
    [
      'Perfect with one active core stat',
      flatGrade([roll(STR, 1, 2, 1000), roll(DEX, 1, 2, 0)]),
      5,
      perfectMessage,
    ],
    [
      'Perfect with a repeated core stat',
      flatGrade([roll(STR, 1, 2, 1000), roll(STR, 1, 2, 1)]),
      5,
      perfectMessage,
    ],
    [
      'Perfect with a range spanning 0',
      flatGrade([roll(STR, 1, 2, 1000), roll(DEX, -1, 2, 1)]),
      5,
      perfectMessage,
    ],
    ['Perfect with a penalty', flatGrade([roll(STR, 1, 2, 1000), roll(ARMOR, -4, -2, 1)]), 5, null],
    ['Superior with one core stat', flatGrade([roll(STR, 1, 2, 1000)]), 3, null],
  ])('judge %s', (_, grade, quality, message) => {
    expect(checkBranchGrade(grade, quality)).toBe(message);
  });

  it.each<[string, LinkedBranch, string | null]>([
    ['a sound branch', branch([DEX, 1, 2, 5], [INT, 1, 1, 1], [WIS, -2, -1, 1000]), null],
    [
      'a third without weight',
      branch([DEX, 1, 2, 0], [INT, 1, 1, 1]),
      'Choose a valid third stat, range and weight.',
    ],
    [
      'a third stat of 30',
      branch([30, 1, 2, 1], [INT, 1, 1, 1]),
      'Choose a valid third stat, range and weight.',
    ],
    ['no fourth', branch([DEX, 1, 2, 1]), 'Choose one to eight fourth stats with valid ranges and weights.'],
    [
      'a reversed fourth',
      branch([DEX, 1, 2, 1], [INT, 2, 1, 1]),
      'Choose one to eight fourth stats with valid ranges and weights.',
    ],
    [
      'nine fourths',
      branch([DEX, 1, 2, 1], ...Array.from({ length: 9 }, (_, i) => roll(i + 3, 1, 1, 1))),
      'Choose one to eight fourth stats with valid ranges and weights.',
    ],
    [
      'a core third',
      branch([STR, 1, 2, 1], [INT, 1, 1, 1]),
      'A selected branch repeats a stat reserved by the core.',
    ],
    [
      'a core fourth',
      branch([DEX, 1, 2, 1], [HITROLL, 1, 1, 1]),
      'A selected branch repeats a stat reserved by the core.',
    ],
    [
      'a fourth equal to the third',
      branch([DEX, 1, 2, 1], [DEX, 1, 1, 1]),
      'Third and fourth stat choices must be distinct.',
    ],
    [
      'a repeated fourth',
      branch([DEX, 1, 2, 1], [INT, 1, 1, 1], [INT, 2, 2, 1]),
      'Third and fourth stat choices must be distinct.',
    ],
  ])('judge %s', (_, each, message) => {
    expect(checkBranch(each, new Set([STR, HITROLL]))).toBe(message);
  });
});

describe('authored ranges', () => {
  const ranges = branchRangesFor(branchRanges, 3);

  it.each<
    [string, MythicGrade, LinkedBranch | undefined, number, 'third' | 'fourth', [number, number] | undefined]
  >([
    [
      'the branch’s own entry first',
      paired(branch([WIS, 1, 1, 1], [INT, 4, 5, 1])),
      branch([DEX, 1, 2, 1], [INT, 2, 4, 1]),
      INT,
      'fourth',
      [2, 4],
    ],
    [
      'the branch’s third for a fourth of its stat',
      paired(),
      branch([INT, 3, 3, 1], [DEX, 1, 1, 1]),
      INT,
      'fourth',
      [3, 3],
    ],
    [
      'the grade’s entries of the slot when the branch has a starting value',
      paired(branch([WIS, 1, 1, 1], [INT, 4, 5, 1])),
      branch([DEX, 1, 2, 1], [INT, 1, 1, 1]),
      INT,
      'fourth',
      [4, 5],
    ],
    [
      'entries of the slot that agree',
      paired(branch([WIS, 1, 1, 1], [INT, 4, 5, 1]), branch([CON, 1, 1, 1], [INT, 4, 5, 1])),
      undefined,
      INT,
      'fourth',
      [4, 5],
    ],
    [
      'nothing when entries of the slot disagree',
      paired(branch([WIS, 1, 1, 1], [INT, 4, 5, 1]), branch([CON, 1, 1, 1], [INT, 3, 5, 1])),
      undefined,
      INT,
      'fourth',
      undefined,
    ],
    [
      'any entry when the slot has none',
      paired(branch([INT, 6, 7, 1], [WIS, 1, 1, 1])),
      undefined,
      INT,
      'fourth',
      [6, 7],
    ],
    [
      'the catalogue when only starting values exist',
      paired(branch([INT, 1, 1, 1], [WIS, 1, 1, 1])),
      undefined,
      INT,
      'fourth',
      [1, 2],
    ],
    [
      'a single value equal to the catalogue range as a choice',
      paired(branch([WIS, 1, 1, 1], [DAMROLL, 1, 1, 1]), branch([CON, 1, 1, 1], [DAMROLL, 2, 2, 1])),
      undefined,
      DAMROLL,
      'fourth',
      undefined,
    ],
    [
      'a penalty of one as a starting value',
      paired(branch([ARMOR, -1, -1, 1], [WIS, 1, 1, 1])),
      undefined,
      ARMOR,
      'third',
      [-3, -2],
    ],
    [
      'a flat pool’s five of mana as a starting value',
      flatGrade([], { bonus: [roll(MANA, 5, 5, 1)] }),
      undefined,
      MANA,
      'third',
      [4, 6],
    ],
    [
      'a paired five of mana as a choice',
      paired(branch([MANA, 5, 5, 1], [WIS, 1, 1, 1])),
      undefined,
      MANA,
      'third',
      [5, 5],
    ],
    ['a flat pool entry', flatGrade([], { bonus: [roll(HIT, 7, 8, 1)] }), undefined, HIT, 'fourth', [7, 8]],
    [
      'a starting value for a stat the catalogue lacks',
      paired(branch([HIT_REGEN, 1, 1, 1], [WIS, 1, 1, 1])),
      undefined,
      HIT_REGEN,
      'third',
      [1, 1],
    ],
    [
      'nothing for a range spanning 0 without a catalogue range',
      paired(branch([HIT_REGEN, -1, 1, 1], [WIS, 1, 1, 1])),
      undefined,
      HIT_REGEN,
      'third',
      undefined,
    ],
  ])('take %s', (_, grade, own, stat, slot, range) => {
    expect(authoredBranchRange(grade, own, stat, slot, ranges)).toEqual(range);
  });
});

describe('branch labels and lineage', () => {
  it.each([
    [branch([DEX, 1, 2, 1], [INT, 1, 1, 1], [ARMOR, -3, -2, 1]), 'dex 1…2 → int 1 / armor -3…-2'],
    [branch([40, 2, 2, 1], [14, 1, 1, 1]), 'stat 40 2 → MOVE [retired — do not use on gear] 1'],
  ])('writes %j as %s', (each, label) => {
    expect(branchLabel(each, applyNames)).toBe(label);
  });

  it('hands a replaced branch’s lineage on, keeping the first third it had', () => {
    const history: BranchHistory = new Map();
    const first = branch([DEX, 1, 2, 1], [INT, 1, 1, 1]);
    const second = branch([WIS, 1, 2, 1], [INT, 1, 1, 1]);
    const third = branch([CON, 1, 2, 1], [INT, 1, 1, 1]);
    history.set(first, { targetThirds: { 4: DEX } });
    inheritLineage(history, first, second);
    inheritLineage(history, second, third);
    expect(history.get(third)).toEqual({ originalThird: DEX, targetThirds: { 4: DEX } });
  });
});
