// @vitest-environment node
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  BUILDER_CONNECTION_CLOSED,
  BUILDER_FEATURE_UNSUPPORTED,
  BUILDER_TIMEOUT_MS,
  BuilderClient,
  NO_ANSWER_RECONNECT,
  NO_ANSWER_TRY_AGAIN,
  RECONNECT_BEFORE_BUILDING,
} from './builderClient';
import { needsReconnect } from './builderSession';
import { ScriptedSession, settle } from '../../testing/builderTesting';

const waitFor = (pkg: string) => (packages: readonly { pkg: string; data: Record<string, unknown> }[]) =>
  packages.find((p) => p.pkg === pkg)?.data;

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('the builder client', () => {
  it('keeps one request in flight, numbers requests across clients and matches echoed ids', async () => {
    const session = new ScriptedSession();
    const a = new BuilderClient(session);
    const b = new BuilderClient(session);
    const first = a.ask('Builder.Get', { kind: 'mob', vnum: 1 }, waitFor('Builder.Data'));
    const second = a.ask('Builder.Get', { kind: 'mob', vnum: 2 }, waitFor('Builder.Data'));
    await settle();
    expect(session.sent).toHaveLength(1);
    const firstId = session.sent[0]?.data.request_id as number;
    session.answer([['Builder.Data', { vnum: 1 }]]);
    expect(await first).toMatchObject({ vnum: 1 });
    await settle();
    expect(session.sent[1]?.data.request_id).toBe(firstId + 1);
    const other = b.ask('Builder.Get', { kind: 'obj', vnum: 3 }, waitFor('Builder.Data'));
    await settle();
    session.receive('Builder.Data', { request_id: session.sent[2]?.data.request_id, payload: { vnum: 3 } });
    session.receive('Builder.Data', { request_id: session.sent[1]?.data.request_id, vnum: 2 });
    expect(await other).toEqual({ vnum: 3 });
    expect(await second).toMatchObject({ vnum: 2 });
  });

  it('ignores answers without an id once the game has echoed one', async () => {
    const session = new ScriptedSession();
    const client = new BuilderClient(session);
    const first = client.ask('Builder.Zones', {}, waitFor('Builder.Zones'));
    await settle();
    session.answer([['Builder.Zones', { here: 1 }]]);
    await first;
    const next = client.ask('Builder.Zones', {}, waitFor('Builder.Zones'));
    await settle();
    session.answer([['Builder.Zones', { here: 2 }]], false);
    session.answer([['Builder.Zones', { here: 3 }]]);
    expect(await next).toEqual(expect.objectContaining({ here: 3 }));
  });

  it("rejects with the game's error, or says the feature is missing", async () => {
    const session = new ScriptedSession();
    const client = new BuilderClient(session);
    const first = client.ask('Builder.X', {}, waitFor('Builder.Y'));
    await settle();
    session.answer([['Builder.Error', { message: 'No such zone.' }]]);
    await expect(first).rejects.toThrow('No such zone.');
    const second = client.ask('Builder.X', {}, waitFor('Builder.Y'));
    await settle();
    session.answer([['Builder.Error', {}]]);
    await expect(second).rejects.toThrow(BUILDER_FEATURE_UNSUPPORTED);
  });

  it.each([
    ['an uncorrelated telnet session', 'telnet', false, NO_ANSWER_RECONNECT, true],
    ['a correlated telnet session', 'telnet', true, NO_ANSWER_TRY_AGAIN, false],
    ['the engine interface, on its first request', 'direct', false, NO_ANSWER_TRY_AGAIN, false],
  ] as const)('times out on %s', async (_case, target, correlate, message, marked) => {
    const session = new ScriptedSession('s1', target);
    const client = new BuilderClient(session);
    if (correlate) {
      const warm = client.ask('Builder.A', {}, waitFor('Builder.A'));
      await settle();
      session.answer([['Builder.A', {}]]);
      await warm;
    }
    const late = client.ask('Builder.B', {}, waitFor('Builder.B'));
    const queued = client.ask('Builder.C', {}, waitFor('Builder.C'));
    await settle();
    vi.advanceTimersByTime(BUILDER_TIMEOUT_MS);
    await expect(late).rejects.toThrow(message);
    expect(needsReconnect(session)).toBe(marked);
    if (marked) {
      await expect(queued).rejects.toThrow(RECONNECT_BEFORE_BUILDING);
      await expect(new BuilderClient(session).ask('Builder.D', {}, waitFor('Builder.D'))).rejects.toThrow(
        RECONNECT_BEFORE_BUILDING,
      );
      session.update({ state: 'closed' });
      session.update({ state: 'connected', epoch: 2 });
      expect(needsReconnect(session)).toBe(false);
    }
  });

  it('lets uncorrelated telnet clients of one session take turns', async () => {
    const session = new ScriptedSession();
    const a = new BuilderClient(session);
    const b = new BuilderClient(session);
    const fromA = a.ask('Builder.Get', {}, waitFor('Builder.Data'));
    const fromB = b.ask('Builder.List', {}, waitFor('Builder.List'));
    await settle();
    expect(session.sent.map((m) => m.pkg)).toEqual(['Builder.Get']);
    session.answer([['Builder.Data', { for: 'a' }]], false);
    expect(await fromA).toEqual({ for: 'a' });
    await settle();
    expect(session.sent.map((m) => m.pkg)).toEqual(['Builder.Get', 'Builder.List']);
    session.answer([['Builder.List', { for: 'b' }]], false);
    expect(await fromB).toEqual({ for: 'b' });
  });

  it('fails the request in flight and those queued before a drop, and marks a telnet session on dispose', async () => {
    const session = new ScriptedSession();
    const client = new BuilderClient(session);
    const inFlight = client.ask('Builder.A', {}, waitFor('Builder.A'));
    const queued = client.ask('Builder.B', {}, waitFor('Builder.B'));
    await settle();
    session.update({ state: 'closed' });
    await expect(inFlight).rejects.toThrow(BUILDER_CONNECTION_CLOSED);
    session.update({ state: 'connected' });
    await expect(queued).rejects.toThrow(RECONNECT_BEFORE_BUILDING);
    const after = client.ask('Builder.C', {}, waitFor('Builder.C'));
    await settle();
    client.dispose();
    await expect(after).rejects.toThrow(BUILDER_CONNECTION_CLOSED);
    expect(needsReconnect(session)).toBe(true);
    const engine = new ScriptedSession('s2', 'direct');
    const engineClient = new BuilderClient(engine);
    const pending = engineClient.ask('Builder.A', {}, waitFor('Builder.A'));
    await settle();
    engineClient.dispose();
    await expect(pending).rejects.toThrow(BUILDER_CONNECTION_CLOSED);
    expect(needsReconnect(engine)).toBe(false);
  });
});
