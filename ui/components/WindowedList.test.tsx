import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { elementOf, pretendScrolled, renderInPage, type Rendered } from '../testing/testRender';
import { rowWindow, spareRows } from './rowWindow';
import { WindowedList } from './WindowedList';

let rendered: Rendered | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

const rowHeight = 50;
const numbers = (count: number) => Array.from({ length: count }, (_, index) => index);

function List({ items }: { readonly items: readonly number[] }) {
  return (
    <div className="view" style={{ overflowY: 'auto' }}>
      <p>Above the list</p>
      <WindowedList
        items={items}
        rowHeight={rowHeight}
        itemKey={(item) => `n${item}`}
        renderItem={(item) => <button type="button">{`Row ${item}`}</button>}
      />
    </div>
  );
}

function mount(items: readonly number[]) {
  rendered = renderInPage(<List items={items} />);
  return { view: elementOf('.view'), list: elementOf('ul') };
}

const shownRows = () => [...document.querySelectorAll('li')].map((row) => row.textContent);

describe('rowWindow', () => {
  it.each([
    ['the top of a long list', { top: 0, height: 500 }, 1000, { first: 0, end: 10 + spareRows }],
    [
      'the list starting lower in the view',
      { top: -200, height: 500 },
      1000,
      { first: 0, end: 6 + spareRows },
    ],
    [
      'the middle, with rows to spare both ways',
      { top: 5000, height: 500 },
      1000,
      {
        first: 100 - spareRows,
        end: 110 + spareRows,
      },
    ],
    [
      'a row cut by the view edge',
      { top: 5025, height: 500 },
      1000,
      { first: 100 - spareRows, end: 111 + spareRows },
    ],
    ['the end of the list', { top: 49_500, height: 500 }, 1000, { first: 990 - spareRows, end: 1000 }],
    [
      'a view beyond a list that became shorter',
      { top: 49_500, height: 500 },
      30,
      { first: 20 - spareRows, end: 30 },
    ],
    ['a short list', { top: 0, height: 500 }, 3, { first: 0, end: 3 }],
    ['an empty list', { top: 300, height: 500 }, 0, { first: 0, end: 0 }],
  ])('shows %s', (_, view, count, expected) => {
    expect(rowWindow(view, rowHeight, count)).toEqual(expected);
  });
});

describe('WindowedList', () => {
  it('lays out only the rows in view, keeping the height and the place of the whole list', () => {
    const { view, list } = mount(numbers(2000));
    pretendScrolled(list, 0, view, 500);
    expect(list.style.height).toBe(`${2000 * rowHeight}px`);
    expect(shownRows()).toEqual(numbers(10 + spareRows).map((index) => `Row ${index}`));
    const first = elementOf('li');
    expect([first.getAttribute('aria-posinset'), first.getAttribute('aria-setsize')]).toEqual(['1', '2000']);
  });

  it('brings far rows in as the view scrolls, each at its own place', () => {
    const { view, list } = mount(numbers(2000));
    pretendScrolled(list, 1500 * rowHeight + 20, view, 500);
    const rows = [...document.querySelectorAll('li')];
    expect(rows[0].textContent).toBe(`Row ${1500 - spareRows}`);
    expect(rows.at(-1)?.textContent).toBe(`Row ${1510 + spareRows}`);
    expect(rows.map((row) => row.style.top)).toEqual(
      rows.map((_, index) => `${(1500 - spareRows + index) * rowHeight}px`),
    );
    expect(rows.map((row) => row.getAttribute('aria-posinset'))).toEqual(
      rows.map((_, index) => String(1500 - spareRows + index + 1)),
    );
  });

  it('keeps the row holding focus while it is scrolled away, until focus leaves it', () => {
    const { view, list } = mount(numbers(2000));
    pretendScrolled(list, 0, view, 500);
    const button = [...document.querySelectorAll('button')].find((each) => each.textContent === 'Row 3');
    act(() => button?.focus());
    pretendScrolled(list, 800 * rowHeight, view, 500);
    expect(shownRows()[0]).toBe('Row 3');
    expect(shownRows()[1]).toBe(`Row ${800 - spareRows}`);
    expect(document.activeElement).toBe(button);
    act(() => button?.blur());
    expect(shownRows()).not.toContain('Row 3');
  });

  it('keeps the elements of rows that stay in view when the list changes around them', () => {
    const { view, list } = mount(numbers(2000));
    pretendScrolled(list, 0, view, 500);
    const kept = [...document.querySelectorAll('li')][4];
    rendered?.rerender(<List items={numbers(2000).filter((item) => item % 2 === 0)} />);
    expect(kept.isConnected).toBe(true);
    expect(kept.textContent).toBe('Row 4');
    expect(shownRows().slice(0, 4)).toEqual(['Row 0', 'Row 2', 'Row 4', 'Row 6']);
  });

  it('shows the last rows when the list becomes shorter than the scrolled view reaches', () => {
    const { view, list } = mount(numbers(2000));
    pretendScrolled(list, 1900 * rowHeight, view, 500);
    rendered?.rerender(<List items={numbers(40)} />);
    expect(shownRows().at(-1)).toBe('Row 39');
    expect(shownRows()).toContain('Row 32');
  });
});
