import { EditorView } from '@codemirror/view';
import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { settle } from '../../testing/builderTesting';
import { ScriptGame, type StoredScript } from '../../testing/scriptGame';
import { renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import { ScriptsTab, type ScriptsTabProps } from './ScriptsTab';

let rendered: Rendered | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  document.body.replaceChildren();
});

const zone = { vnum: 32, name: 'Goblin Warrens', low: 3200, high: 3299 };
const hello: StoredScript = {
  name: 'Hello',
  host: 0,
  events: 64,
  numeric: 100,
  argument: '',
  source: 'say Welcome, %actor.name%.',
};
const chime: StoredScript = {
  name: 'Chime',
  host: 2,
  events: 64,
  numeric: 100,
  argument: '',
  source: 'echo Ding.',
};

async function flush() {
  for (let i = 0; i < 6; i++) await act(settle);
}

async function show(game: ScriptGame, patch: Partial<ScriptsTabProps> = {}) {
  const props: ScriptsTabProps = {
    client: game.client,
    zones: [zone],
    zone,
    here: 3201,
    onOpenTarget: vi.fn(),
    onDirtyChange: vi.fn(),
    onBusyChange: vi.fn(),
    ...patch,
  };
  rendered = renderInPage(<ScriptsTab {...props} />);
  await flush();
  return props;
}

const text = () => document.body.textContent ?? '';
const message = () => document.querySelector('.scripts-message')?.textContent;
const button = (label: string) => {
  const found = Array.from(document.querySelectorAll('button')).findLast(
    (each) => each.textContent === label || each.getAttribute('aria-label') === label,
  );
  if (!found) throw new Error(`No button reads ${label}.`);
  return found;
};
const field = (label: string) => {
  const byLabel = document.querySelector<HTMLInputElement>(`[aria-label="${label}"]`);
  if (byLabel) return byLabel;
  const tag = Array.from(document.querySelectorAll('label')).find(
    (each) => each.textContent === label || each.querySelector('.form-field__label')?.textContent === label,
  );
  const found = tag && (document.getElementById(tag.htmlFor) ?? tag.querySelector('input, textarea, select'));
  if (!found) throw new Error(`No field is called ${label}.`);
  return found as HTMLInputElement;
};
async function click(label: string) {
  act(() => button(label).click());
  await flush();
}
async function toggleEvent(name: string) {
  const event = Array.from(document.querySelectorAll('.scripts-event')).find(
    (each) => each.querySelector('.scripts-event__name')?.textContent === name,
  );
  act(() => event?.querySelector('input')?.click());
  await flush();
}
async function type(label: string, value: string) {
  typeInto(field(label), value);
  await flush();
}

describe('the script list', () => {
  it('counts and filters the zone scripts and names their events', async () => {
    const game = new ScriptGame();
    game.seed(3210, hello, { active: true });
    game.seed(3211, chime);
    game.seed(1200, chime);
    await show(game);
    expect(text()).toContain('2 of 2 game scripts in Goblin Warrens');
    const rows = () =>
      Array.from(document.querySelectorAll('.scripts-finder__title'), (row) => row.textContent);
    expect(rows()).toEqual(['#3210 · Hello', '#3211 · Chime']);
    expect(document.querySelector('.scripts-finder__row')?.textContent).toContain(
      'ActiveMobilegreet0 attached',
    );
    await click('Draft / off');
    expect(rows()).toEqual(['#3211 · Chime']);
    await click('All status');
    await type('Find script by number, name or event', 'GREET');
    expect(rows()).toEqual(['#3210 · Hello']);
    expect(field('Trigger number').placeholder).toBe('Trigger # (blank: next free, 3200)');
  });

  it.each([
    ['a number outside the zones', '999', 'Choose a number inside one of your builder zones.'],
    ['nothing in a full zone', '', 'Every trigger number in Goblin Warrens is in use.'],
  ])('refuses %s', async (_case, number, said) => {
    const game = new ScriptGame();
    const full = { ...zone, high: 3200 };
    game.seed(3200, chime);
    await show(game, { zone: full, zones: [full] });
    await type('Trigger number', number);
    await click(number === '' ? 'New script' : 'Open or create');
    expect(message()).toBe(said);
  });
});

describe('an open script', () => {
  it('opens a hand-written script in Advanced, saves an edit as a draft and reports dirty and busy', async () => {
    const game = new ScriptGame();
    game.seed(3210, hello);
    const props = await show(game);
    await click('#3210 · HelloDraftMobilegreet0 attached');
    expect(text()).toContain('Game script #3210');
    expect(text()).toContain('Zone 32 · draft revision 1 · disabled. Saving never activates a script.');
    expect(button('Save draft').disabled).toBe(true);
    await type('Name', 'Hello there');
    expect(props.onDirtyChange).toHaveBeenLastCalledWith(true);
    await click('Save draft');
    expect(message()).toBe("Draft saved. It won't run until you turn it on.");
    expect(game.triggers.get(3210)?.draft).toMatchObject({ name: 'Hello there', revision: 2 });
    expect(props.onDirtyChange).toHaveBeenLastCalledWith(false);
    expect(vi.mocked(props.onBusyChange).mock.calls.map(([busy]) => busy)).toContain(true);
    await click('Turn on');
    expect(message()).toBe('Turned on: players now get this saved version.');
    expect(text()).toContain('Active · revision 2');
  });

  it.each([
    [
      'only the modifier left',
      () => toggleEvent('greet'),
      'Name, at least one event, and script text are required.',
    ],
    ['a command of another host', () => type('Name', 'Echo'), 'Fix 2 source errors before saving.'],
  ])('refuses to save %s', async (_case, change, said) => {
    const game = new ScriptGame();
    game.seed(3210, { ...hello, source: _case === 'only the modifier left' ? hello.source : 'wecho hi' });
    await show(game, { request: { id: 1, vnum: 3210 } });
    await change();
    await click('Save draft');
    expect(message()).toBe(said);
    expect(game.scriptRequests.map(([pkg]) => pkg)).not.toContain('Builder.Trig.Save');
  });

  it('asks before a dirty draft is replaced by another script', async () => {
    const game = new ScriptGame();
    game.seed(3210, hello);
    game.seed(3211, chime);
    await show(game, { request: { id: 1, vnum: 3210 } });
    await type('Name', 'Changed');
    await click('#3211 · ChimeDraftRoomenter0 attached');
    expect(document.querySelector('[role="alertdialog"]')?.textContent).toContain(
      'Your current game-script draft has unsaved changes.',
    );
    await click('Discard and open');
    expect(text()).toContain('Game script #3211');
  });

  it('checks syntax on the game, attaches with a checked order and restores an earlier draft', async () => {
    const game = new ScriptGame();
    game.seed(3210, { ...hello, source: 'say hi\nwobble' }, { active: true, revisions: 2 });
    await show(game, { request: { id: 1, vnum: 3210 } });
    await click('Check syntax');
    expect(message()).toBe('1 server validation error.');

    await type('Mobile number', '3201');
    await type('Order', '10001');
    await click('Attach');
    expect(message()).toBe('Attachment order must be a whole number from 0 to 10000.');
    await type('Order', '3');
    await click('Attach');
    expect(message()).toBe('Attached to mobile #3201.');
    expect(game.triggers.get(3210)?.attachments).toEqual([{ host: 0, target: 3201, order: 3 }]);

    await click('Restore draft');
    await click('Restore as draft');
    expect(message()).toBe('Revision 1 restored as a new draft. The active script was not changed.');
    expect(game.triggers.get(3210)).toMatchObject({ active: 2, draft: { revision: 3 } });
  });

  it('edits a line in the Visual steps, writing a variable command plainly when the new kind has none', async () => {
    const game = new ScriptGame();
    game.seed(3210, { ...hello, source: '%echo% hi\nwobble about' });
    await show(game, { request: { id: 1, vnum: 3210 } });
    await click('Visual steps');
    expect(text()).toContain('Raw line preserved; edit in Source');
    const kind = field('Step 1 kind') as unknown as HTMLSelectElement;
    act(() => {
      kind.value = 'say';
      kind.dispatchEvent(new Event('change', { bubbles: true }));
    });
    await click('Source');
    const editor = EditorView.findFromDOM(document.querySelector('.cm-editor') as HTMLElement);
    expect(editor?.state.sliceDoc()).toBe('say hi\nwobble about');
  });
});

describe('copies, duplicates and the saved script', () => {
  it('copies another script after asking, undoes it, and duplicates onto the next free number', async () => {
    const game = new ScriptGame();
    game.seed(3210, hello);
    game.seed(3211, chime);
    game.seed(3212, { ...hello, name: 'Other greeting' });
    await show(game, { request: { id: 1, vnum: 3210 } });
    await type('Script number to copy from', '3211');
    await click('Copy from #…');
    expect(message()).toBe(
      "A saved script's host cannot change. Choose a script of the same host, or Duplicate it.",
    );
    await type('Name', 'Edited');
    await type('Script number to copy from', '3212');
    await click('Copy from #…');
    await click('Copy into draft');
    expect(message()).toBe('Copied into draft #3210. Save when ready.');
    expect(field('Name').value).toBe('Other greeting');
    await click('Undo');
    expect(field('Name').value).toBe('Hello');

    await click('Duplicate (#3200)');
    expect(message()).toBe('Copied into draft #3200. Save when ready.');
    expect(text()).toContain('Game script #3200');
    expect(text()).toContain('No earlier saved drafts yet.');
    await click('Save draft');
    expect(game.triggers.get(3200)?.draft).toMatchObject({ name: 'Hello', host: 0, revision: 1 });
    expect(game.triggers.get(3210)?.draft?.revision).toBe(1);
  });

  it('detaches after asking, refreshes runtime errors, views a revision and turns on a newer saved draft', async () => {
    const game = new ScriptGame();
    game.seed(3210, hello, { active: true, targets: [3201], revisions: 2 });
    const stored = game.triggers.get(3210);
    if (stored) stored.active = 1;
    await show(game, { request: { id: 1, vnum: 3210 } });
    expect(text()).toContain('No recent runtime errors for this script.');
    stored?.errors.push({ when: 0, revision: 1, room: 3201, message: 'Unknown command wobble.' });
    await click('Refresh errors');
    expect(message()).toBe('Runtime errors refreshed.');
    expect(text()).toContain('1 recent error');
    expect(text()).toContain(' · revision 1 · room #3201: Unknown command wobble.');

    await click('View');
    expect(text()).toContain('Events: 64 · numeric setting: 100 · match: (none)');

    await click('Detach');
    expect(document.querySelector('[role="alertdialog"]')?.textContent).toContain(
      'Detach script from #3201?',
    );
    await click('Detach');
    expect(message()).toBe('Detached from #3201.');
    expect(stored?.attachments).toEqual([]);

    expect(button('Turn on this version').title).toBe(
      'The game is running revision 1; this makes saved revision 2 the one players get.',
    );
    await click('Turn on this version');
    expect(stored?.active).toBe(2);
  });
});

describe('guided scripts', () => {
  it('starts a new creature script for a prototype and saves, attaches and turns it on', async () => {
    const game = new ScriptGame();
    const props = await show(game, { request: { id: 7, host: 'mob', target: 3201 } });
    expect(text()).toContain('Game script #3200');
    expect(text()).toContain('Put it on a creature and turn it on');
    expect(props.onDirtyChange).not.toHaveBeenCalledWith(true);
    expect(field('Script name').value).toBe('When a player it can see arrives');
    await type('What it says', 'Welcome, traveller.');
    expect(props.onDirtyChange).toHaveBeenLastCalledWith(true);
    await click('Save and turn on');
    expect(message()).toBe('Saved and turned on for mobile #3201. Try it in the game.');
    expect(game.triggers.get(3200)).toMatchObject({
      active: 1,
      draft: { host: 0, events: 64, source: expect.stringContaining('say Welcome, traveller.') as unknown },
      attachments: [{ host: 0, target: 3201, order: 0 }],
    });
  });

  it('offers the room the character is in and names what is missing', async () => {
    const game = new ScriptGame();
    await show(game);
    await click('New script');
    expect(field('Room number').value).toBe('3201');
    await type('Script name', '');
    await type('Room number', '');
    await click('Save and turn on');
    expect(message()).toBe(
      'Give the script a name. Step 1: type the message. Choose which room it runs on (step 4).',
    );
  });

  it('starts the script over on another host: a creature greeting with no target yet', async () => {
    const game = new ScriptGame();
    await show(game);
    await click('New script');
    await type('Script name', 'Doorway');
    const creature = Array.from(document.querySelectorAll('label')).find((each) =>
      each.textContent?.endsWith('A creature (mobile)'),
    );
    act(() => creature?.querySelector('input')?.click());
    await flush();
    expect(text()).toContain('Put it on a creature and turn it on');
    expect(field('Script name').value).toBe('When a player it can see arrives');
    expect(text()).toContain('Creature it runs on');
    expect(document.querySelector('[aria-label="Room number"]')).toBeNull();
    expect(text()).not.toContain('Room number');
  });

  it('tells the game to drop its open copy when the tab closes', async () => {
    const game = new ScriptGame();
    await show(game);
    rendered?.unmount();
    rendered = undefined;
    await flush();
    expect(game.scriptRequests.map(([pkg]) => pkg)).toContain('Builder.Trig.Abort');
  });
});
