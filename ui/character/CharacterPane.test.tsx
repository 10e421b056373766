import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { logInPane, testPane } from '../testing/characterPaneTesting';
import { elementOf, renderInPage, typeInto, type Rendered } from '../testing/testRender';
import { CharacterPane, type CharacterPaneProps, type PaneCharacter } from './CharacterPane';
import type * as GameTextViewModule from './GameTextView';
import type { GameLine } from '../session/gameLine';
import { internStyle } from '../session/styleTable';

// The game text view, counting its renders: a keystroke must not redraw it.
const textView = vi.hoisted(() => ({ renders: 0 }));
vi.mock('./GameTextView', async (importOriginal) => {
  const original = await importOriginal<typeof GameTextViewModule>();
  return {
    ...original,
    GameTextView(props: GameTextViewModule.GameTextViewProps) {
      textView.renders += 1;
      return original.GameTextView(props);
    },
  };
});

let rendered: Rendered | undefined;

function pane(overrides: Partial<CharacterPaneProps> = {}) {
  const rig = testPane(overrides);
  const render = () => (rendered = renderInPage(<CharacterPane {...rig.props} />));
  return { ...rig, render };
}

const section = () => elementOf('section.pane');
const text = (selector: string) => section().querySelector(selector)?.textContent;
const buttons = (selector: string) =>
  Array.from(
    section().querySelectorAll(`${selector} button`),
    (button) => button.getAttribute('aria-label') ?? button.textContent,
  );

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

describe('the character pane header', () => {
  it('names the window and its game before login, says why it is not connected, and offers to connect', () => {
    const { session, pipes, props, render } = pane();
    render();
    expect(text('.pane-name')).toBe('Character 1');
    expect(section().querySelector('.game-tag')?.getAttribute('aria-label')).toBe('Game connection: Local');
    expect(text('.role-tag')).toBe('Follower');
    expect(text('.pane-status')).toBe('Not connected. Press Enter to connect.');

    act(() => session.connect());
    expect(text('.pane-status')).toBe('Connecting…');
    expect(buttons('.pane-tools')).toEqual([
      'Make this the master window',
      'Disconnect',
      'Close this window',
    ]);

    act(() => pipes[0].handlers.close('The game closed the connection'));
    expect(text('.pane-status')).toBe(
      'Not connected: The game closed the connection. Press Enter in the command line to reconnect.',
    );
    act(() => elementOf<HTMLButtonElement>('.pane-tools button:nth-child(2)').click());
    expect(props.onReconnect).toHaveBeenCalledOnce();
  });

  it('shows the logged-in character with class and level, and its vitals as bars', () => {
    const { session, pipes, render } = pane({ master: true });
    render();
    act(() => {
      session.connect();
      pipes[0].handlers.open();
      session.update({
        status: { name: 'Aldric', class: 'Warrior', level: 6 },
        vitals: { hp: 46, maxhp: 92, mana: 0, maxmana: 0, mv: 200, maxmv: 112 },
      });
    });
    expect([text('.pane-name'), text('.pane-class'), text('.role-tag')]).toEqual([
      'Aldric',
      'Warrior 6',
      'Master',
    ]);
    expect(section().querySelector('.pane-status')).toBeNull();
    expect(buttons('.pane-tools')).toEqual(['Disconnect', 'Close this window']);
    expect(section().querySelector('.vitals')?.getAttribute('aria-label')).toBe('Health, mana and movement');
    const bars = Array.from(section().querySelectorAll('.vital'), (bar) => [
      bar.querySelector('.vital-text')?.textContent,
      (bar.querySelector('.vital-fill') as HTMLElement).style.width,
    ]);
    expect(bars).toEqual([
      ['46/92', '50%'],
      ['0/0', '0%'],
      ['200/112', '100%'],
    ]);

    act(() => session.update({ status: { name: 'Kage', class: 'Ninja', level: 3 } }));
    expect(section().querySelector('.vitals')?.getAttribute('aria-label')).toBe(
      'Health, shadow points and movement',
    );
    expect(section().querySelectorAll('.vital')[1].getAttribute('title')).toBe('Shadow points');
    expect(section().querySelector('.mage-block')).toBeNull();

    const block = () => section().querySelector('.mage-block');
    act(() => session.update({ status: { name: 'Sefa', class: 'Magic User', level: 4 } }));
    expect([block()?.textContent, block()?.getAttribute('title')]).toEqual(['Mage', 'Mage']);
    act(() =>
      session.update({
        status: { name: 'Sefa', class: 'Magic User', level: 4, mage: { attunement: 'fire', active: true } },
      }),
    );
    expect([block()?.textContent, block()?.className, block()?.getAttribute('title')]).toEqual([
      'Fire',
      'mage-block school-fire',
      'fire attunement active',
    ]);
    expect(section().querySelector('.ki-meter')).toBeNull();

    act(() =>
      session.update({
        status: {
          name: 'Kesh',
          class: 'Monk',
          level: 12,
          monk: { discipline: 'mountain', value: 5, max: 5 },
        },
      }),
    );
    const ki = section().querySelector('.vitals .ki-meter');
    expect([ki?.className, ki?.textContent, ki?.getAttribute('title')]).toEqual([
      'ki-meter vital full',
      'ki5/5',
      'mountain: ki 5/5 (full)',
    ]);
    expect(section().querySelector('.mage-block')).toBeNull();
  });
});

/** Aldric, a level 6 warrior, logs in on the pane's connection. */
describe('the Auto button', () => {
  it('shows once the character is in, reads and switches its Auto, and says whether rules are on', () => {
    const auto: Record<string, boolean> = {};
    const onSwitch = vi.fn((name: string, on: boolean) => (auto[name.toLowerCase()] = on));
    let hasRules = false;
    const autopilot = {
      isOn: (name: string) => auto[name.toLowerCase()] === true,
      hasRules: () => hasRules,
      onSwitch,
    };
    const { session, pipes, render } = pane({ autopilot });
    render();
    const button = () => section().querySelector<HTMLButtonElement>('.pane-auto button');
    const shown = () => [
      section().querySelector('.pane-auto')?.textContent,
      button()?.getAttribute('aria-label'),
      button()?.getAttribute('aria-pressed'),
      button()?.title,
    ];
    expect(button()).toBeNull();
    logInPane(session, pipes);
    expect(shown()).toEqual([
      'Auto OFF',
      'Autopilot for Aldric: OFF',
      'false',
      "Autopilot: this window's profile has no rules switched on yet (Profiles, Autopilot tab)",
    ]);
    act(() => button()?.click());
    expect(onSwitch).toHaveBeenCalledWith('Aldric', true);
    hasRules = true;
    act(() => session.update({ status: { name: 'Aldric', class: 'Warrior', level: 7 } }));
    expect(shown()).toEqual([
      'Auto ON',
      'Autopilot for Aldric: ON',
      'true',
      "Autopilot: while this character is fighting, send its profile's first rule that applies",
    ]);
  });

  it("is not offered where the window's owner does not handle Auto", () => {
    const { session, pipes, render } = pane();
    render();
    logInPane(session, pipes);
    expect(section().querySelector('.pane-auto')).toBeNull();
  });
});

describe("the owner's profile line", () => {
  it("is drawn for the logged-in character with its class, in place of the header's Auto button", () => {
    const profileLine = vi.fn((character: PaneCharacter) => (
      <p className="owner-line">{`${character.name}: ${character.className}`}</p>
    ));
    const autopilot = { isOn: () => false, hasRules: () => false, onSwitch: vi.fn() };
    const { session, pipes, render } = pane({ profileLine, autopilot });
    render();
    expect([section().querySelector('.owner-line'), profileLine.mock.calls.length]).toEqual([null, 0]);
    logInPane(session, pipes);
    expect(section().querySelector('header .owner-line')?.textContent).toBe('Aldric: Warrior');
    expect(profileLine).toHaveBeenLastCalledWith({ name: 'Aldric', className: 'Warrior' });
    expect(section().querySelector('.pane-tools .pane-auto')).toBeNull();
  });
});

describe('the character pane body', () => {
  const plain = internStyle({
    fg: null,
    bg: null,
    bold: false,
    italic: false,
    underline: false,
    inverse: false,
  });
  const line = (text: string, tag?: string): GameLine => ({
    text,
    runs: [{ text, style: plain }],
    ...(tag !== undefined && { tag }),
  });

  it.each([
    ['a follower', {}, ['You wave.']],
    ['the master', { master: true }, ['Varnholt Town Square', 'You wave.']],
    ['a follower showing everything', { showAll: true }, ['Varnholt Town Square', 'You wave.']],
  ])('in %s shows the room lines as its role asks', (_case, overrides, shown) => {
    const { session, render } = pane(overrides);
    session.addLines([line('Varnholt Town Square', 'room'), line('You wave.')]);
    render();
    const drawn = Array.from(
      section().querySelectorAll('.term .line:not(.partial)'),
      (element) => element.textContent,
    );
    expect(drawn).toEqual(shown);
  });

  it('is labelled for screen readers and hides when asked', () => {
    const { render } = pane({ announce: true, hidden: true, showInput: false });
    render();
    expect(section().getAttribute('aria-label')).toBe('Play as Character 1');
    expect(section().hidden).toBe(true);
    expect(section().className).toBe('pane no-input');
    expect(section().querySelector('.cmd')).toBeNull();
  });
});

describe('the command line in the pane', () => {
  const command = () => elementOf<HTMLTextAreaElement>('section.pane .cmd');

  it('takes keystrokes without redrawing the game text', () => {
    const { session, pipes, render } = pane();
    render();
    act(() => session.connect());
    act(() => pipes[0].handlers.open());
    const drawn = textView.renders;
    for (const text of ['l', 'lo', 'loo', 'look']) typeInto(command(), text);
    expect(command().value).toBe('look');
    expect(textView.renders).toBe(drawn);

    // A change of the session still redraws the view around the command line.
    act(() => pipes[0].handlers.close('The game closed the connection'));
    expect(textView.renders).toBeGreaterThan(drawn);
    expect(command().value).toBe('look');
  });

  it('keeps the typed text while single-input mode hides it, and shows it again', () => {
    const { props } = pane();
    rendered = renderInPage(<CharacterPane {...props} />);
    typeInto(command(), 'kill rat');
    rendered.rerender(<CharacterPane {...props} showInput={false} />);
    expect(section().querySelector('.cmd')).toBeNull();
    rendered.rerender(<CharacterPane {...props} showInput />);
    expect(command().value).toBe('kill rat');
  });
});

describe('the disconnect card', () => {
  const card = () => section().querySelector<HTMLElement>('.disconnect-card');
  const selected = () => card()?.querySelector('button.primary')?.textContent;
  const press = (key: string) =>
    act(() => {
      card()?.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
    });

  function closedPane() {
    const built = pane();
    built.render();
    act(() => {
      built.session.connect();
      built.pipes[0].handlers.open();
    });
    act(() => built.pipes[0].handlers.close('the local game closed the connection'));
    return built;
  }

  it('opens on a lost connection with the reason, its actions and the focus on Reconnect', () => {
    closedPane();
    expect(card()?.getAttribute('aria-label')).toBe('Lost connection to Character 1');
    expect(card()?.querySelector('h2')?.textContent).toBe('Connection lost · Character 1');
    expect(card()?.textContent).toContain('the local game closed the connection');
    expect(buttons('.disconnect-card')).toEqual([
      'Reconnect',
      'Another character',
      'Offline',
      'Close character',
      'Quit Varnholt New Client',
    ]);
    expect(document.activeElement?.textContent).toBe('Reconnect');
    expect(selected()).toBe('Reconnect');
  });

  it('moves round the actions with the arrow keys and runs the chosen one with Enter or its letter', () => {
    const { props } = closedPane();
    press('ArrowUp');
    expect(selected()).toBe('Quit Varnholt New Client');
    press('ArrowDown');
    press('ArrowDown');
    expect(selected()).toBe('Another character');
    press('Enter');
    expect(props.onAnotherCharacter).toHaveBeenCalledOnce();
    press('q');
    expect(props.onQuitClient).toHaveBeenCalledOnce();
    press('C');
    expect(props.onClose).toHaveBeenCalledOnce();
    expect(props.onReconnect).not.toHaveBeenCalled();
    press('r');
    expect(props.onReconnect).toHaveBeenCalledOnce();
  });

  it('goes away with Offline, and comes back with the next lost connection', () => {
    const { session, pipes } = closedPane();
    press('o');
    expect(card()).toBeNull();
    expect(text('.pane-status')).toContain('Press Enter in the command line to reconnect.');

    act(() => {
      session.connect();
      pipes[1].handlers.open();
    });
    expect(card()).toBeNull();
    act(() => pipes[1].handlers.close(''));
    expect(card()?.textContent).toContain('This character is offline.');
    expect(selected()).toBe('Reconnect');
  });
});
