/**
 * Monks fight in a discipline (mountain or flow) and build ki with every blow they land, a pip at a time up
 * to a maximum that grows with their level; out of a fight the ki ebbs away a pip each round.
 */
import type { Character } from './beings';
import type { Game } from './game';
import type { JsonObject } from '../json';

export const disciplines = ['mountain', 'flow'] as const;
export type Discipline = (typeof disciplines)[number];

export const isMonk = (ch: Character): boolean => ch.className === 'Monk';

export const kiMax = (ch: Character): number => 3 + Math.floor(ch.level / 5);

/** The "monk" part of a monk's status. */
export function monkStatus(ch: Character): JsonObject {
  return { discipline: ch.discipline, resource: 'ki', value: ch.ki, max: kiMax(ch) };
}

/** Takes up a discipline, or says why not; the status tells the client at once. */
export function chooseDiscipline(game: Game, ch: Character, wanted: string): string {
  if (!isMonk(ch)) return 'Only monks follow a discipline.';
  const discipline = disciplines.find((name) => name === wanted.trim().toLowerCase());
  if (wanted.trim() === '') return `You follow the ${ch.discipline} discipline.`;
  if (discipline === undefined) return `There is no such discipline. Choose ${disciplines.join(' or ')}.`;
  ch.discipline = discipline;
  game.sendStatus(ch);
  return `You settle into the ${discipline} discipline.`;
}

/** A monk landed a blow: one more pip of ki, up to the maximum. */
export function kiFromBlow(game: Game, ch: Character): void {
  if (!isMonk(ch) || ch.ki >= kiMax(ch)) return;
  ch.ki += 1;
  game.sendStatus(ch);
}

/** A round passes: the ki of every monk out of a fight ebbs by one pip. */
export function ebbKi(game: Game): void {
  for (const ch of game.online) {
    if (!isMonk(ch) || ch.fighting !== null || ch.ki === 0) continue;
    ch.ki -= 1;
    game.sendStatus(ch);
  }
}
