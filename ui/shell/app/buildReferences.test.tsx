import { act } from 'react';
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import { defaultPrefs } from '../../foundation/prefs';
import { warmRegexAnalyser } from '../../testing/automationTesting';
import { TestSessions } from '../../testing/frameTesting';
import { renderInPage, type Rendered } from '../../testing/testRender';
import { defaultLayout } from '../layout';
import type { BuildRequest } from './buildRequests';
import { CharacterStage } from './CharacterStage';
import { MainFrame } from './mainFrame';
import { OpenTools } from './openTools';

let rendered: Rendered | undefined;
afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  document.body.innerHTML = '';
  localStorage.clear();
});

beforeAll(warmRegexAnalyser, 30_000);

const ESC = '\u001b';
const BEL = '\u0007';
const reference = (ref: string, text: string) => `${ESC}]778;${ref}${BEL}${text}\r\n`;

/**
 * The stage with one character logged in over the loopback telnet game, who has seen a room title and a
 * player's name; returns the Build window requests the frame made.
 */
function stage(buildMode: boolean, builder: boolean): BuildRequest[] {
  localStorage.setItem('target', '"telnet"');
  const sessions = new TestSessions();
  const prefs = { ...defaultPrefs, buildMode };
  const frame = new MainFrame({
    desktop: true,
    passwords: null,
    prefs,
    layout: defaultLayout,
    createSession: sessions.create,
  });
  const requests: BuildRequest[] = [];
  frame.buildRequests.onRequest((request) => requests.push(request));
  rendered = renderInPage(
    <CharacterStage
      frame={frame}
      tools={new OpenTools(frame.popouts)}
      prefs={prefs}
      setPrefs={() => undefined}
      layout={defaultLayout}
      setLayout={() => undefined}
      view={null}
      onView={() => undefined}
      framesPoppedOut={false}
      chatPoppedOut={false}
    />,
  );
  act(() => {
    frame.login.openCharacter();
    const pipe = sessions.pipe(sessions.created[0]);
    pipe.handlers.open();
    pipe.gmcp('Char.Status', { name: 'Quill', class: 'Cleric', level: 34, ...(builder && { builder }) });
    pipe.text(reference('room=1201', 'The Workshop') + reference('player=Vorhal', 'Vorhal is here.'));
  });
  for (const ref of ['room:1201', 'player:Vorhal']) {
    const element = document.querySelector<HTMLElement>(`.term [data-ref="${ref}"]`);
    if (!element) throw new Error(`The game text shows no reference ${ref}.`);
    act(() => element.click());
  }
  return requests;
}

describe('references in the game text', () => {
  it.each([
    [
      true,
      true,
      [{ target: { who: 's1', kind: 'room', vnum: 1201 } }, { player: { who: 's1', name: 'Vorhal' } }],
    ],
    [true, false, []],
    [false, true, []],
  ])(
    'with build mode %s for a builder %s open the Build window on what they name',
    (buildMode, builder, opened) => {
      expect(stage(buildMode, builder)).toEqual(opened);
    },
  );
});
