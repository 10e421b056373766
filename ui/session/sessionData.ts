/**
 * What a session knows about its connection and its character (`SessionData`). The record is replaced,
 * never changed in place, so views compare snapshots by identity.
 *
 * The game's records (vitals, status, room, group, mobiles) are kept as the game sent them once they pass
 * the few checks the session makes; readers check the fields they use.
 */
import type { MediaCue, MediaSettings } from './sessionDataMedia';

export type SessionState = 'idle' | 'connecting' | 'connected' | 'closed';

/** A JSON object as the game sent it. */
export type GameRecord = Readonly<Record<string, unknown>>;

/** One affect on the character: name and hours left; `seconds` and its end time when the game gave them. */
export interface Affect {
  readonly name: string;
  readonly hours: number;
  readonly seconds?: number;
  /** Receipt time plus `seconds`, in milliseconds since the epoch. */
  readonly expiresAtMs?: number;
}

/** One scouted room: its number and how many aggressive and passive mobiles are there. */
export interface ScoutedRoom {
  readonly num: number;
  readonly aggressive: number;
  readonly passive: number;
}

/** A checked "Room.Scout" record. */
export interface RoomScout {
  /** The room scouted from. */
  readonly origin: number;
  readonly active: boolean;
  /** Milliseconds since the epoch. */
  readonly receivedAt: number;
  /** Empty when not active. */
  readonly rooms: readonly ScoutedRoom[];
  /** At most 80 characters. */
  readonly source?: string;
  /** At most 160 characters. */
  readonly reason?: string;
}

export type FeatureStatus = 'implemented' | 'partial' | 'not-ported';

/** How far the engine has ported each of its features. */
export type EngineFeatures = Readonly<
  Record<string, { readonly status: FeatureStatus; readonly detail?: string }>
>;

export interface SessionData {
  readonly state: SessionState;
  /** Why the connection ended; empty while it has not. */
  readonly closeReason: string;
  /** The game is asking for a password: input is not echoed, split or expanded. */
  readonly passwordPrompt: boolean;
  /** "Char.Vitals": hp, maxhp, mana, maxmana, mv, maxmv. */
  readonly vitals: GameRecord | null;
  /** "Char.Status"; present once logged in. */
  readonly status: GameRecord | null;
  /** "Room.Info": num, name, exits, doors. */
  readonly room: GameRecord | null;
  readonly affects: readonly Affect[];
  /** "Group", with each member's affect timers checked. */
  readonly group: GameRecord | null;
  /** "Room.Mobs" entries. */
  readonly mobs: readonly GameRecord[];
  /** The generation of the current connection. */
  readonly epoch?: number;
  readonly engineFeatures?: EngineFeatures;
  /** The playing score cue. */
  readonly soundtrack?: MediaCue;
  readonly mediaSettings?: MediaSettings;
  readonly scout?: RoomScout;
  /** Over-time effects by id: rounds left. */
  readonly activeEffects: Readonly<Record<number, number>>;
  readonly combatActive?: boolean;
  /** Where the character last died; kept across reconnects. */
  readonly lastDeathRoom?: number;
}

/** A new session's data. */
export const idleSessionData: SessionData = {
  state: 'idle',
  closeReason: '',
  passwordPrompt: false,
  vitals: null,
  status: null,
  room: null,
  affects: [],
  group: null,
  mobs: [],
  activeEffects: {},
};

/** What an update changes; a field given as undefined is removed from the record. */
export type SessionDataPatch = { -readonly [Field in keyof SessionData]?: SessionData[Field] | undefined };

/** A copy of `data` with the patch applied; fields patched to undefined are left out. */
export function patchSessionData(data: SessionData, patch: SessionDataPatch): SessionData {
  const next = { ...data, ...patch };
  // Vitals arrive every few lines and only set fields; just a patch that removes one pays for the filter.
  if (Object.values(patch).every((value) => value !== undefined)) return next as SessionData;
  return Object.fromEntries(
    Object.entries(next).filter(([, value]) => value !== undefined),
  ) as unknown as SessionData;
}

/** The character name in a session's status, when it reports one. */
export function statusName(data: {
  readonly status: { readonly name?: unknown } | null;
}): string | undefined {
  const name = data.status?.name;
  return typeof name === 'string' && name !== '' ? name : undefined;
}
