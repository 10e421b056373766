/**
 * The deployment service beside the game's engine, under "/ops/v1/": which service URL may be trusted, how
 * every call is made (bearer token, no cookies, no cache, 10 s limit), the shapes of its answers, and the
 * job log read by offset.
 */
import { engineApiUrl, trustedEngineUrls } from '../../session/engineEndpoints';
import { isJsonRecord, isWholeIn } from '../../common/jsonShape';

export const UNKNOWN_GAME_HOST = 'Unknown game host.';
export const UNTRUSTED_SERVICE = 'The deployment service must use the trusted game host.';
export const SERVICE_UNAVAILABLE = 'Deployment service unavailable.';

/** How long one call to the service may take. */
export const DEPLOYMENT_TIMEOUT_MS = 10_000;
const SERVICE_PATH = '/ops/v1/';

export type DeploymentIntent =
  | { readonly action: 'code.check'; readonly realm: string }
  | { readonly action: 'code.deploy'; readonly realm: string; readonly commit: string }
  | { readonly action: 'world.compare'; readonly realm: string; readonly source: string };

export interface Realm {
  readonly id: string;
  readonly label: string;
  readonly enabled: boolean;
  /** A realm where the same commit must have been deployed first. */
  readonly requireTestedSource?: string;
}

export interface DeploymentJob {
  readonly id: string;
  readonly intent: DeploymentIntent;
  readonly state: string;
  readonly result: { readonly candidate?: unknown };
  readonly character: string;
  readonly created: string | number;
}

/** The answer of "realms". */
export interface ServiceState {
  readonly realms: readonly Realm[];
  readonly jobs: readonly DeploymentJob[];
  readonly worldSync: { readonly reason?: string };
}

/** The timers a caller waits with; tests hand in their own. */
export interface Timers {
  setTimeout(run: () => void, ms: number): unknown;
  clearTimeout(handle: unknown): void;
}

export const platformTimers: Timers = {
  setTimeout: (run, ms) => setTimeout(run, ms),
  clearTimeout: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
};

/** What a service call needs of the platform: its fetch and timers. */
export interface FetchDeps extends Timers {
  readonly fetch: typeof fetch;
}

const platformDeps: FetchDeps = { ...platformTimers, fetch: (...args) => fetch(...args) };

/** The http origin that serves beside an engine URL: "wss" becomes "https", "ws" becomes "http". */
function serviceOriginOf(engineUrl: string): string {
  const url = new URL(engineUrl);
  return `${url.protocol === 'wss:' ? 'https:' : 'http:'}//${url.host}`;
}

/**
 * The normalised service URL when it sits under "/ops/v1/" on the http origin of a known engine URL; throws
 * "Unknown game host." or "The deployment service must use the trusted game host." otherwise.
 */
export function checkDeploymentUrl(serviceUrl: unknown, gameApiUrl: string = engineApiUrl()): string {
  const known = trustedEngineUrls.includes(gameApiUrl) || gameApiUrl === engineApiUrl();
  if (!known) throw new Error(UNKNOWN_GAME_HOST);
  if (typeof serviceUrl !== 'string' || /[?#]/.test(serviceUrl)) throw new Error(UNTRUSTED_SERVICE);
  let url: URL;
  try {
    url = new URL(serviceUrl);
  } catch {
    throw new Error(UNTRUSTED_SERVICE);
  }
  if (
    url.origin !== serviceOriginOf(gameApiUrl) ||
    url.pathname !== SERVICE_PATH ||
    url.username !== '' ||
    url.password !== ''
  )
    throw new Error(UNTRUSTED_SERVICE);
  return url.href;
}

/** The path of a job's log from `offset` on. */
export const jobLogPath = (jobId: string, offset: number): string =>
  `jobs/${encodeURIComponent(jobId)}?offset=${offset}`;

/**
 * Calls the service: `path` resolved under the checked service URL, with the bearer token, no credentials,
 * no cache, abandoned after 10 s; gives the parsed JSON answer. A refusal fails with the answer's `error`.
 */
export async function deploymentFetch(
  serviceUrl: string,
  path: string,
  token: string,
  method: 'GET' | 'POST',
  gameApiUrl?: string,
  deps: FetchDeps = platformDeps,
): Promise<unknown> {
  const base = checkDeploymentUrl(serviceUrl, gameApiUrl);
  const target = new URL(path, base);
  if (!target.href.startsWith(base)) throw new Error(UNTRUSTED_SERVICE);
  const abort = new AbortController();
  const timer = deps.setTimeout(() => abort.abort(), DEPLOYMENT_TIMEOUT_MS);
  try {
    let response: Response;
    let answer: unknown;
    try {
      response = await deps.fetch(target.href, {
        method,
        headers: { Authorization: `Bearer ${token}`, Accept: 'application/json' },
        credentials: 'omit',
        cache: 'no-store',
        signal: abort.signal,
      });
      answer = await response.json().catch(() => undefined);
    } catch {
      throw new Error(SERVICE_UNAVAILABLE);
    }
    if (!response.ok) {
      const error = isJsonRecord(answer) ? answer.error : undefined;
      throw new Error(typeof error === 'string' && error !== '' ? error : SERVICE_UNAVAILABLE);
    }
    if (answer === undefined) throw new Error(SERVICE_UNAVAILABLE);
    return answer;
  } finally {
    deps.clearTimeout(timer);
  }
}

const isCommit = (value: unknown): value is string =>
  typeof value === 'string' && /^[0-9a-f]{40}$/.test(value);

/** A job's intent as the service reports it, or undefined when it is none of the three. */
export function readIntent(value: unknown): DeploymentIntent | undefined {
  if (!isJsonRecord(value) || typeof value.realm !== 'string') return undefined;
  const { action, realm, commit, source } = value;
  if (action === 'code.check') return { action, realm };
  if (action === 'code.deploy' && isCommit(commit)) return { action, realm, commit };
  if (action === 'world.compare' && typeof source === 'string') return { action, realm, source };
  return undefined;
}

function readRealm(value: unknown): Realm[] {
  if (!isJsonRecord(value) || typeof value.id !== 'string' || value.id === '') return [];
  const label = typeof value.label === 'string' && value.label !== '' ? value.label : value.id;
  const tested = value.requireTestedSource;
  return [
    {
      id: value.id,
      label,
      enabled: value.enabled === true,
      ...(typeof tested === 'string' && tested !== '' ? { requireTestedSource: tested } : {}),
    },
  ];
}

function readJob(value: unknown): DeploymentJob[] {
  if (!isJsonRecord(value) || typeof value.id !== 'string' || value.id === '') return [];
  const intent = readIntent(value.intent);
  if (!intent) return [];
  const created = typeof value.created === 'number' || typeof value.created === 'string' ? value.created : 0;
  return [
    {
      id: value.id,
      intent,
      state: typeof value.state === 'string' ? value.state : '',
      result: isJsonRecord(value.result) ? value.result : {},
      character: typeof value.character === 'string' ? value.character : '',
      created,
    },
  ];
}

const listOf = (value: unknown): readonly unknown[] => (Array.isArray(value) ? value : []);

/** The answer of "realms"; entries that are not realms or jobs are left out. */
export function readServiceState(answer: unknown): ServiceState {
  if (!isJsonRecord(answer)) throw new Error(SERVICE_UNAVAILABLE);
  const sync = isJsonRecord(answer.worldSync) ? answer.worldSync : {};
  return {
    realms: listOf(answer.realms).flatMap(readRealm),
    jobs: listOf(answer.jobs).flatMap(readJob),
    worldSync: typeof sync.reason === 'string' && sync.reason !== '' ? { reason: sync.reason } : {},
  };
}

/** The new job's id from the answer of "jobs". */
export function readNewJobId(answer: unknown): string {
  if (!isJsonRecord(answer) || typeof answer.id !== 'string' || answer.id === '')
    throw new Error(SERVICE_UNAVAILABLE);
  return answer.id;
}

/**
 * The commit a successful "code.check" of `realm` reviewed: the candidate of the first such job, when it is
 * 40 lower-case hex digits.
 */
export function reviewedCandidate(jobs: readonly DeploymentJob[], realm: string): string | undefined {
  const check = jobs.find(
    (job) => job.intent.action === 'code.check' && job.intent.realm === realm && job.state === 'succeeded',
  );
  const candidate = check?.result.candidate;
  return isCommit(candidate) ? candidate : undefined;
}

/** The typed confirmation of a deployment: "DEPLOY <realm> <first 8 hex digits>". */
export const deployConfirmation = (realm: string, commit: string): string =>
  `DEPLOY ${realm} ${commit.slice(0, 8)}`;

/** The log read so far, and the job it belongs to. */
export interface LogCursor {
  readonly jobId: string;
  readonly offset: number;
  readonly text: string;
}

/** Where the next read of `jobId`'s log starts: the stored offset when the cursor is that job's, else 0. */
export const logReadOffset = (cursor: LogCursor | null, jobId: string): number =>
  cursor?.jobId === jobId ? cursor.offset : 0;

/**
 * The cursor after a read of `jobId` from `from` answered `answer`, for the console whose selected job is
 * now `selectedJobId`. A read for a job no longer selected, or one that no longer continues the stored log,
 * changes nothing: one job's text is never stored against another.
 */
export function applyLogRead(
  cursor: LogCursor | null,
  selectedJobId: string | null,
  jobId: string,
  from: number,
  answer: unknown,
): LogCursor | null {
  if (jobId !== selectedJobId || logReadOffset(cursor, jobId) !== from) return cursor;
  if (!isJsonRecord(answer) || !isWholeIn(answer.offset, 0) || typeof answer.text !== 'string')
    throw new Error(SERVICE_UNAVAILABLE);
  const before = from === 0 ? '' : (cursor?.text ?? '');
  return { jobId, offset: answer.offset, text: before + answer.text };
}
