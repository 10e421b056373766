/**
 * What the deployment console does through the bridge and the service: list the operators, hold the access
 * of one, and start a job with a grant for exactly one intent; and when its actions may run.
 */
import { isJsonRecord } from '../../common/jsonShape';
import {
  checkDeploymentUrl,
  deploymentFetch,
  jobLogPath,
  logReadOffset,
  readNewJobId,
  readServiceState,
  type DeploymentIntent,
  type FetchDeps,
  type LogCursor,
  type Realm,
  type ServiceState,
} from './deploymentService';
import type { OperationsAccess, OperationsBridgeClient, OperatorEntry } from './operationsBridge';

export const OPERATOR_CHANGED = 'The operator connection changed. Reopen the deployment console.';
export const NO_ACCESS_TOKEN = 'The game gave no deployment token.';

/** How often the console asks for the operators and polls the service. */
export const OPERATOR_POLL_MS = 5_000;
export const SERVICE_POLL_MS = 2_000;

const text = (value: unknown): string | undefined =>
  typeof value === 'string' && value !== '' ? value : undefined;

/** The operators the main window lists; entries of another shape are left out. */
export async function listOperators(client: OperationsBridgeClient): Promise<OperatorEntry[]> {
  const value = await client.request('list');
  if (!Array.isArray(value)) return [];
  return value.flatMap((entry: unknown) =>
    isJsonRecord(entry) && text(entry.id) && typeof entry.connected === 'boolean'
      ? [
          {
            id: entry.id as string,
            name: text(entry.name) ?? (entry.id as string),
            connected: entry.connected,
          },
        ]
      : [],
  );
}

/** The operator's access to the service, its URL checked again on this side of the bridge. */
export async function operationsAccess(
  client: OperationsBridgeClient,
  operatorId: string,
): Promise<OperationsAccess> {
  const value = await client.request('Operations.Access', operatorId);
  const data = isJsonRecord(value) ? value : {};
  const gameApiUrl = typeof data.gameApiUrl === 'string' ? data.gameApiUrl : '';
  const serviceUrl = checkDeploymentUrl(data.serviceUrl, gameApiUrl);
  const token = text(data.token);
  if (!token) throw new Error(NO_ACCESS_TOKEN);
  return { serviceUrl, token, gameApiUrl };
}

/**
 * Starts a job: a grant for `intent` through the same engine as `access`, then "jobs" posted with the
 * grant's token; gives the new job's id.
 */
export async function startDeploymentJob(
  client: OperationsBridgeClient,
  operatorId: string,
  access: OperationsAccess,
  intent: DeploymentIntent,
  confirmation: string,
  deps?: FetchDeps,
): Promise<string> {
  const value = await client.request('Operations.Authorize', operatorId, { intent, confirmation });
  const grant = isJsonRecord(value) ? value : {};
  if (grant.gameApiUrl !== access.gameApiUrl) throw new Error(OPERATOR_CHANGED);
  const token = text(grant.token);
  if (!token) throw new Error(NO_ACCESS_TOKEN);
  const answer = await deploymentFetch(access.serviceUrl, 'jobs', token, 'POST', access.gameApiUrl, deps);
  return readNewJobId(answer);
}

/** One poll's answers: the service state, and the log read of the job selected when it started. */
export interface ServicePoll {
  readonly service: ServiceState;
  readonly read?: { readonly jobId: string; readonly from: number; readonly answer: unknown };
}

/**
 * One poll with the read token: "realms", then the selected job's log from the cursor's offset when the
 * cursor is that job's, else from 0. The console applies the read with `applyLogRead` against the job
 * selected when the answer arrives, so a late answer never lands on another job.
 */
export async function pollService(
  access: OperationsAccess,
  selectedJobId: string | null,
  cursor: LogCursor | null,
  deps?: FetchDeps,
): Promise<ServicePoll> {
  const get = (path: string) =>
    deploymentFetch(access.serviceUrl, path, access.token, 'GET', access.gameApiUrl, deps);
  const service = readServiceState(await get('realms'));
  if (selectedJobId === null) return { service };
  const from = logReadOffset(cursor, selectedJobId);
  return {
    service,
    read: { jobId: selectedJobId, from, answer: await get(jobLogPath(selectedJobId, from)) },
  };
}

/** Where the console stands when it decides which actions may start. */
export interface ConsoleState {
  readonly busy: boolean;
  readonly service: ServiceState | null;
  readonly operatorConnected: boolean;
  readonly target: string;
  readonly source: string;
  /** The reviewed candidate of the console's last check, if any. */
  readonly candidate: string | undefined;
}

const realmOf = (service: ServiceState | null, id: string): Realm | undefined =>
  service?.realms.find((realm) => realm.id === id);

/** No action starts while busy, while a job runs on the service, or without a connected operator. */
export const mayAct = (state: ConsoleState): boolean =>
  !state.busy &&
  state.operatorConnected &&
  state.service !== null &&
  !state.service.jobs.some((job) => job.state === 'running');

/** Which of "Check updates", "THE BIG RED BUTTON" and "Compare world files" may start. */
export function enabledActions(state: ConsoleState): { check: boolean; deploy: boolean; compare: boolean } {
  const free = mayAct(state);
  const targetEnabled = realmOf(state.service, state.target)?.enabled === true;
  const sourceEnabled = realmOf(state.service, state.source)?.enabled === true;
  return {
    check: free && targetEnabled,
    deploy: free && targetEnabled && state.candidate !== undefined,
    compare: free && sourceEnabled && state.source !== state.target,
  };
}
