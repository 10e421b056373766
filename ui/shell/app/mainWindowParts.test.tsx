import { act, Profiler, type ReactNode } from 'react';
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import { defaultPrefs } from '../../foundation/prefs';
import { warmRegexAnalyser } from '../../testing/automationTesting';
import { game, TestSessions } from '../../testing/frameTesting';
import { renderInPage, type Rendered } from '../../testing/testRender';
import { defaultLayout } from '../layout';
import { CharacterStage } from './CharacterStage';
import { FrameToolbar } from './FrameToolbar';
import { LoginDialogs } from './LoginDialogs';
import { MainFrame } from './mainFrame';
import { OpenTools, useOpenTools } from './openTools';
import { ToastRegion } from './ToastRegion';

type Part = 'toolbar' | 'stage' | 'login' | 'toasts';

let rendered: Rendered | undefined;
afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  document.body.innerHTML = '';
  localStorage.clear();
});

beforeAll(warmRegexAnalyser, 30_000);

/**
 * The main window's parts side by side under a parent that never draws again, over a desktop frame with
 * Aldric and Sefa logged in over the loopback telnet game; `drawn()` lists the parts that drew since the
 * last call.
 */
function mainWindow() {
  localStorage.setItem('target', '"telnet"');
  const sessions = new TestSessions();
  const frame = new MainFrame({
    desktop: true,
    passwords: null,
    prefs: defaultPrefs,
    layout: defaultLayout,
    createSession: sessions.create,
  });
  const part = {
    frame,
    tools: new OpenTools(frame.popouts),
    prefs: defaultPrefs,
    setPrefs: () => undefined,
    layout: defaultLayout,
    setLayout: () => undefined,
  };
  const drew = new Set<Part>();
  const counted = (id: Part, children: ReactNode) => (
    <Profiler id={id} onRender={() => drew.add(id)}>
      {children}
    </Profiler>
  );
  rendered = renderInPage(
    <>
      {counted('toolbar', <FrameToolbar {...part} toolsOpen={false} onToolsOpen={() => undefined} />)}
      {counted(
        'stage',
        <CharacterStage
          {...part}
          view={null}
          onView={() => undefined}
          framesPoppedOut={false}
          chatPoppedOut={false}
        />,
      )}
      {counted('login', <LoginDialogs login={frame.login} desktop />)}
      {counted('toasts', <ToastRegion toasts={frame.toasts} />)}
    </>,
  );
  act(() => {
    for (const name of ['Aldric', 'Sefa']) {
      frame.login.openCharacter();
      const pipe = sessions.pipe(sessions.created.at(-1) ?? sessions.created[0]);
      pipe.handlers.open();
      game.logIn(pipe, name);
    }
  });
  const drawn = () => {
    const parts = [...drew].sort();
    drew.clear();
    return parts;
  };
  drawn();
  return { frame, sessions, drawn };
}

describe('the main window’s parts', () => {
  it('draw again for a change of what each shows, and not for a change elsewhere', () => {
    const { frame, sessions, drawn } = mainWindow();
    expect(document.querySelectorAll('.pane')).toHaveLength(2);
    const [aldric] = sessions.created;
    const changes: [string, () => void, Part[]][] = [
      ['a notice', () => frame.banner('The bell tolls.'), ['toasts']],
      ['the character chooser opening', () => frame.login.openChooser(null), ['login']],
      ['the focus moving to another window', () => frame.windows.focus('s1'), ['stage']],
      ["a character's vitals", () => aldric.update({ vitals: { hp: 40, maxhp: 90 } }), ['stage']],
      ["a character's Auto switched on", () => frame.switchAuto('Aldric', true), ['stage', 'toolbar']],
      ['the game for new windows', () => frame.windows.setTarget('development'), ['toolbar']],
    ];
    const seen = changes.map(([name, change]) => {
      act(change);
      return [name, drawn()];
    });
    expect(seen).toEqual(changes.map(([name, , parts]) => [name, parts]));
  });
});

describe('the open tools of the main window', () => {
  it('hold typing where it is while Settings is open, and open what a guide link asks for', () => {
    const { frame } = mainWindow();
    let tools: OpenTools | undefined;
    function Tools() {
      tools = useOpenTools(frame);
      return null;
    }
    const shown = renderInPage(<Tools />);
    const stopKeys = frame.installKeys(window);
    const line = document.querySelector<HTMLTextAreaElement>('.pane textarea');
    const typeAnywhere = () => {
      (document.activeElement as HTMLElement | null)?.blur();
      document.body.dispatchEvent(
        new KeyboardEvent('keydown', { key: 'k', bubbles: true, cancelable: true }),
      );
      return document.activeElement === document.body ? 'stays' : 'command line';
    };
    act(() => tools?.openSettings('display'));
    const whileOpen = typeAnywhere();
    act(() => tools?.closeSettings());
    const afterwards = typeAnywhere();
    act(() => frame.handleWindowMessage({ t: 'open-guide-link', view: 'library' }));
    stopKeys();
    shown.unmount();
    expect([line !== null, whileOpen, afterwards, tools?.state.library]).toEqual([
      true,
      'stays',
      'command line',
      true,
    ]);
  });
});
