/**
 * Requests to the player's game account over the engine interface: the settings sync and the account
 * window use them. A request is only sent from a logged-in engine session, and its answer is only taken
 * when the session still shows the same character on the same connection.
 */
import { isJsonRecord } from '../common/jsonShape';
import type { SessionData } from './sessionData';

/** What account requests need of a character's session. */
export interface AccountSession {
  readonly data: SessionData;
  /** Whether the session talks to the engine interface, the only road to account requests. */
  readonly directApi: boolean;
  request(method: string, params?: Readonly<Record<string, unknown>>): Promise<unknown>;
}

export const accountTexts = {
  notLoggedIn: 'Log a character in first.',
  needsDirect: 'These account tools need a direct game connection.',
  changed: 'The character or connection changed. Please try again.',
  incomplete: 'The server returned an incomplete account reply. It may need an update.',
} as const;

/** A failure's message, or its text form when it has none. */
export function errorMessage(failure: unknown): string {
  return failure instanceof Error ? failure.message : String(failure);
}

/** Straight quotes and plain spaces for the typographic ones a word processor or phone puts in. */
export function normalizeTypography(text: string): string {
  return text
    .replace(/[\u2018\u2019]/g, "'")
    .replace(/[\u201C\u201D]/g, '"')
    .replace(/[\u00A0\u202F]/g, ' ');
}

/** Which connection, in which state, shows which character of which account: a change means "not the same". */
export function sessionIdentity(session: { readonly data: SessionData }): string {
  const { epoch, state, status } = session.data;
  return JSON.stringify([epoch ?? 0, state, status?.name ?? null, status?.account ?? null]);
}

/** Whether the session is connected with a character logged in. */
export function isLoggedIn(session: { readonly data: SessionData }): boolean {
  const name = session.data.status?.name;
  return session.data.state === 'connected' && typeof name === 'string' && name !== '';
}

/**
 * Sends `method` and returns the data of the answer's first `replyPackage` event. Throws the sentence to
 * show: not logged in, not on the engine interface, the request's own failure or time-out, the character
 * or connection changed meanwhile, or an answer without that event.
 */
export async function accountRequest(
  session: AccountSession,
  method: string,
  replyPackage: string,
  params: Readonly<Record<string, unknown>> = {},
): Promise<Readonly<Record<string, unknown>>> {
  if (!isLoggedIn(session)) throw new Error(accountTexts.notLoggedIn);
  if (!session.directApi) throw new Error(accountTexts.needsDirect);
  const identity = sessionIdentity(session);
  const sent =
    method === 'Account.Aliases.Set' && typeof params.command === 'string'
      ? { ...params, command: normalizeTypography(params.command) }
      : params;
  const reply = await session.request(method, sent);
  if (sessionIdentity(session) !== identity) throw new Error(accountTexts.changed);
  const events = isJsonRecord(reply) && Array.isArray(reply.events) ? (reply.events as unknown[]) : [];
  const event = events.find((entry) => isJsonRecord(entry) && entry.package === replyPackage);
  const data = isJsonRecord(event) ? event.data : undefined;
  if (!isJsonRecord(data)) throw new Error(accountTexts.incomplete);
  return data;
}
