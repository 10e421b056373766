import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { GameLine } from './gameLine';
import type { GameSession } from './gameSession';
import { gmcpBytes, testSession, texts, type TestPipe } from '../testing/gameSessionTesting';

/** The scrollback a session keeps. */
const MAX_LINES = 200_000;
const ESC = '\x1b';
const IAC = 255;
const WILL = 251;
const WONT = 252;
const GA = 249;
const ECHO = 1;
const GMCP = 201;

function connected() {
  const { session, pipes } = testSession('telnet');
  session.connect();
  const pipe = pipes[0];
  pipe.handlers.open();
  return { session, pipe, pipes };
}

function logIn(pipe: TestPipe) {
  pipe.gmcp('Char.Status', { name: 'Aldric', level: 6 });
}

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('connecting over telnet', () => {
  it('goes from idle to connecting to connected, with the connection as epoch', () => {
    const { session, pipes } = testSession('telnet');
    const states: string[] = [];
    session.onData(() => states.push(session.data.state));
    expect(session.data.state).toBe('idle');
    expect(pipes).toHaveLength(0);
    session.connect();
    expect(session.data).toMatchObject({ state: 'connecting', epoch: 1 });
    pipes[0].handlers.open();
    expect(states).toEqual(['connecting', 'connected']);
    expect(session.directApi).toBe(false);
    expect(session.gameApiUrl).toBeNull();
  });

  it('does nothing when connect is called while connecting or connected', () => {
    const { session, pipes } = testSession('telnet');
    session.connect();
    session.connect();
    pipes[0].handlers.open();
    session.connect();
    expect(pipes).toHaveLength(1);
    expect(session.generation).toBe(1);
  });

  it('answers the game’s negotiation through the transport, with a hello naming this client', () => {
    const { pipe } = connected();
    pipe.bytes(IAC, WILL, GMCP);
    expect(pipe.wire()).toContain('Core.Hello {"client":"Varnholt New Client","version":"0.2.62"}');
    // Channel talk comes as data unless the player wants it in the game text.
    expect(pipe.wire()).toContain('Client.Options {"channel_text":false}');
  });

  it('turns coloured text into lines, keeps the partial line, and breaks it at a prompt mark', () => {
    const { session, pipe } = connected();
    const batches: string[][] = [];
    let partials = 0;
    session.onLines((batch) => batches.push(texts(batch)));
    session.onPartial(() => (partials += 1));
    pipe.text(`${ESC}[1;31mThe Square${ESC}[0m\r\nA fountain.\r\n> `);
    expect(batches).toEqual([['The Square', 'A fountain.']]);
    expect(session.lines.slice()[0].runs[0].style).toMatchObject({ fg: 1, bold: true });
    expect(session.partial.text).toBe('> ');
    pipe.bytes(IAC, GA);
    expect(batches).toEqual([['The Square', 'A fountain.'], ['> ']]);
    expect(session.lines.at(-1)?.gamePrompt).toBeUndefined();
    expect(session.partial.text).toBe('');
    expect(partials).toBe(2);
  });

  it('follows the game’s echo switch as the password prompt', () => {
    const { session, pipe } = connected();
    pipe.bytes(IAC, WILL, ECHO);
    expect(session.data.passwordPrompt).toBe(true);
    pipe.bytes(IAC, WONT, ECHO);
    expect(session.data.passwordPrompt).toBe(false);
  });

  it('writes one notice in place of a game message too large to keep', () => {
    const { session, pipe } = connected();
    const body = new TextEncoder().encode(`Comm.Channel "${'x'.repeat((1 << 20) + 10)}"`);
    pipe.receive(Uint8Array.from([IAC, 250, GMCP, ...body, IAC, 240]));
    pipe.text('After.\r\n');
    expect(texts(session.lines.slice())).toEqual([
      '*** A game message was too large and was ignored ***',
      'After.',
    ]);
    expect(session.lines.slice()[0]).toMatchObject({ tag: 'echo', runs: [{ style: { fg: 9, bold: true } }] });
  });
});

describe('closing', () => {
  it('puts the partial line and the disconnect line in one batch and keeps the character’s data', () => {
    const { session, pipe } = connected();
    logIn(pipe);
    pipe.gmcp('Client.Media.Play', undefined);
    const batches: string[][] = [];
    session.onLines((batch) => batches.push(texts(batch)));
    pipe.text('You are hungry');
    pipe.handlers.close('the local game closed the connection');
    expect(batches).toEqual([
      ['You are hungry', '*** Disconnected: the local game closed the connection ***'],
    ]);
    expect(session.lines.at(-1)).toMatchObject({ tag: 'echo', runs: [{ style: { fg: 9, bold: true } }] });
    expect(session.data).toMatchObject({
      state: 'closed',
      closeReason: 'the local game closed the connection',
      passwordPrompt: false,
      status: { name: 'Aldric' },
    });
  });

  it('writes the bare disconnect line without a reason', () => {
    const { session, pipe } = connected();
    pipe.handlers.close('');
    expect(texts(session.lines.slice())).toEqual(['*** Disconnected ***']);
  });

  it('reconnects keeping the old lines and the death room, and resets the rest of the data', () => {
    const { session, pipe, pipes } = connected();
    logIn(pipe);
    pipe.gmcp('Char.Death', { room: 3001 });
    pipe.text('Old text.\r\n');
    pipe.handlers.close('gone');
    session.connect();
    expect(session.data).toMatchObject({
      state: 'connecting',
      epoch: 3,
      closeReason: '',
      status: null,
      vitals: null,
      room: null,
      affects: [],
      mobs: [],
      activeEffects: {},
      lastDeathRoom: 3001,
    });
    pipes[1].handlers.open();
    pipes[1].text('New text.\r\n');
    expect(texts(session.lines.slice())).toEqual(['Old text.', '*** Disconnected: gone ***', 'New text.']);
  });

  it('ignores the old transport after a reconnect', () => {
    const { session, pipe, pipes } = connected();
    pipe.handlers.close('first');
    session.connect();
    pipes[1].handlers.open();
    pipe.text('stale\r\n');
    pipe.handlers.open();
    pipe.handlers.close('stale close');
    expect(session.data.state).toBe('connected');
    expect(texts(session.lines.slice())).toEqual(['*** Disconnected: first ***']);
  });

  it('asks the transport to close on disconnect and changes state only when it reports back', () => {
    const { session, pipe } = connected();
    session.disconnect();
    expect(pipe.closeRequests).toBe(1);
    expect(session.data.state).toBe('connected');
    pipe.handlers.close('the local game closed the connection');
    expect(session.data.state).toBe('closed');
  });
});

describe('sending typed text', () => {
  it('does nothing while not connected', () => {
    const { session, pipes } = testSession('telnet');
    session.send('look');
    session.sendLines(['look']);
    session.connect();
    session.send('look');
    expect(session.lines.slice()).toEqual([]);
    expect(pipes[0].written).toEqual([]);
  });

  it('splits at line breaks and the separator, a doubled separator staying one literal separator', () => {
    const { session, pipe } = connected();
    session.send('say a;;b;look\r\nn');
    expect(pipe.lines()).toEqual(['say a;b', 'look', 'n']);
    expect(texts(session.lines.slice())).toEqual(['say a;b;look;n']);
    expect(session.lines.slice()[0]).toMatchObject({ tag: 'echo', runs: [{ style: { fg: 11 } }] });
    expect(session.lines.slice()[0].typed).toBeFalsy();
  });

  it('removes carriage returns: only CR LF and LF break a line', () => {
    const { session, pipe } = connected();
    session.send('say a\rb\r\nn\r');
    expect(pipe.lines()).toEqual(['say ab', 'n']);
    expect(texts(session.lines.slice())).toEqual(['say ab;n']);
  });

  it('echoes with the player’s separator, or ";" when stacking is off', () => {
    const { session, pipe } = connected();
    session.separator = '|';
    session.send('n|e');
    session.separator = '';
    session.send('n;e');
    expect(pipe.lines()).toEqual(['n', 'e', 'n;e']);
    expect(texts(session.lines.slice())).toEqual(['n|e', 'n;e']);
  });

  it('adds a note run and the typed mark to the echo', () => {
    const { session } = connected();
    session.send('kill rat', 'trigger', true);
    expect(session.lines.slice()[0]).toMatchObject({
      text: 'kill rat',
      typed: true,
      runs: [
        { text: 'kill rat', style: { fg: 11 } },
        { text: '   [trigger]', style: { fg: 8, italic: true } },
      ],
    });
  });

  it('masks a password in the echo and sends the real text', () => {
    const { session, pipe } = connected();
    session.send('set Aldric passwd hunter2;look');
    expect(texts(session.lines.slice())).toEqual(['set Aldric passwd [hidden];look']);
    expect(pipe.lines()).toEqual(['set Aldric passwd hunter2', 'look']);
  });

  it('sends text at a password prompt as it is, unechoed and unsplit', () => {
    const { session, pipe } = connected();
    session.expander = () => ['expanded'];
    pipe.bytes(IAC, WILL, ECHO);
    session.send('pass;word');
    expect(pipe.lines()).toEqual(['pass;word']);
    expect(session.lines.slice()).toEqual([]);
  });

  it('sends typed text as Latin-1, with "?" for characters outside it', () => {
    const { session, pipe } = connected();
    session.send('say 3€ ÿ');
    expect(pipe.wire()).toBe('say 3? \xff\xff\r\n');
  });

  it('waits out "#wait" and drops the rest of the batch when the connection changes', () => {
    vi.useFakeTimers();
    const { session, pipe, pipes } = connected();
    session.send('n;#wait 500;e;#wait 2s;s');
    expect(pipe.lines()).toEqual(['n']);
    expect(session.queuedCommands).toBe(true);
    vi.advanceTimersByTime(500);
    expect(pipe.lines()).toEqual(['n', 'e']);
    pipe.handlers.close('gone');
    session.connect();
    pipes[1].handlers.open();
    vi.advanceTimersByTime(5000);
    expect(pipe.lines()).toEqual(['n', 'e']);
    expect(pipes[1].lines()).toEqual([]);
    expect(session.queuedCommands).toBe(false);
  });

  it('drops a paused batch whose caller’s test failed, and lets the next one run', () => {
    vi.useFakeTimers();
    const { session, pipe } = connected();
    let wanted = true;
    session.send('cast heal;#wait 60s;cast heal', undefined, false, () => wanted);
    session.send('look');
    wanted = false;
    session.resumeIfCommandInvalid();
    expect(pipe.lines()).toEqual(['cast heal', 'look']);
  });

  it('offers each part to the hooks: interceptor and expansion only once logged in', () => {
    const { session, pipe } = connected();
    const intercepted: string[] = [];
    session.commandInterceptor = (text) => {
      intercepted.push(text);
      return text.startsWith('redit');
    };
    session.expander = (command) => (command === 'gg' ? ['get all', 'glance'] : [command]);
    session.queuedClientCommand = (command) => command === '#beep';
    session.send('gg;#beep');
    logIn(pipe);
    session.send('redit 3001');
    session.send('gg;#beep;#wait 0;x');
    // The interceptor runs only when logged in; pauses are never expanded.
    expect(intercepted).toEqual(['redit 3001', 'gg;#beep;#wait 0;x']);
    expect(texts(session.lines.slice())).toEqual(['get all;glance;#beep', 'get all;glance;#beep;#wait 0;x']);
  });

  it('echoes the typed text when the expansion leaves nothing', () => {
    const { session, pipe } = connected();
    session.expander = () => [];
    session.send('noop');
    expect(texts(session.lines.slice())).toEqual(['noop']);
    expect(pipe.lines()).toEqual([]);
  });

  it('keeps an alias holding a "*" route whole when "*" is the separator', () => {
    const { session, pipe } = connected();
    session.separator = '*';
    session.send('alias home n*e');
    logIn(pipe);
    session.send('alias home n*open north*e');
    session.send('alias bad say*hi');
    expect(pipe.lines()).toEqual(['alias home n', 'e', 'alias home n*open north*e', 'alias bad say', 'hi']);
  });

  it('sends exact lines with an echo each, and "#wait" as text', () => {
    const { session, pipe } = connected();
    session.sendLines(['say a;b', '#wait 5', 'account create Harth mail secret']);
    expect(pipe.lines()).toEqual(['say a;b', '#wait 5', 'account create Harth mail secret']);
    expect(texts(session.lines.slice())).toEqual(['say a;b', '#wait 5', 'account create Harth [hidden]']);
    expect(session.lines.slice().every((line) => line.typed === true && line.tag === 'echo')).toBe(true);
  });

  describe('after a prompt the game did not mark', () => {
    const prompt = '500H 100M 82V > ';
    const reply = (pipe: TestPipe) => pipe.text('The Immortal Board Room\r\n');

    it.each<[string, (session: GameSession) => void, string[]]>([
      ['a typed command', (session) => session.send('look', undefined, true), ['look']],
      ['exact lines', (session) => session.sendLines(['one', 'two']), ['one', 'two']],
    ])('breaks the prompt off before the echo of %s, so the reply starts a line', (_name, send, echoes) => {
      const { session, pipe } = connected();
      pipe.text(`Welcome.\r\n${prompt}`);
      const partials: string[] = [];
      session.onPartial(() => partials.push(session.partial.text));
      send(session);
      expect(partials).toEqual(['']);
      reply(pipe);
      expect(texts(session.lines.slice())).toEqual([
        'Welcome.',
        prompt,
        ...echoes,
        'The Immortal Board Room',
      ]);
      expect(session.lines.slice()[1].tag).toBeUndefined();
    });

    it('changes nothing when the game marks its prompts, or when nothing is pending', () => {
      const { session, pipe } = connected();
      pipe.text(prompt);
      pipe.bytes(IAC, GA);
      session.send('look');
      session.send('look');
      reply(pipe);
      expect(texts(session.lines.slice())).toEqual([prompt, 'look', 'look', 'The Immortal Board Room']);
    });

    it('leaves the password prompt pending, since nothing is echoed there', () => {
      const { session, pipe } = connected();
      pipe.bytes(IAC, WILL, ECHO);
      pipe.text('Password: ');
      session.send('greatsword');
      expect(session.lines.slice()).toEqual([]);
      expect(session.partial.text).toBe('Password: ');
    });
  });

  it('sends exact lines unechoed at a password prompt', () => {
    const { session, pipe } = connected();
    pipe.bytes(IAC, WILL, ECHO);
    session.sendLines(['hunter2']);
    expect(pipe.lines()).toEqual(['hunter2']);
    expect(session.lines.slice()).toEqual([]);
  });

  it.each([
    ['Aldric', true],
    ['Al', true],
    ['A', false],
    ['Aldric the Bold', false],
    ['Ald1ric', false],
    ['Abcdefghijklmnopqrstu', false],
  ])('sends the login name %j: %s', (name, sent) => {
    const { session, pipe } = connected();
    session.sendLoginName(name);
    expect(pipe.lines()).toEqual(sent ? [name] : []);
  });

  it('sends no login name once logged in', () => {
    const { session, pipe } = connected();
    logIn(pipe);
    session.sendLoginName('Aldric');
    expect(pipe.lines()).toEqual([]);
  });
});

describe('telnet GMCP out', () => {
  it('sends GMCP only while connected, and tells the game when channel talk moves', () => {
    const { session, pipes } = testSession('telnet');
    session.gmcp('Char.Skills.Get');
    session.setChannelsInMud(true);
    session.connect();
    pipes[0].handlers.open();
    // Set before this connect: the hello does not ask for channels as data.
    pipes[0].bytes(IAC, WILL, GMCP);
    expect(pipes[0].wire()).not.toContain('"channel_text":false');
    session.setChannelsInMud(true);
    session.setChannelsInMud(false);
    session.gmcp('Builder.Zone.Get', { zone: 'Wächter ✓' });
    const wire = pipes[0].wire();
    expect(wire).toContain('\xff\xfa\xc9Client.Options {"channel_text":false}\xff\xf0');
    expect(wire).toContain('\xff\xfa\xc9Builder.Zone.Get {"zone":"W\xe4chter \\u2713"}\xff\xf0');
    expect(session.channelsInMud).toBe(false);
  });
});

describe('line delivery', () => {
  it('delivers a batch added by a listener after the current one, to every listener', () => {
    const { session, pipe } = connected();
    const first: string[][] = [];
    const second: string[][] = [];
    session.onLines((batch) => {
      first.push(texts(batch));
      if (batch.some((line) => line.text === 'A rat attacks!')) session.send('flee');
    });
    session.onLines((batch) => second.push(texts(batch)));
    pipe.text('A rat attacks!\r\nIt bites.\r\n');
    expect(first).toEqual([['A rat attacks!', 'It bites.'], ['flee']]);
    expect(second).toEqual(first);
    expect(pipe.lines()).toEqual(['flee']);
  });

  it('lets listeners mark lines before later listeners see them', () => {
    const { session, pipe } = connected();
    session.onLines((batch) => {
      for (const line of batch) line.highlight = '#400';
    });
    const seen: (string | undefined)[] = [];
    session.onLines((batch) => seen.push(...batch.map((line) => line.highlight)));
    pipe.text('Danger.\r\n');
    expect(seen).toEqual(['#400']);
  });

  it('survives a failing listener: the others still get the lines, and later lines still come', () => {
    const { session, pipe } = connected();
    const failure = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const seen: string[] = [];
    session.onLines(() => {
      throw new Error('broken view');
    });
    session.onLines((batch) => seen.push(...texts(batch)));
    pipe.text('one\r\ntwo\r\n');
    pipe.text('three\r\n');
    expect(seen).toEqual(['one', 'two', 'three']);
    expect(failure).toHaveBeenCalledTimes(2);
  });

  it('stops calling a listener once unsubscribed, even in the delivery under way', () => {
    const { session, pipe } = connected();
    const seen: string[] = [];
    let stopSecond = () => {};
    session.onLines(() => stopSecond());
    stopSecond = session.onLines((batch) => seen.push(...texts(batch)));
    pipe.text('hidden\r\n');
    expect(seen).toEqual([]);
  });

  it('breaks text that never ends its line into lines of 64 KiB, keeping every character', () => {
    const { session, pipe } = connected();
    const text = 'The flood goes on. '.repeat(60_000);
    for (let at = 0; at < text.length; at += 8192) pipe.text(text.slice(at, at + 8192));
    expect(session.lines.slice().map((line) => line.text.length)).toEqual(Array(17).fill(65_536));
    expect(session.partial.text.length).toBeLessThanOrEqual(65_536);
    expect(texts(session.lines.slice()).join('') + session.partial.text).toBe(text);
  });

  it('trims the scrollback to exactly 200,000 lines once it passes 202,000', () => {
    const { session } = connected();
    const line = (n: number): GameLine => ({ text: String(n), runs: [] });
    session.addLines(Array.from({ length: 202_000 }, (_, n) => line(n)));
    expect(session.lines.slice()).toHaveLength(202_000);
    expect(session.dropped).toBe(0);
    session.addLines([line(202_000)]);
    expect(session.lines.slice()).toHaveLength(MAX_LINES);
    expect(session.dropped).toBe(2001);
    expect(session.lines.slice()[0].text).toBe('2001');
    expect(session.lines.at(-1)?.text).toBe('202000');
  });

  it('shows the room text a typed "look" brings, up to the first line that is not a room line', () => {
    const { session, pipe } = connected();
    const room = (text: string) => `${ESC}]777;room;1\x07${text}\r\n${ESC}]777;room;0\x07`;
    pipe.text(room('Before the look.'));
    session.send(' LOOK ');
    pipe.text(`${room('The Square')}${room('A fountain.')}You see Hilda.\r\n${room('Later room text.')}`);
    expect(session.lines.slice().map((line) => [line.text, line.tag])).toEqual([
      ['Before the look.', 'room'],
      // A line without a separator is sent and echoed untouched.
      [' LOOK ', 'echo'],
      ['The Square', undefined],
      ['A fountain.', undefined],
      ['You see Hilda.', undefined],
      ['Later room text.', 'room'],
    ]);
  });
});

describe('GMCP into the session data', () => {
  let session: ReturnType<typeof connected>['session'];
  let pipe: TestPipe;

  beforeEach(() => {
    ({ session, pipe } = connected());
  });

  it.each([
    ['Char.Vitals', 'vitals'],
    ['Char.Status', 'status'],
    ['Room.Info', 'room'],
  ] as const)('keeps a %s record and drops anything else', (pkg, field) => {
    pipe.gmcp(pkg, [1, 2]);
    pipe.gmcp(pkg, 'text');
    pipe.gmcp(pkg);
    expect(session.data[field]).toBeNull();
    pipe.gmcp(pkg, { num: 3001, hp: 10 });
    expect(session.data[field]).toEqual({ num: 3001, hp: 10 });
    pipe.gmcp(pkg, null);
    expect(session.data[field]).toEqual({ num: 3001, hp: 10 });
  });

  it('keeps a list of mobiles (records only), empties it without data, and drops anything else', () => {
    pipe.gmcp('Room.Mobs', [{ name: 'a rat' }, 'junk', null]);
    expect(session.data.mobs).toEqual([{ name: 'a rat' }]);
    pipe.gmcp('Room.Mobs', { name: 'a rat' });
    expect(session.data.mobs).toEqual([{ name: 'a rat' }]);
    pipe.gmcp('Room.Mobs');
    expect(session.data.mobs).toEqual([]);
  });

  it('keeps affects with a name and finite hours, with the end time of those given in seconds', () => {
    vi.useFakeTimers({ now: 1_000_000 });
    pipe.gmcp('Char.Affects', [
      { name: 'bless', hours: 3, seconds: 90 },
      { name: 'armor', hours: 2, seconds: -1 },
      { name: 'haste', hours: 'long' },
      { hours: 1 },
      'sanctuary',
    ]);
    expect(session.data.affects).toEqual([
      { name: 'bless', hours: 3, seconds: 90, expiresAtMs: 1_090_000 },
      { name: 'armor', hours: 2 },
    ]);
  });

  it('keeps a checked scout report until the character reaches another room', () => {
    vi.useFakeTimers({ now: 5000 });
    const rooms = [
      { num: 3002, aggressive: 1, passive: 0 },
      { num: 3003, aggressive: 0, passive: 2 },
    ];
    pipe.gmcp('Room.Scout', { origin: 3001, active: true, rooms, source: 's'.repeat(100), reason: 7 });
    expect(session.data.scout).toEqual({
      origin: 3001,
      active: true,
      receivedAt: 5000,
      rooms,
      source: 's'.repeat(80),
    });
    pipe.gmcp('Room.Info', { num: 3001, name: 'The Square' });
    expect(session.data.scout?.origin).toBe(3001);
    pipe.gmcp('Room.Info', { num: 3002, name: 'The Gate' });
    expect(session.data.scout).toBeUndefined();
    expect('scout' in session.data).toBe(false);
  });

  it.each([
    [
      'a room twice',
      {
        origin: 1,
        active: true,
        rooms: [
          { num: 2, aggressive: 0, passive: 0 },
          { num: 2, aggressive: 0, passive: 0 },
        ],
      },
    ],
    [
      'eleven rooms',
      {
        origin: 1,
        active: true,
        rooms: Array.from({ length: 11 }, (_, num) => ({ num, aggressive: 0, passive: 0 })),
      },
    ],
    ['a fractional count', { origin: 1, active: true, rooms: [{ num: 2, aggressive: 0.5, passive: 0 }] }],
    ['no active flag', { origin: 1, rooms: [] }],
    ['a negative origin', { origin: -1, active: false, rooms: [] }],
  ])('rejects a scout report with %s', (_, report) => {
    pipe.gmcp('Room.Scout', { origin: 1, active: true, rooms: [] });
    expect(session.data.scout).toBeDefined();
    pipe.gmcp('Room.Scout', report);
    expect(session.data.scout).toBeUndefined();
  });

  it('keeps no scouted rooms of an inactive report', () => {
    pipe.gmcp('Room.Scout', { origin: 1, active: false, rooms: [{ num: 2, aggressive: 1, passive: 1 }] });
    expect(session.data.scout?.rooms).toEqual([]);
  });

  it('notes the death room and ends the bard songs', () => {
    pipe.gmcp('Char.Status', { name: 'Aldric', bardSongs: [{ name: 'valor', active: true }] });
    pipe.gmcp('Char.Death', { room: 3.5 });
    expect(session.data.lastDeathRoom).toBeUndefined();
    pipe.gmcp('Char.Death', { room: 3001 });
    expect(session.data.lastDeathRoom).toBe(3001);
    expect(session.data.status).toEqual({ name: 'Aldric' });
  });

  it('tracks over-time effects by id', () => {
    pipe.gmcp('Effect.Update', { id: 12, rounds: 3 });
    pipe.gmcp('Effect.Update', { id: 13, rounds: 0 });
    pipe.gmcp('Effect.Update');
    pipe.gmcp('Effect.Update', { id: 14, rounds: 2 });
    pipe.gmcp('Effect.End', { id: 12 });
    pipe.gmcp('Effect.End', { id: 0 });
    expect(session.data.activeEffects).toEqual({ 14: 2 });
  });

  it('keeps a group with its members’ affect timers checked, and ignores one without members', () => {
    vi.useFakeTimers({ now: 0 });
    pipe.gmcp('Group', {
      leader: 'Aldric',
      members: [
        { name: 'Aldric', affectTimers: [{ name: 'bless', hours: 1, seconds: 2 }, { name: 'x' }] },
        'junk',
      ],
    });
    expect(session.data.group).toEqual({
      leader: 'Aldric',
      members: [
        { name: 'Aldric', affectTimers: [{ name: 'bless', hours: 1, seconds: 2, expiresAtMs: 2000 }] },
      ],
    });
    pipe.gmcp('Group', { leader: 'Mirelle' });
    expect(session.data.group?.leader).toBe('Aldric');
    pipe.gmcp('Group');
    expect(session.data.group).toBeNull();
  });

  it('tells combat state changes only, and passes channel and combat events on', () => {
    let updates = 0;
    const channel: unknown[] = [];
    const combat: unknown[] = [];
    session.onData(() => (updates += 1));
    session.onChannel((data) => channel.push(data));
    session.onCombat((data, receivedAt) => combat.push([data, receivedAt]));
    pipe.gmcp('Combat.State', { active: true });
    pipe.gmcp('Combat.State', { active: true });
    pipe.gmcp('Combat.State', { active: 'yes' });
    pipe.gmcp('Comm.Channel', { channel: 'gossip', text: 'hi' });
    // Dated by when the chunk reached the page, not by when its turn came.
    pipe.receive(gmcpBytes('Combat.Event', { kind: 'damage', amount: 5 }), 1234);
    expect(updates).toBe(1);
    expect(session.data.combatActive).toBe(true);
    expect(channel).toEqual([{ channel: 'gossip', text: 'hi' }]);
    expect(combat).toEqual([[{ kind: 'damage', amount: 5 }, 1234]]);
  });

  it('passes checked progress on, and unknown packages to the gmcp listeners', () => {
    const progress: unknown[] = [];
    const gmcp: unknown[] = [];
    session.onProgress((event) => progress.push(event));
    session.onGmcp((pkg, data) => gmcp.push([pkg, data]));
    pipe.gmcp('Progress.Event', { kind: 'quest', amount: 1 });
    pipe.gmcp('Progress.Event', { kind: 'gold', amount: Number.MAX_VALUE * 2 });
    pipe.gmcp('Progress.Event', { kind: 'experience', amount: 250 });
    pipe.gmcp('Progress.Event', { kind: 'gold', amount: 12, source: 'a rat' });
    pipe.gmcp('WorldMap.Changed', { zone: 31 });
    pipe.gmcp('Room.Wrongname');
    expect(progress).toEqual([
      { kind: 'experience', amount: 250, source: '' },
      { kind: 'gold', amount: 12, source: 'a rat' },
    ]);
    expect(gmcp).toEqual([
      ['WorldMap.Changed', { zone: 31 }],
      ['Room.Wrongname', undefined],
    ]);
  });

  it('keeps the soundtrack and the media settings, and passes every checked cue on', () => {
    const base = 'https://varnholt.net/assets/audio/varnholt-v1/';
    const gmcp: [string, unknown][] = [];
    session.onGmcp((pkg, data) => gmcp.push([pkg, data]));
    const alerts = { level: true, fade: true, lowhp: true, hit: true };
    const settings = { music: true, musicVolume: 50, sounds: true, soundVolume: 50, alerts };
    const score = {
      type: 'music',
      url: base,
      name: '01-varnholt-square.mp3',
      key: 'vh-track-01',
      tag: 'score',
      volume: 70,
      loops: -1,
    };
    pipe.gmcp('Varnholt.Media.Settings', settings);
    pipe.gmcp('Client.Media.Play', score);
    pipe.gmcp('Client.Media.Play', { ...score, url: 'https://elsewhere.example/' });
    expect(session.data.mediaSettings).toEqual(settings);
    expect(session.data.soundtrack).toMatchObject({
      key: 'vh-track-01',
      url: `${base}01-varnholt-square.mp3`,
    });
    pipe.gmcp('Client.Media.Stop', { type: 'music', key: 'vh-track-02' });
    expect(session.data.soundtrack).toBeDefined();
    pipe.gmcp('Client.Media.Stop', { type: 'music', tag: 'score' });
    expect(session.data.soundtrack).toBeUndefined();
    pipe.gmcp('Client.Media.Play', score);
    pipe.gmcp('Varnholt.Media.Settings', { ...settings, music: false });
    expect(session.data.soundtrack).toBeUndefined();
    expect(gmcp.map(([pkg]) => pkg)).toEqual([
      'Client.Media.Play',
      'Client.Media.Stop',
      'Client.Media.Stop',
      'Client.Media.Play',
    ]);
  });

  it('drops the media state and the scout report on close', () => {
    pipe.gmcp('Room.Scout', { origin: 1, active: false, rooms: [] });
    pipe.gmcp('Varnholt.Media.Settings', {
      music: true,
      musicVolume: 50,
      sounds: true,
      soundVolume: 50,
      alerts: { level: true, fade: true, lowhp: true, hit: true },
    });
    pipe.handlers.close('gone');
    expect(['scout', 'mediaSettings', 'soundtrack'].filter((field) => field in session.data)).toEqual([]);
  });
});
