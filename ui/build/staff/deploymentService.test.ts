// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  SERVICE_UNAVAILABLE,
  UNKNOWN_GAME_HOST,
  UNTRUSTED_SERVICE,
  applyLogRead,
  checkDeploymentUrl,
  deployConfirmation,
  deploymentFetch,
  jobLogPath,
  readServiceState,
  reviewedCandidate,
  type DeploymentJob,
  type FetchDeps,
  type LogCursor,
} from './deploymentService';

const LIVE = 'wss://play.varnholt.net/api/v1/session';
const DEV = 'wss://dev.varnholt.net/api/v1/session';
const LOCAL = 'ws://127.0.0.1:4401/api/v1/session';

describe('trusting a deployment service', () => {
  it.each([
    ['the live host', 'https://play.varnholt.net/ops/v1/', LIVE],
    ['the live host with its default port spelt out', 'https://play.varnholt.net:443/ops/v1/', LIVE],
    ['the development host', 'https://dev.varnholt.net/ops/v1/', DEV],
    ['the local engine over http', 'http://127.0.0.1:4401/ops/v1/', LOCAL],
  ])('accepts %s', (_, serviceUrl, gameApiUrl) => {
    expect(checkDeploymentUrl(serviceUrl, gameApiUrl)).toBe(serviceUrl.replace(':443', ''));
  });

  it('checks against the build default engine when no game URL is given', () => {
    expect(checkDeploymentUrl('https://play.varnholt.net/ops/v1/')).toBe('https://play.varnholt.net/ops/v1/');
  });

  it.each([
    ['a foreign host', 'wss://evil.example/api/v1/session'],
    ['a local engine on another port, which the page may not reach', 'ws://127.0.0.1:4402/api/v1/session'],
    ['a local engine named localhost', 'ws://localhost:4401/api/v1/session'],
    ['another engine path', 'wss://play.varnholt.net/api/v2/session'],
    ['no URL at all', 'not a url'],
  ])('refuses %s as the game host', (_, gameApiUrl) => {
    expect(() => checkDeploymentUrl('https://play.varnholt.net/ops/v1/', gameApiUrl)).toThrow(
      UNKNOWN_GAME_HOST,
    );
  });

  it.each([
    ['plain http beside a secure engine', 'http://play.varnholt.net/ops/v1/', LIVE],
    ['https beside the local engine', 'https://127.0.0.1:4401/ops/v1/', LOCAL],
    ['another game host', 'https://dev.varnholt.net/ops/v1/', LIVE],
    ['another port', 'https://play.varnholt.net:8443/ops/v1/', LIVE],
    ['a path without its last slash', 'https://play.varnholt.net/ops/v1', LIVE],
    ['a deeper path', 'https://play.varnholt.net/ops/v1/jobs/', LIVE],
    ['a query', 'https://play.varnholt.net/ops/v1/?x=1', LIVE],
    ['an empty query', 'https://play.varnholt.net/ops/v1/?', LIVE],
    ['a fragment', 'https://play.varnholt.net/ops/v1/#top', LIVE],
    ['a user name', 'https://ops@play.varnholt.net/ops/v1/', LIVE],
    ['a password', 'https://ops:secret@play.varnholt.net/ops/v1/', LIVE],
    ['text that is no URL', 'ops/v1/', LIVE],
    ['no text', 42, LIVE],
  ])('refuses %s as the service', (_, serviceUrl, gameApiUrl) => {
    expect(() => checkDeploymentUrl(serviceUrl, gameApiUrl)).toThrow(UNTRUSTED_SERVICE);
  });
});

interface Call {
  readonly url: string;
  readonly init: RequestInit;
}

/** A fetch that records its calls and answers with `status` and `body`; timers the test runs by hand. */
function service(status: number, body: string | (() => Promise<never>)) {
  const calls: Call[] = [];
  const timers: { run: () => void; ms: number; cleared: boolean }[] = [];
  const deps: FetchDeps = {
    fetch: (url, init = {}) => {
      calls.push({ url: String(url), init });
      if (typeof body !== 'string') return body();
      return Promise.resolve(new Response(body, { status, headers: { 'Content-Type': 'application/json' } }));
    },
    setTimeout: (run, ms) => {
      const timer = { run, ms, cleared: false };
      timers.push(timer);
      return timer;
    },
    clearTimeout: (handle) => {
      (handle as { cleared: boolean }).cleared = true;
    },
  };
  return { calls, timers, deps };
}

const SERVICE = 'http://127.0.0.1:4401/ops/v1/';

describe('calling the deployment service', () => {
  it('sends the bearer token without credentials or cache under the service path', async () => {
    const { calls, timers, deps } = service(200, '{"offset":12,"text":"ok"}');
    const answer = await deploymentFetch(SERVICE, jobLogPath('job/7', 5), 'read-token', 'GET', LOCAL, deps);
    expect(answer).toEqual({ offset: 12, text: 'ok' });
    expect(calls[0]?.url).toBe('http://127.0.0.1:4401/ops/v1/jobs/job%2F7?offset=5');
    expect(calls[0]?.init).toMatchObject({
      method: 'GET',
      headers: { Authorization: 'Bearer read-token' },
      credentials: 'omit',
      cache: 'no-store',
    });
    expect(timers).toEqual([expect.objectContaining({ ms: 10_000, cleared: true })]);
  });

  it('abandons a call after 10 s', async () => {
    let aborted: AbortSignal | undefined;
    const { timers, deps } = service(200, '');
    const hanging: FetchDeps = {
      ...deps,
      fetch: (_, init) =>
        new Promise((_resolve, reject) => {
          aborted = init?.signal ?? undefined;
          init?.signal?.addEventListener('abort', () => reject(new Error('aborted')));
        }),
    };
    const call = deploymentFetch(SERVICE, 'realms', 't', 'GET', LOCAL, hanging);
    timers[0]?.run();
    await expect(call).rejects.toThrow(SERVICE_UNAVAILABLE);
    expect(aborted?.aborted).toBe(true);
  });

  it.each([
    ['the answer’s error on a refusal', 403, '{"error":"Wrong token."}', 'Wrong token.'],
    ['the fallback on a refusal without error', 500, '{}', SERVICE_UNAVAILABLE],
    ['the fallback on a refusal that is no JSON', 502, '<html>', SERVICE_UNAVAILABLE],
    ['the fallback on a success that is no JSON', 200, 'hello', SERVICE_UNAVAILABLE],
  ])('fails with %s', async (_, status, body, message) => {
    const { deps } = service(status, body);
    await expect(deploymentFetch(SERVICE, 'realms', 't', 'GET', LOCAL, deps)).rejects.toThrow(message);
  });

  it('refuses a path that leaves the service before asking', async () => {
    const { calls, deps } = service(200, '{}');
    await expect(deploymentFetch(SERVICE, '../../api/v1/session', 't', 'POST', LOCAL, deps)).rejects.toThrow(
      UNTRUSTED_SERVICE,
    );
    await expect(
      deploymentFetch('https://evil.example/ops/v1/', 'realms', 't', 'GET', LOCAL, deps),
    ).rejects.toThrow(UNTRUSTED_SERVICE);
    expect(calls).toHaveLength(0);
  });
});

const COMMIT = 'a'.repeat(8) + '0123456789abcdef0123456789abcdef';
const job = (patch: Partial<DeploymentJob>): DeploymentJob => ({
  id: 'j1',
  intent: { action: 'code.check', realm: 'production' },
  state: 'succeeded',
  result: { candidate: COMMIT },
  character: 'Tavrin',
  created: 0,
  ...patch,
});

describe('the reviewed candidate', () => {
  it.each<[string, DeploymentJob[], string | undefined]>([
    [
      'the first successful check of the realm',
      [job({ state: 'running' }), job({}), job({ result: { candidate: 'b'.repeat(40) } })],
      COMMIT,
    ],
    [
      'nothing from a check of another realm',
      [job({ intent: { action: 'code.check', realm: 'development' } })],
      undefined,
    ],
    ['nothing from a failed check', [job({ state: 'failed' })], undefined],
    [
      'nothing from a deployment',
      [job({ intent: { action: 'code.deploy', realm: 'production', commit: COMMIT } })],
      undefined,
    ],
    ['nothing for upper-case digits', [job({ result: { candidate: COMMIT.toUpperCase() } })], undefined],
    ['nothing for a short commit', [job({ result: { candidate: COMMIT.slice(1) } })], undefined],
    ['nothing without jobs', [], undefined],
  ])('gives %s', (_, jobs, candidate) => {
    expect(reviewedCandidate(jobs, 'production')).toBe(candidate);
  });

  it('is confirmed by realm and its first eight digits', () => {
    expect(deployConfirmation('production', COMMIT)).toBe('DEPLOY production aaaaaaaa');
  });
});

describe('reading the service state', () => {
  it('keeps realms and jobs it understands and drops the rest', () => {
    const state = readServiceState({
      realms: [
        { id: 'production', label: 'Production', enabled: true, requireTestedSource: 'development' },
        { id: 'development', enabled: false },
        { label: 'No id' },
      ],
      jobs: [
        {
          id: 'j1',
          intent: { action: 'code.check', realm: 'production' },
          state: 'running',
          character: 'Tavrin',
          created: 5,
        },
        { id: 'j2', intent: { action: 'code.deploy', realm: 'production', commit: 'short' } },
        { id: 'j3', intent: { action: 'reboot', realm: 'production' } },
      ],
      worldSync: { reason: 'Provision first.' },
    });
    expect(state.realms).toEqual([
      { id: 'production', label: 'Production', enabled: true, requireTestedSource: 'development' },
      { id: 'development', label: 'development', enabled: false },
    ]);
    expect(state.jobs.map((each) => each.id)).toEqual(['j1']);
    expect(state.worldSync).toEqual({ reason: 'Provision first.' });
  });

  it('refuses an answer that is no object', () => {
    expect(() => readServiceState([])).toThrow(SERVICE_UNAVAILABLE);
  });
});

describe('the job log read by offset', () => {
  const a: LogCursor = { jobId: 'A', offset: 10, text: 'A first\n' };

  it.each<[string, LogCursor | null, string | null, string, number, unknown, LogCursor | null]>([
    [
      'appends the next part of the selected job',
      a,
      'A',
      'A',
      10,
      { offset: 15, text: 'more\n' },
      { jobId: 'A', offset: 15, text: 'A first\nmore\n' },
    ],
    [
      'starts a job read from 0 afresh',
      a,
      'B',
      'B',
      0,
      { offset: 4, text: 'B!\n' },
      { jobId: 'B', offset: 4, text: 'B!\n' },
    ],
    ['drops an answer for a job no longer selected', a, 'B', 'A', 10, { offset: 15, text: 'more\n' }, a],
    [
      'drops an answer for job A after B was read',
      { jobId: 'B', offset: 4, text: 'B!\n' },
      'B',
      'A',
      10,
      { offset: 15, text: 'A' },
      { jobId: 'B', offset: 4, text: 'B!\n' },
    ],
    ['drops a read that no longer continues the log', a, 'A', 'A', 0, { offset: 10, text: 'A first\n' }, a],
    ['drops every answer when no job is selected', a, null, 'A', 10, { offset: 15, text: 'x' }, a],
  ])('%s', (_, cursor, selected, jobId, from, answer, expected) => {
    expect(applyLogRead(cursor, selected, jobId, from, answer)).toEqual(expected);
  });

  it('refuses a log answer without offset and text', () => {
    expect(() => applyLogRead(null, 'A', 'A', 0, { offset: -1, text: '' })).toThrow(SERVICE_UNAVAILABLE);
  });
});
