import type { Character } from '../game/beings';
import type { Game } from '../game/game';
import {
  accessList,
  ACCESS_MANAGER_LEVEL,
  grantAccess,
  NOT_ACCESS_MANAGER,
  revokeAccess,
  setZoneOwner,
  type AccessOutcome,
} from '../game/builder-access';
import { playerRecord, setPlayerField } from '../game/player-records';
import { companionAction, companionState, NOT_IMPLEMENTOR } from '../game/test-companions';
import type { JsonObject } from '../json';
import {
  builderResult,
  type AnswerEvent,
  type RequestContext,
  type RequestFamily,
  type RequestOutcome,
} from './family';

const IMPLEMENTOR_LEVEL = 40;
const engineOnly = ['engine'] as const;

export const NOT_PLAYER_EDITOR = 'Only an implementor may edit player records.';

/** The playing character, when its level reaches `level`. */
function staffOf(context: RequestContext, level: number): Character | undefined {
  const ch = context.session.character;
  return context.session.phase === 'playing' && ch && ch.level >= level ? ch : undefined;
}

/** Every answer of the access family is one "Builder.Access" package. */
const access = (data: JsonObject | AccessOutcome): RequestOutcome => ({
  ok: true,
  events: [{ package: 'Builder.Access', data: { ...data } }],
});

/** Runs an access request for a manager of building rights; anyone else is told who may. */
const manager =
  (answer: (context: RequestContext, by: Character, params: JsonObject) => RequestOutcome) =>
  (context: RequestContext, params: JsonObject): RequestOutcome => {
    const by = staffOf(context, ACCESS_MANAGER_LEVEL);
    return by ? answer(context, by, params) : access({ ok: false, text: NOT_ACCESS_MANAGER });
  };

/** A change of rights by the name and the zone (or scope) the request gives. */
const accessChange = (
  change: (game: Game, by: Character, name: unknown, where: unknown) => AccessOutcome,
  where: 'scope' | 'zone',
) => ({
  transports: engineOnly,
  handle: manager((context, by, params) => access(change(context.game, by, params['name'], params[where]))),
});

const stateEvent = (context: RequestContext, ch: Character): AnswerEvent => ({
  package: 'Builder.Testbot.State',
  data: companionState(context.game, ch),
});

const playerEvent = (ch: Character): AnswerEvent => ({ package: 'Builder.Player', data: playerRecord(ch) });

/** The character a player request names, or the refusal. */
function named(context: RequestContext, name: unknown): Character | RequestOutcome {
  const ch = typeof name === 'string' ? context.game.character(name.trim()) : undefined;
  if (ch) return ch;
  return builderResult(
    false,
    typeof name === 'string' && name.trim() !== ''
      ? `There is no character named ${name.trim()}.`
      : 'Name a character.',
  );
}

/**
 * The staff tools that act on the game as a whole, on the engine interface: building rights per zone and
 * zone owners, the implementors' test companions, and player records.
 */
export const builderStaffRequests: RequestFamily = {
  'Builder.Access.List': {
    transports: engineOnly,
    handle: manager((context) => access(accessList(context.game))),
  },
  'Builder.Access.Grant': accessChange(grantAccess, 'scope'),
  'Builder.Access.Revoke': accessChange(revokeAccess, 'scope'),
  'Builder.Access.Owner': accessChange(setZoneOwner, 'zone'),
  'Builder.Testbot.Get': {
    transports: engineOnly,
    handle(context) {
      const ch = staffOf(context, IMPLEMENTOR_LEVEL);
      if (!ch) return builderResult(false, NOT_IMPLEMENTOR);
      return { ok: true, events: [stateEvent(context, ch)] };
    },
  },
  'Builder.Testbot.Action': {
    transports: engineOnly,
    handle(context, params) {
      const ch = staffOf(context, IMPLEMENTOR_LEVEL);
      if (!ch) return builderResult(false, NOT_IMPLEMENTOR);
      const { ok, message } = companionAction(context.game, ch, params);
      return {
        ok: true,
        events: [{ package: 'Builder.Result', data: { ok, message } }, stateEvent(context, ch)],
      };
    },
  },
  'Builder.Player.Get': {
    transports: engineOnly,
    handle(context, params) {
      if (!staffOf(context, IMPLEMENTOR_LEVEL)) return builderResult(false, NOT_PLAYER_EDITOR);
      const ch = named(context, params['name']);
      return 'level' in ch ? { ok: true, events: [playerEvent(ch)] } : ch;
    },
  },
  'Builder.Player.Set': {
    transports: engineOnly,
    handle(context, params) {
      if (!staffOf(context, IMPLEMENTOR_LEVEL)) return builderResult(false, NOT_PLAYER_EDITOR);
      const ch = named(context, params['name']);
      if (!('level' in ch)) return ch;
      const { ok, message } = setPlayerField(context.game, ch, params['field'], params['value']);
      return {
        ok: true,
        events: [{ package: 'Builder.Result', data: { ok, message } }, playerEvent(ch)],
      };
    },
  },
};
