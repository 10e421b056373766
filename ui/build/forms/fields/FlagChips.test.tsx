import { act, useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { renderInPage, type Rendered } from '../../../testing/testRender';
import type { FlagGroup } from '../flagHelp';
import { FlagChip, FlagChips } from './FlagChips';

let rendered: Rendered | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  vi.useRealTimers();
});

const chips = () => Array.from(document.querySelectorAll<HTMLButtonElement>('.flag-chip'));
const chip = (flag: string) => {
  const found = chips().find((each) => each.textContent === flag);
  if (!found) throw new Error(`No chip ${flag}.`);
  return found;
};
const tip = () => document.querySelector('[role="tooltip"]')?.textContent ?? null;

/** A form that keeps the set flags, as a room form keeps its draft's. */
function Chips({ all, initial, group = 'room' }: { all: string[]; initial: string[]; group?: FlagGroup }) {
  const [on, setOn] = useState(initial);
  return <FlagChips all={all} on={on} group={group} label="Flags" onChange={(next) => setOn(next)} />;
}

describe('flag chips', () => {
  it('offer every flag but empty names, placeholders and retired flags, in any case, once each', () => {
    const all = [
      'DARK',
      '',
      'UU_OLD',
      'unused2',
      'bfs_mark',
      'Helper',
      'RESERVED',
      'nosohei',
      'NORANGER',
      'DARK',
      'TUNNEL',
    ];
    rendered = renderInPage(<Chips all={all} initial={[]} />);
    expect(chips().map((each) => each.textContent)).toEqual(['DARK', 'TUNNEL']);
    expect(document.querySelector('[role="group"]')?.getAttribute('aria-label')).toBe('Flags');
  });

  it('toggle the pressed flag in the set flags and report which one changed', () => {
    const changes: [string[], string][] = [];
    const show = (on: string[]) =>
      renderInPage(
        <FlagChips
          all={['DARK', 'INDOORS', 'TUNNEL']}
          on={on}
          group="room"
          onChange={(next, flag) => changes.push([next, flag])}
        />,
      );
    rendered = show(['INDOORS', 'DARK']);
    expect(chips().map((each) => each.getAttribute('aria-pressed'))).toEqual(['true', 'true', 'false']);
    act(() => chip('DARK').click());
    act(() => chip('TUNNEL').click());
    expect(changes).toEqual([
      [['INDOORS'], 'DARK'],
      [['INDOORS', 'DARK', 'TUNNEL'], 'TUNNEL'],
    ]);
  });

  it('ignore presses while disabled', () => {
    const onChange = vi.fn();
    rendered = renderInPage(<FlagChips all={['DARK']} on={[]} group="room" onChange={onChange} disabled />);
    act(() => chip('DARK').click());
    expect(onChange).not.toHaveBeenCalled();
    expect(chip('DARK').getAttribute('aria-disabled')).toBe('true');
  });
});

describe('a flag chip', () => {
  const show = (props: { flag: string; group: FlagGroup; help?: string }) => {
    rendered = renderInPage(<FlagChip {...props} active={false} onToggle={() => undefined} />);
    return chip(props.flag);
  };

  it.each<[string, { flag: string; group: FlagGroup; help?: string }, string]>([
    ['a known flag', { flag: 'PEACEFUL', group: 'room' }, 'PEACEFUL: Combat cannot be started in this room.'],
    [
      'the same name in another group',
      { flag: '!SUMMON', group: 'mob' },
      '!SUMMON: The mobile cannot be summoned away from its location.',
    ],
    [
      'an undocumented flag',
      { flag: 'ODDITY', group: 'object' },
      'ODDITY: Legacy ODDITY flag. Its effect is not documented here; check the game help or source before enabling it.',
    ],
    [
      'a tip given in place of the help',
      { flag: 'NOSELL', group: 'object2', help: 'Locked by the engine.' },
      'NOSELL: Locked by the engine.',
    ],
  ])('is named by its flag and its help: %s', (_case, props, name) => {
    expect(show(props).getAttribute('aria-label')).toBe(name);
  });

  it('shows its help after the pointer rests on it for 1,100 ms, and hides it when the pointer leaves', () => {
    vi.useFakeTimers();
    const element = show({ flag: 'DARK', group: 'room' });
    act(() => element.dispatchEvent(new MouseEvent('mouseover', { bubbles: true })));
    act(() => vi.advanceTimersByTime(1099));
    expect(tip()).toBeNull();
    act(() => vi.advanceTimersByTime(1));
    expect(tip()).toBe('The room is dark without a light source or a way to see in darkness.');
    act(() => element.dispatchEvent(new MouseEvent('mouseout', { bubbles: true })));
    expect(tip()).toBeNull();
  });

  it('never shows a tip for a pointer that left before the delay', () => {
    vi.useFakeTimers();
    const element = show({ flag: 'DARK', group: 'room' });
    act(() => element.dispatchEvent(new MouseEvent('mouseover', { bubbles: true })));
    act(() => element.dispatchEvent(new MouseEvent('mouseout', { bubbles: true })));
    act(() => vi.advanceTimersByTime(5000));
    expect(tip()).toBeNull();
  });

  it.each<[string, { left: number; top: number; bottom: number }, [string, string]]>([
    ['below the chip', { left: 40, top: 100, bottom: 120 }, ['40px', '128px']],
    ['above the chip near the bottom of the window', { left: 40, top: 700, bottom: 720 }, ['40px', '590px']],
    ['inside the right edge', { left: 1000, top: 100, bottom: 120 }, ['674px', '128px']],
  ])('shows its help on focus, placed %s, and hides it on blur', (_case, box, [left, top]) => {
    Object.assign(window, { innerWidth: 1024, innerHeight: 768 });
    const element = show({ flag: 'TUNNEL', group: 'room' });
    element.getBoundingClientRect = () => new DOMRect(box.left, box.top, 60, box.bottom - box.top);
    act(() => element.focus());
    const shown = document.querySelector<HTMLElement>('[role="tooltip"]');
    expect([shown?.textContent, shown?.style.left, shown?.style.top]).toEqual([
      'Only one character may occupy this room at a time.',
      left,
      top,
    ]);
    act(() => element.blur());
    expect(tip()).toBeNull();
  });
});
