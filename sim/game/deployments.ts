/**
 * The deployment service beside the engine, under "/ops/v1/": realms, jobs that run for a few seconds and
 * write their log as they go, a log read by offset, and bearer tokens only the engine hands out, a read
 * token per implementor and a one-use grant per authorized action.
 */
import { createHash, randomBytes } from 'node:crypto';

export const OPS_PATH = '/ops/v1/';
const STEP_MS = 400;

export interface Realm {
  id: string;
  label: string;
  enabled: boolean;
  requireTestedSource?: string;
  /** The commit the realm runs. */
  deployed: string;
}

export type Intent =
  | { action: 'code.check'; realm: string }
  | { action: 'code.deploy'; realm: string; commit: string }
  | { action: 'world.compare'; realm: string; source: string };

interface Job {
  id: string;
  intent: Intent;
  state: string;
  result: { candidate?: string };
  character: string;
  created: number;
  /** The log lines with the time each is written, and what they leave behind. */
  steps: { at: number; line: string }[];
  outcome: { state: string; candidate?: string };
  log: string;
}

export interface ServiceAnswer {
  status: number;
  body: unknown;
}

const commitOf = (revision: number) => createHash('sha1').update(`varnholt source ${revision}`).digest('hex');
const token = () => randomBytes(16).toString('hex');
const isCommit = (value: unknown): value is string =>
  typeof value === 'string' && /^[0-9a-f]{40}$/.test(value);

/** The intent an authorization names, or the sentence saying why it is none. */
function readIntent(value: unknown): Intent | string {
  if (typeof value !== 'object' || value === null) return 'Name the action to authorize.';
  const { action, realm, commit, source } = value as Record<string, unknown>;
  if (typeof realm !== 'string') return 'Name the realm the action is for.';
  if (action === 'code.check') return { action, realm };
  if (action === 'code.deploy' && isCommit(commit)) return { action, realm, commit };
  if (action === 'world.compare' && typeof source === 'string') return { action, realm, source };
  return 'The game does not know that action.';
}

export class Deployments {
  /** Where the service answers; set once the engine port is known. */
  serviceUrl = `http://127.0.0.1:4401${OPS_PATH}`;
  readonly realms: Realm[];
  readonly jobs: Job[] = [];
  /** The commit of the game's source that a check reviews; the realms start one behind it. */
  readonly candidate = commitOf(1);
  private readonly readers = new Map<string, string>();
  private readonly grants = new Map<string, { intent: Intent; character: string }>();

  constructor(private readonly now: () => number = Date.now) {
    const running = commitOf(0);
    this.realms = [
      {
        id: 'production',
        label: 'Production',
        enabled: true,
        requireTestedSource: 'development',
        deployed: running,
      },
      { id: 'development', label: 'Development', enabled: true, deployed: running },
    ];
  }

  /** A read token for the character's console. */
  access(character: string): { serviceUrl: string; token: string } {
    const read = token();
    this.readers.set(read, character);
    return { serviceUrl: this.serviceUrl, token: read };
  }

  /** A one-use token for exactly this action, or the sentence saying why not. */
  authorize(character: string, params: Record<string, unknown>): { token: string } | string {
    const intent = readIntent(params['intent']);
    if (typeof intent === 'string') return intent;
    const realm = this.realms.find((each) => each.id === intent.realm && each.enabled);
    if (!realm) return `There is no realm named ${intent.realm}.`;
    this.advanceAll();
    if (this.jobs.some((job) => job.state === 'running')) return 'Another operation is running.';
    if (intent.action === 'code.deploy') {
      const expected = `DEPLOY ${intent.realm} ${intent.commit.slice(0, 8)}`;
      if (params['confirmation'] !== expected) return 'The confirmation does not match this deployment.';
    }
    if (intent.action === 'world.compare') {
      const source = this.realms.find((each) => each.id === intent.source && each.enabled);
      if (!source || source.id === realm.id) return 'Compare the world of another realm.';
    }
    const grant = token();
    this.grants.set(grant, { intent, character });
    return { token: grant };
  }

  /** One call to the service: its method, the path under "/ops/v1/", the query and the bearer token. */
  serve(method: string, path: string, query: URLSearchParams, bearer: string): ServiceAnswer {
    this.advanceAll();
    if (method === 'POST' && path === 'jobs') return this.startJob(bearer);
    if (method !== 'GET') return { status: 405, body: { error: 'The deployment service does not do that.' } };
    if (!this.readers.has(bearer))
      return { status: 401, body: { error: 'The deployment token is not valid.' } };
    if (path === 'realms') return { status: 200, body: this.state() };
    const job = this.jobs.find((each) => path === `jobs/${each.id}`);
    if (!job) return { status: 404, body: { error: 'There is no such job.' } };
    const offset = Math.min(Math.max(0, Math.floor(Number(query.get('offset')) || 0)), job.log.length);
    return { status: 200, body: { offset: job.log.length, text: job.log.slice(offset) } };
  }

  private state() {
    return {
      realms: this.realms.map(({ deployed: _deployed, ...realm }) => realm),
      jobs: this.jobs.map(({ steps: _steps, outcome: _outcome, log: _log, created, ...job }) => ({
        ...job,
        created: new Date(created).toISOString(),
      })),
      worldSync: { reason: 'Development shares this machine with production.' },
    };
  }

  private startJob(bearer: string): ServiceAnswer {
    const grant = this.grants.get(bearer);
    if (!grant) return { status: 403, body: { error: 'This action was not authorized.' } };
    this.grants.delete(bearer);
    const start = this.now();
    const lines = this.plan(grant.intent);
    const job: Job = {
      id: `job-${this.jobs.length + 1}`,
      intent: grant.intent,
      state: 'running',
      result: {},
      character: grant.character,
      created: start,
      steps: lines.lines.map((line, n) => ({ at: start + (n + 1) * STEP_MS, line })),
      outcome: lines.outcome,
      log: '',
    };
    this.jobs.unshift(job);
    return { status: 200, body: { id: job.id } };
  }

  /** What a job will write and how it ends, decided from the realms as they are when it starts. */
  private plan(intent: Intent): { lines: string[]; outcome: Job['outcome'] } {
    const realm = this.realms.find((each) => each.id === intent.realm) as Realm;
    if (intent.action === 'code.check') {
      const candidate = this.candidate;
      return {
        lines: [
          'Publishing pending builder edits.\n',
          `Reviewing candidate ${candidate} for ${realm.label}.\n`,
          'Checks passed.\n',
        ],
        outcome: { state: 'succeeded', candidate },
      };
    }
    if (intent.action === 'world.compare') {
      return {
        lines: [
          `Comparing world files of ${intent.source} with ${realm.id}.\n`,
          'The world files are the same.\n',
        ],
        outcome: { state: 'succeeded' },
      };
    }
    const tested = realm.requireTestedSource;
    const source = this.realms.find((each) => each.id === tested);
    if (source && source.deployed !== intent.commit) {
      return {
        lines: [
          `${intent.commit.slice(0, 8)} has no successful deployment in ${source.id}. Nothing was changed.\n`,
        ],
        outcome: { state: 'failed' },
      };
    }
    return {
      lines: [
        'Preparing dependencies.\n',
        `Stopping ${realm.label}.\n`,
        'Backup taken.\n',
        `Restarting ${realm.label} on ${intent.commit.slice(0, 8)}.\n`,
        'Health check passed.\n',
      ],
      outcome: { state: 'succeeded' },
    };
  }

  /** Writes every job's lines that are due, and ends the jobs whose last line is written. */
  private advanceAll(): void {
    const now = this.now();
    for (const job of this.jobs) {
      if (job.state !== 'running') continue;
      while (job.steps[0] && job.steps[0].at <= now) job.log += job.steps.shift()?.line ?? '';
      if (job.steps.length > 0) continue;
      job.state = job.outcome.state;
      if (job.outcome.candidate) job.result = { candidate: job.outcome.candidate };
      const intent = job.intent;
      if (intent.action === 'code.deploy' && job.state === 'succeeded') {
        const realm = this.realms.find((each) => each.id === intent.realm);
        if (realm) realm.deployed = intent.commit;
      }
    }
  }
}
