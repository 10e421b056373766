/**
 * Magic users attune to a school of magic. While the attunement holds, each magic missile leaves the
 * caster's mark of that school on its victim for a few rounds; every viewer sees the marks on the room's
 * occupants, its own apart from other mages'. An attunement needs mana to hold: it lapses (stays chosen but
 * inactive) while the mage has less than a missile costs.
 */
import type { Being, Character } from './beings';
import { findAbility } from './classes';
import type { Game } from './game';
import type { JsonObject } from '../json';
import { heldWand } from './wands';

export const schools = ['fire', 'ice', 'lightning', 'arcane'] as const;
export type School = (typeof schools)[number];

/** What a mark of each school does to its bearer, as the room list names it. */
const schoolEffects: Readonly<Record<School, string>> = {
  fire: 'burning',
  ice: 'chilled',
  lightning: 'electrified',
  arcane: 'arcane exposure',
};

/** Rounds a mark lasts. */
export const MARK_ROUNDS = 3;

export interface MageMark {
  readonly school: School;
  readonly by: Character;
  rounds: number;
}

export const isMage = (ch: Character): boolean => ch.className === 'Magic User';

export function isSchool(value: string): value is School {
  return (schools as readonly string[]).includes(value);
}

/** Whether the attunement holds now: chosen, and mana enough for a missile. */
export function attunementActive(ch: Character): boolean {
  const missile = findAbility('magic missile');
  return ch.attunement !== null && (ch.isImmortal || ch.mana >= (missile?.mana ?? 0));
}

/** The "mage" part of a magic user's status: its school, a held wand and a channel's rounds to run. */
export function mageStatus(ch: Character): JsonObject {
  return {
    attunement: ch.attunement ?? '',
    active: attunementActive(ch),
    wand: heldWand(ch) !== undefined,
    channelRounds: ch.channel?.rounds ?? 0,
  };
}

/** Chooses a school, or says why not; the status tells the client at once. */
export function attune(game: Game, ch: Character, wanted: string): string {
  if (!isMage(ch)) return 'You know nothing of the schools of magic.';
  const school = wanted.trim().toLowerCase();
  if (school === '')
    return ch.attunement === null
      ? `You are not attuned. Attune to one of: ${schools.join(', ')}.`
      : `You are attuned to ${ch.attunement}.`;
  if (!isSchool(school)) return `There is no such school. Attune to one of: ${schools.join(', ')}.`;
  ch.attunement = school;
  game.sendStatus(ch);
  return `You attune yourself to ${school}.`;
}

/** A missile of an attuned mage marks its victim (a fresh mark of the same mage replaces the old one). */
export function markVictim(game: Game, ch: Character, victim: Being): void {
  if (ch.attunement === null || !attunementActive(ch) || victim.hp <= 0) return;
  victim.marks = [
    ...victim.marks.filter((mark) => mark.by !== ch),
    { school: ch.attunement, by: ch, rounds: MARK_ROUNDS },
  ];
  game.roomChanged(victim.room);
}

/** A round passes: every mark in the rooms where someone plays wears down, and the rooms hear of it. */
export function wearMarks(game: Game): void {
  const rooms = new Set(game.online.map((ch) => ch.room));
  for (const room of rooms) {
    let changed = false;
    for (const being of room.people()) {
      if (being.marks.length === 0) continue;
      for (const mark of being.marks) mark.rounds -= 1;
      being.marks = being.marks.filter((mark) => mark.rounds > 0);
      changed = true;
    }
    if (changed) game.roomChanged(room);
  }
}

/** The marks on an occupant as a viewer sees them, and the effects they have on it. */
export function marksSeenBy(viewer: Character, being: Being): JsonObject {
  return {
    mage_effects: being.marks.map((mark) => ({
      school: mark.school,
      mine: mark.by === viewer,
      rounds: mark.rounds,
    })),
    my_effects: [...new Set(being.marks.map((mark) => schoolEffects[mark.school]))],
  };
}
