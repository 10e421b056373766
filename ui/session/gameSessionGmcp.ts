/**
 * What one GMCP package does to a session: the same for telnet GMCP, engine events and the events inside
 * engine responses. Each package the session reads is checked first; a payload of the wrong shape is
 * ignored, so malformed game data can never reach the views or stop later messages.
 */
import type {
  Affect,
  GameRecord,
  RoomScout,
  ScoutedRoom,
  SessionData,
  SessionDataPatch,
} from './sessionData';
import { cueMatches, parseMediaPlay, parseMediaSettings, parseMediaStop } from './sessionDataMedia';
import { isJsonRecord, isWholeIn } from '../common/jsonShape';

/** A checked "Progress.Event". */
export interface ProgressEvent {
  readonly kind: 'experience' | 'gold';
  readonly amount: number;
  /** Empty when the game named none. */
  readonly source: string;
}

/** What a package asks of the session; every part is optional. */
interface GmcpOutcome {
  /** Changes to the session's data. */
  readonly patch?: SessionDataPatch;
  /** For the channel listeners ("Comm.Channel"). */
  readonly channel?: unknown;
  /** For the combat listeners ("Combat.Event"). */
  readonly combat?: unknown;
  readonly progress?: ProgressEvent;
  /** For the gmcp listeners: packages the session does not handle, and the checked media cues. */
  readonly gmcp?: { readonly package: string; readonly data: unknown };
}

const MAX_SCOUTED_ROOMS = 10;
const MAX_SCOUT_SOURCE = 80;
const MAX_SCOUT_REASON = 160;

const isFinite = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);

/** The entries of an affect list that have a text name and finite hours. */
function checkAffects(value: unknown, now: number): Affect[] {
  if (!Array.isArray(value)) return [];
  const kept: Affect[] = [];
  for (const entry of value) {
    if (!isJsonRecord(entry) || typeof entry.name !== 'string' || !isFinite(entry.hours)) continue;
    const { name, hours, seconds } = entry;
    kept.push(
      isFinite(seconds) && seconds >= 0
        ? { name, hours, seconds, expiresAtMs: now + seconds * 1000 }
        : { name, hours },
    );
  }
  return kept;
}

function checkScoutedRooms(value: unknown): ScoutedRoom[] | undefined {
  if (!Array.isArray(value) || value.length > MAX_SCOUTED_ROOMS) return undefined;
  const seen = new Set<number>();
  const rooms: ScoutedRoom[] = [];
  for (const entry of value) {
    if (!isJsonRecord(entry)) return undefined;
    const { num, aggressive, passive } = entry;
    if (!isWholeIn(num, 0) || !isWholeIn(aggressive, 0) || !isWholeIn(passive, 0) || seen.has(num))
      return undefined;
    seen.add(num);
    rooms.push({ num, aggressive, passive });
  }
  return rooms;
}

/** A checked "Room.Scout" record, or undefined when any part fails. */
function checkScout(value: unknown, now: number): RoomScout | undefined {
  if (!isJsonRecord(value)) return undefined;
  const { origin, active, source, reason } = value;
  if (!isWholeIn(origin, 0) || typeof active !== 'boolean') return undefined;
  const rooms = checkScoutedRooms(value.rooms);
  if (rooms === undefined) return undefined;
  return {
    origin,
    active,
    receivedAt: now,
    rooms: active ? rooms : [],
    ...(typeof source === 'string' && { source: source.slice(0, MAX_SCOUT_SOURCE) }),
    ...(typeof reason === 'string' && { reason: reason.slice(0, MAX_SCOUT_REASON) }),
  };
}

/** The group with every member a record and each member's affect timers checked. */
function checkGroup(value: GameRecord, now: number): GameRecord {
  const members = (value.members as unknown[])
    .filter(isJsonRecord)
    .map((member) =>
      Object.hasOwn(member, 'affectTimers')
        ? { ...member, affectTimers: checkAffects(member.affectTimers, now) }
        : member,
    );
  return { ...value, members };
}

function checkProgress(value: unknown): ProgressEvent | undefined {
  if (!isJsonRecord(value)) return undefined;
  const { kind, amount, source } = value;
  if ((kind !== 'experience' && kind !== 'gold') || !isFinite(amount)) return undefined;
  return { kind, amount, source: typeof source === 'string' ? source : '' };
}

const NOTHING: GmcpOutcome = {};

/**
 * The outcome of one received package for a session whose data is `data`; `now` is the receipt time in
 * milliseconds since the epoch.
 */
export function gmcpOutcome(data: SessionData, pkg: string, payload: unknown, now: number): GmcpOutcome {
  switch (pkg) {
    case 'Varnholt.Media.Settings': {
      const settings = parseMediaSettings(payload);
      if (settings === undefined) return NOTHING;
      return { patch: { mediaSettings: settings, ...(!settings.music && { soundtrack: undefined }) } };
    }
    case 'Client.Media.Play': {
      const cue = parseMediaPlay(payload);
      if (cue === undefined) return NOTHING;
      const score = cue.type === 'music' && cue.tag === 'score';
      return { ...(score && { patch: { soundtrack: cue } }), gmcp: { package: pkg, data: cue } };
    }
    case 'Client.Media.Stop': {
      const stop = parseMediaStop(payload);
      if (stop === undefined) return NOTHING;
      const ends = data.soundtrack !== undefined && cueMatches(stop, data.soundtrack);
      return { ...(ends && { patch: { soundtrack: undefined } }), gmcp: { package: pkg, data: stop } };
    }
    case 'Char.Vitals':
      return isJsonRecord(payload) ? { patch: { vitals: payload } } : NOTHING;
    case 'Char.Status':
      return isJsonRecord(payload) ? { patch: { status: payload } } : NOTHING;
    case 'Char.Affects':
      return Array.isArray(payload) ? { patch: { affects: checkAffects(payload, now) } } : NOTHING;
    case 'Room.Info': {
      if (!isJsonRecord(payload)) return NOTHING;
      const leftScout = data.scout !== undefined && payload.num !== data.scout.origin;
      return { patch: { room: payload, ...(leftScout && { scout: undefined }) } };
    }
    case 'Room.Scout': {
      const scout = checkScout(payload, now);
      return scout === undefined && data.scout === undefined ? NOTHING : { patch: { scout } };
    }
    case 'Char.Death': {
      if (!isJsonRecord(payload) || !isWholeIn(payload.room, 0)) return NOTHING;
      if (data.status === null) return { patch: { lastDeathRoom: payload.room } };
      const { bardSongs: _gone, ...status } = data.status;
      return { patch: { lastDeathRoom: payload.room, status } };
    }
    case 'Effect.Update': {
      if (!isJsonRecord(payload) || !isWholeIn(payload.id, 1) || !isWholeIn(payload.rounds, 1))
        return NOTHING;
      return { patch: { activeEffects: { ...data.activeEffects, [payload.id]: payload.rounds } } };
    }
    case 'Effect.End': {
      if (!isJsonRecord(payload) || !isWholeIn(payload.id, 1)) return NOTHING;
      if (!Object.hasOwn(data.activeEffects, payload.id)) return NOTHING;
      const { [payload.id]: _ended, ...activeEffects } = data.activeEffects;
      return { patch: { activeEffects } };
    }
    case 'Room.Mobs':
      if (payload === undefined) return { patch: { mobs: [] } };
      return Array.isArray(payload) ? { patch: { mobs: payload.filter(isJsonRecord) } } : NOTHING;
    case 'Group':
      if (payload === undefined) return { patch: { group: null } };
      if (!isJsonRecord(payload) || !Array.isArray(payload.members)) return NOTHING;
      return { patch: { group: checkGroup(payload, now) } };
    case 'Comm.Channel':
      return { channel: payload };
    case 'Combat.State':
      if (!isJsonRecord(payload) || typeof payload.active !== 'boolean') return NOTHING;
      return payload.active === data.combatActive ? NOTHING : { patch: { combatActive: payload.active } };
    case 'Combat.Event':
      return { combat: payload };
    case 'Progress.Event': {
      const progress = checkProgress(payload);
      return progress === undefined ? NOTHING : { progress };
    }
    default:
      return { gmcp: { package: pkg, data: payload } };
  }
}
