/**
 * The rows of the party frames: the group as the game reports it, with the player's own characters showing
 * their live values, or without a group one row per own character.
 */
import { finiteNumber } from '../common/jsonShape';
import { buffTimer, canonicalBuff, classKey, type CastingSession } from '../character/buffCasting';
import type { FramesSettings } from '../character/framesSettings';
import { bardSongs, type BardSong } from './BardSongs';
import { guardianSummoned, spiritCompanion, type SpiritCompanion } from './CompanionBadges';
import { mageFacts, type MageFacts } from '../character/mageFacts';
import { monkFacts, type MonkFacts } from '../character/monkFacts';
import { normalizeBuffName } from '../session/party';
import type { Affect, GameRecord } from '../session/sessionData';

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
  /** The warrior's stance, when reported. */
  readonly stance: string;
  /** A mage's attunement, wand and channelling, when reported. */
  readonly mage?: MageFacts;
  /** A monk's discipline and ki, when reported. */
  readonly monk?: MonkFacts;
  /** The songs of an own, connected bard. */
  readonly songs: readonly BardSong[];
  /** Whether a paladin's or antipaladin's guardian is summoned, when reported. */
  readonly guardian?: boolean;
  /** A druid's spirit companion (null: none with it), when its record speaks of one. */
  readonly spirit?: SpiritCompanion | null;
}

const numberOf = (value: unknown) => finiteNumber(value) ?? 0;
const textOf = (value: unknown) => (typeof value === 'string' ? value : '');
const textsOf = (value: unknown) =>
  Array.isArray(value) ? value.filter((entry): entry is string => typeof entry === 'string') : [];

function membersOf(group: GameRecord | null): readonly GameRecord[] {
  const members = group?.members;
  return Array.isArray(members) && members.length > 0 ? (members as GameRecord[]) : [];
}

/** An own character's monk record and what it says of a spirit, when it has one; else the group's stand. */
function ownMonk(value: unknown): { monk?: MonkFacts; spirit?: SpiritCompanion | null } {
  const monk = monkFacts(value);
  return monk === undefined ? {} : { monk, spirit: spiritCompanion(value) };
}

function ownGuardian(value: unknown): { guardian?: boolean } {
  const guardian = guardianSummoned(value);
  return guardian === undefined ? {} : { guardian };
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
    stance: textOf(status?.stance),
    mage: mageFacts(status?.mage),
    // A monk's own record when it has one, else what the group says.
    ...ownMonk(status?.monk),
    ...ownGuardian(status?.guardian),
    songs:
      session.data.state === 'connected' && classKey(status?.class) === 'bard'
        ? bardSongs(status?.bardSongs)
        : [],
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
        stance: textOf(member.stance),
        mage: mageFacts(member.mage),
        monk: monkFacts(member.monk),
        spirit: spiritCompanion(member.monk),
        guardian: guardianSummoned(member.guardian),
        songs: [],
        ...(own !== undefined && ownValues(own)),
      };
    });
}

/** One buff chip of a member: the buff, whether the member has it, and its timer. */
export interface BuffChip {
  readonly buff: string;
  readonly on: boolean;
  readonly soon: boolean;
  /** Empty without a timer. */
  readonly label: string;
}

/** From this level a character is staff: its frame shows every affect and no guardian. */
export const HIGH_LEVEL = 31;

/**
 * A member's buff chips: every affect for members of level 31 and above; otherwise the watched buffs (the
 * tank's list first for the tank) and, when every buff is shown, the member's other affects after them; with
 * "missing", only chips that are off or run out soon. One chip per family; no battle shout for a warrior
 * standing defensive.
 */
export function buffChips(
  row: PartyRow,
  watched: FramesSettings['buffs'],
  show: FramesSettings['buffShow'],
  now: number,
): BuffChip[] {
  const high = row.level >= HIGH_LEVEL;
  const listed = high
    ? row.affects
    : [...(row.tank ? watched.tank : []), ...watched.everyone, ...(show === 'all' ? row.affects : [])];
  const families = new Map<string, string[]>();
  for (const name of row.affects) {
    const family = canonicalBuff(name);
    families.set(family, [...(families.get(family) ?? []), normalizeBuffName(name)]);
  }
  const expiring = new Set(row.expiring.map(normalizeBuffName));
  const seen = new Set<string>();
  const chips: BuffChip[] = [];
  for (const buff of listed) {
    const family = canonicalBuff(buff);
    if (seen.has(family)) continue;
    seen.add(family);
    if (
      family === 'battle shout' &&
      classKey(row.className) === 'warrior' &&
      row.stance.toLowerCase() === 'defensive'
    )
      continue;
    const names = families.get(family);
    const on = names !== undefined;
    const timer = on ? buffTimer(family, row.timers, now) : undefined;
    const soon = timer?.soon ?? (on && names.every((name) => expiring.has(name)));
    if (!high && show === 'missing' && on && !soon) continue;
    chips.push({ buff: normalizeBuffName(buff), on, soon, label: timer?.label ?? '' });
  }
  return chips;
}
