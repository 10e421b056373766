/**
 * The game session over the engine interface, on a real WebSocket to the simulator: the hello, logging
 * in, coloured text and events, typed commands, requests and their answers, and every way the engine can
 * misbehave.
 */
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { defaultFeatures } from '../../../sim/sim';
import type { GameSession } from '../../../ui/session/gameSession';
import {
  floodTextBytes,
  hasLine,
  look,
  playing,
  startSessionWorld,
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

/** A character of this transport in the game. */
const play = () => playing(world, 'direct', 'Mirelle', 'sunlight');

/** Resolves once the simulator has seen the client go. */
function gone(client: string): Promise<void> {
  return world.sim.until(() => world.sim.clients().some((entry) => entry.id === client && !entry.open));
}

describe('playing over the engine interface', () => {
  it('accepts the hello, logs in, and receives coloured text and events', async () => {
    const { session, client } = await play();
    expect(session.gameApiUrl).toBe(world.sim.engineUrl);
    expect(session.data.engineFeatures).toEqual(defaultFeatures);
    const requests = world.sim
      .recorded(client)
      .frames.map((frame) => frame.value as { type?: string; method?: string; params?: unknown })
      .filter((frame) => frame.type === 'request');
    expect(requests[0]).toMatchObject({
      id: 'r1',
      method: 'Client.Options',
      // The game offers item and ability cards, so the client asks for references in its text.
      params: { line_tags: true, media: true, channel_text: false, inspect_refs: true },
    });
    expect(world.sim.recorded(client).lines.slice(0, 2)).toEqual(['Mirelle', 'sunlight']);
    expect(session.lines.slice().some((line) => line.text.includes('sunlight'))).toBe(false);
    expect(session.data).toMatchObject({
      state: 'connected',
      status: { name: 'Mirelle' },
      passwordPrompt: false,
    });
    expect(session.lines.slice().some((line) => line.gamePrompt === true)).toBe(true);
    expect(
      session.lines
        .slice()
        .flatMap((line) => line.runs)
        .some((run) => run.style.fg !== null),
    ).toBe(true);
    // The game tags its room text; the room text a typed "look" brings is shown untagged.
    const title = session.data.room?.name;
    expect(session.lines.slice().some((line) => line.text === title && line.tag === 'room')).toBe(true);
    const before = session.lines.length;
    await look(session);
    const answer = session.lines.slice(before).filter((line) => line.tag !== 'echo');
    expect(answer.find((line) => line.text === title)?.tag).toBeUndefined();
  });

  it('sends stacked commands with a literal separator, and waits out "#wait"', async () => {
    const { session, client } = await play();
    session.send('say one;;two;#wait 300;say three');
    await world.sim.received(client, 'say one;two');
    expect(session.queuedCommands).toBe(true);
    expect(world.sim.recorded(client).lines).not.toContain('say three');
    await world.sim.received(client, 'say three');
    expect(session.queuedCommands).toBe(false);
  });

  it('gets answers to requests, and failures as sentences and as "<family>.Error"', async () => {
    const { session } = await play();
    await expect(session.request('Library.Get', { file: 'meta.json' })).resolves.toMatchObject({
      file: 'meta.json',
      content: expect.stringContaining('{'),
    });
    await expect(session.request('Library.Get', { file: 'nope.json' })).rejects.toThrow(
      'There is no reference file named nope.json.',
    );
    const answers: [string, unknown][] = [];
    session.onGmcp((pkg, data) => answers.push([pkg, data]));
    session.gmcp('Weather.Get', { request_id: 7 });
    await until(session, () => answers.length > 0);
    expect(answers).toEqual([
      [
        'Weather.Error',
        { request_id: 7, method: 'Weather.Get', message: 'The game does not answer Weather.Get.' },
      ],
    ]);
  });

  it('ends with "disconnected" when the game says goodbye or the player disconnects', async () => {
    for (const leave of [
      (session: GameSession) => session.send('quit'),
      (session: GameSession) => session.disconnect(),
    ]) {
      const { session } = await play();
      leave(session);
      await until(session, () => session.data.state === 'closed');
      expect(session.data.closeReason).toBe('disconnected');
      expect(session.lines.at(-1)?.text).toBe('*** Disconnected: disconnected ***');
    }
  });
});

describe('a misbehaving engine', () => {
  it.each([
    ['malformed-json', undefined, 'The engine sent invalid JSON.'],
    ['invalid-frame', 'unknown-type', 'The engine sent an unsupported message.'],
    ['invalid-frame', 'not-object', 'The engine sent an invalid message.'],
    ['invalid-frame', 'null', 'The engine sent an invalid message.'],
    ['invalid-frame', 'missing-field', 'The engine sent an unsupported message.'],
    ['invalid-frame', 'bad-hello', 'This engine uses an unsupported API version.'],
    ['invalid-frame', 'bad-response', 'The engine sent an unsupported message.'],
    ['invalid-frame', 'binary', 'The engine sent invalid JSON.'],
  ] as const)('ends a %s %s with %j and no disconnect line', async (mode, variant, reason) => {
    const { session, client } = await play();
    const lines = session.lines.length;
    await world.sim.misbehave(client, mode, variant === undefined ? {} : { variant });
    await until(session, () => session.data.state === 'closed');
    await gone(client);
    expect(session.data.closeReason).toBe(reason);
    expect(session.lines.slice()).toHaveLength(lines);
  });

  it.each([false, true])('reports a dropped connection (reset: %s) as an unreachable game', async (reset) => {
    const { session, client } = await play();
    await world.sim.misbehave(client, 'drop', { reset });
    await until(session, () => session.data.state === 'closed');
    expect(session.data.closeReason).toBe('could not reach the game server');
    expect(session.lines.at(-1)?.text).toBe('*** Disconnected: could not reach the game server ***');
  });

  it('joins codes and a character cut across frames', async () => {
    const { session, client } = await play();
    const start = session.lines.length;
    await world.sim.misbehave(client, 'split', { pauseMs: 5 });
    await until(session, () => hasLine(session, '€'));
    const lines = session.lines.slice(start);
    expect(lines.map((line) => line.text)).toEqual(['Grüße aus Varnholt red link done', '€']);
    const runs = lines[0].runs;
    expect(runs.find((run) => run.text === 'red')?.style.fg).toBe(1);
    expect(runs.find((run) => run.text === 'link')?.link).toEqual({
      kind: 'web',
      value: 'https://varnholt.net/',
    });
  });

  it('keeps the text after an escape code that never ends', async () => {
    const { session, client } = await play();
    await world.sim.misbehave(client, 'unterminated-osc');
    await until(session, () => hasLine(session, 'After the code.'));
    expect(session.lines.slice().some((line) => line.text.startsWith('Before the code.'))).toBe(true);
    expect(session.data.state).toBe('connected');
  });

  it('takes a flood of coloured text whole and in order', async () => {
    const { session, client } = await play();
    const report = await world.sim.misbehave(client, 'flood', { megabytes: 4 });
    await look(session);
    const lines = session.lines.slice().filter((line) => line.text.startsWith('[flood '));
    expect(lines.map((line) => Number(line.text.slice(7, 14)))).toEqual(lines.map((_, index) => index));
    // Every byte the engine sent is accounted for: each line's text with the codes that coloured it.
    expect(floodTextBytes(lines, 1)).toBe(report.textBytes);
  });

  it('gets its commands through once a stalled engine reads again', async () => {
    const { session, client } = await play();
    await world.sim.misbehave(client, 'stop-reading');
    session.send('say are you there');
    await world.sim.misbehave(client, 'resume-reading');
    await world.sim.received(client, 'say are you there');
    expect(session.data.state).toBe('connected');
  });
});
