import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { renderInPage, type Rendered } from '../testing/testRender';
import { Announcer, COLLECT_MS, MAX_ANNOUNCEMENTS, PARTIAL_SETTLE_MS } from './Announcer';
import { testSession, type TestPipe } from '../testing/gameSessionTesting';
import type { GameSession } from '../session/gameSession';
import { WELCOME_BANNER } from './gameTextRendererLine';
import { ANNOUNCED_TEXTS } from './announcementBatch';

const ESC = '\x1b';
const IAC = 255;
const GA = 249;

let rendered: Rendered | undefined;

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  vi.useRealTimers();
});

function connected(): { session: GameSession; pipe: TestPipe } {
  const { session, pipes } = testSession('telnet');
  session.connect();
  pipes[0].handlers.open();
  return { session, pipe: pipes[0] };
}

function announce(
  session: GameSession,
  { channelsInMud = false, quietCombat = false, deferLogin = false } = {},
): void {
  rendered = renderInPage(
    <Announcer
      session={session}
      channelsInMud={channelsInMud}
      quietCombat={quietCombat}
      deferLogin={deferLogin}
    />,
  );
}

/** The entries of the live region, oldest first. */
function entries(): string[] {
  const region = document.querySelector('[aria-live="polite"][aria-label="Game announcements"]');
  if (!region) throw new Error('No announcement region on the page.');
  expect(region.getAttribute('aria-relevant')).toBe('additions');
  return [...region.querySelectorAll('p')].map((entry) => entry.textContent ?? '');
}

const wait = (ms: number) => act(() => vi.advanceTimersByTime(ms));

describe('Announcer', () => {
  it('collects what arrives within 60 ms into one entry, and starts a new one after', () => {
    const { session, pipe } = connected();
    announce(session);
    act(() => pipe.text('The door opens.\r\n'));
    wait(COLLECT_MS - 10);
    act(() => pipe.text('  A guard steps in.  \r\n'));
    expect(entries()).toEqual([]);
    wait(10);
    expect(entries()).toEqual(['The door opens.\nA guard steps in.']);
    act(() => pipe.text('He nods.\r\n'));
    wait(COLLECT_MS);
    expect(entries()).toEqual(['The door opens.\nA guard steps in.', 'He nods.']);
  });

  it(`keeps the newest ${MAX_ANNOUNCEMENTS} entries`, () => {
    const { session, pipe } = connected();
    announce(session);
    for (let n = 1; n <= MAX_ANNOUNCEMENTS + 3; n += 1) {
      act(() => pipe.text(`Entry ${n}\r\n`));
      wait(COLLECT_MS);
    }
    expect(entries()).toHaveLength(MAX_ANNOUNCEMENTS);
    expect([entries()[0], entries().at(-1)]).toEqual(['Entry 4', `Entry ${MAX_ANNOUNCEMENTS + 3}`]);
  });

  it('reads only the newest lines of a flood, saying how many came before, and the next lines whole', () => {
    const { session, pipe } = connected();
    announce(session);
    const flood = Array.from({ length: 2_000 }, (_, index) => `[flood ${index}] The goblins pour out.`);
    act(() => pipe.text(flood.map((line) => `${line}\r\n`).join('')));
    wait(COLLECT_MS);
    act(() => pipe.text('The torches gutter.\r\n'));
    wait(COLLECT_MS);
    expect(entries()).toEqual([
      [`${2_000 - ANNOUNCED_TEXTS} earlier lines not read.`, ...flood.slice(-ANNOUNCED_TEXTS)].join('\n'),
      'The torches gutter.',
    ]);
  });

  it('skips echoes, quiet lines and the banner art, and reads the first art line as the name', () => {
    const { session, pipe } = connected();
    announce(session, { quietCombat: true });
    act(() => {
      pipe.text(WELCOME_BANNER.map((line) => `${line}\r\n`).join(''));
      pipe.text('>\r\n\r\n   \r\n');
      pipe.text(`${ESC}]777;swing;1\x07You hit the rat.\r\n${ESC}]777;swing;0\x07The rat flees.\r\n`);
      session.send('look', undefined, true);
    });
    wait(COLLECT_MS);
    const credits = WELCOME_BANNER.slice(6).map((line) => line.trim());
    expect(entries()).toEqual([['Varnholt', ...credits, 'The rat flees.'].join('\n')]);
  });

  it('reads combat swings when combat is not quiet', () => {
    const { session, pipe } = connected();
    announce(session);
    act(() => pipe.text(`${ESC}]777;swing;1\x07You hit the rat.\r\n`));
    wait(COLLECT_MS);
    expect(entries()).toEqual(['You hit the rat.']);
  });

  it('reads the prompt before login once it is still, and not again when it ends as a line', () => {
    const { session, pipe } = connected();
    announce(session);
    act(() => pipe.text('By what name do you wish'));
    wait(PARTIAL_SETTLE_MS - 10);
    act(() => pipe.text(' to be known? '));
    wait(PARTIAL_SETTLE_MS - 10);
    expect(entries()).toEqual([]);
    wait(10 + COLLECT_MS);
    expect(entries()).toEqual(['By what name do you wish to be known?']);

    act(() => pipe.bytes(IAC, GA));
    act(() => pipe.text('Password: '));
    wait(PARTIAL_SETTLE_MS + COLLECT_MS);
    expect(entries()).toEqual(['By what name do you wish to be known?', 'Password:']);
  });

  it('leaves the prompt unread while the window defers it, and after login', () => {
    const { session, pipe } = connected();
    announce(session, { deferLogin: true });
    act(() => pipe.text('By what name do you wish to be known? '));
    wait(PARTIAL_SETTLE_MS + COLLECT_MS);
    expect(entries()).toEqual([]);

    rendered?.unmount();
    announce(session);
    act(() => pipe.gmcp('Char.Status', { name: 'Aldric' }));
    act(() => pipe.text('\r\n500H 100M > '));
    wait(PARTIAL_SETTLE_MS + COLLECT_MS);
    expect(entries()).toEqual(['By what name do you wish to be known?']);
  });

  it('reads tells from others without their colour codes, only while channels stay out of the text', () => {
    const { session, pipe } = connected();
    announce(session);
    act(() => {
      pipe.gmcp('Comm.Channel', { channel: 'tell', line: `${ESC}[1;35mSefa tells you 'hi'${ESC}[0m ` });
      pipe.gmcp('Comm.Channel', { channel: 'tell', self: true, line: "You tell Sefa 'hi'" });
      pipe.gmcp('Comm.Channel', { channel: 'gossip', line: 'Oskel gossips.' });
    });
    wait(COLLECT_MS);
    expect(entries()).toEqual(["Sefa tells you 'hi'"]);

    rendered?.unmount();
    announce(session, { channelsInMud: true });
    act(() => pipe.gmcp('Comm.Channel', { channel: 'tell', line: "Sefa tells you 'again'" }));
    wait(COLLECT_MS);
    expect(entries()).toEqual([]);
  });
});
