import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { settle } from '../../testing/builderTesting';
import { staffGame, type StaffGame } from '../../testing/staffTesting';
import { elementOf, renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import { PlayerEditor } from './PlayerEditor';
import { INVALID_CHARACTER_NAME } from './playerRecord';

let rendered: Rendered | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

async function show(game: StaffGame = staffGame(), name = 'Aldric') {
  rendered = renderInPage(<PlayerEditor session={game.session} name={name} onClose={vi.fn()} />);
  await act(settle);
  return game;
}

const dialog = () => elementOf('.player-editor');
const field = <E extends HTMLElement = HTMLInputElement>(label: string): E => {
  const row = [...dialog().querySelectorAll('label')].find(
    (each) => each.querySelector('span')?.textContent === label || each.textContent === label,
  );
  const control = row?.querySelector('input,select');
  if (!control) throw new Error(`No field ${label}.`);
  return control as E;
};
const rowButton = (label: string) => field(label).closest('.player-row')?.querySelector('button') ?? null;
const key = (target: HTMLElement, name: string) =>
  act(() => {
    target.dispatchEvent(new KeyboardEvent('keydown', { key: name, bubbles: true, cancelable: true }));
  });
const sets = (game: StaffGame) =>
  game.asked.filter(([method]) => method === 'Builder.Player.Set').map(([, p]) => p);
const groupsOf = (selector: string) =>
  [...dialog().querySelectorAll(`${selector} > .player-group`)].map((group) =>
    group.getAttribute('aria-label'),
  );

describe('the record shown', () => {
  it('places the sections in two columns with the flags below, each value as it reads', async () => {
    await show();
    expect(dialog().getAttribute('aria-label')).toBe('Edit Aldric');
    expect(groupsOf('.player-column:first-child')).toEqual(['Identity']);
    expect(groupsOf('.player-column:last-child')).toEqual(['Points', 'Conditions']);
    expect(groupsOf('.player-fields')).toEqual(['Flags']);
    expect(field('Hunger').value).toBe('off');
    expect(field('Thirst').value).toBe('12');
    expect([field('Shards').value, field('Shards').placeholder]).toEqual(['', 'no account']);
    expect([...field<HTMLSelectElement>('Class').options].map((option) => option.text)).toEqual([
      'Magic User',
      'Cleric',
      'Warrior',
    ]);
    expect(field('Level').closest('.player-row')?.getAttribute('title')).toBe('set Aldric level (1 to 40)');
    expect(field('Name').closest('.player-row')?.getAttribute('title')).toBe('set Aldric name');
  });

  it('keeps the fields whose label or name holds what is searched, in any case', async () => {
    await show();
    typeInto(elementOf<HTMLInputElement>('[aria-label="Find a stat"]'), 'HIT');
    expect([...dialog().querySelectorAll('.player-row')].map((row) => row.textContent)).toEqual([
      'Hit points',
    ]);
  });

  it('shows why a record cannot be read', async () => {
    const game = staffGame();
    game.session.request = () => Promise.reject(new Error('No such player.'));
    await show(game, 'Nobody');
    expect(dialog().querySelector('[role="alert"]')?.textContent).toBe('No such player.');
    expect(dialog().getAttribute('aria-label')).toBe('Edit Nobody');
  });
});

describe('setting fields', () => {
  it.each([
    ['a number with Enter', 'Level', '12', 'Level: Saved.', { name: 'Aldric', field: 'level', value: '12' }],
    [
      'a condition with Enter',
      'Hunger',
      '5',
      'Hunger: Saved.',
      { name: 'Aldric', field: 'hunger', value: '5' },
    ],
    [
      'a refused value',
      'Level',
      '99',
      'Level: Level is at most 40.',
      { name: 'Aldric', field: 'level', value: '99' },
    ],
  ])('sends %s and shows the game message', async (_case, label, text, message, params) => {
    const game = await show();
    typeInto(field(label), text);
    expect(rowButton(label)?.textContent).toBe('Set');
    key(field(label), 'Enter');
    await act(settle);
    expect(sets(game)).toEqual([params]);
    expect(dialog().querySelector('[role="status"]')?.textContent).toBe(message);
    expect(rowButton(label)).toBeNull();
  });

  it.each([
    ['a toggle', () => field('Sounds').click(), { field: 'sounds', value: true }],
    [
      'a choice',
      () => {
        const select = field<HTMLSelectElement>('Class');
        select.value = 'Cleric';
        select.dispatchEvent(new Event('change', { bubbles: true }));
      },
      { field: 'class', value: 'Cleric' },
    ],
  ])('sends %s at once', async (_case, change, params) => {
    const game = await show();
    act(change);
    await act(settle);
    expect(sets(game)).toEqual([{ name: 'Aldric', ...params }]);
  });

  it('drops an edit with Escape, and a blank number when the field is left', async () => {
    const game = await show();
    typeInto(field('Gold'), '900');
    key(field('Gold'), 'Escape');
    expect(field('Gold').value).toBe('125');
    typeInto(field('Gold'), '');
    expect(rowButton('Gold')).toBeNull();
    act(() => field('Gold').dispatchEvent(new FocusEvent('focusout', { bubbles: true })));
    expect(field('Gold').value).toBe('125');
    expect(sets(game)).toEqual([]);
  });
});

describe('renaming', () => {
  it('asks before renaming, then edits the character under its new name', async () => {
    const game = await show();
    typeInto(field('Name'), ' Brom ');
    expect(rowButton('Name')?.textContent).toBe('Rename');
    act(() => rowButton('Name')?.click());
    const confirm = elementOf('[role="alertdialog"]');
    expect(confirm.textContent).toContain('Change Aldric to Brom?');
    act(() => [...confirm.querySelectorAll('button')].find((each) => each.textContent === 'Rename')?.click());
    await act(settle);
    expect(sets(game)).toEqual([{ name: 'Aldric', field: 'name', value: 'Brom' }]);
    expect(dialog().getAttribute('aria-label')).toBe('Edit Brom');
  });

  it.each([
    ['a name with a digit', 'Br0m', INVALID_CHARACTER_NAME],
    ['a name of 17 letters', 'Abcdefghijklmnopq', INVALID_CHARACTER_NAME],
    ['the same name in another case', 'aldric', ''],
  ])('sends nothing for %s', async (_case, typed, error) => {
    const game = await show();
    typeInto(field('Name'), typed);
    act(() => rowButton('Name')?.click());
    expect(document.querySelector('[role="alertdialog"]')).toBeNull();
    expect(dialog().querySelector('[role="alert"]')?.textContent ?? '').toBe(error);
    expect(sets(game)).toEqual([]);
  });

  it('keeps a refused new name to correct it', async () => {
    const game = await show();
    typeInto(field('Name'), 'Mirelle');
    act(() => rowButton('Name')?.click());
    const confirm = elementOf('[role="alertdialog"]');
    act(() => [...confirm.querySelectorAll('button')].find((each) => each.textContent === 'Rename')?.click());
    await act(settle);
    expect(sets(game)).toHaveLength(1);
    expect(dialog().querySelector('[role="status"]')?.textContent).toBe('Name: That name is taken.');
    expect(field('Name').value).toBe('Mirelle');
  });
});
