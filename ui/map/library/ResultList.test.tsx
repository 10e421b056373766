import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { elementOf, renderInPage, type Rendered } from '../../testing/testRender';
import { ResultList, type ResultRow } from './ResultList';
import { results } from '../../testing/libraryTesting';

const rowHeight = 48;
const viewHeight = 5 * rowHeight;

const row = (name: string): ResultRow => ({ vnum: name.length, name, level: 1, description: '' });
const names = (prefix: string, count: number) => Array.from({ length: count }, (_, i) => `${prefix} ${i}`);

function list(entries: readonly string[]) {
  return <ResultList noun="items" entries={entries} row={row} selected={null} onPick={() => undefined} />;
}

let rendered: Rendered | undefined;
beforeEach(() => {
  vi.useFakeTimers({
    toFake: ['requestAnimationFrame', 'cancelAnimationFrame', 'setTimeout', 'clearTimeout'],
  });
});
afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  vi.useRealTimers();
});

/** Gives the list the geometry a browser would, scrolled to `top`, and lets it measure. */
function layOut(top: number): void {
  const scroller = elementOf('.library-rows');
  Object.defineProperty(scroller, 'clientHeight', { configurable: true, value: viewHeight });
  Object.defineProperty(scroller, 'scrollTop', { configurable: true, value: top });
  Object.defineProperty(elementOf('.library-row-item'), 'offsetHeight', {
    configurable: true,
    value: rowHeight,
  });
  act(() => scroller.dispatchEvent(new Event('scroll')));
}

describe('the result list', () => {
  it('writes every row at once while it has not been laid out', () => {
    rendered = renderInPage(list(names('old', 40)));
    rendered.rerender(list(names('new', 30)));
    expect(results()).toEqual({ count: '30 items', rows: names('new', 30) });
  });

  it.each<[string, number, number, number]>([
    // scrolled to, first and last row rewritten at once (the rows in view and three either side)
    ['at the top', 0, 0, 8],
    ['scrolled down', 20 * rowHeight, 17, 28],
  ])(
    'rewrites the rows in view first and the others once the frame is painted (%s)',
    (_, top, first, last) => {
      rendered = renderInPage(list(names('old', 40)));
      layOut(top);
      rendered.rerender(list(names('new', 35)));
      const fresh = names('new', 35);
      const stale = names('old', 35);
      expect(results()).toEqual({
        count: '35 items',
        rows: fresh.map((name, index) => (index >= first && index <= last ? name : stale[index])),
      });
      act(() => vi.advanceTimersToNextFrame());
      act(() => vi.runOnlyPendingTimers());
      expect(results()).toEqual({ count: '35 items', rows: fresh });
    },
  );

  it('shows a longer result in full at once where the old one had no rows', () => {
    rendered = renderInPage(list(names('old', 2)));
    layOut(0);
    rendered.rerender(list(names('new', 20)));
    expect(results().rows).toEqual(names('new', 20));
  });

  it('puts the catch-up off when a newer result comes before the frame', () => {
    rendered = renderInPage(list(names('a', 40)));
    layOut(0);
    rendered.rerender(list(names('b', 40)));
    rendered.rerender(list(names('c', 40)));
    expect(results().rows.slice(9)).toEqual(names('a', 40).slice(9));
    act(() => vi.advanceTimersToNextFrame());
    act(() => vi.runOnlyPendingTimers());
    expect(results().rows).toEqual(names('c', 40));
  });
});
