import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { NO_ANSWER_TRY_AGAIN } from '../../session/builder/builderClient';
import { settle } from '../../testing/builderTesting';
import { ScriptGame } from '../../testing/scriptGame';
import { renderInPage, type Rendered } from '../../testing/testRender';
import { HostScriptsPanel, type HostScriptsPanelProps } from './HostScriptsPanel';

let rendered: Rendered | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  document.body.replaceChildren();
});

const room = { name: 'Bell', host: 2, events: 64, numeric: 100, argument: '', source: 'echo Ding.' };

async function show(game: ScriptGame, patch: Partial<HostScriptsPanelProps> = {}) {
  const props: HostScriptsPanelProps = {
    client: game.client,
    kind: 'room',
    vnum: 3201,
    onOpen: vi.fn(),
    onNew: vi.fn(),
    ...patch,
  };
  rendered = renderInPage(<HostScriptsPanel {...props} />);
  await act(settle);
  await act(settle);
  return props;
}

const panel = () => document.querySelector('section') as HTMLElement;
const texts = (selector: string) =>
  Array.from(document.querySelectorAll(selector), (node) => node.textContent);
/** The last button of that text: a confirmation's own button comes after the panel's. */
const button = (text: string) => {
  const found = Array.from(document.querySelectorAll('button')).findLast((each) => each.textContent === text);
  if (!found) throw new Error(`No button reads ${text}.`);
  return found;
};
async function click(text: string) {
  await act(async () => {
    button(text).click();
    await settle();
    await settle();
    await settle();
  });
}

describe('the game-scripts panel', () => {
  it.each([
    ['room', 'Game scripts on this room', 'No other room scripts yet'],
    ['mob', 'Game scripts on this creature', 'No other creature scripts yet'],
    ['obj', 'Game scripts on this item', 'No other item scripts yet'],
  ] as const)('names a %s by its noun and lists nothing for a new one', async (kind, title, none) => {
    await show(new ScriptGame(), { kind });
    expect(panel().querySelector('h3')?.textContent).toBe(title);
    expect(panel().textContent).toContain('None yet.');
    expect(panel().textContent).toContain(none);
  });

  it('lists the scripts on the room, adds an existing one and removes one after asking', async () => {
    const game = new ScriptGame();
    game.seed(3210, room, { active: true, targets: [3201] });
    game.seed(3211, { ...room, name: 'Quiet' });
    game.seed(3212, { ...room, name: 'Growl', host: 0 });
    await show(game);
    expect(texts('.host-scripts__list li span')).toEqual(['#3210', 'Bell', 'on']);
    expect(texts('option')).toEqual(['#3211 · Quiet (off)']);

    await click('Add');
    expect(game.triggers.get(3211)?.attachments).toEqual([{ host: 2, target: 3201, order: 0 }]);
    expect(texts('.host-scripts__number')).toEqual(['#3210', '#3211']);

    await click('Remove');
    expect(document.querySelector('[role="alertdialog"]')?.textContent).toContain(
      '“Quiet” will stop running on this room. The script itself is kept and can be added again.',
    );
    await click('Remove');
    expect(game.triggers.get(3211)?.attachments).toEqual([]);
    expect(texts('.host-scripts__number')).toEqual(['#3210']);
  });

  it('asks the Build window to open a script or start one for this prototype', async () => {
    const game = new ScriptGame();
    game.seed(3210, room, { targets: [3201] });
    const props = await show(game);
    await click('Open');
    expect(props.onOpen).toHaveBeenCalledWith(3210);
    await click('New script for this room');
    expect(props.onNew).toHaveBeenCalledWith('room', 3201);
  });

  it.each([
    ['an old game', 'The game did not answer.', 'The game needs an update before this list works.'],
    ['a time-out', NO_ANSWER_TRY_AGAIN, NO_ANSWER_TRY_AGAIN],
    ['a refusal', 'You may not build in zone 30 (Midgaard).', 'You may not build in zone 30 (Midgaard).'],
  ])('shows %s as its own sentence', async (_case, refusal, shown) => {
    const game = new ScriptGame();
    game.refuse.set('Builder.Trig.On', refusal);
    await show(game);
    expect(panel().querySelector('.form-error')?.textContent).toBe(shown);
  });
});
