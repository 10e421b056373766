import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { BuilderClient } from '../../session/builder/builderClient';
import { settle } from '../../testing/builderTesting';
import { elementOf, renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import {
  caveHead,
  caveRows,
  zoneMeta,
  ZoneCommandsGame,
  type ChangeAnswer,
} from '../../testing/zoneCommandsTesting';
import { ZoneCommandsEditor, type ZoneCommandsEditorProps } from './ZoneCommandsEditor';

let rendered: Rendered | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  document.body.innerHTML = '';
});

async function show(
  patch: Partial<ZoneCommandsEditorProps> = {},
  game = new ZoneCommandsGame(caveHead(), caveRows()),
) {
  const onRoom = vi.fn();
  const onOpenRoom = vi.fn();
  const onBusy = vi.fn();
  const props: ZoneCommandsEditorProps = {
    client: new BuilderClient(game),
    zone: 32,
    meta: zoneMeta,
    room: null,
    onRoom,
    onOpenRoom,
    onBusy,
    ...patch,
  };
  rendered = renderInPage(<ZoneCommandsEditor {...props} />);
  await act(settle);
  await act(settle);
  return { game, props, onRoom, onOpenRoom, onBusy };
}

const editor = () => elementOf('.zone-commands');
const lineTexts = () =>
  Array.from(editor().querySelectorAll('.reset-line__what'), (line) =>
    Array.from(line.children, (part): string => {
      if (part instanceof HTMLInputElement) return `[${part.value}]`;
      if (part instanceof HTMLSelectElement) return `<${part.selectedOptions[0]?.text}>`;
      const picker = part.classList.contains('wear-picker') && part.querySelector('select');
      if (picker) return `<${picker.selectedOptions[0]?.text}> ${picker.nextElementSibling?.textContent}`;
      return part.textContent ?? '';
    }).join(' '),
  );
const line = (n: number) => elementOf(`[data-line="${n}"]`, editor());
const buttonIn = (root: ParentNode, name: string) => {
  const found = Array.from(root.querySelectorAll('button')).find(
    (each) => each.textContent === name || each.getAttribute('aria-label') === name,
  );
  if (!found) throw new Error(`No button ${name}.`);
  return found;
};
const press = async (button: HTMLButtonElement) => {
  act(() => button.click());
  await act(settle);
  await act(settle);
};
/** The field named `name`: by its own accessible name, or by the label around it. */
function labelled<T extends HTMLElement = HTMLInputElement>(name: string, root: ParentNode = editor()): T {
  const named = root.querySelector<T>(`[aria-label="${name}"]`);
  if (named) return named;
  const label = Array.from(root.querySelectorAll('label')).find(
    (each) => each.querySelector('.form-field__label')?.textContent === name,
  );
  return elementOf<T>('input, select', label ?? document.createElement('div'));
}
const status = () => elementOf('.zone-commands__status').textContent;
const note = () => elementOf('.zone-commands__note').textContent;

async function commitNumber(field: HTMLInputElement, text: string, how: 'Enter' | 'blur' | 'Escape') {
  act(() => field.focus());
  typeInto(field, text);
  if (how === 'blur') act(() => field.blur());
  else act(() => field.dispatchEvent(new KeyboardEvent('keydown', { key: how, bubbles: true })));
  await act(settle);
  await act(settle);
}

describe('the zone reset-command editor', () => {
  it('reads every page of the list and draws each kind of line with its fields', async () => {
    const { game } = await show();
    expect(game.sent.filter((each) => each.pkg === 'Builder.Resets').map((each) => each.data.page)).toEqual([
      0, 1,
    ]);
    expect(lineTexts()).toEqual([
      'Load mob [3262] a goblin sentry in room [3204] The Warren max [2] chance [100] % <always>',
      'Equip it with [3230] a notched sword on <16: Wielded> Check wear flags max [5] chance [60] % <if the mob above loaded>',
      'Give it [3224] an iron-bound chest max [1] chance [100] % <if the mob above loaded>',
      'Load object [3231] a rusty brazier in room [3206] The Throne Room max [1] chance [100] % <always>',
      'Put [3225] a goblin signet ring inside [3231] a rusty brazier max [1] chance [25] % <if the command above succeeded>',
      'Set the door <east> of room [3206] The Throne Room to <closed and locked> <always>',
      'Command S 9 4 edit this one in the game with zedit',
    ]);
    expect(
      Array.from(editor().querySelectorAll('.reset-line--held'), (each) => each.getAttribute('data-line')),
    ).toEqual(['2', '3', '5']);
    expect(elementOf('.reset-line__number', line(2)).title).toBe("Line 2 (the game's letter for it is E)");
    expect(note()).toMatch(/^7 of 7 commands\. They run top to bottom/);
    expect(elementOf('.zone-settings h3').textContent).toBe('Zone 32 settings · rooms 3200–3299');
  });

  it('shows a direction, door state or wear position it has no name for as the number the game sent', async () => {
    const rows = [
      { n: 1, c: 'D', v: 0, to: 3206, name: 'door', toName: 'The Throne Room', if: 0, dir: 12, state: 5 },
      {
        n: 2,
        c: 'M',
        v: 3262,
        to: 3204,
        name: 'a goblin sentry',
        toName: 'The Warren',
        max: 1,
        p: 100,
        if: 0,
      },
      { n: 3, c: 'E', v: 3230, to: -1, name: 'a notched sword', max: 1, p: 100, if: 3, slot: -1 },
    ];
    await show({}, new ZoneCommandsGame(caveHead(), rows));
    expect(lineTexts()[0]).toBe('Set the door <12> of room [3206] The Throne Room to <5> <always>');
    expect(lineTexts()[2]).toMatch(/^Equip it with \[3230\] a notched sword on <-1: position -1> /);
  });

  it.each<[string, () => Promise<void>, Record<string, unknown>, string]>([
    [
      'a chance typed past 100 and left',
      () => commitNumber(labelled('Chance, percent', line(2)), '150', 'blur'),
      { op: 'set', line: 2, field: 'prob', value: '100' },
      'Line 2: chance saved.',
    ],
    [
      'a room number with Enter',
      () => commitNumber(labelled('Room number', line(4)), '3207', 'Enter'),
      { op: 'set', line: 4, field: 'room', value: '3207' },
      'Line 4: room saved.',
    ],
    [
      'a container',
      () => commitNumber(labelled('Container number', line(5)), '3224', 'Enter'),
      { op: 'set', line: 5, field: 'container', value: '3224' },
      'Line 5: container saved.',
    ],
    [
      'a door state',
      async () => {
        const state = labelled<HTMLSelectElement>('Door state', line(6));
        act(() => {
          state.value = '0';
          state.dispatchEvent(new Event('change', { bubbles: true }));
        });
        await act(settle);
      },
      { op: 'set', line: 6, field: 'state', value: '0' },
      'Line 6: door state saved.',
    ],
    [
      'moving up',
      () => press(buttonIn(line(3), 'Move up one line')),
      { op: 'move', line: 3, to: 2 },
      'Line 3 moved up.',
    ],
    [
      'moving down',
      () => press(buttonIn(line(3), 'Move down one line')),
      { op: 'move', line: 3, to: 4 },
      'Line 3 moved down.',
    ],
    [
      'moving to a line',
      () => commitNumber(labelled('Move line 6 to line', line(6)), '2', 'Enter'),
      { op: 'insert', line: 6, to: 2 },
      'Line 6 inserted at line 2.',
    ],
    [
      'deleting a line nothing hangs on',
      () => press(buttonIn(line(4), 'Delete this command')),
      { op: 'delete', line: 4 },
      'Line 4 deleted.',
    ],
  ])('sends %s, says so and reads the list back', async (_what, act_, sent, said) => {
    const { game } = await show();
    const reads = game.sent.filter((each) => each.pkg === 'Builder.Resets').length;
    await act_();
    expect(game.changes()).toEqual([{ zone: 32, ...sent }]);
    expect(status()).toBe(said);
    expect(game.sent.filter((each) => each.pkg === 'Builder.Resets').length).toBe(reads + 2);
  });

  it.each<[string, string, HTMLInputElement extends never ? never : 'Enter' | 'blur' | 'Escape']>([
    ['the same number', '2', 'blur'],
    ['no number', '-', 'Enter'],
    ['a typed number taken back with Escape', '9', 'Escape'],
  ])('sends nothing for %s and shows the saved value again', async (_what, text, how) => {
    const { game } = await show();
    const max = labelled<HTMLInputElement>('Most that can exist', line(1));
    await commitNumber(max, text, how);
    expect(game.changes()).toEqual([]);
    expect(max.value).toBe('2');
  });

  it('keeps only digits and "-" as a number is typed', async () => {
    await show();
    const vnum = labelled<HTMLInputElement>('Mob number', line(1));
    typeInto(vnum, '32a6,3');
    expect(vnum.value).toBe('3263');
  });

  it.each<[string, ChangeAnswer, string]>([
    ['its message', { ok: false, message: 'There is no mobile 9999.' }, 'There is no mobile 9999.'],
    ['its own sentence when the game says nothing', { ok: false }, 'The game refused that change.'],
  ])('shows a refusal with %s and still reads the list back', async (_what, answer, said) => {
    const game = new ZoneCommandsGame(caveHead(), caveRows(), [], [], () => answer);
    await show({}, game);
    await commitNumber(labelled('Mob number', line(1)), '9999', 'Enter');
    expect(status()).toBe(said);
    expect(labelled<HTMLInputElement>('Mob number', line(1)).value).toBe('3262');
    expect(game.sent.at(-1)?.pkg).toBe('Builder.Resets');
  });

  it('shows the list the game holds after a change', async () => {
    const game = new ZoneCommandsGame(caveHead(), caveRows(), [], [], (change) => {
      if (change.op === 'delete')
        game.rows = game.rows.filter((row) => row.n !== change.line).map((row, i) => ({ ...row, n: i + 1 }));
      return { ok: true };
    });
    await show({}, game);
    await press(buttonIn(line(7), 'Delete this command'));
    expect(editor().querySelectorAll('.reset-line')).toHaveLength(6);
    expect(note()).toMatch(/^6 of 6 commands/);
  });

  it('offers the moves a line can make and refuses a move to a line that is not another one', async () => {
    const { game } = await show();
    expect(() => buttonIn(line(1), 'Move up one line')).toThrow();
    expect(() => buttonIn(line(7), 'Move down one line')).toThrow();
    for (const typed of ['0', '8', '3']) {
      const box = labelled<HTMLInputElement>('Move line 3 to line', line(3));
      await commitNumber(box, typed, 'Enter');
      expect(box.getAttribute('aria-invalid')).toBe('true');
    }
    expect(game.changes()).toEqual([]);
  });

  it('asks before deleting a mob line whose give and equip lines would stay', async () => {
    const { game } = await show();
    await press(buttonIn(line(1), 'Delete this command'));
    const dialog = elementOf('[role="alertdialog"]');
    expect(dialog.querySelector('p')?.textContent).toBe(
      'Delete mob load on line 1? Give/equip lines 2, 3 will remain. They may attach to an earlier mob or have no mob to receive them. Delete this mob line anyway?',
    );
    expect(game.changes()).toEqual([]);
    await press(buttonIn(dialog, 'Delete this mob line'));
    expect(game.changes()).toEqual([{ zone: 32, op: 'delete', line: 1 }]);
  });

  it('asks before resetting the zone, naming it without its "~"', async () => {
    const { game } = await show();
    await press(buttonIn(editor(), 'Reset zone now (zreset)'));
    const dialog = elementOf('[role="alertdialog"]');
    expect(dialog.querySelector('p')?.textContent).toBe(
      'Reset zone 32 (The Glimmer Cave) now? This immediately runs its live mob, object, and door resets.',
    );
    await press(buttonIn(dialog, 'Reset zone now'));
    expect(game.changes()).toEqual([{ zone: 32, op: 'reset' }]);
    expect(status()).toBe('Zone reset completed.');
  });

  it.each<[string, (root: HTMLElement) => HTMLButtonElement, (form: HTMLElement) => void, string, string]>([
    [
      'a mob at the end with the defaults',
      (root) => buttonIn(root, 'Add a command'),
      (form) => typeInto(labelled('Mob number', form), '3263'),
      'Add after line 7',
      '7 3263 1 0 100 0',
    ],
    [
      'an equip after a mob with "＋"',
      () => buttonIn(line(1), 'Add a command after this one'),
      (form) => typeInto(labelled('Object number', form), '3230'),
      'Add after line 1',
      '1 3230 1 16 100 3',
    ],
    [
      'a give with empty max and a chance of 250',
      () => buttonIn(line(1), '+ Give'),
      (form) => {
        typeInto(labelled('Object number', form), '3224');
        typeInto(labelled('Max in game', form), '');
        typeInto(labelled('Chance %', form), '250');
      },
      'Add after line 1',
      '1 3224 1 0 100 3',
    ],
    [
      'a put into the object of its line',
      () => buttonIn(line(4), '+ Put item inside (P)'),
      (form) => typeInto(labelled('Object number', form), '3225'),
      'Add after line 4',
      '4 3225 1 3231 100 1',
    ],
    [
      'a door, closed by default',
      (root) => buttonIn(root, '+ Door state reset (D)'),
      (form) => typeInto(labelled('Room number', form), '3206'),
      'Add after line 7',
      '7 3206 0 1 0',
    ],
  ])('adds %s', async (_what, opener, fill, title, value) => {
    const { game } = await show();
    await press(opener(editor()));
    const form = elementOf('.reset-add');
    expect(form.querySelector('h4')?.textContent).toBe(title);
    fill(form);
    await press(buttonIn(form, 'Add command'));
    expect(game.changes()).toEqual([{ zone: 32, op: 'add', field: expect.any(String), value }]);
    expect(status()).toBe(`Command added after line ${title.replace(/\D/g, '')}.`);
    expect(editor().querySelector('.reset-add')).toBeNull();
  });

  it.each<[string, number | null, string]>([
    ['the filtered room', 3206, '3206'],
    ['nothing without a filter', null, ''],
  ])('presets the room of a new mob load with %s', async (_what, room, preset) => {
    await show({ room });
    await press(buttonIn(line(4), 'Add a command after this one'));
    const form = elementOf('.reset-add');
    expect(labelled<HTMLSelectElement>('What', form).value).toBe('mob');
    expect(labelled('Room number', form).value).toBe(preset);
  });

  it.each<[string, (form: HTMLElement) => HTMLButtonElement, string]>([
    ['its own add', (form) => buttonIn(form, 'Add command'), 'Adding…'],
    ['a move of another line', () => buttonIn(line(3), 'Move up one line'), 'Add command'],
  ])('says "Adding…" only while %s is sent', async (_what, sender, text) => {
    const { game } = await show();
    await press(buttonIn(editor(), 'Add a command'));
    const form = elementOf('.reset-add');
    game.silent = true;
    act(() => sender(form).click());
    await act(settle);
    const submit = elementOf<HTMLButtonElement>('button[type="submit"]', form);
    expect([submit.textContent, submit.disabled]).toEqual([text, true]);
  });

  it('keeps the add form open when the game refuses it, and closes it with Cancel', async () => {
    const game = new ZoneCommandsGame(caveHead(), caveRows(), [], [], () => ({
      ok: false,
      message: 'There is no mobile 0.',
    }));
    await show({}, game);
    await press(buttonIn(editor(), 'Add a command'));
    await press(buttonIn(elementOf('.reset-add'), 'Add command'));
    expect(status()).toBe('There is no mobile 0.');
    await press(buttonIn(elementOf('.reset-add'), 'Cancel'));
    expect(editor().querySelector('.reset-add')).toBeNull();
  });

  it("narrows to a room with its summary and the lines whose own or holder's room it is", async () => {
    const { onRoom, props } = await show({ room: 3204 });
    expect(elementOf('h3').textContent).toBe('Zone commands for room #3204');
    expect(
      Array.from(editor().querySelectorAll('.zone-commands__summary li'), (li) => li.textContent),
    ).toEqual([
      'Zone 32 · The Glimmer Cave · rooms 3200–3299',
      'Every 30 minutes',
      'Resets when no players are in it',
      'Autoexits on',
      'Codex visible',
      'Forge loot: ember, 8.5%',
    ]);
    expect(editor().querySelector('.zone-settings')).toBeNull();
    expect(
      Array.from(editor().querySelectorAll('.reset-line'), (each) => each.getAttribute('data-line')),
    ).toEqual(['1', '2', '3']);
    expect(note()).toMatch(/^3 of 7 commands touch this room\./);
    const field = elementOf<HTMLInputElement>('.zone-commands__room');
    expect(field.value).toBe('3204');
    typeInto(field, '32x06');
    expect(buttonIn(editor(), 'Narrow to room #3206')).toBeTruthy();
    act(() => field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true })));
    await press(buttonIn(editor(), 'Edit full zone resets (zedit all)'));
    await press(buttonIn(line(1), 'Only #3204'));
    expect(onRoom.mock.calls).toEqual([[3206], [null], [3204]]);
    rendered?.rerender(<ZoneCommandsEditor {...props} room={3206} />);
    expect(field.value).toBe('3206');
  });

  it('finds lines by name or number and says when a room has nothing', async () => {
    const { props } = await show();
    typeInto(labelled<HTMLInputElement>('Find a command'), 'BRAZIER');
    expect(
      Array.from(editor().querySelectorAll('.reset-line'), (each) => each.getAttribute('data-line')),
    ).toEqual(['4', '5']);
    rendered?.rerender(<ZoneCommandsEditor {...props} room={3299} />);
    typeInto(labelled<HTMLInputElement>('Find a command'), '');
    expect(note()).toBe('Nothing loads in this room yet.');
  });

  it('scrolls the focus line to the middle once, not again after a change', async () => {
    const scrolled: string[] = [];
    Element.prototype.scrollIntoView = function (this: Element, options?: boolean | ScrollIntoViewOptions) {
      scrolled.push(`${this.getAttribute('data-line')} ${JSON.stringify(options)}`);
    };
    try {
      await show({ focusLine: 5 });
      await press(buttonIn(line(2), 'Move up one line'));
      expect(scrolled).toEqual(['5 {"block":"center"}']);
    } finally {
      delete (Element.prototype as Partial<Element>).scrollIntoView;
    }
  });

  it('opens the room a line names', async () => {
    const { onOpenRoom } = await show();
    await press(buttonIn(line(4), 'The Throne Room'));
    expect(onOpenRoom.mock.calls).toEqual([[3206]]);
  });

  it('ignores a second change while one runs and tells the window it is busy', async () => {
    const { game, onBusy } = await show();
    game.silent = true;
    act(() => buttonIn(line(3), 'Move up one line').click());
    await act(settle);
    expect(buttonIn(line(4), 'Move up one line').disabled).toBe(true);
    expect(onBusy.mock.calls).toEqual([[true]]);
    expect(game.changes()).toHaveLength(1);
  });

  it.each<[string, ZoneCommandsGame, string]>([
    ['a zone it may not edit', new ZoneCommandsGame(null, []), 'You cannot build in that zone.'],
    ['a zone without commands', new ZoneCommandsGame(caveHead(), []), 'This zone has no commands yet.'],
  ])('reads %s', async (_what, game, text) => {
    await show({}, game);
    expect(editor().textContent).toContain(text);
  });

  it.each<[string, boolean, number | null, boolean]>([
    ['for the whole zone when the game offers it', true, null, true],
    ['not when the game does not offer it', false, null, false],
    ['not under a room filter', true, 3204, false],
  ])("shows the zone's world map information %s", async (_what, offered, room, shown) => {
    await show({ meta: { ...zoneMeta, zone_map: offered }, room });
    expect(editor().textContent?.includes('World map info')).toBe(shown);
  });
});
