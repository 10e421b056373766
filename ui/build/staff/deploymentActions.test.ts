// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  NO_ACCESS_TOKEN,
  OPERATOR_CHANGED,
  enabledActions,
  listOperators,
  operationsAccess,
  pollService,
  startDeploymentJob,
  type ConsoleState,
} from './deploymentActions';
import {
  UNTRUSTED_SERVICE,
  type DeploymentJob,
  type FetchDeps,
  type LogCursor,
  type ServiceState,
} from './deploymentService';
import type { OperationsBridgeClient } from './operationsBridge';

const LOCAL = 'ws://127.0.0.1:4401/api/v1/session';
const SERVICE = 'http://127.0.0.1:4401/ops/v1/';

/** A bridge client whose main window answers each method with `values[method]`. */
function bridgeAnswering(values: Record<string, unknown>) {
  const asked: unknown[][] = [];
  const client = {
    request: (...args: unknown[]) => {
      asked.push(args);
      return Promise.resolve(values[args[0] as string]);
    },
  } as unknown as OperationsBridgeClient;
  return { client, asked };
}

function serviceAnswering(body: unknown) {
  const posted: { url: string; init: RequestInit }[] = [];
  const deps: FetchDeps = {
    fetch: (url, init = {}) => {
      posted.push({ url: String(url), init });
      return Promise.resolve(new Response(JSON.stringify(body), { status: 200 }));
    },
    setTimeout: () => 0,
    clearTimeout: () => undefined,
  };
  return { deps, posted };
}

/** A service answering each path with its body. */
function serviceByPath(bodies: Record<string, unknown>) {
  const asked: string[] = [];
  const deps: FetchDeps = {
    fetch: (url) => {
      const path = String(url).slice(SERVICE.length);
      asked.push(path);
      return Promise.resolve(
        new Response(JSON.stringify(bodies[path.split('?')[0] as string]), { status: 200 }),
      );
    },
    setTimeout: () => 0,
    clearTimeout: () => undefined,
  };
  return { deps, asked };
}

const access = { serviceUrl: SERVICE, token: 'read', gameApiUrl: LOCAL };
const intent = { action: 'code.check', realm: 'production' } as const;

describe('the console through the bridge', () => {
  it('lists operators and leaves out entries of another shape', async () => {
    const { client } = bridgeAnswering({
      list: [
        { id: 's1', name: 'Tavrin', connected: true },
        { id: 's2', connected: false },
        { name: 'x' },
        'y',
      ],
    });
    await expect(listOperators(client)).resolves.toEqual([
      { id: 's1', name: 'Tavrin', connected: true },
      { id: 's2', name: 's2', connected: false },
    ]);
  });

  it.each<[string, unknown, string | undefined]>([
    ['holds checked access', access, undefined],
    [
      'refuses a service beside another engine',
      { ...access, gameApiUrl: 'wss://play.varnholt.net/api/v1/session' },
      UNTRUSTED_SERVICE,
    ],
    ['refuses access without a token', { ...access, token: '' }, NO_ACCESS_TOKEN],
  ])('%s', async (_, value, error) => {
    const { client } = bridgeAnswering({ 'Operations.Access': value });
    const result = operationsAccess(client, 's1');
    if (error) await expect(result).rejects.toThrow(error);
    else await expect(result).resolves.toEqual(access);
  });

  it('posts a job with the grant of exactly this intent', async () => {
    const { client, asked } = bridgeAnswering({
      'Operations.Authorize': { token: 'once', gameApiUrl: LOCAL },
    });
    const { deps, posted } = serviceAnswering({ id: 'job-3' });
    await expect(startDeploymentJob(client, 's1', access, intent, '', deps)).resolves.toBe('job-3');
    expect(asked).toEqual([['Operations.Authorize', 's1', { intent, confirmation: '' }]]);
    expect(posted).toEqual([
      {
        url: `${SERVICE}jobs`,
        init: expect.objectContaining({
          method: 'POST',
          headers: expect.objectContaining({ Authorization: 'Bearer once' }),
        }),
      },
    ]);
  });

  it('refuses a grant from another engine connection before posting', async () => {
    const { client } = bridgeAnswering({
      'Operations.Authorize': { token: 'once', gameApiUrl: 'wss://dev.varnholt.net/api/v1/session' },
    });
    const { deps, posted } = serviceAnswering({ id: 'job-3' });
    await expect(startDeploymentJob(client, 's1', access, intent, '', deps)).rejects.toThrow(
      OPERATOR_CHANGED,
    );
    expect(posted).toHaveLength(0);
  });
});

describe('one poll of the service', () => {
  const bodies = { realms: { realms: [], jobs: [] }, 'jobs/B': { offset: 30, text: 'B' } };

  it.each<[string, string | null, LogCursor | null, string[], number | undefined]>([
    ['reads only the realms without a selected job', null, null, ['realms'], undefined],
    [
      'continues the selected job from its cursor',
      'B',
      { jobId: 'B', offset: 20, text: '' },
      ['realms', 'jobs/B?offset=20'],
      20,
    ],
    ['reads another job from 0', 'B', { jobId: 'A', offset: 20, text: '' }, ['realms', 'jobs/B?offset=0'], 0],
  ])('%s', async (_, selected, cursor, paths, from) => {
    const { deps, asked } = serviceByPath(bodies);
    const poll = await pollService(access, selected, cursor, deps);
    expect(asked).toEqual(paths);
    expect(poll.service).toEqual({ realms: [], jobs: [], worldSync: {} });
    expect(poll.read).toEqual(
      from === undefined ? undefined : { jobId: 'B', from, answer: { offset: 30, text: 'B' } },
    );
  });
});

const realms: ServiceState['realms'] = [
  { id: 'production', label: 'Production', enabled: true },
  { id: 'development', label: 'Development', enabled: true },
  { id: 'staging', label: 'Staging', enabled: false },
];
const running: DeploymentJob = {
  id: 'j1',
  intent,
  state: 'running',
  result: {},
  character: 'Tavrin',
  created: 0,
};
const base: ConsoleState = {
  busy: false,
  operatorConnected: true,
  service: { realms, jobs: [], worldSync: {} },
  target: 'production',
  source: 'development',
  candidate: 'a'.repeat(40),
};

describe('which console actions may start', () => {
  it.each<[string, Partial<ConsoleState>, { check: boolean; deploy: boolean; compare: boolean }]>([
    ['all three when free', {}, { check: true, deploy: true, compare: true }],
    ['none while busy', { busy: true }, { check: false, deploy: false, compare: false }],
    [
      'none while a job runs',
      { service: { realms, jobs: [running], worldSync: {} } },
      { check: false, deploy: false, compare: false },
    ],
    [
      'none with a disconnected operator',
      { operatorConnected: false },
      { check: false, deploy: false, compare: false },
    ],
    ['none before the service answered', { service: null }, { check: false, deploy: false, compare: false }],
    [
      'no deployment without a candidate',
      { candidate: undefined },
      { check: true, deploy: false, compare: true },
    ],
    [
      'no check or deployment of a disabled realm',
      { target: 'staging' },
      { check: false, deploy: false, compare: true },
    ],
    [
      'no comparison from a disabled realm',
      { source: 'staging' },
      { check: true, deploy: true, compare: false },
    ],
    [
      'no comparison of a realm with itself',
      { source: 'production' },
      { check: true, deploy: true, compare: false },
    ],
  ])('%s', (_, patch, expected) => {
    expect(enabledActions({ ...base, ...patch })).toEqual(expected);
  });
});
