import type { PublishedExports } from '../export/published';
import type { LibraryPasses } from '../export/passes';
import type { Game } from '../game/game';
import type { PlayerSession } from '../game/session';
import type { Transport } from '../game/terminal';
import type { JsonObject, JsonValue } from '../json';
import type { RequestRules } from './rules';

/** What a request handler may use. */
export interface RequestContext {
  readonly game: Game;
  readonly session: PlayerSession;
  readonly transport: Transport;
  readonly exports: PublishedExports;
  readonly passes: LibraryPasses;
  readonly rules: RequestRules;
}

/** A package the answer carries; over telnet each is sent as its own GMCP message. */
export interface AnswerEvent {
  package: string;
  data: JsonValue;
}

export type RequestOutcome =
  { ok: true; data?: JsonValue; events?: AnswerEvent[] } | { ok: false; error: string };

export interface RequestHandler {
  /** The transports that offer it; both when absent. */
  transports?: readonly Transport[];
  handle(context: RequestContext, params: JsonObject): RequestOutcome;
}

/** One family of requests: method name to handler. A new family is one module and one table row. */
export type RequestFamily = Readonly<Record<string, RequestHandler>>;

export function refuse(error: string): RequestOutcome {
  return { ok: false, error };
}

/** Runs a builder request for a logged-in builder; anyone else is refused. */
export function builderOnly(context: RequestContext, answer: () => RequestOutcome): RequestOutcome {
  const ch = context.session.character;
  if (context.session.phase !== 'playing' || !ch?.builder)
    return refuse('Only a logged-in builder may do that.');
  return answer();
}

/** The builder family's result package: whether the request did what it asked, and the game's sentence. */
export const builderResult = (ok: boolean, message: string): RequestOutcome => ({
  ok: true,
  events: [{ package: 'Builder.Result', data: { ok, message } }],
});
