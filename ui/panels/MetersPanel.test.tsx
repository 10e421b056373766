import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { elementOf, renderInPage, type Rendered } from '../testing/testRender';
import { CombatMeters, combatEvent } from './combatMeters';
import { MetersPanel } from './MetersPanel';

let page: Rendered | undefined;
afterEach(() => {
  page?.unmount();
  page = undefined;
});

function record(meters: CombatMeters, source: string, amount: number, more: Record<string, unknown> = {}) {
  const event = combatEvent({
    kind: 'damage',
    amount,
    source,
    target: 'an orc',
    ability: 'slash',
    target_npc: true,
    ...more,
  });
  if (event === undefined) throw new Error('The test event did not pass the check.');
  act(() => meters.record('s1', event, Date.now()));
}

const rows = () =>
  [...document.querySelectorAll('.meter-row summary')].map((summary) => [
    summary.querySelector('.meter-name')?.textContent,
    summary.querySelector('.meter-figures')?.textContent?.replace(/ · [\d.k]+\/s$/, ''),
    (summary.querySelector('.meter-bar') as HTMLElement | null)?.style.width,
  ]);

const choose = (label: string, value: string) => {
  const select = elementOf<HTMLSelectElement>(`select[aria-label="${label}"]`);
  act(() => {
    select.value = value;
    select.dispatchEvent(new Event('change', { bubbles: true }));
  });
};

describe('the meters', () => {
  it('totals each character with a bar relative to the top, largest first', () => {
    const meters = new CombatMeters();
    page = renderInPage(<MetersPanel meters={meters} />);
    expect(elementOf('.meters-empty').textContent).toBe(
      'Nothing measured yet. Numbers appear when your group fights.',
    );
    record(meters, 'Mirelle', 30);
    record(meters, 'Aldric', 12_000);
    record(meters, 'Mirelle', 30, { killed: true });
    expect(rows()).toEqual([
      ['Aldric', '12.0k · 100%', '100%'],
      ['Mirelle', '60 · 0%', '0.5%'],
    ]);
    expect(elementOf('.meters-summary').textContent).toBe('12.1k total · 2s · 1 kill · fighting');
  });

  it('shows the last fight, and clears on Reset', () => {
    const meters = new CombatMeters();
    page = renderInPage(<MetersPanel meters={meters} />);
    choose('Which fight', 'last');
    expect(elementOf('.meters-empty').textContent).toBe('No earlier fight yet.');
    record(meters, 'Aldric', 5);
    act(() => meters.endFight());
    act(() => meters.setCombatState('s1', false));
    expect(rows()).toEqual([['Aldric', '5 · 100%', '100%']]);
    act(() => elementOf<HTMLButtonElement>('button[title="Clear the meters"]').click());
    expect(rows()).toEqual([]);
  });

  it('lists what made up a number and who was hit on Taken', () => {
    const meters = new CombatMeters();
    page = renderInPage(<MetersPanel meters={meters} />);
    record(meters, 'an orc', 7, { source_npc: true, target: 'Aldric', target_npc: false, ability: 'claw' });
    choose('What to measure', 'taken');
    expect(rows()).toEqual([['Aldric', '7 · 100%', '100%']]);
    expect(elementOf('.meter-row li').textContent).toBe('an orc: claw 7 in 1');
  });

  it('keeps no clock until something is measured, and none after Reset', () => {
    vi.useFakeTimers();
    try {
      const meters = new CombatMeters();
      const timers = vi.getTimerCount();
      page = renderInPage(<MetersPanel meters={meters} />);
      expect(vi.getTimerCount()).toBe(timers);

      choose('Which fight', 'session');
      choose('What to measure', 'experience');
      act(() =>
        meters.recordProgress(
          'Aldric',
          { kind: 'experience', amount: 600, source: 'an orc' },
          Date.now(),
          's1',
        ),
      );
      expect(vi.getTimerCount()).toBe(timers + 1);
      // The session's rate per hour falls as time passes with nothing gained: the clock redraws it.
      const rate = () => elementOf('.meter-figures').textContent;
      const before = rate();
      act(() => vi.advanceTimersByTime(3_600_000));
      expect(rate()).not.toBe(before);

      act(() => elementOf<HTMLButtonElement>('button[title="Clear the meters"]').click());
      expect(vi.getTimerCount()).toBe(timers);
    } finally {
      vi.useRealTimers();
    }
  });
});
