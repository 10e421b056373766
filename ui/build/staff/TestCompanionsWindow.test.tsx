import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ScriptedSession, settle } from '../../testing/builderTesting';
import { companion, staffGame, type StaffGame } from '../../testing/staffTesting';
import { elementOf, renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import { NO_MORTALS_HERE } from './testCompanions';
import { TestCompanionsWindow } from './TestCompanionsWindow';

let rendered: Rendered | undefined;

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  vi.useRealTimers();
});

async function show(game: StaffGame, others: ScriptedSession[] = []) {
  rendered = renderInPage(<TestCompanionsWindow sessions={[...others, game.session]} onClose={vi.fn()} />);
  await act(settle);
}

const dialog = () => elementOf('[role="dialog"][aria-label="Test companions"]');
const button = (name: string, root: Element = dialog()) =>
  [...root.querySelectorAll('button')].find((each) => each.textContent === name) as HTMLButtonElement;
const labelled = <E extends HTMLElement>(text: string): E =>
  [...dialog().querySelectorAll('label')]
    .find((each) => each.textContent?.startsWith(text))
    ?.querySelector('input,select') as E;
const companionRows = () =>
  [...dialog().querySelectorAll('.companion')].map((row) => [
    row.querySelector('strong')?.textContent,
    row.querySelector('.companion-vitals')?.textContent,
  ]);
const click = async (target: HTMLElement) => {
  act(() => target.click());
  await act(settle);
};
const gets = (game: StaffGame) => game.asked.filter(([method]) => method === 'Builder.Testbot.Get').length;

describe('the companions shown', () => {
  it('lists each companion with its class, resource and pause state', async () => {
    const game = staffGame([
      companion(),
      companion({ name: 'Clerictron', classId: 2, mana: 80, maxmana: 200, paused: true, lastReply: '' }),
      companion({ name: 'Bardbot', classId: 11, mana: 10, maxmana: 90, status: 'Fighting' }),
    ]);
    await show(game);
    expect(dialog().querySelector('h3')?.textContent).toBe('3 / 3 companions');
    expect(companionRows()).toEqual([
      ['Ninjatron · level 30 Ninja', '410/450 HP · 55/60 Shadow Points · Following'],
      ['Clerictron · level 30 Cleric', '410/450 HP · 80/200 mana · Paused'],
      ['Bardbot · level 30 Bard', '410/450 HP · 10/90 mana · Fighting'],
    ]);
    expect(button('Resume', elementOf('[aria-label="Clerictron"]'))).toBeDefined();
    expect([...labelled<HTMLSelectElement>('Mortal to follow').options].map((option) => option.text)).toEqual(
      ['Aldric · level 6', 'Mirelle · level 10'],
    );
  });

  it.each([
    ['room for one more', 2, true, true],
    ['as many companions as the limit', 3, true, false],
    ['no mortal beside the implementor', 0, false, false],
  ])('offers Summon with %s', async (_case, count, mortals, enabled) => {
    const game = staffGame(Array.from({ length: count }, (_, n) => companion({ name: `Bot${'abc'[n]}` })));
    if (!mortals) game.mortals.length = 0;
    await show(game);
    expect(button('Summon').disabled).toBe(!enabled);
    expect(dialog().textContent?.includes(NO_MORTALS_HERE)).toBe(!mortals);
  });

  it('asks the player to connect an implementor when none is', async () => {
    const game = staffGame();
    game.session.update({ status: { name: 'Quill', level: 34 } });
    await show(game);
    expect(dialog().textContent).toContain('Connect an implementor to manage test companions.');
    expect(game.asked).toEqual([]);
  });
});

describe('acting on companions', () => {
  it('summons with the form, shows the game message and clears the name', async () => {
    const game = staffGame();
    await show(game);
    const choose = (select: HTMLSelectElement, value: string) =>
      act(() => {
        select.value = value;
        select.dispatchEvent(new Event('change', { bubbles: true }));
      });
    choose(labelled('Class'), 'cleric');
    choose(labelled('Mortal to follow'), 'Mirelle');
    typeInto(labelled('Level'), '12');
    typeInto(labelled('Name (optional)'), 'Healer');
    await click(button('Summon'));
    expect(game.asked.at(-1)).toEqual([
      'Builder.Testbot.Action',
      { action: 'summon', role: 'cleric', level: 12, leader: 'Mirelle', name: 'Healer' },
    ]);
    expect(dialog().querySelector('[role="status"]')?.textContent).toBe('Healer joins Mirelle.');
    expect(companionRows()).toEqual([['Healer · level 12 Cleric', '300/300 HP · 120/120 mana · Following']]);
    expect(labelled<HTMLInputElement>('Name (optional)').value).toBe('');
  });

  it.each([
    ['Pause', 'Ninjatron', { action: 'pause', name: 'Ninjatron' }],
    ['Dismiss', 'Ninjatron', { action: 'dismiss', name: 'Ninjatron' }],
    ['Pause all', null, { action: 'pause', name: 'all' }],
    ['Resume all', null, { action: 'resume', name: 'all' }],
    ['Dismiss all', null, { action: 'dismiss', name: 'all' }],
  ])('"%s" sends its action', async (label, row, action) => {
    const game = staffGame([companion()]);
    await show(game);
    await click(button(label, row ? elementOf(`[aria-label="${row}"]`) : dialog()));
    expect(game.asked.at(-1)).toEqual(['Builder.Testbot.Action', action]);
  });

  it('reads again every 4 s, and Refresh reads at once', async () => {
    const game = staffGame([companion()]);
    await show(game);
    expect(gets(game)).toBe(1);
    game.bots.push(companion({ name: 'Latecomer' }));
    await act(async () => {
      await vi.advanceTimersByTimeAsync(4_000);
    });
    expect(gets(game)).toBe(2);
    expect(dialog().querySelector('h3')?.textContent).toBe('2 / 3 companions');
    await click(button('Refresh'));
    expect(gets(game)).toBe(3);
  });

  it('follows the implementor chosen in the list', async () => {
    const first = staffGame([], 'first');
    first.session.update({ status: { name: 'Tavrin', level: 40 } });
    const second = staffGame([companion()], 'second');
    await show(second, [first.session]);
    expect(dialog().querySelector('h3')?.textContent).toBe('0 / 3 companions');
    const select = labelled<HTMLSelectElement>('Implementor');
    expect([...select.options].map((option) => option.text)).toEqual(['Tavrin', 'Vorhal']);
    act(() => {
      select.value = 'second';
      select.dispatchEvent(new Event('change', { bubbles: true }));
    });
    await act(settle);
    expect(dialog().querySelector('h3')?.textContent).toBe('1 / 3 companions');
  });
});
