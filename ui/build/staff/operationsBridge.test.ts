// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { settle } from '../../testing/builderTesting';
import { idleSessionData, type SessionData } from '../../session/sessionData';
import { UNTRUSTED_SERVICE, type Timers } from './deploymentService';
import {
  BRIDGE_TIMEOUT_MS,
  CONNECT_APPROVED_IMP,
  DEPLOYMENT_WINDOW_CLOSED,
  GAME_HOST_UNAVAILABLE,
  MAIN_CLIENT_SILENT,
  OperationsBridgeClient,
  UNKNOWN_BRIDGE_METHOD,
  operationsChannelName,
  serveOperationsBridge,
  type OperationsChannel,
  type OperationsSession,
} from './operationsBridge';

/** Two ends of a broadcast channel: each delivers to the other, never to itself, after a turn. */
function channelPair(): [OperationsChannel & { closed: boolean }, OperationsChannel & { closed: boolean }] {
  const listeners: [Set<(m: unknown) => void>, Set<(m: unknown) => void>] = [new Set(), new Set()];
  const end = (mine: 0 | 1) => ({
    closed: false,
    post(message: unknown) {
      if (this.closed) throw new Error('closed');
      const copy = structuredClone(message);
      queueMicrotask(() => listeners[1 - mine]?.forEach((listener) => listener(copy)));
    },
    listen(listener: (m: unknown) => void) {
      listeners[mine].add(listener);
      return () => listeners[mine].delete(listener);
    },
    close() {
      this.closed = true;
      listeners[mine].clear();
    },
  });
  return [end(0), end(1)];
}

/** Timers run by the test. */
function manualClock() {
  const timers = new Map<number, { run: () => void; ms: number }>();
  let next = 1;
  const clock: Timers = {
    setTimeout: (run, ms) => {
      timers.set(next, { run, ms });
      return next++;
    },
    clearTimeout: (handle) => timers.delete(handle as number),
  };
  const fire = () => [...timers.values()].forEach((timer) => timer.run());
  return { clock, timers, fire };
}

const LOCAL = 'ws://127.0.0.1:4401/api/v1/session';

function implementor(
  id: string,
  patch: Partial<SessionData>,
  answer?: (method: string, params: unknown) => unknown,
  gameApiUrl: string | null = LOCAL,
): OperationsSession & { asked: [string, unknown][] } {
  const asked: [string, unknown][] = [];
  return {
    id,
    gameApiUrl,
    directApi: gameApiUrl !== null,
    asked,
    data: { ...idleSessionData, state: 'connected', status: { name: 'Tavrin', level: 40 }, ...patch },
    ...(answer
      ? {
          request: (method: string, params?: unknown) => {
            asked.push([method, params]);
            return Promise.resolve(answer(method, params));
          },
        }
      : {}),
  };
}

function bridge(sessions: OperationsSession[]) {
  const [main, consoleEnd] = channelPair();
  const { clock, timers, fire } = manualClock();
  const stop = serveOperationsBridge(() => sessions, main);
  let ids = 0;
  const client = new OperationsBridgeClient(consoleEnd, clock, () => `req-${++ids}`);
  return { client, stop, main, consoleEnd, timers, fire };
}

const access = { serviceUrl: 'http://127.0.0.1:4401/ops/v1/', token: 'read' };

describe('the operations bridge', () => {
  it('names its channel after the window channel', () => {
    expect(operationsChannelName('varnholt-new-client')).toBe('varnholt-new-client:operations');
  });

  it('lists engine sessions of level-40 characters only', async () => {
    const { client } = bridge([
      implementor('s1', {}),
      implementor('s2', { state: 'closed', status: { level: 40 } }),
      implementor('s3', { status: { name: 'Oskel', level: 39 } }),
      implementor('s4', {}, undefined, null),
    ]);
    await expect(client.request('list')).resolves.toEqual([
      { id: 's1', name: 'Tavrin', connected: true },
      { id: 's2', name: 's2', connected: false },
    ]);
  });

  it('relays access through the named session and adds its engine URL', async () => {
    const tavrin = implementor('s1', {}, () => access);
    const { client } = bridge([implementor('s0', {}, () => ({})), tavrin]);
    await expect(client.request('Operations.Access', 's1')).resolves.toEqual({
      ...access,
      gameApiUrl: LOCAL,
    });
    const intent = { action: 'code.check', realm: 'production' };
    await expect(client.request('Operations.Authorize', 's1', { intent })).resolves.toMatchObject({
      gameApiUrl: LOCAL,
    });
    expect(tavrin.asked).toEqual([
      ['Operations.Access', {}],
      ['Operations.Authorize', { intent }],
    ]);
  });

  it.each<[string, OperationsSession[], string, string, string]>([
    [
      'an unknown method',
      [implementor('s1', {}, () => ({}))],
      'Operations.Reboot',
      's1',
      UNKNOWN_BRIDGE_METHOD,
    ],
    ['a session that is not there', [], 'Operations.Access', 's9', CONNECT_APPROVED_IMP],
    [
      'a disconnected session',
      [implementor('s1', { state: 'closed' }, () => access)],
      'Operations.Access',
      's1',
      CONNECT_APPROVED_IMP,
    ],
    [
      'a session that cannot ask',
      [implementor('s1', {})],
      'Operations.Authorize',
      's1',
      CONNECT_APPROVED_IMP,
    ],
    [
      'a session without an engine URL',
      [{ ...implementor('s1', {}, () => access, null), directApi: true }],
      'Operations.Access',
      's1',
      GAME_HOST_UNAVAILABLE,
    ],
    [
      'a service on another host',
      [implementor('s1', {}, () => ({ ...access, serviceUrl: 'https://evil.example/ops/v1/' }))],
      'Operations.Access',
      's1',
      UNTRUSTED_SERVICE,
    ],
    [
      'an engine refusal',
      [implementor('s1', {}, () => Promise.reject(new Error('Not an approved IMP.')))],
      'Operations.Authorize',
      's1',
      'Not an approved IMP.',
    ],
  ])('answers %s with its error', async (_, sessions, method, sessionId, error) => {
    const { client } = bridge(sessions);
    await expect(client.request(method as 'Operations.Access', sessionId)).rejects.toThrow(error);
  });

  it('ignores messages that are not requests with an id', async () => {
    const { main, consoleEnd } = bridge([implementor('s1', {})]);
    const heard: unknown[] = [];
    consoleEnd.listen((message) => heard.push(message));
    for (const message of [
      { type: 'ops-request', id: 5, method: 'list' },
      { type: 'ops-response', id: 'x' },
      'list',
      null,
    ])
      consoleEnd.post(message);
    await settle();
    expect(heard).toEqual([]);
    expect(main.closed).toBe(false);
  });

  it('fails a request the main window does not answer within 10 s', async () => {
    const { client, stop, timers, fire } = bridge([implementor('s1', {})]);
    stop();
    const waiting = client.request('list');
    expect([...timers.values()].map((timer) => timer.ms)).toEqual([BRIDGE_TIMEOUT_MS]);
    fire();
    await expect(waiting).rejects.toThrow(MAIN_CLIENT_SILENT);
  });

  it('clears the time limit of an answered request', async () => {
    const { client, timers } = bridge([implementor('s1', {})]);
    await client.request('list');
    expect(timers.size).toBe(0);
  });

  it('fails every waiting request when the console closes', async () => {
    const { client, stop, consoleEnd, timers } = bridge([]);
    stop();
    const waiting = [client.request('list'), client.request('Operations.Access', 's1')];
    client.close();
    for (const each of waiting) await expect(each).rejects.toThrow(DEPLOYMENT_WINDOW_CLOSED);
    expect(timers.size).toBe(0);
    expect(consoleEnd.closed).toBe(true);
    await expect(client.request('list')).rejects.toThrow(DEPLOYMENT_WINDOW_CLOSED);
    expect(timers.size).toBe(0);
  });

  it('keeps answers apart by request id', async () => {
    const sessions = [
      implementor('s1', {}, () => access),
      implementor('s2', { status: { name: 'Oskel', level: 40 } }),
    ];
    const { client } = bridge(sessions);
    const [list, refused] = await Promise.allSettled([
      client.request('list'),
      client.request('Operations.Access', 's2'),
    ]);
    expect(list).toMatchObject({ status: 'fulfilled', value: [{ id: 's1' }, { id: 's2' }] });
    expect(refused).toMatchObject({ status: 'rejected', reason: new Error(CONNECT_APPROVED_IMP) });
  });
});
