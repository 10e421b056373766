/**
 * Arcane Insight: a magic user studies a creature ("insight <target>") and shares what it learns with
 * everyone in the room for a minute: the creature's dangers (aggression, venom) and the marks mages have
 * left on it. The insight rides on the room list, so every viewer sees the same record until it expires.
 */
import { Character, Mobile, type Being } from './beings';
import type { Game } from './game';
import type { JsonObject } from '../json';

/** Seconds an insight lasts. */
export const INSIGHT_SECONDS = 60;

export interface Insight {
  readonly source: string;
  /** Wall-clock seconds. */
  readonly expiresAt: number;
}

function effectsOf(being: Being): JsonObject[] {
  const effects: JsonObject[] = [];
  if (being instanceof Mobile && being.def.flags.includes('AGR'))
    effects.push({
      key: 'aggressive',
      label: 'Aggressive',
      description: 'Attacks anyone who comes near.',
      kind: 'mechanic',
    });
  if (being instanceof Mobile && being.def.poison)
    effects.push({
      key: 'venom',
      label: 'Venomous',
      description: 'Its bite can poison, burning a little every round.',
      kind: 'mechanic',
    });
  for (const mark of being.marks)
    effects.push({
      key: `mark-${mark.school}`,
      label: `${mark.school} mark`,
      description: `Marked by ${mark.by.name}'s ${mark.school} magic for ${mark.rounds} more rounds.`,
      kind: 'buff',
    });
  return effects;
}

/** The insight on an occupant as the room list carries it, while it lasts. */
export function insightOf(being: Being, nowSeconds: number): JsonObject {
  const insight = being.insight;
  if (insight === null || insight.expiresAt <= nowSeconds) return {};
  return { insight: { source: insight.source, expiresAt: insight.expiresAt, effects: effectsOf(being) } };
}

/** Studies a creature in the room, or says why not. */
export function shareInsight(game: Game, ch: Character, victim: Being | undefined): string {
  if (ch.className !== 'Magic User') return 'You lack the arcane training to read a creature.';
  if (!victim) return 'Whom do you want to study?';
  if (victim instanceof Character) return 'Other adventurers keep their secrets.';
  victim.insight = { source: ch.name, expiresAt: Math.floor(Date.now() / 1000) + INSIGHT_SECONDS };
  game.toRoom(ch.room, `${ch.name} studies ${victim.name} with narrowed eyes.\n`, ch);
  game.roomChanged(ch.room);
  return `You study ${victim.name} and share what you see.`;
}
