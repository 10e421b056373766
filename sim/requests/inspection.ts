import { abilityCard, itemCard, itemInReach, NO_SUCH_ABILITY, NOT_IN_REACH } from '../game/inspection';
import type { JsonObject } from '../json';
import { refuse, type RequestContext, type RequestFamily, type RequestOutcome } from './family';

/**
 * The engine answers with the card as the response's data; over telnet the card comes back as a package
 * of the request's own name.
 */
function card(context: RequestContext, method: string, data: JsonObject): RequestOutcome {
  return context.transport === 'engine'
    ? { ok: true, data }
    : { ok: true, events: [{ package: method, data }] };
}

/** "Item.Inspect" {source, id} and "Ability.Inspect" {name}: cards for the character who asks. */
export const inspectionRequests: RequestFamily = {
  'Item.Inspect': {
    handle: (context, params) => {
      const ch = context.session.character;
      if (!ch) return refuse('You are not playing a character.');
      const { source, id } = params;
      const item =
        typeof source === 'string' && typeof id === 'string'
          ? itemInReach(ch, source, id, context.game.accounts.of(ch.account).vault)
          : undefined;
      return item ? card(context, 'Item.Inspect', itemCard(ch, item)) : refuse(NOT_IN_REACH);
    },
  },
  'Ability.Inspect': {
    handle: (context, params) => {
      const ch = context.session.character;
      if (!ch) return refuse('You are not playing a character.');
      const found = typeof params['name'] === 'string' ? abilityCard(ch, params['name']) : undefined;
      return found ? card(context, 'Ability.Inspect', found) : refuse(NO_SUCH_ABILITY);
    },
  },
};
