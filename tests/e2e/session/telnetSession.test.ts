/**
 * The game session over telnet, through a stand-in for the host's loopback bridge, against the simulator
 * on real TCP: logging in, coloured text and GMCP, typed commands, GMCP requests, and every way the game
 * can misbehave on this transport.
 */
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { setFlagsFromString } from 'node:v8';
import { runInNewContext } from 'node:vm';
import type { GameSession } from '../../../ui/session/gameSession';
import {
  countTelnetBytes,
  floodTextBytes,
  hasLine,
  look,
  playing,
  polled,
  startSessionWorld,
  telnetSettled,
  until,
  type SessionWorld,
} from './sessionHarness';

let world: SessionWorld;

beforeAll(async () => {
  world = await startSessionWorld();
});

afterAll(async () => {
  await world?.stop();
});

/** A collector run on demand that returns the heap in use after it, to tell what stays held. */
function collectGarbage(): () => number {
  setFlagsFromString('--expose-gc');
  const collect = runInNewContext('gc') as () => void;
  return () => {
    collect();
    return process.memoryUsage().heapUsed;
  };
}

/** A character of this transport in the game. */
const play = () => playing(world, 'telnet', 'Aldric', 'greatsword');

describe('playing over telnet', () => {
  it('logs in, introduces itself, and receives coloured text and GMCP', async () => {
    const { session, client } = await play();
    const recording = world.sim.recorded(client);
    expect(recording.lines.slice(0, 2)).toEqual(['Aldric', 'greatsword']);
    expect(recording.terminalType).toBe('VARNHOLT NEW CLIENT');
    expect(recording.windowSize).toEqual({ width: 100, height: 40 });
    expect(recording.gmcp.slice(0, 4)).toEqual([
      { package: 'Core.Hello', data: { client: 'Varnholt New Client', version: '0.2.62' } },
      {
        package: 'Core.Supports.Set',
        data: ['Char 1', 'Room 1', 'Group 1', 'Comm.Channel 1', 'Combat 1', 'Client.Media 1'],
      },
      { package: 'Client.Options', data: { channel_text: false } },
      { package: 'Client.Options', data: { line_tags: true, media: true } },
    ]);
    // The password is sent but never echoed.
    expect(session.lines.slice().some((line) => line.text.includes('greatsword'))).toBe(false);
    expect(session.data).toMatchObject({
      state: 'connected',
      passwordPrompt: false,
      status: { name: 'Aldric' },
      room: { num: 3001 },
    });
    expect(session.data.vitals).toMatchObject({ hp: expect.any(Number), maxhp: expect.any(Number) });
    const coloured = session.lines
      .slice()
      .flatMap((line) => line.runs)
      .filter((run) => run.style.fg !== null);
    expect(coloured.length).toBeGreaterThan(0);
    expect(session.lines.slice().every((line) => !line.text.includes('\x1b'))).toBe(true);
  });

  it('sends stacked commands with a literal separator, and waits out "#wait"', async () => {
    const { session, client } = await play();
    session.send('say one;;two;#wait 300;say three');
    await world.sim.received(client, 'say one;two');
    expect(session.queuedCommands).toBe(true);
    expect(world.sim.recorded(client).lines).not.toContain('say three');
    await world.sim.received(client, 'say three');
    expect(session.queuedCommands).toBe(false);
    // The echo joins the commands with the separator; the first holds one literal separator.
    expect(
      session.lines
        .slice()
        .filter((line) => line.tag === 'echo')
        .map((line) => line.text),
    ).toContain('say one;two;#wait 300;say three');
    await until(session, () => hasLine(session, 'three'));
  });

  it('gets the answer to a GMCP request as a package carrying its request id', async () => {
    const { session } = await play();
    const answers: [string, unknown][] = [];
    session.onGmcp((pkg, data) => answers.push([pkg, data]));
    session.gmcp('Library.Get', { request_id: 4, file: 'meta.json' });
    await until(session, () => answers.length > 0);
    expect(answers[0]).toEqual([
      'Library.Error',
      { request_id: 4, method: 'Library.Get', message: 'The game does not answer Library.Get.' },
    ]);
  });

  it('reports the game’s own goodbye as the local game closing the connection', async () => {
    const { session } = await play();
    session.send('quit');
    await until(session, () => session.data.state === 'closed');
    expect(session.data.closeReason).toBe('the local game closed the connection');
    expect(session.lines.at(-1)?.text).toBe('*** Disconnected: the local game closed the connection ***');
  });

  it('disconnects when asked, and never opens a connection closed before it connected', async () => {
    const { session } = await play();
    session.disconnect();
    await until(session, () => session.data.state === 'closed');
    expect(session.lines.at(-1)?.text).toBe('*** Disconnected: the local game closed the connection ***');

    const clientsBefore = world.sim.clients().length;
    const early = world.newSession('telnet');
    early.connect();
    early.disconnect();
    await until(early, () => early.data.state === 'closed');
    expect(early.data.closeReason).toBe('the local game closed the connection');
    expect(world.sim.clients()).toHaveLength(clientsBefore);
    expect(world.bridge.commands.filter((entry) => entry.command === 'net_connect')).toHaveLength(
      clientsBefore,
    );
  });
});

describe('a game that does not mark its prompts', () => {
  /** Types "look" and returns the lines from the one before its echo to the room's title. */
  async function typeLook(session: GameSession): Promise<string[]> {
    const title = String(session.data.room?.name);
    const start = session.lines.length;
    session.send('look', undefined, true);
    await until(session, () => session.lines.slice(start).some((line) => line.text === title));
    const lines = session.lines.slice(start).map((line) => line.text);
    return lines.slice(0, lines.indexOf(title) + 1);
  }

  it('shows the echo of a typed command after its prompt, and the reply on a line of its own', async () => {
    const { session, client } = await play();
    await world.sim.misbehave(client, 'unmarked-prompts');
    await look(session);
    // The prompt after the room stays pending: nothing marks its end.
    await until(session, () => session.partial.text.endsWith('> '));
    const prompt = session.partial.text;
    expect(await typeLook(session)).toEqual([prompt, 'look', String(session.data.room?.name)]);
    expect(session.lines.slice().findLast((line) => line.text === 'look' && line.tag === 'echo')?.typed).toBe(
      true,
    );
  });

  it('changes nothing when the game marks them again', async () => {
    const { session, client } = await play();
    await world.sim.misbehave(client, 'unmarked-prompts');
    await world.sim.misbehave(client, 'marked-prompts');
    await look(session);
    expect(session.partial.text).toBe('');
    expect(await typeLook(session)).toEqual(['look', String(session.data.room?.name)]);
  });
});

describe('a hostile game over telnet', () => {
  // The stand-in hands bytes to the page as lists of numbers, as the host does, at a few megabytes a
  // second on a busy machine, and much slower while the whole suite runs beside it; so the line and the
  // subnegotiation are a fraction of the simulator's defaults (100 and 200 MB), each still far more than
  // the session may hold of it (the line is 64 times its 64 KiB).
  const LINE_MEGABYTES = 4;
  const SUBNEGOTIATION_MEGABYTES = 32;
  const gc = collectGarbage();

  it(
    'answers 12 MB of DO NAWS with nothing, since the window size went out already',
    { timeout: 60_000 },
    async () => {
      const { session, client } = await play();
      const received = countTelnetBytes(world);
      const sends = () => world.bridge.commands.filter((entry) => entry.command === 'net_send').length;
      const [sendsBefore, bytesBefore] = [sends(), world.bridge.bytesSent];
      const heap = gc();
      const report = await world.sim.misbehave(client, 'negotiation-flood');
      await polled(() => received() >= report.sent);
      expect(gc() - heap).toBeLessThan(16 << 20);
      await look(session);
      // Only the "look" went out.
      expect(sends() - sendsBefore).toBe(1);
      expect(world.bridge.bytesSent - bytesBefore).toBe('look\r\n'.length);
      expect(session.data.state).toBe('connected');
    },
  );

  it(
    'shows a line without a line break as lines of 64 KiB, every character of it',
    { timeout: 60_000 },
    async () => {
      const { session, client } = await play();
      const received = countTelnetBytes(world);
      const start = session.lines.length;
      const report = await world.sim.misbehave(client, 'endless-line', { megabytes: LINE_MEGABYTES });
      await polled(() => received() >= report.sent);
      expect(session.partial.text.length).toBeLessThanOrEqual(65_536);
      // The echo of a command breaks off what is left of the line; the reply starts a line of its own.
      await look(session);
      const echo = session.lines.slice().findLastIndex((line) => line.text === 'look');
      const lines = session.lines.slice(start, echo);
      expect(lines.every((line) => line.text.length <= 65_536)).toBe(true);
      expect(lines.reduce((sum, line) => sum + line.text.length, 0)).toBe(report.textBytes);
      expect(lines.length).toBe(Math.ceil((report.textBytes ?? 0) / 65_536));
      expect(lines[0].text.startsWith('The line goes on and on without end. The line')).toBe(true);
    },
  );

  it(
    'takes a subnegotiation that never ends without holding it, and still sends commands',
    { timeout: 60_000 },
    async () => {
      const { session, client } = await play();
      const received = countTelnetBytes(world);
      const lines = session.lines.length;
      const heap = gc();
      const report = await world.sim.misbehave(client, 'endless-subnegotiation', {
        megabytes: SUBNEGOTIATION_MEGABYTES,
      });
      await polled(() => received() >= report.sent);
      expect(gc() - heap).toBeLessThan(16 << 20);
      // The game's own stream is broken for good, but the player can still type.
      session.send('look');
      await world.sim.received(client, 'look');
      expect(session.lines.slice(lines).map((line) => line.text)).toEqual(['look']);
      expect(session.data.state).toBe('connected');
    },
  );
});

describe('a misbehaving game over telnet', () => {
  it('ends with the reason a dropped or reset connection gives', async () => {
    for (const [reset, reason] of [
      [false, 'the local game closed the connection'],
      [true, 'local connection lost (Connection reset by peer (os error 104))'],
    ] as const) {
      const { session, client } = await play();
      await telnetSettled(world);
      await world.sim.misbehave(client, 'drop', { reset });
      await until(session, () => session.data.state === 'closed');
      expect(session.data.closeReason).toBe(reason);
      expect(session.lines.at(-1)?.text).toBe(`*** Disconnected: ${reason} ***`);
    }
  });

  it('drops a GMCP message that is not JSON and goes on', async () => {
    const { session, client } = await play();
    const vitals = session.data.vitals;
    await world.sim.misbehave(client, 'malformed-json');
    await until(session, () => hasLine(session, 'The game goes on.'));
    expect(session.data.vitals).toBe(vitals);
    expect(session.data.state).toBe('connected');
  });

  it.each([
    ['broken-subnegotiation', 'After a broken message.'],
    ['unknown-command', 'After unknown commands.'],
  ])('shrugs off a %s and keeps the text after it', async (variant, after) => {
    const { session, client } = await play();
    await world.sim.misbehave(client, 'invalid-frame', { variant });
    await until(session, () => hasLine(session, after));
    expect(session.lines.at(-1)?.text).toBe(after);
    expect(session.data.state).toBe('connected');
  });

  it('says once that an oversized game message was ignored', async () => {
    const { session, client } = await play();
    const channel: unknown[] = [];
    session.onChannel((data) => channel.push(data));
    await world.sim.misbehave(client, 'invalid-frame', { variant: 'oversized-subnegotiation' });
    await look(session);
    const notices = session.lines.slice().filter((line) => line.text.includes('too large'));
    expect(notices.map((line) => line.text)).toEqual([
      '*** A game message was too large and was ignored ***',
    ]);
    expect(channel).toEqual([]);
    expect(session.data.state).toBe('connected');
  });

  it('gives the same lines and GMCP when every awkward sequence is cut across writes', async () => {
    const { session, client } = await play();
    const channel: unknown[] = [];
    session.onChannel((data) => channel.push(data));
    const before = session.lines.length;
    await world.sim.misbehave(client, 'split', { pauseMs: 5 });
    await until(session, () => channel.length > 0);
    const line = session.lines.slice(before).find((entry) => entry.text.startsWith('Grüße'));
    expect(line?.text).toBe('Grüße aus Varnholt — 3€ red');
    expect(line?.runs.find((run) => run.text === 'red')?.style.fg).toBe(1);
    expect(channel).toEqual([{ channel: 'gossip', text: 'ü', line: 'ü', talker: 'Sim', self: false }]);
  });

  it('keeps the text after an escape code that never ends', async () => {
    const { session, client } = await play();
    await world.sim.misbehave(client, 'unterminated-osc');
    await until(session, () => hasLine(session, 'After the code.'));
    const before = session.lines.slice().find((line) => line.text.startsWith('Before the code.'));
    expect(before).toBeDefined();
    expect(before?.text.includes('\x1b')).toBe(false);
  });

  it('takes a flood of coloured text whole and in order', async () => {
    const { session, client } = await play();
    const received = countTelnetBytes(world);
    const report = await world.sim.misbehave(client, 'flood', { megabytes: 4 });
    // All of it first: a command sent while a flood line is pending would break that line off.
    await polled(() => received() >= report.sent);
    await look(session);
    const lines = session.lines.slice().filter((line) => line.text.startsWith('[flood '));
    const indexes = lines.map((line) => Number(line.text.slice(7, 14)));
    expect(indexes).toEqual(lines.map((_, index) => index));
    // Every byte the game sent is accounted for: each line's text with the codes that coloured it.
    expect(floodTextBytes(lines, 2)).toBe(report.textBytes);
    expect(lines[0].runs.map((run) => run.style.fg)).toEqual([1, null, 'rgb(0,0,0)', null, 'rgb(0,0,0)']);
    expect(session.data.state).toBe('connected');
  });

  it('gets its commands through once a stalled game reads again', async () => {
    const { session, client } = await play();
    await world.sim.misbehave(client, 'stop-reading');
    session.send('say are you there');
    await world.sim.misbehave(client, 'resume-reading');
    await world.sim.received(client, 'say are you there');
    expect(session.data.state).toBe('connected');
  });
});
