// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { BuilderClient } from '../../session/builder/builderClient';
import { answeringSession } from '../../testing/builderTesting';
import {
  changedForgeCells,
  forgeCellMarks,
  forgeDraftText,
  forgeFooter,
  forgeSaveLabel,
  loadForgeRows,
  resetForgeCell,
  saveForgeCells,
} from './forgeLiveTables';
import type { ForgeRow } from './forgeTables';

type Packages = [string, Record<string, unknown>][];

function game(respond: (pkg: string, data: Record<string, unknown>) => Packages) {
  const session = answeringSession(respond);
  return { session, client: new BuilderClient(session) };
}

/** A game whose Forge refuses values above `limit` and stores the rest. */
const forgeGame = (limit: number) =>
  game((_pkg, data) => {
    const value = (data.value as number | undefined) ?? 5;
    if (value > limit) return [['Builder.Result', { ok: false, message: 'Too high.' }]];
    const row = [data.table, data.key, data.field, data.index, value, 5, 0, 100];
    return [
      ['Builder.Forge.Row', { row }],
      ['Builder.Result', { ok: true }],
    ];
  });

const cost: ForgeRow = ['stat', 'str', 'cost', 0, 10, 5, 0, 100];
const cap: ForgeRow = ['stat', 'str', 'cap', 1, 5, 5, 0, 100];
const weight: ForgeRow = ['quality', 'fine', 'weight', 0, 7, 5, 0, 100];
const rows = [cost, cap, weight];

describe('a live table cell', () => {
  it.each([
    ['12a', '12'],
    ['-3', '-3'],
    ['1.5e2', '152'],
    [' 4 ', '4'],
  ])('keeps "%s" as "%s"', (typed, kept) => {
    expect(forgeDraftText(typed)).toBe(kept);
  });

  it.each<[string, ForgeRow, string | undefined, object]>([
    [
      'no draft, at its default',
      cap,
      undefined,
      { unsaved: false, differs: false, bad: false, resettable: false },
    ],
    [
      'no draft, off its default',
      cost,
      undefined,
      { unsaved: false, differs: true, bad: false, resettable: true },
    ],
    [
      'a draft of its own value',
      cost,
      '10',
      { unsaved: false, differs: true, bad: false, resettable: false },
    ],
    ['a new value', cap, '6', { unsaved: true, bad: false }],
    ['below the minimum', cap, '-1', { unsaved: true, bad: true }],
    ['above the maximum', cap, '101', { unsaved: true, bad: true }],
    ['no number', cap, '-', { unsaved: true, bad: true }],
    ['emptied', cap, '', { unsaved: true, bad: false }],
  ])('is marked: %s', (_name, row, draft, marks) => {
    expect(forgeCellMarks(row, draft)).toMatchObject(marks);
  });

  it('counts only number drafts that change their value, across tables', () => {
    const drafts = { 'stat|str|cost|0': '10', 'stat|str|cap|1': '-2', 'quality|fine|weight|0': '8', x: '1' };
    expect(changedForgeCells(rows, drafts)).toEqual([cap, weight]);
    expect(changedForgeCells(rows, { 'stat|str|cap|1': '-' })).toEqual([]);
  });

  it.each([
    [0, false, 'No changes'],
    [1, false, 'Save 1 value'],
    [3, false, 'Save 3 values'],
    [3, true, 'Saving…'],
  ])('labels the save button for %i changes (busy %s)', (n, busy, label) => {
    expect(forgeSaveLabel(n, busy)).toBe(label);
  });

  it.each([
    [[cap], '0 values are'],
    [[cost, cap], '1 value is'],
    [[cost, weight], '2 values are'],
  ])('counts the values off their defaults in the footer %#', (list, count) => {
    expect(forgeFooter(list)).toBe(
      `A blue cell is an unsaved change; a gold one differs from the built-in default (↺ puts it back). Hover a cell for its default and allowed range. ${count} changed from the defaults in all. Check a change in the game with forgetest.`,
    );
  });
});

describe('saving live cells', () => {
  it('saves every changed cell and takes the stored rows', async () => {
    const { session, client } = forgeGame(100);
    const outcome = await saveForgeCells(client, rows, {
      'stat|str|cap|1': '6',
      'quality|fine|weight|0': '9',
    });
    expect(session.sent.map((m) => m.data.value)).toEqual([6, 9]);
    expect(outcome).toEqual({
      rows: [cost, ['stat', 'str', 'cap', 1, 6, 5, 0, 100], ['quality', 'fine', 'weight', 0, 9, 5, 0, 100]],
      drafts: {},
      note: 'Saved 2 values. New drops use them at once.',
    });
  });

  it('tries every cell, lists the refused ones and keeps their drafts', async () => {
    const { session, client } = forgeGame(50);
    const drafts = {
      'stat|str|cost|0': '60',
      'stat|str|cap|1': '-1',
      'quality|fine|weight|0': '70',
      'stat|dex|cost|0': '-',
    };
    const outcome = await saveForgeCells(client, rows, drafts);
    expect(session.sent.map((m) => m.data.value)).toEqual([60, -1, 70]);
    expect(outcome.note).toBe('Not saved (out of range?): str cost, fine weight.');
    expect(outcome.drafts).toEqual({
      'stat|str|cost|0': '60',
      'quality|fine|weight|0': '70',
      'stat|dex|cost|0': '-',
    });
    expect(outcome.rows[1]?.[4]).toBe(-1);
  });

  it('keeps the sent value when the game stores without sending the row back, and lists a cell whose save failed', async () => {
    let calls = 0;
    const { client } = game(() =>
      (calls += 1) === 1 ? [['Builder.Result', { ok: true }]] : [['Builder.Error', { message: 'Gone.' }]],
    );
    const outcome = await saveForgeCells(client, rows, { 'stat|str|cost|0': '11', 'stat|str|cap|1': '12' });
    expect(outcome.rows).toEqual([['stat', 'str', 'cost', 0, 11, 5, 0, 100], cap, weight]);
    expect(outcome.note).toBe('Not saved (out of range?): str cap.');
    expect(outcome.drafts).toEqual({ 'stat|str|cap|1': '12' });
  });

  it('puts a cell back to its default, or throws the refusal', async () => {
    const { session, client } = forgeGame(100);
    expect(await resetForgeCell(client, cost)).toEqual(['stat', 'str', 'cost', 0, 5, 5, 0, 100]);
    expect(session.sent.at(-1)?.data).toMatchObject({
      table: 'stat',
      key: 'str',
      field: 'cost',
      index: 0,
      reset: 1,
    });
    const refusing = game(() => [['Builder.Result', { ok: false, message: 'Locked.' }]]);
    await expect(resetForgeCell(refusing.client, cost)).rejects.toThrow('Locked.');
  });

  it('loads the rows of every page, leaving out unreadable ones', async () => {
    const { session, client } = game((_pkg, data) => [
      ['Builder.Forge', { rows: data.page === 0 ? [cost, ['bad']] : [cap], more: data.page === 0 }],
    ]);
    expect(await loadForgeRows(client)).toEqual([cost, cap]);
    expect(session.sent.map((m) => m.data.page)).toEqual([0, 1]);
  });
});
