import type { JsonObject } from '../json';
import { refuse, type RequestContext, type RequestFamily } from './family';

const IMPLEMENTOR_LEVEL = 40;
export const NOT_OPERATOR = 'Only an approved implementor may run server deployments.';

/** The playing implementor's name, when the session plays one. */
function operatorOf(context: RequestContext): string | undefined {
  const ch = context.session.character;
  return context.session.phase === 'playing' && ch && ch.level >= IMPLEMENTOR_LEVEL ? ch.name : undefined;
}

/**
 * The engine's side of the deployment console: it hands an implementor a read token for the deployment
 * service beside it, and a one-use token for each action the implementor authorizes.
 */
export const operationsRequests: RequestFamily = {
  'Operations.Access': {
    transports: ['engine'],
    handle(context) {
      const name = operatorOf(context);
      return name ? { ok: true, data: { ...context.game.deployments.access(name) } } : refuse(NOT_OPERATOR);
    },
  },
  'Operations.Authorize': {
    transports: ['engine'],
    handle(context, params: JsonObject) {
      const name = operatorOf(context);
      if (!name) return refuse(NOT_OPERATOR);
      const grant = context.game.deployments.authorize(name, params);
      return typeof grant === 'string' ? refuse(grant) : { ok: true, data: { ...grant } };
    },
  },
};
