import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { elementOf, renderInPage, typeInto, type Rendered } from '../testing/testRender';
import type { CommandInputElement } from './CommandLine';
import { GameSession } from '../session/gameSession';
import { TestPipe } from '../testing/gameSessionTesting';
import { SharedCommandBox } from './SharedCommandBox';

const IAC = 255;
const WILL = 251;
const ECHO = 1;
const GMCP = 201;

let page: Rendered | undefined;

/** A connected telnet window whose pipes the test keeps. */
function characterWindow(id: string): { session: GameSession; pipes: TestPipe[] } {
  const pipes: TestPipe[] = [];
  const session = new GameSession(id, 'telnet', (_target, handlers) => {
    const pipe = new TestPipe(handlers);
    pipes.push(pipe);
    return pipe.transport;
  });
  session.connect();
  pipes[0].handlers.open();
  pipes[0].bytes(IAC, WILL, GMCP);
  return { session, pipes };
}

function box(sessions: GameSession[], focusId: string | null, targets: string[] = []) {
  const names = new Map(sessions.map((session, at) => [session.id, `Character ${at + 1}`]));
  page = renderInPage(
    <SharedCommandBox
      sessions={sessions}
      names={names}
      focusId={focusId}
      onTarget={(id) => targets.push(id)}
    />,
  );
}

const input = () => elementOf<CommandInputElement>('.cmd');
const sendTo = () => elementOf<HTMLSelectElement>('select');

function choose(value: string): void {
  act(() => {
    sendTo().value = value;
    sendTo().dispatchEvent(new Event('change', { bubbles: true }));
  });
}

function enter(text: string): void {
  typeInto(input(), text);
  act(() => void input().dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true })));
}

beforeEach(() => localStorage.clear());
afterEach(() => {
  page?.unmount();
  page = undefined;
});

describe('SharedCommandBox', () => {
  it('sends to the focused window, to a chosen one (focusing it), or to everyone on that game', () => {
    const first = characterWindow('s1');
    const second = characterWindow('s2');
    const focused: string[] = [];
    box([first.session, second.session], 's2', focused);
    expect([...sendTo().options].map((option) => option.text)).toEqual([
      'Selected window',
      'Character 1 · Local',
      'Character 2 · Local',
      'Everyone in selected game',
    ]);
    expect(document.activeElement).toBe(input());
    enter('look');
    choose('s1');
    expect(focused).toEqual(['s1']);
    enter('north');
    choose('everyone');
    expect(input().placeholder).toBe('Command for everyone in selected game');
    enter('say hi');
    expect(first.pipes[0].lines()).toEqual(['north', 'say hi']);
    expect(second.pipes[0].lines()).toEqual(['look', 'say hi']);
  });

  it('in "Everyone" mode gives a password only to the windows that asked for one', () => {
    const asking = characterWindow('s1');
    const playing = characterWindow('s2');
    playing.pipes[0].gmcp('Char.Status', { name: 'Mirelle' });
    box([asking.session, playing.session], 's2');
    choose('everyone');
    expect(input().placeholder).toBe('Command for everyone in selected game');
    act(() => asking.pipes[0].bytes(IAC, WILL, ECHO));
    expect(input().placeholder).toBe('Password');
    expect((input() as HTMLInputElement).type).toBe('password');
    enter('sunlight');
    expect(asking.pipes[0].lines()).toEqual(['sunlight']);
    expect(playing.pipes[0].lines()).toEqual([]);
    expect(playing.session.lines.slice()).toEqual([]);
    expect(input().value).toBe('');
  });

  it('reconnects a single closed target on a blank Enter', () => {
    const only = characterWindow('s1');
    box([only.session], null);
    act(() => only.pipes[0].handlers.close(''));
    enter('');
    expect(only.pipes).toHaveLength(2);
    expect(only.session.data.state).toBe('connecting');
  });

  it('keeps a history of its own, apart from the sessions', () => {
    const only = characterWindow('s1');
    box([only.session], 's1');
    enter('kill rat');
    act(() => void input().dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowUp', bubbles: true })));
    expect(input().value).toBe('kill rat');
  });

  it('falls back to the selected window when the chosen one is gone', () => {
    const first = characterWindow('s1');
    const second = characterWindow('s2');
    box([first.session, second.session], 's1');
    choose('s2');
    page?.rerender(
      <SharedCommandBox
        sessions={[first.session]}
        names={new Map()}
        focusId="s1"
        onTarget={() => undefined}
      />,
    );
    expect(sendTo().value).toBe('selected');
    enter('look');
    expect(first.pipes[0].lines()).toEqual(['look']);
  });
});
