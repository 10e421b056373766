/**
 * Builders' travel: an immortal of level 31 or more on the engine interface can step straight to a room,
 * or to a mobile, by its number.
 */
import type { SessionData } from '../sessionData';
import { isJsonRecord } from '../../common/jsonShape';

/** What travel needs of a session. */
export interface TravellingSession {
  readonly directApi: boolean;
  readonly data: SessionData;
  request?(method: string, params?: Readonly<Record<string, unknown>>): Promise<unknown>;
}

export type TravelKind = 'room' | 'mob';

export interface TravelTarget {
  readonly kind: TravelKind;
  readonly vnum: number;
}

export const TRAVEL_REFUSED = 'Connect a level 31+ immortal with builder access to travel.';
export const TRAVEL_UNSUPPORTED = 'Builder travel needs the matching game update.';

const TRAVEL_LEVEL = 31;
const HIGHEST_TRAVEL_VNUM = 99_998;
const TRAVEL_TARGET = /^(room|mob):(\d{1,5})$/;

/** True when the session may travel: engine interface, connected, character level 31 or more. */
export function canTravel(session: TravellingSession): boolean {
  const level = session.data.status?.level;
  return (
    session.directApi &&
    session.request !== undefined &&
    session.data.state === 'connected' &&
    typeof level === 'number' &&
    level >= TRAVEL_LEVEL
  );
}

/** "room:<n>" or "mob:<n>" with 1-5 digits and n at most 99,998; anything else is no target. */
export function parseTravelTarget(text: string): TravelTarget | undefined {
  const match = TRAVEL_TARGET.exec(text);
  if (match === null) return undefined;
  const vnum = Number(match[2]);
  return vnum <= HIGHEST_TRAVEL_VNUM ? { kind: match[1] as TravelKind, vnum } : undefined;
}

/**
 * Travels there and resolves with the game's answer ("Arrived." when it says nothing); rejects with the
 * sentence to show when the session may not travel or the game refused.
 */
export async function travelTo(
  session: TravellingSession,
  kind: TravelKind,
  vnum: number,
  zone?: number,
): Promise<string> {
  if (!canTravel(session) || session.request === undefined) throw new Error(TRAVEL_REFUSED);
  const params = { kind, vnum, ...(zone !== undefined && zone >= 0 && { zone }) };
  const reply = await session.request('Builder.Travel', params);
  const events = isJsonRecord(reply) && Array.isArray(reply.events) ? (reply.events as unknown[]) : [];
  const result = events.find((event) => isJsonRecord(event) && event.package === 'Builder.Result');
  const data = isJsonRecord(result) && isJsonRecord(result.data) ? result.data : undefined;
  const message = typeof data?.message === 'string' && data.message !== '' ? data.message : undefined;
  if (data?.ok !== true) throw new Error(message ?? TRAVEL_UNSUPPORTED);
  return message ?? 'Arrived.';
}
