/**
 * A stand-in deployment service and main window for the console's tests and workbench pieces: the bridge
 * answers as a main window with one implementor would, and the service keeps realms, jobs and their logs,
 * each job writing one more log line at every read until it is done.
 */
import type { FetchDeps } from '../build/staff/deploymentService';
import type { OperationsBridgeClient } from '../build/staff/operationsBridge';

export const STAND_IN_ENGINE = 'ws://127.0.0.1:4401/api/v1/session';
export const STAND_IN_SERVICE = 'http://127.0.0.1:4401/ops/v1/';
export const CANDIDATE = 'abcdef1234567890abcdef1234567890abcdef12';

interface Job {
  id: string;
  intent: Record<string, unknown>;
  state: string;
  result: Record<string, unknown>;
  character: string;
  created: number;
  lines: string[];
  written: number;
}

const linesOf = (intent: Record<string, unknown>): string[] =>
  intent.action === 'code.check'
    ? ['Publishing builder edits.\n', `Candidate ${CANDIDATE}.\n`, 'Checks passed.\n']
    : intent.action === 'code.deploy'
      ? ['Preparing dependencies.\n', 'Backup taken.\n', 'Health check passed.\n']
      : ['Comparing world files.\n', 'No differences.\n'];

export interface DeploymentStandIn {
  readonly bridge: OperationsBridgeClient;
  readonly service: FetchDeps;
  /** The bridge requests, newest last. */
  readonly asked: unknown[][];
  readonly jobs: Job[];
  /** Every path the service was asked for. */
  readonly paths: string[];
}

/** A main window with Vorhal connected, and a service with a production and a development realm. */
export function deploymentStandIn(options: { readonly accessError?: string; readonly jobs?: Job[] } = {}) {
  const asked: unknown[][] = [];
  const jobs: Job[] = options.jobs ?? [];
  const paths: string[] = [];
  const answer = (method: string, params: Record<string, unknown> = {}): unknown => {
    if (method === 'list') return [{ id: 's1', name: 'Vorhal', connected: true }];
    if (method === 'Operations.Access') {
      if (options.accessError) throw new Error(options.accessError);
      return { serviceUrl: STAND_IN_SERVICE, token: 'read-token', gameApiUrl: STAND_IN_ENGINE };
    }
    return { token: `grant:${JSON.stringify(params.intent)}`, gameApiUrl: STAND_IN_ENGINE };
  };
  const bridge = {
    request: (...args: unknown[]) => {
      asked.push(args);
      try {
        return Promise.resolve(answer(args[0] as string, args[2] as Record<string, unknown>));
      } catch (error) {
        return Promise.reject(error as Error);
      }
    },
    close: () => undefined,
  } as unknown as OperationsBridgeClient;
  const json = (body: unknown, status = 200) =>
    Promise.resolve(new Response(JSON.stringify(body), { status }));
  const service: FetchDeps = {
    setTimeout: () => 0,
    clearTimeout: () => undefined,
    fetch: (input, init = {}) => {
      const url = new URL(String(input));
      const path = url.pathname.slice('/ops/v1/'.length);
      paths.push(`${init.method ?? 'GET'} ${path}${url.search}`);
      const token = new Headers(init.headers).get('Authorization')?.replace('Bearer ', '') ?? '';
      if (init.method === 'POST' && path === 'jobs') {
        if (!token.startsWith('grant:')) return json({ error: 'This action was not authorized.' }, 403);
        const intent = JSON.parse(token.slice('grant:'.length)) as Record<string, unknown>;
        const id = `job-${jobs.length + 1}`;
        jobs.unshift({
          id,
          intent,
          state: 'running',
          result: {},
          character: 'Vorhal',
          created: 0,
          lines: linesOf(intent),
          written: 0,
        });
        return json({ id });
      }
      if (token !== 'read-token') return json({ error: 'The deployment token is not valid.' }, 401);
      if (path === 'realms') {
        const shown = jobs.map(({ lines: _lines, written: _written, ...job }) => job);
        return json({
          realms: [
            { id: 'production', label: 'Production', enabled: true, requireTestedSource: 'development' },
            { id: 'development', label: 'Development', enabled: true },
          ],
          jobs: shown,
          worldSync: { reason: 'Development shares this machine with production.' },
        });
      }
      const job = jobs.find((each) => path === `jobs/${each.id}`);
      if (!job) return json({ error: 'There is no such job.' }, 404);
      job.written = Math.min(job.lines.length, job.written + 1);
      if (job.written === job.lines.length && job.state === 'running') {
        job.state = 'succeeded';
        if (job.intent.action === 'code.check') job.result = { candidate: CANDIDATE };
      }
      const text = job.lines.slice(0, job.written).join('');
      const offset = Number(url.searchParams.get('offset') ?? 0);
      return json({ offset: text.length, text: text.slice(offset) });
    },
  };
  return { bridge, service, asked, jobs, paths } satisfies DeploymentStandIn;
}

/** A finished job of the service, for pieces that start with a history. */
export function finishedJob(id: string, intent: Record<string, unknown>, state = 'succeeded'): Job {
  const lines = linesOf(intent);
  return {
    id,
    intent,
    state,
    result: intent.action === 'code.check' ? { candidate: CANDIDATE } : {},
    character: 'Vorhal',
    created: Date.UTC(2026, 11, 12, 18, 30),
    lines,
    written: lines.length,
  };
}
