import { act, useState } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { buttonNamed, choose, click } from '../../testing/settingsTesting';
import { elementOf, renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import { AchievementsView } from './AchievementsView';
import { formatSeconds, ProgressMeter, RankList } from './communityParts';
import { LeaderboardsView } from './LeaderboardsView';
import { PromptEditor } from './PromptEditor';

let rendered: Rendered | undefined;
afterEach(() => rendered?.unmount());
const shown = () => rendered?.container.textContent ?? '';

describe('RankList and ProgressMeter', () => {
  it.each([
    [0, '0h 0m 0s'],
    [3725, '1h 2m 5s'],
    [90061, '25h 1m 1s'],
  ])('shows %d seconds as %s', (seconds, text) => {
    expect(formatSeconds(seconds)).toBe(text);
  });

  it('lists names with their values, or says nobody ranked', () => {
    rendered = renderInPage(
      <>
        <RankList rows={[{ name: 'Ryo', value: 3725 }]} format="seconds" />
        <RankList rows={[{ name: 'Kesh', value: 12000 }]} />
        <RankList rows={[]} />
      </>,
    );
    expect([...rendered.container.querySelectorAll('li')].map((li) => li.textContent)).toEqual([
      'Ryo1h 2m 5s',
      'Kesh12,000',
    ]);
    expect(shown()).toContain('No ranked activity yet.');
  });

  it('keeps the meter maximum at least 1', () => {
    rendered = renderInPage(<ProgressMeter label="Zones" current={0} total={0} />);
    expect(elementOf<HTMLProgressElement>('progress').max).toBe(1);
    expect(shown()).toBe('0 / 0');
  });
});

const progress = {
  account: 'Harth',
  bonusSlots: 3,
  level30: ['Warrior'],
  achievements: [
    {
      id: 'a',
      name: 'First Deposit',
      description: 'Deposit coins at a bank.',
      earned: 1_780_000_000,
      slots: 1,
    },
    {
      id: 'b',
      name: 'Vault Keeper',
      description: 'Keep 5 items in the gear vault. Progress 2/5.',
      earned: null,
      progress: { current: 2, target: 5 },
      slots: 2,
    },
  ],
  weeklyBounty: {
    endsAt: 1_780_000_000,
    targets: [{ name: 'a goblin', zone: 'Cave', level: 3, complete: true }],
  },
  zoneHunt: { visited: 5, total: 5, remaining: [] },
};

describe('AchievementsView', () => {
  it('shows the overview, and filters the cards by state and search text', () => {
    rendered = renderInPage(<AchievementsView reply={progress} />);
    expect(shown()).toContain('3 bonus vault slots');
    expect(shown()).toContain('Earned by Harth');
    expect(shown()).toContain('All tracked zones are complete.');
    expect(shown()).toContain('Cave · Level 3');
    expect(shown()).toContain('Complete');
    // The meter shows the progress, so the sentence is cut from the description.
    expect(shown()).toContain('Keep 5 items in the gear vault.2 / 5+2 vault slots');
    expect(shown()).toContain('+1 vault slot · ');
    const show = elementOf<HTMLSelectElement>('select');
    choose(show, 'In progress');
    expect(shown()).not.toContain('First Deposit');
    choose(show, 'Earned');
    expect(shown()).toContain('First Deposit');
    expect(shown()).not.toContain('Vault Keeper');
    choose(show, 'All achievements');
    typeInto(elementOf('[aria-label="Search achievements"]'), '  GEAR vault ');
    expect(shown()).toContain('Vault Keeper');
    expect(shown()).not.toContain('First Deposit');
    typeInto(elementOf('[aria-label="Search achievements"]'), 'dragons');
    expect(shown()).toContain('No achievements match this view.');
  });
});

describe('LeaderboardsView', () => {
  it('starts on This Week, switches periods, and keeps boards of no period apart', () => {
    const board = (id: string, title: string) => ({ id, title, rows: [{ name: id, value: 1 }] });
    rendered = renderInPage(
      <LeaderboardsView
        reply={{
          periods: [
            { id: 'week', boards: [board('w', 'Weekly kills')] },
            { id: 'all', boards: [board('l', 'Highest level')] },
          ],
          boards: [board('w', 'Weekly kills'), board('l', 'Highest level'), board('x', 'Fastest runs')],
          recentFinds: [{ item: 'a blade', kind: 'mythic', finder: 'Ryo', at: 1_780_000_000 }],
        }}
      />,
    );
    expect(shown()).toContain('Weekly kills');
    expect(shown()).not.toContain('Highest level');
    expect(buttonNamed('This Week').getAttribute('aria-pressed')).toBe('true');
    click(buttonNamed('All Time'));
    expect(shown()).toContain('Highest level');
    expect(elementOf('details').textContent).toContain('More all-time records');
    expect(elementOf('details').textContent).toContain('Fastest runs');
    expect(shown()).toContain('a blade · Mythic · Ryo');
  });
});

describe('PromptEditor', () => {
  function Editor({ tokens }: { readonly tokens: { token: string; label: string; description: string }[] }) {
    const [value, setValue] = useState('ab');
    return <PromptEditor value={value} onChange={setValue} tokens={tokens} maxLength={6} />;
  }

  it('inserts a code at the caret in place of the selection, and offers no code that would not fit', () => {
    rendered = renderInPage(
      <Editor
        tokens={[
          { token: '%h', label: 'Health', description: 'Hit points.' },
          { token: '%Av', label: 'Alignment', description: 'Alignment.' },
        ]}
      />,
    );
    const box = elementOf<HTMLTextAreaElement>('textarea');
    act(() => box.setSelectionRange(1, 2));
    click(buttonNamed('%h Health'));
    expect(box.value).toBe('a%h');
    expect(shown()).toContain('3/6 characters.');
    expect(buttonNamed('%Av Alignment').disabled).toBe(false);
    typeInto(box, 'a%h%h');
    expect(buttonNamed('%Av Alignment').disabled).toBe(true);
    expect(buttonNamed('%h Health').disabled).toBe(true);
    click(buttonNamed('Simple health & mana'));
    expect(box.value).toBe('<%h/%Hhp %m/%Mmp> %o');
  });

  it('shows "(empty prompt)" for no text and one preview when both agree', () => {
    rendered = renderInPage(<PromptEditor value="" onChange={() => undefined} tokens={[]} />);
    expect(shown()).toContain('(empty prompt)');
    expect(shown()).not.toContain('Out of combat');
  });
});
