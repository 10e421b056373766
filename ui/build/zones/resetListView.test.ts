// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { ResetRow } from '../forms/resetPlacement';
import {
  addAfterLine,
  addFormTitle,
  addKindAfter,
  addKindNote,
  commandsTitle,
  editorRowOf,
  narrowButtonText,
  newAddForm,
  lineTitle,
  listNote,
  shownLines,
  typedNumberText,
  zoneSummary,
} from './resetListView';

const row = (n: number, c: string, v: number, to: number, name = ''): ResetRow => ({
  n,
  c,
  v,
  to,
  name,
  toName: '',
});

/** A goblin in the warren with a chest whose ring goes in it, an orphan give, and a door of the throne room. */
const rows = [
  row(1, 'G', 3299, -1, 'a lost coin'),
  row(2, 'M', 3262, 3204, 'a goblin'),
  row(3, 'G', 3224, -1, 'an iron-bound chest'),
  row(4, 'O', 3230, 3206, 'a rusty brazier'),
  row(5, 'P', 3225, 3224, 'a goblin signet ring'),
  row(6, 'D', 3206, 3206, 'iron door (east)'),
];

describe("the reset editor's list", () => {
  it.each<[string, number | null, string, [number, boolean][]]>([
    [
      'every line, indenting held ones',
      null,
      '',
      [
        [1, false],
        [2, false],
        [3, true],
        [4, false],
        [5, true],
        [6, false],
      ],
    ],
    [
      "a room's lines with what its mob holds",
      3204,
      '',
      [
        [2, false],
        [3, true],
        [5, true],
      ],
    ],
    [
      'another room',
      3206,
      '',
      [
        [4, false],
        [6, false],
      ],
    ],
    [
      'the find text in a name, ignoring case',
      null,
      'GOBLIN',
      [
        [2, false],
        [5, true],
      ],
    ],
    [
      'the find text in a number',
      null,
      '3224',
      [
        [3, true],
        [5, true],
      ],
    ],
    ['both', 3206, 'door', [[6, false]]],
  ])('shows %s', (_what, room, find, expected) => {
    expect(shownLines(rows, room, find).map(({ row: r, indented }) => [r.n, indented])).toEqual(expected);
  });

  it('adds after the last line, or the last shown one under a room filter', () => {
    expect(addAfterLine(rows, shownLines(rows, 3204, ''), true)).toBe(5);
    expect(addAfterLine(rows, shownLines(rows, 3204, ''), false)).toBe(6);
    expect(addAfterLine([], [], false)).toBe(0);
    expect(addAfterLine(rows, [], true)).toBe(0);
  });

  it.each([
    [rows[1], 'equip'],
    [rows[3], 'mob'],
    [undefined, 'mob'],
  ])('starts the add form after %j as %s', (after, kind) => {
    expect(addKindAfter(after)).toBe(kind);
  });

  it.each([
    [commandsTitle(null), 'Zone commands'],
    [commandsTitle(3204), 'Zone commands for room #3204'],
    [lineTitle(rows[1]), "Line 2 (the game's letter for it is M)"],
    [addFormTitle(0), 'Add at the top'],
    [addFormTitle(4), 'Add after line 4'],
    [listNote(0, 6, true), 'Nothing loads in this room yet.'],
    [listNote(0, 0, false), 'This zone has no commands yet.'],
    [
      listNote(3, 6, true),
      '3 of 6 commands touch this room. They run top to bottom at each reset. Give and equip lines belong to the mob above them, and a put line to the container above it; move those together. Every change is saved at once.',
    ],
    [listNote(6, 6, false).slice(0, 30), '6 of 6 commands. They run top '],
    [typedNumberText('3,2a0-4 '), '320-4'],
  ])('reads "%s"', (text, expected) => {
    expect(text).toBe(expected);
  });

  it('sums up the zone over a room filter', () => {
    const head = {
      name: 'The Glimmer Cave~',
      low: 3200,
      high: 3299,
      lifespan: 30,
      mode: 1,
      autoexits: 1,
      codexhidden: 0,
    };
    expect(zoneSummary(32, { ...head, forge: { theme: 'ember', chance: 85, cap: 'ultra' } })).toEqual([
      'Zone 32 · The Glimmer Cave · rooms 3200–3299',
      'Every 30 minutes',
      'Resets when no players are in it',
      'Autoexits on',
      'Codex visible',
      'Forge loot: ember, 8.5%',
    ]);
    expect(zoneSummary(32, { ...head, autoexits: false, codexhidden: true, forge: null }).slice(3)).toEqual([
      'Autoexits off',
      'Codex hidden',
      'Forge loot: off',
    ]);
  });
});

describe('a reset line as the editor reads it', () => {
  it.each<[string, unknown, ResetRow | undefined]>([
    [
      'an equip line with everything',
      {
        n: 2,
        c: 'E',
        v: 3230,
        to: -1,
        name: 'a sword',
        toName: '',
        max: 5,
        p: 60,
        if: 3,
        slot: 16,
        a: [3, 3230, 5, 16],
      },
      {
        n: 2,
        c: 'E',
        v: 3230,
        to: -1,
        name: 'a sword',
        toName: '',
        max: 5,
        p: 60,
        if: 3,
        slot: 16,
        a: [3, 3230, 5, 16],
      },
    ],
    [
      'a door line',
      { n: 6, c: 'D', v: 0, to: 3206, dir: 1, state: 2, if: 0 },
      { n: 6, c: 'D', v: 0, to: 3206, dir: 1, state: 2, if: 0 },
    ],
    [
      'numbers of the wrong kind left out',
      {
        n: 1,
        c: 'M',
        v: 1,
        to: 2,
        max: '2',
        if: 1.5,
        slot: null,
        dir: 'east',
        state: NaN,
        a: [1, 'x'],
        toName: 4,
      },
      { n: 1, c: 'M', v: 1, to: 2 },
    ],
    ['a row without a line', { c: 'M', v: 1, to: 2, max: 1 }, undefined],
  ])('%s', (_case, value, expected) => {
    expect(editorRowOf(value)).toEqual(expected);
  });
});

describe('the add form', () => {
  it.each<[Parameters<typeof newAddForm>[0], Record<string, string | number>]>([
    [
      { kind: 'mob', after: 7, room: 3204 },
      { kind: 'mob', after: 7, room: '3204', max: '1', chance: '100', condition: '0' },
    ],
    [
      { kind: 'equip', after: 1, room: null },
      { kind: 'equip', room: '', slot: '16' },
    ],
    [
      { kind: 'put', after: 4, container: 3231 },
      { kind: 'put', container: '3231' },
    ],
    [
      { kind: 'door', after: 0 },
      { kind: 'door', after: 0, direction: '0', state: '1' },
    ],
  ])('opens %j with its defaults', (start, expected) => {
    expect(newAddForm(start)).toMatchObject(expected);
  });

  it.each([
    [addKindNote('give'), "Runs only if the mob above it loaded, so add it right after that mob's line."],
    [addKindNote('equip'), "Runs only if the mob above it loaded, so add it right after that mob's line."],
    [
      addKindNote('put'),
      "Runs only if the command above it succeeded, so add it right after the container's line.",
    ],
    [addKindNote('mob'), undefined],
    [narrowButtonText(''), 'Narrow to room'],
    [narrowButtonText('3204'), 'Narrow to room #3204'],
  ])('reads "%s"', (text, expected) => {
    expect(text).toBe(expected);
  });
});
