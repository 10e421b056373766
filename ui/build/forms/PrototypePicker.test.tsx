import { act, useState } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Codex } from '../../map/codex';
import { libraryStores } from '../../map/libraryStore';
import { testCodex } from '../../testing/libraryTesting';
import { elementOf, renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import { PrototypePicker } from './PrototypePicker';

let rendered: Rendered | undefined;
let picks: [number, string][];

function Host({ start, kind }: { start: number | null; kind: string }) {
  const [value, setValue] = useState(start);
  return (
    <PrototypePicker
      kind={kind}
      label="Source item"
      value={value}
      zone={1}
      fallback={[[1400, 'a fallback mug']]}
      onPick={(vnum, keywords) => {
        picks.push([vnum, keywords]);
        setValue(vnum);
      }}
    />
  );
}

function show(
  codex: Codex | null,
  { start = null, kind = 'item' }: { start?: number | null; kind?: string } = {},
) {
  libraryStores.builder.publish({
    codex,
    status: 'ready',
    provenance: codex ? 'connected' : null,
    error: '',
  });
  rendered = renderInPage(<Host start={start} kind={kind} />);
}

beforeEach(() => {
  vi.useFakeTimers();
  picks = [];
});
afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  vi.useRealTimers();
});

const field = () => elementOf<HTMLInputElement>('[role="combobox"]');
const options = () => [...document.querySelectorAll('[role="option"]')].map((option) => option.textContent);
const highlighted = () => document.querySelector('[role="option"][aria-selected="true"]')?.textContent;
const about = () => document.querySelector('.prototype-picker__about')?.textContent;
const press = (key: string) =>
  act(() => {
    field().dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true }));
  });
const focus = () => act(() => field().focus());
const leave = () => {
  act(() => field().blur());
  act(() => vi.advanceTimersByTime(120));
};

describe('the prototype picker', () => {
  it('offers numbers that begin with the digits, this zone first, and moves the highlight with Down and Up', () => {
    show(testCodex());
    focus();
    typeInto(field(), '100');
    expect(options()).toEqual([
      'a sword #1001 · this zone',
      'a stone #1008',
      'a small box #1003',
      'a ruby ring #1004',
      'an iron chest #1002',
      'a leather cap #1007',
      'a forged blade #1009',
      'a loaf of bread #1005',
      'a cursed amulet #1006',
    ]);
    expect(highlighted()).toBe('a sword #1001 · this zone');
    press('ArrowDown');
    expect(highlighted()).toBe('a stone #1008');
    press('ArrowUp');
    press('ArrowUp');
    expect(highlighted()).toBe('a cursed amulet #1006');
  });

  it('picks the highlighted match with Enter, leaves the field and shows the choice', () => {
    show(testCodex());
    focus();
    typeInto(field(), 'long blade');
    press('Enter');
    expect(picks).toEqual([[1001, 'long blade']]);
    expect(document.activeElement).not.toBe(field());
    act(() => vi.advanceTimersByTime(120));
    expect(picks).toHaveLength(1);
    expect(field().value).toBe('a sword (#1001)');
    expect(about()).toBe('#1001: a sword');
  });

  it('cancels the query with Escape and takes nothing when leaving afterwards', () => {
    show(testCodex(), { start: 1004 });
    focus();
    typeInto(field(), '1002');
    press('Escape');
    expect(field().value).toBe('a ruby ring (#1004)');
    expect(options()).toEqual([]);
    leave();
    expect(picks).toEqual([]);
  });

  it.each<[string, Codex | null, string, [number, string][], string]>([
    ['a known number', testCodex(), '1007', [[1007, '']], '#1007: a leather cap'],
    [
      'a number the snapshot does not know',
      testCodex(),
      '30',
      [[30, '']],
      '#30 is unverified in the current Library snapshot. No name or keyword was supplied.',
    ],
    ['a number without a snapshot', null, '30', [[30, '']], '#30'],
    ['digits that make no number', testCodex(), '0', [], 'Enter a valid positive prototype number.'],
    ['words', testCodex(), 'sword', [], 'Searches the loaded item Library by name or keyword.'],
  ])('leaving the field with %s', (_, codex, typed, taken, said) => {
    show(codex);
    focus();
    typeInto(field(), typed);
    act(() => field().blur());
    act(() => vi.advanceTimersByTime(119));
    expect(picks).toEqual([]);
    act(() => vi.advanceTimersByTime(1));
    expect(picks).toEqual(taken);
    expect(about()).toContain(said);
  });

  it('clears the unverified message once a suggestion is picked', () => {
    show(testCodex());
    focus();
    typeInto(field(), '30');
    leave();
    expect(about()).toContain('unverified');
    focus();
    typeInto(field(), 'ruby');
    press('Enter');
    expect(about()).toBe('#1004: a ruby ring');
  });

  it.each<[string, number | null, Codex | null, string]>([
    ['an item of the own zone', 1001, testCodex(), '#1001: a sword'],
    ['an unnamed number', 4242, testCodex(), '#4242'],
    [
      'nothing without a snapshot',
      null,
      null,
      'Enter a prototype number manually, or refresh the Library for suggestions.',
    ],
    ['a fallback row', 1400, null, '#1400: a fallback mug'],
  ])('says what is chosen: %s', (_, start, codex, said) => {
    show(codex, { start });
    expect(about()).toBe(said);
  });

  it('marks a chosen item of another zone and searches mobiles for a creature picker', () => {
    const codex = testCodex([{ vnum: 2050, name: 'a goblin spear', keywords: 'spear', zone: 2 }]);
    show(codex, { start: 2050 });
    expect(about()).toBe("#2050: a goblin spear (another zone: only an implementor's script can load it)");
    rendered?.unmount();
    show(codex, { kind: 'creature' });
    expect(field().placeholder).toBe('Search creatures by name, or type a number');
    focus();
    typeInto(field(), 'goblin');
    expect(options()).toEqual(['a goblin #201']);
  });

  it('offers nothing while the Library is still loading, yet takes a typed number', () => {
    libraryStores.builder.publish({
      codex: testCodex(),
      status: 'loading',
      provenance: 'connected',
      error: '',
    });
    rendered = renderInPage(<Host start={null} kind="item" />);
    focus();
    typeInto(field(), '100');
    expect(options()).toEqual([]);
    leave();
    expect(picks).toEqual([[100, '']]);
    expect(about()).toBe('#100');
  });
});
