/**
 * The rows of the party frames: the group as the game reports it, with the player's own characters showing
 * their live values, or without a group one row per own character.
 */
import type { CastingSession } from './buffCasting';
import type { Affect, GameRecord } from './sessionData';

export interface PartyRow {
  readonly name: string;
  readonly className: string;
  readonly level: number;
  readonly hp: number;
  readonly maxhp: number;
  readonly mana: number;
  readonly maxmana: number;
  /** In the room with the group. */
  readonly present: boolean;
  readonly leader: boolean;
  readonly tank: boolean;
  readonly npc: boolean;
  readonly pet: boolean;
  /** The session of the player's own character, when it is one. */
  readonly sessionId?: string;
  /** Affect names. */
  readonly affects: readonly string[];
  /** Timed affects, for the chips' timers. */
  readonly timers: readonly Affect[];
  /** Names of affects that run out within the hour. */
  readonly expiring: readonly string[];
}

const numberOf = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? value : 0);
const textOf = (value: unknown) => (typeof value === 'string' ? value : '');
const textsOf = (value: unknown) =>
  Array.isArray(value) ? value.filter((entry): entry is string => typeof entry === 'string') : [];

function membersOf(group: GameRecord | null): readonly GameRecord[] {
  const members = group?.members;
  return Array.isArray(members) && members.length > 0 ? (members as GameRecord[]) : [];
}

/** The live values of an own character's session. */
function ownValues(session: CastingSession) {
  const { vitals, status, affects } = session.data;
  return {
    sessionId: session.id,
    className: textOf(status?.class),
    level: numberOf(status?.level),
    hp: numberOf(vitals?.hp),
    maxhp: numberOf(vitals?.maxhp),
    mana: numberOf(vitals?.mana),
    maxmana: numberOf(vitals?.maxmana),
    affects: affects.map((affect) => affect.name),
    timers: affects,
    expiring: affects.filter((affect) => affect.hours === 1).map((affect) => affect.name),
  };
}

/**
 * The party frames' rows. The group is the master's (the first session's when the master is not among the
 * sessions), else the first reported group with members. Non-player members show only when they are pets
 * and `showGroupPets` is on, or companions and `showCompanions` is on.
 */
export function partyRows(
  sessions: readonly CastingSession[],
  masterId: string | null | undefined,
  showCompanions: boolean,
  showGroupPets: boolean,
): PartyRow[] {
  const loggedIn = sessions.filter((session) => session.data.status !== null);
  const master = sessions.find((session) => session.id === masterId) ?? sessions[0];
  const masterMembers = membersOf(master?.data.group ?? null);
  const source =
    masterMembers.length > 0 ? master : sessions.find((session) => membersOf(session.data.group).length > 0);
  if (source === undefined) {
    return loggedIn
      .filter((session) => session.data.vitals !== null)
      .map((session) => ({
        name: textOf(session.data.status?.name),
        present: true,
        leader: false,
        tank: false,
        npc: false,
        pet: false,
        ...ownValues(session),
      }));
  }
  const group = source.data.group;
  const tankName = textOf(group?.tank).toLowerCase();
  return membersOf(group)
    .filter((member) => {
      if (member.npc !== true) return true;
      return member.pet === true ? showGroupPets : showCompanions;
    })
    .map((member) => {
      const name = textOf(member.name);
      const own = loggedIn.find(
        (session) => textOf(session.data.status?.name).toLowerCase() === name.toLowerCase(),
      );
      const timers = Array.isArray(member.affectTimers) ? (member.affectTimers as Affect[]) : [];
      return {
        name,
        className: textOf(member.class),
        level: numberOf(member.level),
        hp: numberOf(member.hp),
        maxhp: numberOf(member.maxhp),
        mana: numberOf(member.mana),
        maxmana: numberOf(member.maxmana),
        present: member.here !== false,
        leader: member.leader === true,
        tank: name !== '' && name.toLowerCase() === tankName,
        npc: member.npc === true,
        pet: member.pet === true,
        affects: textsOf(member.affects),
        timers,
        expiring: textsOf(member.expiring),
        ...(own !== undefined && ownValues(own)),
      };
    });
}
