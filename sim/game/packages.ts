import { isMage, mageStatus, marksSeenBy } from './attunement';
import { bardSongs, isBard } from './bard';
import { insightOf } from './insight';
import { druidStatus, guardianStatus, isDruid, keepsGuardian } from './companions';
import { isMonk, monkStatus } from './monk';
import type { Being, Character } from './beings';
import { canEnvenom, knowsEnvenom } from './envenom';
import { directionShort, type Room } from './world';
import type { JsonObject, JsonValue } from '../json';

/** Seconds of real time in one game hour, the unit in which affects report their length. */
export const SECONDS_PER_GAME_HOUR = 60;

export function charStatus(ch: Character): JsonObject {
  return {
    name: ch.name,
    class: ch.className,
    level: ch.level,
    remorts: 0,
    account: ch.account,
    builder: ch.builder,
    knownSkills: ch.knownAbilities(),
    // The game envenoms on request ("Autopilot.Envenom") for a thief who knows how.
    ...(ch.className === 'Thief'
      ? {
          thief: {
            canEnvenom: canEnvenom(ch),
            envenomCharges: ch.envenomCharges,
            autoEnvenom: knowsEnvenom(ch),
          },
        }
      : {}),
    ...(isMage(ch) ? { mage: mageStatus(ch) } : {}),
    ...(isMonk(ch) ? { monk: monkStatus(ch) } : {}),
    ...(isBard(ch) ? { bardSongs: bardSongs(ch) } : {}),
    ...companionsOf(ch),
  };
}

/** A paladin's or antipaladin's guardian or a druid's spirit, as its status and its group entry say. */
function companionsOf(ch: Character): JsonObject {
  if (keepsGuardian(ch)) return { guardian: guardianStatus(ch) };
  if (isDruid(ch)) return { monk: druidStatus(ch) };
  return {};
}

export function charVitals(ch: Character): JsonObject {
  return { hp: ch.hp, maxhp: ch.maxHp, mana: ch.mana, maxmana: ch.maxMana, mv: ch.mv, maxmv: ch.maxMv };
}

function affectTimers(ch: Character): JsonObject[] {
  return ch.affects.map((affect) => ({
    name: affect.name,
    hours: Math.ceil(affect.secondsLeft / SECONDS_PER_GAME_HOUR),
    seconds: affect.secondsLeft,
  }));
}

export function charAffects(ch: Character): JsonValue {
  return affectTimers(ch);
}

export function roomInfo(room: Room): JsonObject {
  const exits: JsonObject = {};
  const doors: JsonObject = {};
  for (const exit of room.exits.values()) {
    const short = directionShort(exit.dir);
    exits[short] = exit.to;
    if (exit.door?.locked) doors[short] = 'locked';
    else if (exit.door?.closed) doors[short] = 'closed';
  }
  return { num: room.vnum, name: room.def.name, zone: room.zone.name, exits, doors };
}

/**
 * The room's occupants as one viewer sees them: everyone but the viewer, with who fights whom,
 * the viewer's target and each one's target word ("2.goblin" for the second goblin).
 */
export function roomMobs(viewer: Character): JsonValue {
  const group = new Set<Being>(groupMembers(viewer));
  const seen = new Map<string, number>();
  const entries: JsonObject[] = [];
  for (const being of viewer.room.people()) {
    const word = being.targetWord;
    const count = (seen.get(word) ?? 0) + 1;
    seen.set(word, count);
    if (being === viewer) continue;
    const fighting = being.fighting;
    entries.push({
      name: being.name,
      npc: being.isNpc,
      level: being.level,
      is_target: viewer.fighting === being,
      vs_group: fighting !== null && group.has(fighting),
      fighting: fighting ? fighting.name : null,
      hp_pct: being.hpPercent,
      band: being.healthBand,
      grouped: group.has(being),
      target: count === 1 ? word : `${count}.${word}`,
      ...marksSeenBy(viewer, being),
      ...insightOf(being, Math.floor(Date.now() / 1000)),
    });
  }
  return entries;
}

/** Every member of a character's group (the leader first), or only itself when alone. */
export function groupMembers(ch: Character): Character[] {
  const leader = ch.groupLeader;
  if (!leader.grouped) return [ch];
  return [leader, ...leader.followers.filter((member) => member.grouped)];
}

export function groupInfo(ch: Character): JsonObject | undefined {
  const members = groupMembers(ch);
  const leader = members[0];
  if (!leader || members.length < 2) return undefined;
  return {
    leader: leader.name,
    tank: leader.name,
    members: members.map((member) => ({
      name: member.name,
      class: member.className,
      level: member.level,
      hp: member.hp,
      maxhp: member.maxHp,
      mana: member.mana,
      maxmana: member.maxMana,
      mv: member.mv,
      maxmv: member.maxMv,
      here: member.room === ch.room,
      npc: false,
      pet: false,
      leader: member === leader,
      affects: member.affects.map((affect) => affect.name),
      affectTimers: affectTimers(member),
      expiring: member.affects
        .filter((affect) => affect.secondsLeft <= SECONDS_PER_GAME_HOUR)
        .map((affect) => affect.name),
      ...(isMage(member) ? { mage: mageStatus(member) } : {}),
      ...(isMonk(member) ? { monk: monkStatus(member) } : {}),
      ...companionsOf(member),
    })),
  };
}
