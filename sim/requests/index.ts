import { accountRequests } from './account';
import { autopilotRequests } from './autopilot';
import { builderBossRequests } from './builder-bosses';
import { builderCodexRequests } from './builder-codex';
import { builderForgeRequests } from './builder-forge';
import { builderHelpAssemblyRequests } from './builder-help-assemblies';
import { builderPrototypeRequests } from './builder-prototypes';
import { builderResetRequests } from './builder-resets';
import { builderReviewRequests } from './builder-reviews';
import { builderStaffRequests } from './builder-staff';
import { builderTriggerRequests } from './builder-triggers';
import { builderValueRequests } from './builder-values';
import { builderWorldRequests } from './builder-world';
import { builderWorldMapRequests } from './builder-worldmap';
import { builderZoneMapRequests } from './builder-zone-map';
import { clientOptionsRequests } from './client-options';
import type { RequestContext, RequestFamily, RequestHandler, RequestOutcome } from './family';
import { inspectionRequests } from './inspection';
import { libraryRequests } from './library';
import { operationsRequests } from './operations';
import type { JsonObject } from '../json';

export type { RequestContext, RequestOutcome } from './family';

/** Every request family the game answers. Later families are added here, one line each. */
const families: readonly RequestFamily[] = [
  clientOptionsRequests,
  libraryRequests,
  builderCodexRequests,
  builderWorldRequests,
  builderPrototypeRequests,
  builderResetRequests,
  builderValueRequests,
  builderWorldMapRequests,
  builderBossRequests,
  builderForgeRequests,
  builderHelpAssemblyRequests,
  builderStaffRequests,
  builderTriggerRequests,
  builderReviewRequests,
  autopilotRequests,
  accountRequests,
  inspectionRequests,
  builderZoneMapRequests,
  operationsRequests,
];

const table = new Map<string, RequestHandler>();
for (const family of families) {
  for (const [method, handler] of Object.entries(family)) {
    if (table.has(method)) throw new Error(`Two request families answer ${method}.`);
    table.set(method, handler);
  }
}

export function requestMethods(): string[] {
  return [...table.keys()];
}

/** Runs one request; an unknown method, or one this transport does not offer, is refused. */
export function runRequest(context: RequestContext, method: string, params: JsonObject): RequestOutcome {
  const handler = table.get(method);
  if (!handler || (handler.transports && !handler.transports.includes(context.transport))) {
    return { ok: false, error: `The game does not answer ${method}.` };
  }
  try {
    return handler.handle(context, params);
  } catch (error) {
    return { ok: false, error: `The game failed to answer ${method}: ${(error as Error).message}` };
  }
}

/**
 * Answers one request as the game's request rules say: at once, late, when released, refused, or never. `reply` is called
 * at most once.
 */
export function answerRequest(
  context: RequestContext,
  method: string,
  params: JsonObject,
  reply: (outcome: RequestOutcome) => void,
): void {
  const fault = context.rules.take(method);
  if (fault?.mode === 'silent') return;
  if (fault?.mode === 'refuse')
    return reply({ ok: false, error: fault.error ?? `The game refused ${method}.` });
  if (fault?.mode === 'delay') {
    setTimeout(() => reply(runRequest(context, method, params)), fault.delayMs ?? 0);
    return;
  }
  if (fault?.mode === 'hold') return context.rules.hold(() => reply(runRequest(context, method, params)));
  reply(runRequest(context, method, params));
}
