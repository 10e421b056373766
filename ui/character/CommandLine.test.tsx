import { act, Profiler, useState } from 'react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { defaultPrefs, savePrefs, type ClientPrefs } from '../foundation/prefs';
import { elementOf, renderInPage, typeInto, type Rendered } from '../testing/testRender';
import { CommandLine, typedText, type CommandInputElement } from './CommandLine';
import type { GameSession } from '../session/gameSession';
import { testSession, texts, type TestPipe } from '../testing/gameSessionTesting';

const IAC = 255;
const WILL = 251;
const WONT = 252;
const ECHO = 1;
const GMCP = 201;

let page: Rendered | undefined;
let reconnects = 0;

function withPrefs(change: Partial<ClientPrefs>): void {
  act(() => savePrefs({ ...defaultPrefs, ...change }));
}

/**
 * A character window's command line over a connected telnet session, the input text kept by the test: in
 * its state by default, or, as a character pane keeps it, as a copy that renders nothing.
 */
function commandLine(options: { connected?: boolean; loggedIn?: boolean; copyOnly?: boolean } = {}) {
  const { session, pipes } = testSession('telnet');
  let pipe: TestPipe | undefined;
  if (options.connected !== false) {
    session.connect();
    pipe = pipes[0];
    pipe.handlers.open();
    pipe.bytes(IAC, WILL, GMCP);
    if (options.loggedIn) pipe.gmcp('Char.Status', { name: 'Aldric', level: 6 });
  }
  function Pane({ target }: { target: GameSession }) {
    const [text, setText] = useState('');
    const [copy] = useState(typedText);
    return (
      <CommandLine
        session={target}
        value={options.copyOnly ? copy.read() : text}
        onChange={options.copyOnly ? copy.keep : setText}
        onReconnect={() => (reconnects += 1)}
        placeholder="Command for Aldric"
        label="Command for Aldric"
      />
    );
  }
  const commits = { count: 0 };
  page = renderInPage(
    <Profiler id="command line" onRender={() => (commits.count += 1)}>
      <Pane target={session} />
    </Profiler>,
  );
  const sent = () => (pipe ? pipe.lines() : []);
  return { session, pipe, sent, commits };
}

const input = () => elementOf<CommandInputElement>('.cmd');

const type = (text: string) => typeInto(input(), text);

function press(key: string, options: KeyboardEventInit = {}): boolean {
  let proceeded = true;
  act(() => {
    proceeded = input().dispatchEvent(
      new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true, ...options }),
    );
  });
  return proceeded;
}

function enter(text: string): void {
  type(text);
  press('Enter');
}

beforeEach(() => {
  localStorage.clear();
  reconnects = 0;
});

afterEach(() => {
  page?.unmount();
  page = undefined;
});

describe('Enter', () => {
  it('on a closed window with a blank input reconnects and sends nothing; with text it tries to send', () => {
    const { session, pipe, sent } = commandLine();
    act(() => pipe?.handlers.close('Connection reset.'));
    enter('   ');
    expect(reconnects).toBe(1);
    enter('look');
    expect(reconnects).toBe(1);
    expect(sent()).toEqual([]);
    expect(session.lines.at(-1)?.text).toBe('*** Disconnected: Connection reset. ***');
    expect(input().value).toBe('');
  });

  it('on a window never connected reconnects as well', () => {
    commandLine({ connected: false });
    press('Enter');
    expect(reconnects).toBe(1);
  });

  it('sends a pasted text of three lines as three exact lines with three echo lines', () => {
    const { session, sent } = commandLine({ loggedIn: true });
    enter('say one;two\n#wait 1\nlast\n');
    expect(sent()).toEqual(['say one;two', '#wait 1', 'last']);
    expect(texts(session.lines.slice().filter((line) => line.tag === 'echo'))).toEqual([
      'say one;two',
      '#wait 1',
      'last',
    ]);
  });

  it('leaves Shift+Enter to the text area', () => {
    const { sent } = commandLine();
    type('look');
    expect(press('Enter', { shiftKey: true })).toBe(true);
    expect(sent()).toEqual([]);
  });
});

describe('the password prompt', () => {
  it('masks the input, sends the password raw, keeps it out of the history and clears the field', () => {
    withPrefs({ keepInput: true });
    const { session, pipe, sent } = commandLine({ loggedIn: true });
    act(() => pipe?.bytes(IAC, WILL, ECHO));
    expect(input()).toBeInstanceOf(HTMLInputElement);
    expect(input().type).toBe('password');
    expect(input().getAttribute('aria-label')).toBe('Password');
    enter('hunter2;x');
    expect(sent()).toEqual(['hunter2;x']);
    expect(input().value).toBe('');
    expect(session.lines.slice().some((line) => line.text.includes('hunter2'))).toBe(false);
    act(() => pipe?.bytes(IAC, WONT, ECHO));
    expect(input()).toBeInstanceOf(HTMLTextAreaElement);
    press('ArrowUp');
    expect(input().value).toBe('');
  });
  it('keeps the focus where the player types when the field becomes a password field and back', () => {
    const { pipe } = commandLine({ loggedIn: true });
    act(() => input().focus());
    act(() => pipe?.bytes(IAC, WILL, ECHO));
    expect(document.activeElement).toBe(input());
    expect(input().type).toBe('password');
    act(() => pipe?.bytes(IAC, WONT, ECHO));
    expect(document.activeElement).toBe(input());

    // A command line the player had left does not take the focus back.
    const elsewhere = document.createElement('button');
    document.body.append(elsewhere);
    act(() => elsewhere.focus());
    act(() => pipe?.bytes(IAC, WILL, ECHO));
    expect(document.activeElement).toBe(elsewhere);
    elsewhere.remove();
  });
});

describe('an owner that keeps only a copy of the text', () => {
  it('renders nothing at a key, yet sends, recalls, clears and carries the typed text as its field shows it', () => {
    const { pipe, sent, commits } = commandLine({ loggedIn: true, copyOnly: true });
    const before = commits.count;
    type('k');
    type('kil');
    expect(commits.count).toBe(before);
    type('kill rat');
    press('Enter');
    expect(sent()).toEqual(['kill rat']);
    expect(input().value).toBe('');
    type('ki');
    press('ArrowUp');
    expect(input().value).toBe('kill rat');
    expect([input().selectionStart, input().selectionEnd]).toEqual([8, 8]);
    type('say hello');
    act(() => pipe?.bytes(IAC, WILL, ECHO));
    expect(input().type).toBe('password');
    expect(input().value).toBe('say hello');
    act(() => pipe?.bytes(IAC, WONT, ECHO));
    expect(input()).toBeInstanceOf(HTMLTextAreaElement);
    expect(input().value).toBe('say hello');
    press('Enter');
    expect(sent()).toEqual(['kill rat', 'say hello']);
    expect(input().value).toBe('');
  });
});

describe('the history keys', () => {
  it('search by the typed prefix: Up twice, Down, Down restores the text', () => {
    commandLine({ loggedIn: true });
    for (const command of ['look', 'kiss', 'kill']) enter(command);
    type('ki');
    const shown: string[] = [];
    for (const key of ['ArrowUp', 'ArrowUp', 'ArrowDown', 'ArrowDown']) {
      press(key);
      shown.push(input().value);
    }
    expect(shown).toEqual(['kill', 'kiss', 'kill', 'ki']);
  });

  it('store nothing shorter than three characters and one of two repeats', () => {
    commandLine({ loggedIn: true });
    for (const command of ['look', 'n', 'kill rat', 'kill rat']) enter(command);
    const shown: string[] = [];
    for (let n = 0; n < 3; n += 1) {
      press('ArrowUp');
      shown.push(input().value);
    }
    expect(shown).toEqual(['kill rat', 'look', 'look']);
  });

  it('leave Up to the text area below a line break, and Down above one', () => {
    commandLine({ loggedIn: true });
    enter('look');
    type('first\nsecond');
    input().setSelectionRange(8, 8);
    expect(press('ArrowUp')).toBe(true);
    input().setSelectionRange(2, 2);
    expect(press('ArrowDown')).toBe(true);
    expect(input().value).toBe('first\nsecond');
  });

  it('kept commands stay selected; Up goes to the one before; Left drops the selection', () => {
    withPrefs({ keepInput: true });
    const { sent } = commandLine({ loggedIn: true });
    enter('look');
    enter('kill rat');
    expect(input().value).toBe('kill rat');
    expect([input().selectionStart, input().selectionEnd]).toEqual([0, 8]);
    press('Enter');
    expect(sent()).toEqual(['look', 'kill rat', 'kill rat']);
    expect(press('ArrowLeft')).toBe(false);
    expect([input().selectionStart, input().selectionEnd]).toEqual([7, 7]);
    input().select();
    expect(press('ArrowLeft')).toBe(true);
    press('ArrowUp');
    expect(input().value).toBe('kill rat');
  });

  it('Up from a kept command skips the command itself', () => {
    withPrefs({ keepInput: true });
    commandLine({ loggedIn: true });
    enter('look');
    enter('kill rat');
    press('ArrowUp');
    expect(input().value).toBe('look');
    press('ArrowDown');
    expect(input().value).toBe('kill rat');
  });

  it('nothing is kept before login', () => {
    withPrefs({ keepInput: true });
    commandLine();
    enter('Aldric');
    expect(input().value).toBe('');
  });
});

describe('the history menu', () => {
  it('lists the 20 newest commands oldest first and puts the chosen one in the input', () => {
    withPrefs({ historyButton: true });
    commandLine({ loggedIn: true });
    act(() => elementOf('.history-button').click());
    expect(elementOf('[role="menu"]').textContent).toBe('No commands yet');
    act(() => elementOf('.history-button').click());
    for (let n = 1; n <= 22; n += 1) enter(`say ${n}`);
    act(() => elementOf('.history-button').click());
    const items = [...document.querySelectorAll<HTMLButtonElement>('[role="menuitem"]')];
    expect(items.map((item) => item.textContent)).toEqual(
      Array.from({ length: 20 }, (_, n) => `say ${n + 3}`),
    );
    act(() => items[0].click());
    expect(document.querySelector('[role="menu"]')).toBeNull();
    expect(input().value).toBe('say 3');
    expect(input().selectionStart).toBe(5);
  });

  it('closes on Escape and on a press outside', () => {
    withPrefs({ historyButton: true });
    commandLine({ loggedIn: true });
    act(() => elementOf('.history-button').click());
    act(() => void document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' })));
    expect(document.querySelector('[role="menu"]')).toBeNull();
    act(() => elementOf('.history-button').click());
    act(() => void document.body.dispatchEvent(new Event('pointerdown', { bubbles: true })));
    expect(document.querySelector('[role="menu"]')).toBeNull();
  });

  it('is absent unless chosen, and while a password is asked', () => {
    const { pipe } = commandLine({ loggedIn: true });
    expect(document.querySelector('.history-button')).toBeNull();
    withPrefs({ historyButton: true });
    expect(document.querySelector('.history-button')).not.toBeNull();
    act(() => pipe?.bytes(IAC, WILL, ECHO));
    expect(document.querySelector('.history-button')).toBeNull();
  });
});
