import { afterEach, describe, expect, it, vi } from 'vitest';
import { texts } from '../../testing/gameSessionTesting';
import {
  CharacterWindows,
  shownOrder,
  type CharacterWindowsOptions,
  type SessionAttachment,
} from './characterWindows';
import { game, TestSessions } from '../../testing/frameTesting';

const noLogin = () => () => undefined;
const prefs = { separator: ';', channelsInMud: false, linkedPlay: false };

function windowsWith(options: Partial<CharacterWindowsOptions> = {}) {
  const sessions = new TestSessions();
  const windows = new CharacterWindows({
    desktop: false,
    createSession: sessions.create,
    prefs: () => prefs,
    ...options,
  });
  const open = (replaceId?: string) => windows.open({ replaceId, login: noLogin });
  return { windows, sessions, open };
}

/** Windows of the desktop app on the local telnet game, whose test pipes speak telnet. */
function telnetWindowsWith(options: Partial<CharacterWindowsOptions> = {}) {
  const made = windowsWith({ desktop: true, ...options });
  made.windows.setTarget('telnet');
  return made;
}

const ids = (windows: CharacterWindows) => windows.state.windows.map((window) => window.id);

afterEach(() => {
  localStorage.clear();
  vi.useRealTimers();
});

describe('character windows', () => {
  it('number windows s1, s2, … never reusing an id, and take at most four unless replacing', () => {
    const { windows, sessions, open } = windowsWith();
    for (let count = 0; count < 5; count += 1) open();
    expect(ids(windows)).toEqual(['s1', 's2', 's3', 's4']);
    expect(sessions.created).toHaveLength(4);

    const before = windows.state.windows[1].session;
    open('s2');
    expect(ids(windows)).toEqual(['s1', 's2', 's3', 's4']);
    expect(windows.state.windows[1].session).not.toBe(before);
    expect(sessions.pipe(before).closeRequests).toBe(1);

    windows.close('s3');
    open();
    expect(ids(windows)).toEqual(['s1', 's2', 's4', 's5']);
    // A replacement of a window that is gone opens nothing.
    expect(open('s3')).toBeUndefined();
    expect(ids(windows)).toEqual(['s1', 's2', 's4', 's5']);
  });

  it('make the first window the master and every new one the focused one; closing passes both on', () => {
    const { windows, open } = windowsWith();
    open();
    open();
    open();
    expect(windows.state).toMatchObject({ masterId: 's1', focusId: 's3' });

    windows.makeMaster('s2');
    windows.focus('s1');
    expect(shownOrder(windows.state).map((window) => window.id)).toEqual(['s2', 's1', 's3']);

    windows.close('s2');
    expect(windows.state).toMatchObject({ masterId: 's1', focusId: 's1' });
    windows.close('s1');
    expect(windows.state).toMatchObject({ masterId: 's3', focusId: 's3' });
    windows.close('s3');
    expect(windows.state).toMatchObject({ windows: [], masterId: null, focusId: null });
  });

  it.each([
    [false, '"telnet"', 'direct'],
    [true, '"telnet"', 'telnet'],
    [false, '"development"', 'development'],
    [true, '"somewhere"', 'direct'],
    [true, null, 'direct'],
  ])(
    'read the target for new windows (desktop %s, stored %s) as %s and write it back',
    (desktop, stored, target) => {
      if (stored !== null) localStorage.setItem('target', stored);
      const { windows } = windowsWith({ desktop });
      expect(windows.state.target).toBe(target);
      expect(localStorage.getItem('target')).toBe(JSON.stringify(target));
    },
  );

  it('give a new window the current target and a replacement the target of the window it replaces', () => {
    const { windows, open } = windowsWith({ desktop: true });
    open();
    windows.setTarget('telnet');
    open();
    open('s1');
    expect(windows.state.windows.map((window) => window.session.target)).toEqual(['direct', 'telnet']);
    expect(localStorage.getItem('target')).toBe('"telnet"');

    const browser = windowsWith({ desktop: false });
    browser.windows.setTarget('telnet');
    expect(browser.windows.state.target).toBe('direct');
  });

  it('let the login watchers see every line first, then the attachments in order, and connect last', () => {
    const log: string[] = [];
    const attachment =
      (name: string): SessionAttachment =>
      (session) => {
        log.push(`attach ${name}`);
        const stop = session.onLines((batch) => log.push(`${name}: ${texts(batch).join()}`));
        return () => {
          log.push(`detach ${name}`);
          stop();
        };
      };
    const { windows, sessions } = telnetWindowsWith({
      attachments: [attachment('automation'), attachment('chat')],
    });
    windows.open({
      login: (session) => {
        log.push('login');
        expect(session.data.state).toBe('idle');
        return session.onLines((batch) => log.push(`login: ${texts(batch).join()}`));
      },
    });
    const [session] = sessions.created;
    expect(session.data.state).toBe('connecting');
    sessions.pipe(session).text('Hello.\r\n');
    windows.close('s1');
    sessions.pipe(session).handlers.close('');

    expect(log).toEqual([
      'login',
      'attach automation',
      'attach chat',
      'login: Hello.',
      'automation: Hello.',
      'chat: Hello.',
      'detach automation',
      'detach chat',
    ]);
  });

  it('reconnect only a closed window, with new login watchers in place of the old', () => {
    const { windows, sessions } = windowsWith();
    const stopFirst = vi.fn();
    windows.open({ login: () => stopFirst });
    const [session] = sessions.created;
    const login = vi.fn(() => () => undefined);

    expect(windows.reconnect('s1', login)).toBe(false);
    sessions.pipe(session).handlers.close('The game closed the connection.');
    expect(windows.reconnect('s1', login)).toBe(true);
    expect(stopFirst).toHaveBeenCalledOnce();
    expect(login).toHaveBeenCalledWith(session);
    expect(session.data.state).toBe('connecting');
  });

  it('in linked play give the focus back to the master when a new character logs in', () => {
    vi.useFakeTimers();
    const { windows, sessions, open } = telnetWindowsWith({ prefs: () => ({ ...prefs, linkedPlay: true }) });
    open();
    open();
    const second = sessions.created[1];
    sessions.pipe(second).handlers.open();
    game.logIn(sessions.pipe(second), 'Mirelle');
    expect(windows.state.focusId).toBe('s2');
    vi.runAllTimers();
    expect(windows.state.focusId).toBe('s1');
  });

  it('give every login name to the windows playing that character', () => {
    const { windows, sessions, open } = telnetWindowsWith();
    open();
    open();
    sessions.pipe(sessions.created[0]).handlers.open();
    game.logIn(sessions.pipe(sessions.created[0]), 'Aldric');
    windows.setLoginName('ALDRIC');
    expect(windows.state.windows.map((window) => window.loginName)).toEqual(['ALDRIC', undefined]);
  });
});
