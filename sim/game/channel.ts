/**
 * Channelled spells: a magic user pours "ice storm" onto one foe, a blow as the channel opens and one each
 * round for three rounds. The channel breaks when the mage moves or types anything else, and fades when the
 * foe dies or leaves; the mage's status counts the rounds still to run.
 */
import type { Being, Character } from './beings';
import { attack } from './combat';
import type { Game } from './game';

/** Rounds a channel runs after the blow that opens it. */
export const CHANNEL_ROUNDS = 3;

const hail = (game: Game, ch: Character, victim: Being, spell: string) =>
  attack(game, ch, victim, {
    ability: spell,
    sure: true,
    damage: game.random.dice(1, 4) + Math.floor(ch.level / 3) + 1,
  });

export function startChannel(game: Game, ch: Character, spell: string, victim: Being): void {
  ch.channel = { spell, victim, rounds: CHANNEL_ROUNDS };
  ch.session?.print(`You begin to channel ${spell} onto ${victim.name}.\n`);
  game.toRoom(ch.room, `${ch.name} begins to channel ${spell}.\n`, ch);
  game.sendStatus(ch);
  hail(game, ch, victim, spell);
}

/** The mage did something else: the channel is broken, and the status says so at once. */
export function breakChannel(game: Game, ch: Character): void {
  if (ch.channel === null) return;
  ch.session?.print(`You stop channelling ${ch.channel.spell}.\n`);
  ch.channel = null;
  game.sendStatus(ch);
}

/** A round passes: every open channel strikes once more, or fades when its foe is gone. */
export function channelRound(game: Game): void {
  for (const ch of game.online) {
    const channel = ch.channel;
    if (channel === null) continue;
    const { victim, spell } = channel;
    if (victim.hp <= 0 || victim.room !== ch.room) {
      ch.session?.print(`Your ${spell} fades: there is nothing left to channel it onto.\n`);
      ch.channel = null;
    } else {
      channel.rounds -= 1;
      if (channel.rounds <= 0) ch.channel = null;
      hail(game, ch, victim, spell);
      if (ch.channel === null) ch.session?.print(`Your ${spell} runs its course.\n`);
    }
    game.sendStatus(ch);
  }
}
