import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import type { ScriptedSession } from '../../testing/builderTesting';
import { ForgeTestGame, lootDrop, settled } from '../../testing/forgeTesting';
import { elementOf, renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import { ForgedLootHistory } from './ForgedLootHistory';
import { HISTORY_NOT_PROVIDED } from './lootHistory';

let rendered: Rendered | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

const buttonNamed = (name: string) => {
  const found = [...document.querySelectorAll('button')].find((each) => each.textContent === name);
  if (!found) throw new Error(`No button ${name}.`);
  return found;
};
const click = async (name: string) => {
  act(() => buttonNamed(name).click());
  await settled();
};
const choose = (select: HTMLSelectElement, value: string) =>
  act(() => {
    select.value = value;
    select.dispatchEvent(new Event('change', { bubbles: true }));
  });
const labelled = <T extends HTMLElement>(text: string) => {
  const label = [...document.querySelectorAll('label')].find((each) => each.textContent?.startsWith(text));
  return elementOf<T>('input, select', label);
};
const results = () => elementOf('.loot-history-results').textContent ?? '';
const historyRequests = (session: ScriptedSession) =>
  session.requests.filter((sent) => sent.pkg === 'Builder.Forge.History').map((sent) => sent.data);

/** A game with `count` recorded drops and two older log summaries. */
function gameWith(count: number) {
  const game = new ForgeTestGame();
  game.history = Array.from({ length: count }, (_, index) => lootDrop(index + 1));
  game.legacy = [
    { id: 1, at: 1_700_000_000, actor: 'Vorhal', room: 3001, message: 'forged a ring for Aldric' },
  ];
  return game;
}

async function opened(sessions: ScriptedSession[], closed: string[] = []) {
  rendered = renderInPage(
    <ForgedLootHistory
      sessions={sessions}
      names={new Map(sessions.map((session, index) => [session.id, ['Vorhal', 'Ilse'][index] ?? session.id]))}
      onClose={() => closed.push('closed')}
    />,
  );
  await settled();
}

describe('the forged loot history window', () => {
  it('asks the connected implementor for the newest page and shows each drop', async () => {
    const game = gameWith(3);
    const session = game.session('direct');
    await opened([session]);
    expect(historyRequests(session)).toEqual([{}]);
    expect(results()).toContain('3 drops shown, newest first.');
    const [newest] = document.querySelectorAll('.loot-history-table tbody tr');
    const cells = [...(newest?.children ?? [])].map((cell) =>
      [...cell.children].map((line) => line.textContent),
    );
    expect(cells[0]?.slice(1)).toEqual(['Mirelle', 'forged · floor']);
    expect(cells[1]).toEqual(['a superior verdant ring #41000', 'Superior · ML 9', '+2 STR, +12 HP']);
    expect(cells[2]).toEqual(['a grey rabbit #3101', 'The Whispering Forest #31', 'A Forest Path #3101']);
    expect(document.body.textContent).toContain('Weapon dice: 2d6');
    expect(document.body.textContent).toContain('Earlier loot log summaries (unfiltered)');
  });

  it('pages back with "Older drops", hiding the older logs, and "Newest / refresh" brings both back', async () => {
    const game = gameWith(12);
    const session = game.session('direct');
    await opened([session]);
    expect(results()).toContain('10 drops shown, newest first.');
    await click('Older drops');
    expect(historyRequests(session).at(-1)).toEqual({ before: 3 });
    expect(results()).toContain('2 drops shown, newest first.');
    expect(buttonNamed('Older drops').disabled).toBe(true);
    expect(document.body.textContent).not.toContain('Earlier loot log summaries');
    await click('Newest / refresh');
    expect(historyRequests(session).at(-1)).toEqual({});
    expect(document.body.textContent).toContain('Earlier loot log summaries');
    await click('Newest / refresh');
    expect(historyRequests(session)).toHaveLength(4);
  });

  it.each([
    [{ Quality: '4' }, { quality: 4 }, 'Superior'],
    [{ 'Mob #': '3102' }, { mob: 3102 }, 'a red fox'],
    [{ Type: 'mythic' }, { kind: 'mythic' }, 'No recorded drops match these filters.'],
    [{ 'Mob #': '-5', Quality: '' }, {}, '4 drops shown'],
  ])('applies the filter %o as %o', async (fields, sent, shows) => {
    const session = gameWith(4).session('direct');
    await opened([session]);
    for (const [label, value] of Object.entries(fields)) {
      const control = labelled<HTMLInputElement | HTMLSelectElement>(label);
      if (control instanceof HTMLSelectElement) choose(control, value);
      else typeInto(control, value);
    }
    await click('Apply filters');
    expect(historyRequests(session).at(-1)).toEqual(sent);
    expect(results()).toContain(shows);
  });

  it.each([
    [
      (game: ForgeTestGame) => (game.historyRefusal = 'The quality is a number from 1 to 6.'),
      'The quality is a number from 1 to 6.',
    ],
    [
      (game: ForgeTestGame) =>
        (game.request = () => ({ events: [{ package: 'Builder.Forge.History', data: { rows: [] } }] })),
      HISTORY_NOT_PROVIDED,
    ],
  ])('shows a failed request as an alert and an empty page', async (spoil, message) => {
    const game = gameWith(2);
    spoil(game);
    await opened([game.session('direct')]);
    expect(elementOf('[role="alert"]').textContent).toBe(message);
    expect(document.querySelector('.loot-history-table')).toBeNull();
  });

  it('asks to connect an implementor when no session is one', async () => {
    const telnet = gameWith(2).session('telnet');
    const builder = gameWith(2).session('direct', 's2');
    builder.update({ status: { name: 'Quill', level: 34, builder: true } });
    await opened([telnet, builder]);
    expect(results()).toBe('Connect an implementor to view loot history.');
    expect(builder.requests).toHaveLength(0);
  });

  it('drops the late answer of the first implementor once another is chosen, with the filter emptied', async () => {
    const slow = gameWith(3).session('direct', 's1');
    const held: (() => void)[] = [];
    const answer = slow.request;
    slow.request = (method, params) =>
      new Promise((resolve) => held.push(() => resolve(answer?.(method, params))));
    const other = gameWith(1).session('direct', 's2');
    await opened([slow, other]);
    expect(results()).toBe('Reading loot history…');
    choose(labelled<HTMLSelectElement>('Implementor'), 's2');
    await settled();
    held.forEach((release) => release());
    await settled();
    expect(results()).toContain('1 drops shown, newest first.');
    expect(historyRequests(other)).toEqual([{}]);
  });

  it('closes on Escape and on "Close"', async () => {
    const closed: string[] = [];
    await opened([gameWith(1).session('direct')], closed);
    act(() => {
      elementOf('[role="dialog"]').dispatchEvent(
        new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }),
      );
    });
    await click('Close');
    expect(closed).toEqual(['closed', 'closed']);
    expect(elementOf('h2').textContent).toBe('Forged loot history · IMP');
  });
});
