import { afterEach, describe, expect, it, vi } from 'vitest';
import type { GameLine } from '../../session/gameLine';
import { texts } from '../../testing/gameSessionTesting';
import { gameData, playingWindow } from '../../testing/automationTesting';
import { numberedText, WindowBus } from '../../testing/hubTesting';
import { MainWindowMirror } from './mainWindowMirror';
import { SessionMirror } from './sessionMirror';
import { hubTexts, WindowHub, type HubSession, type MainWindowMessage } from './windowHub';
import type { HubState } from './windowMessage';

/** A window on the live game whose character is an implementor, who may arrange the shared map. */
function implementorWindow(id: string, target: 'direct' | 'telnet' = 'direct', level = 40) {
  const window = playingWindow(id, 'Vorhal', 'Warrior', target);
  gameData(window, 'Char.Status', { name: 'Vorhal', class: 'Warrior', level });
  return window;
}

interface Family {
  readonly bus: WindowBus;
  readonly hub: WindowHub;
  readonly handled: MainWindowMessage[];
  readonly chat: { entries: unknown[]; add(entry: unknown): void };
  state: HubState;
  popout(): MainWindowMirror;
}

const gossip = {
  key: 1,
  at: 1_000,
  sessionId: 's2',
  line: { channel: 'gossip', line: 'Mirelle gossips, "hi"', text: 'hi', talker: 'Mirelle', self: false },
};

function family(saveRouteAlias?: (id: string, name: string, commands: readonly string[]) => string): Family {
  const bus = new WindowBus();
  const handled: MainWindowMessage[] = [];
  const chatListeners = new Set<(entry: unknown) => void>();
  const chat = {
    entries: [] as unknown[],
    add(entry: unknown) {
      chat.entries.push(entry);
      chatListeners.forEach((listener) => listener(entry));
    },
    onAdd(listener: (entry: unknown) => void) {
      chatListeners.add(listener);
      return () => chatListeners.delete(listener);
    },
  };
  const result: Family = {
    bus,
    handled,
    chat,
    state: { sessionIds: [], masterId: null, focusId: null, frames: {}, auto: {}, autopilotRules: [] },
    hub: undefined as unknown as WindowHub,
    popout: () => new MainWindowMirror(bus.open(), () => undefined),
  };
  (result as { hub: WindowHub }).hub = new WindowHub({
    channel: bus.open(),
    getState: () => result.state,
    chat,
    handle: (message) => handled.push(message),
    saveRouteAlias,
    later: bus.later,
  });
  return result;
}

function addSession(f: Family, session: HubSession): void {
  f.state = {
    ...f.state,
    sessionIds: [...f.state.sessionIds, session.id],
    masterId: f.state.masterId ?? session.id,
  };
  f.hub.add(session);
}

/** A family whose main window plays one character window, s1, with one pop-out open. */
function oneWindowFamily() {
  const f = family();
  const { session, pipe } = playingWindow('s1', 'Aldric');
  addSession(f, session);
  const mirror = f.popout();
  f.bus.flush();
  return { f, session, pipe, mirror };
}

/** The pop-out's mirror of a window, which the test expects to exist. */
function mirrored(mirror: MainWindowMirror, id: string): SessionMirror {
  const session = mirror.sessions.get(id);
  if (!session) throw new Error(`The pop-out has no mirror of ${id}.`);
  return session;
}

function mapEditor(session: SessionMirror): NonNullable<SessionMirror['requestWorldMap']> {
  if (!session.requestWorldMap) throw new Error(`${session.id} offers no shared-map requests.`);
  return session.requestWorldMap;
}

afterEach(() => {
  vi.useRealTimers();
});

describe('a pop-out joining the family', () => {
  it('receives the state, one snapshot per character window in the order they were added, then the chat', () => {
    const f = family();
    for (const id of ['s1', 's2', 's3']) addSession(f, playingWindow(id, 'Aldric').session);
    f.chat.add(gossip);
    f.bus.flush();
    const received: string[] = [];
    const mirror = f.popout();
    const channelOfMirror = f.bus.posted.length;
    mirror.onChange(() => received.push(`v${mirror.version}`));
    f.bus.flush();

    const welcome = f.bus.posted.slice(channelOfMirror).map((message) => {
      const { t, id } = message as { t: string; id?: string };
      return id === undefined ? t : `${t} ${id}`;
    });
    expect(welcome).toEqual(['state', 'snap s1', 'snap s2', 'snap s3', 'chat-snap']);
    expect(received).toEqual(['v1', 'v2', 'v3', 'v4', 'v5']);
    expect([...mirror.sessions.keys()]).toEqual(['s1', 's2', 's3']);
    expect(mirror.state?.masterId).toBe('s1');
    expect(mirror.chat.entries).toEqual([gossip]);
  });

  it('starts from the last 1,500 lines and grows by the streamed batches', () => {
    const f = family();
    const { session, pipe } = playingWindow('s1', 'Aldric');
    addSession(f, session);
    pipe.text(numberedText('line', 2_000));
    const mirror = f.popout();
    f.bus.flush();
    const lines = () => texts(mirrored(mirror, 's1').lines.slice());
    expect(lines()).toHaveLength(1_500);
    expect(lines()[0]).toBe('line 501');

    pipe.text(numberedText('line', 3, 2_001));
    f.bus.flush();
    expect(lines().slice(-4)).toEqual(['line 2000', 'line 2001', 'line 2002', 'line 2003']);
  });

  it("shares the page's looks among the mirrored runs, from the snapshot and from the stream", () => {
    const f = family();
    const { session, pipe } = playingWindow('s1', 'Aldric');
    addSession(f, session);
    const coloured = (n: number) =>
      `\x1b[1;31m[${n}]\x1b[0m \x1b[38;5;${16 + n}mgoblins\x1b[0m \x1b[38;2;${n};9;9mtorches\x1b[0m\r\n`;
    pipe.text(coloured(1) + coloured(2));
    const mirror = f.popout();
    f.bus.flush();
    pipe.text(coloured(3) + coloured(1));
    f.bus.flush();
    const runs = (lines: readonly GameLine[]) => lines.flatMap((line) => line.runs);
    const mirroredRuns = runs(mirrored(mirror, 's1').lines.slice());
    expect(mirroredRuns).toHaveLength(runs(session.lines.slice()).length);
    expect(mirroredRuns.length).toBeGreaterThan(16);
    // The same look is the same record in both windows' lines, as it is within the main window's.
    runs(session.lines.slice()).forEach((run, at) => {
      expect(mirroredRuns[at]).toEqual(run);
      expect(mirroredRuns[at].style).toBe(run.style);
    });
  });

  it('leaves the scrollback of pop-outs already open as it is, taking the snapshots for itself', () => {
    const f = family();
    const { session, pipe } = playingWindow('s1', 'Aldric');
    addSession(f, session);
    pipe.text(numberedText('line', 1_400));
    const first = f.popout();
    f.bus.flush();
    pipe.text(numberedText('line', 600, 1_401));
    f.bus.flush();
    const firstMirror = mirrored(first, 's1');
    const snapsBefore = firstMirror.snapVersion;

    const second = f.popout();
    f.bus.flush();

    expect(texts(firstMirror.lines.slice())).toHaveLength(2_000);
    expect(firstMirror.lines.at(0)?.text).toBe('line 1');
    expect(firstMirror.snapVersion).toBe(snapsBefore);
    expect(texts(mirrored(second, 's1').lines.slice())).toHaveLength(1_500);
    expect(mirrored(second, 's1').lines.at(0)?.text).toBe('line 501');
  });

  it('hears of a window added later through a snapshot meant for every pop-out', () => {
    const f = family();
    const mirrors = [f.popout(), f.popout()];
    f.bus.flush();
    const { session, pipe } = playingWindow('s2', 'Aldric');
    pipe.text('Welcome back.\r\n');
    addSession(f, session);
    f.bus.flush();
    for (const mirror of mirrors) {
      expect(texts(mirrored(mirror, 's2').lines.slice())).toEqual(['Welcome back.']);
      expect(mirrored(mirror, 's2').snapVersion).toBe(1);
    }
  });
});

describe('the stream from the main window', () => {
  it('mirrors lines, the partial line, data and channel, combat and map events of each window', () => {
    const { f, session, pipe, mirror } = oneWindowFamily();
    const s1 = mirrored(mirror, 's1');
    const log: string[] = [];
    s1.onLines((batch) => log.push(`lines ${texts(batch).join('|')}`));
    s1.onPartial(() => log.push(`partial ${s1.partial.text}`));
    s1.onData(() => log.push(`data ${s1.data.state}`));
    s1.onChannel((line) => log.push(`channel ${JSON.stringify(line)}`));
    s1.onGmcp((pkg, data) => log.push(`gmcp ${pkg} ${JSON.stringify(data)}`));

    pipe.text('You are hungry.\r\nYou are thirsty.\r\n> ');
    // The close below ends the partial line; in a task of its own, the prompt reaches the pop-out first.
    f.bus.flush();
    pipe.gmcp('WorldMap.Changed', { revision: 4 });
    pipe.gmcp('Comm.Channel', { channel: 'gossip', talker: 'Mirelle', text: 'hi' });
    pipe.handlers.close('the local game closed the connection');
    f.bus.flush();

    expect(log[0]).toBe('lines You are hungry.|You are thirsty.');
    expect(log).toContain('partial > ');
    expect(log).toContain('gmcp WorldMap.Changed {"revision":4}');
    expect(log.some((entry) => entry.startsWith('channel '))).toBe(true);
    expect(log.at(-1)).toBe('data closed');
    expect(s1.data).toEqual(session.data);
  });

  it('posts nothing of what the sessions stream until a pop-out says hello, which starts from its snapshot', () => {
    const f = family();
    const { session, pipe } = playingWindow('s1', 'Aldric');
    addSession(f, session);
    f.bus.flush();
    const before = f.bus.posted.length;
    pipe.text('Nobody is listening.\r\n> ');
    pipe.gmcp('Comm.Channel', { channel: 'gossip', talker: 'Mirelle', text: 'hi' });
    f.chat.add(gossip);
    f.bus.flush();
    expect(f.bus.posted.length).toBe(before);

    const mirror = f.popout();
    f.bus.flush();
    const s1 = mirrored(mirror, 's1');
    expect(texts(s1.lines.slice()).at(-1)).toBe('Nobody is listening.');
    expect(s1.partial.text).toBe('> ');
    expect(mirror.chat.entries).toHaveLength(1);
    pipe.text('Now someone is.\r\n');
    f.bus.flush();
    expect(texts(s1.lines.slice()).at(-1)).toBe('> Now someone is.');
    expect(texts(s1.lines.slice())).toEqual(texts(session.lines.slice()));
  });

  it('posts a flood after the task that parsed it, in messages of at most 500 lines, in order', () => {
    const { f, session, pipe, mirror } = oneWindowFamily();
    const second = playingWindow('s2', 'Mirelle');
    addSession(f, second.session);
    f.bus.flush();
    const mark = f.bus.posted.length;
    pipe.text(numberedText('a', 600));
    pipe.text(numberedText('a', 900, 601));
    second.pipe.text(numberedText('b', 1));
    pipe.text(numberedText('a', 2, 1501));
    // The copies wait for a later task; the state goes out at once, behind them.
    expect(f.bus.posted.length).toBe(mark);
    f.hub.stateChanged();
    const posted = f.bus.posted.slice(mark).flatMap((message) => {
      const { t, id, lines } = message as { t: string; id?: string; lines?: { text: string }[] };
      if (t === 'state') return [t];
      return lines ? [`${id} ${lines[0].text}..${lines.at(-1)?.text}`] : [];
    });
    expect(posted).toEqual([
      's1 a 1..a 500',
      's1 a 501..a 1000',
      's1 a 1001..a 1500',
      's2 b 1..b 1',
      's1 a 1501..a 1502',
      'state',
    ]);
    f.bus.flush();
    const flood = Array.from({ length: 1502 }, (_, at) => `a ${at + 1}`);
    expect(texts(mirrored(mirror, 's1').lines.slice()).slice(-1502)).toEqual(flood);
    expect(mirrored(mirror, 's1').lines).toHaveLength(session.lines.length);
  });

  it('creates the mirror of a window it has not heard of, with the data of a new session', () => {
    const f = family();
    const mirror = f.popout();
    f.bus.flush();
    f.hub.post({ t: 'lines', id: 's9', lines: [] });
    f.bus.flush();
    expect(mirror.sessions.get('s9')?.data.state).toBe('idle');
    expect(mirror.sessions.get('s9')?.lines.slice()).toEqual([]);
  });

  it('forgets and releases the mirrors of windows the state no longer lists', async () => {
    const f = family();
    addSession(f, implementorWindow('s1').session);
    addSession(f, playingWindow('s2', 'Aldric').session);
    const mirror = f.popout();
    f.bus.flush();
    const s1 = mirrored(mirror, 's1');
    const request = mapEditor(s1)('Builder.WorldMap.Get', {});
    f.state = { ...f.state, sessionIds: ['s2'] };
    f.hub.remove('s1');
    f.bus.flush();
    expect([...mirror.sessions.keys()]).toEqual(['s2']);
    await expect(request).rejects.toThrow('The character connection is no longer available.');
  });

  it('posts nothing more for a removed window, and says goodbye when it closes', () => {
    const f = family();
    const { session, pipe } = playingWindow('s1', 'Aldric');
    addSession(f, session);
    const closed = vi.fn();
    const mirror = new MainWindowMirror(f.bus.open(), closed);
    f.bus.flush();
    f.hub.remove('s1');
    const kinds = f.bus.kinds().length;
    pipe.text('nobody hears this\r\n');
    expect(f.bus.kinds().slice(kinds)).toEqual([]);

    f.hub.close();
    f.chat.add({ ...gossip, key: 2 });
    f.bus.flush();
    expect(f.bus.kinds().slice(kinds)).toEqual(['bye']);
    expect(closed).toHaveBeenCalledTimes(1);
    expect(mirror.chat.entries).toEqual([]);
  });

  it('trims a long scrollback once it passes 202,000 lines, down to 200,000', () => {
    // Straight into the mirror: copying 200,000 lines through the test bus would only measure the copying.
    const s1 = new SessionMirror('s1', () => undefined);
    const batch = (from: number, count: number) =>
      Array.from({ length: count }, (_, n) => ({ text: `l${from + n}`, runs: [] }));
    const batches: number[] = [];
    s1.onLines((lines) => batches.push(lines.length));
    s1.receive({ t: 'lines', id: 's1', lines: batch(0, 202_000) });
    expect([s1.lines.length, s1.dropped]).toEqual([202_000, 0]);
    s1.receive({ t: 'lines', id: 's1', lines: batch(202_000, 1) });
    expect([s1.lines.length, s1.dropped, s1.lines.at(0)?.text]).toEqual([200_000, 2_001, 'l2001']);
    expect(s1.lines.at(-1)?.text).toBe('l202000');
    expect(batches).toEqual([202_000, 1]);
  });
});

describe('actions from a pop-out', () => {
  it("are carried out by the main window's session: typed commands, exact lines, connect and disconnect", () => {
    const { f, session, pipe, mirror } = oneWindowFamily();
    const s1 = mirrored(mirror, 's1');
    s1.send('look', 'from a trigger', true);
    s1.sendLines(['say one', 'say two']);
    f.bus.flush();
    expect(pipe.lines()).toEqual(['look', 'say one', 'say two']);
    expect(texts(session.lines.slice())).toEqual(['look', 'say one', 'say two']);
    s1.disconnect();
    f.bus.flush();
    expect(pipe.closeRequests).toBe(1);
  });

  it('for a window that was closed in the meantime are dropped', () => {
    const { f, pipe, mirror } = oneWindowFamily();
    f.hub.remove('s1');
    mirrored(mirror, 's1').send('look', undefined, true);
    f.bus.flush();
    expect(pipe.lines()).toEqual([]);
  });

  it("that are not the hub's own reach the main window's handler as they were sent", () => {
    const f = family();
    const mirror = f.popout();
    f.bus.flush();
    mirror.tell({ t: 'focus', id: 's2' });
    mirror.tell({ t: 'closed', key: 'pane:s2' });
    mirror.tell({ t: 'replace-character', id: 's2', offerSave: true });
    f.bus.flush();
    expect(f.handled).toEqual([
      { t: 'focus', id: 's2' },
      { t: 'closed', key: 'pane:s2' },
      { t: 'replace-character', id: 's2', offerSave: true },
    ]);
  });

  it("of one pop-out are not taken for the main window's messages by another", () => {
    const f = family();
    const other = f.popout();
    const mirror = f.popout();
    f.bus.flush();
    mirror.tell({ t: 'send', id: 's7', line: 'look', typed: true });
    mirror.tell({ t: 'connect', id: 's8' });
    f.bus.flush();
    expect([...other.sessions.keys()]).toEqual([]);
  });
});

describe('shared-map requests through the main window', () => {
  const cases: {
    name: string;
    target: 'direct' | 'telnet';
    method: string;
    id: string;
    level?: number;
  }[] = [
    { name: 'another method', target: 'direct', method: 'Builder.Zone.Get', id: 's1' },
    { name: 'a telnet session', target: 'telnet', method: 'Builder.WorldMap.Get', id: 's1' },
    { name: 'an unknown window', target: 'direct', method: 'Builder.WorldMap.Set', id: 's5' },
    {
      name: 'a character below level 40',
      target: 'direct',
      method: 'Builder.WorldMap.Get',
      id: 's1',
      level: 39,
    },
  ];
  it.each(cases)('are refused for $name', async ({ target, method, id, level }) => {
    const f = family();
    const { session } = implementorWindow('s1', target, level);
    const ask = vi.spyOn(session, 'request');
    addSession(f, session);
    const popout = f.bus.open();
    popout.post({ t: 'world-map-request', id, requestId: 'r1', method, params: {} });
    f.bus.flush();
    await Promise.resolve();
    expect(ask).not.toHaveBeenCalled();
    const response = f.bus.posted.find((m) => (m as { t: string }).t === 'world-map-response');
    expect(response).toMatchObject({ id, error: hubTexts.mapRefused });
  });

  it('resolve with what the game answered, and fail with its sentence', async () => {
    const f = family();
    const { session } = implementorWindow('s1');
    const ask = vi
      .spyOn(session, 'request')
      .mockResolvedValueOnce({ revision: 3 })
      .mockRejectedValueOnce(new Error('The map is locked by Vorhal.'));
    addSession(f, session);
    const mirror = f.popout();
    f.bus.flush();
    const s1 = mirrored(mirror, 's1');
    expect(s1.requestWorldMap).toBeDefined();
    const got = mapEditor(s1)('Builder.WorldMap.Get', { zone: 30 });
    const set = mapEditor(s1)('Builder.WorldMap.Set', { zone: 30 });
    f.bus.flush();
    await vi.waitFor(() => {
      f.bus.flush();
      expect(f.bus.kinds().filter((t) => t === 'world-map-response')).toHaveLength(2);
    });
    await expect(got).resolves.toEqual({ revision: 3 });
    await expect(set).rejects.toThrow('The map is locked by Vorhal.');
    expect(ask.mock.calls).toEqual([
      ['Builder.WorldMap.Get', { zone: 30 }],
      ['Builder.WorldMap.Set', { zone: 30 }],
    ]);
  });

  it('fail after 30 s without an answer, and a late answer is ignored', async () => {
    vi.useFakeTimers();
    const f = family();
    addSession(f, playingWindow('s1', 'Aldric', 'Warrior', 'direct').session);
    const mirror = f.popout();
    f.bus.flush();
    const s1 = mirrored(mirror, 's1');
    const request = s1.mapRequest('Builder.WorldMap.Get', {});
    const outcome = request.then(
      () => 'resolved',
      (error: Error) => error.message,
    );
    vi.advanceTimersByTime(29_999);
    const requestId = (f.bus.posted.at(-1) as { requestId: string }).requestId;
    vi.advanceTimersByTime(1);
    await expect(outcome).resolves.toBe('The main window did not answer the map request.');
    s1.receive({ t: 'world-map-response', id: 's1', requestId, data: {} });
  });
});

describe('route-alias saves through the main window', () => {
  it('resolve with the profile that received the alias, or fail with the reason', async () => {
    const save = vi
      .fn<(id: string, name: string, commands: readonly string[]) => string>()
      .mockReturnValueOnce('aldric')
      .mockImplementationOnce(() => {
        throw new Error('Log a character in before saving a route.');
      });
    const f = family(save);
    addSession(f, playingWindow('s1', 'Aldric').session);
    const mirror = f.popout();
    f.bus.flush();
    const saved = mirror.saveRouteAlias('s1', 'tocity', ['n', 'e']);
    const refused = mirror.saveRouteAlias('s1', 'tocity', ['n']);
    const unknown = mirror.saveRouteAlias('s4', 'tocity', ['n']);
    f.bus.flush();
    await expect(saved).resolves.toBe('aldric');
    await expect(refused).rejects.toThrow('Log a character in before saving a route.');
    await expect(unknown).rejects.toThrow(hubTexts.windowUnavailable);
    expect(save.mock.calls).toEqual([
      ['s1', 'tocity', ['n', 'e']],
      ['s1', 'tocity', ['n']],
    ]);
  });

  it('are refused when the main window offers no saving', async () => {
    const f = family();
    addSession(f, playingWindow('s1', 'Aldric').session);
    const mirror = f.popout();
    f.bus.flush();
    const saved = mirror.saveRouteAlias('s1', 'tocity', ['n']);
    f.bus.flush();
    await expect(saved).rejects.toThrow('The character window is unavailable.');
  });

  it('fail after 5 s without an answer, when the main window closes, and without a channel', async () => {
    vi.useFakeTimers();
    const bus = new WindowBus();
    const main = bus.open();
    const closed = vi.fn();
    const mirror = new MainWindowMirror(bus.open(), closed);
    const silent = mirror.saveRouteAlias('s1', 'a', ['n']).catch((error: Error) => error.message);
    vi.advanceTimersByTime(5_000);
    await expect(silent).resolves.toBe('Could not confirm the alias was saved.');

    const closing = mirror.saveRouteAlias('s1', 'a', ['n']).catch((error: Error) => error.message);
    main.post({ t: 'bye' });
    bus.flush();
    await expect(closing).resolves.toBe('The game window closed.');
    expect(closed).toHaveBeenCalledTimes(1);

    const alone = new MainWindowMirror(null, closed);
    await expect(alone.saveRouteAlias('s1', 'a', ['n'])).rejects.toThrow('Could not reach the game window.');
  });
});
