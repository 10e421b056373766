// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  HISTORY_LIMIT,
  historySearch,
  pushHistory,
  searchFromKept,
  type HistorySearch,
  type HistoryStep,
} from './commandHistory';

describe('pushHistory', () => {
  it.each([
    ['a two-character command', ['look'], 'ls', ['look']],
    ['three characters padded with spaces', ['look'], '  ab  ', ['look']],
    ['a repeat of the newest entry', ['look', 'kill'], 'look', ['look', 'kill']],
    ['a repeat of an older entry', ['look', 'kill'], 'kill', ['kill', 'look', 'kill']],
    ['an account with its password', [], 'account create Sefa sefa@example.org hunter2', []],
    ['a password hidden behind the separator', [], 'look;set Sefa passwd hunter2', []],
    ['a password on a second line', [], 'look\nset Sefa passwd hunter2', []],
    ['an ordinary command', ['look'], 'kill rat', ['kill rat', 'look']],
  ])('%s', (_case, before, text, after) => {
    expect(pushHistory(before, text, ';')).toEqual(after);
  });

  it('keeps the newest 200 entries', () => {
    let history: readonly string[] = [];
    for (let n = 1; n <= HISTORY_LIMIT + 1; n += 1) history = pushHistory(history, `say ${n}`, ';');
    expect(history).toHaveLength(HISTORY_LIMIT);
    expect(history[0]).toBe('say 201');
    expect(history.at(-1)).toBe('say 2');
  });
});

describe('historySearch', () => {
  const history = ['kill', 'kiss', 'look'];

  it('walks the entries that begin with the typed prefix and back to what was typed', () => {
    const steps: (HistoryStep | undefined)[] = [];
    let search: HistorySearch | null = null;
    const walk = (direction: 'up' | 'down') => {
      const step = historySearch(history, 'ki', search, direction);
      steps.push(step);
      if (step) search = step.search;
    };
    walk('up');
    walk('up');
    walk('down');
    walk('down');
    expect(steps.map((step) => step?.text)).toEqual(['kill', 'kiss', 'kill', 'ki']);
    expect(search).toBeNull();
  });

  it('ignores case and stops at the oldest match', () => {
    const first = historySearch(['Look', 'kill'], 'LO', null, 'up');
    expect(first?.text).toBe('Look');
    expect(historySearch(['Look', 'kill'], 'LO', first?.search ?? null, 'up')).toBeUndefined();
  });

  it('gives nothing for Down before a search, or for Up without a match', () => {
    expect(historySearch(history, 'ki', null, 'down')).toBeUndefined();
    expect(historySearch(history, 'cast', null, 'up')).toBeUndefined();
  });

  it('starts below a kept command, over every entry', () => {
    const kept = searchFromKept(['kill rat', 'look'], 'kill rat');
    expect(historySearch(['kill rat', 'look'], 'kill rat', kept, 'up')?.text).toBe('look');
    const other = searchFromKept(['look'], 'kill rat');
    expect(historySearch(['look'], 'kill rat', other, 'up')?.text).toBe('look');
  });
});
