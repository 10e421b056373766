import type { Character } from '../beings';
import type { Game } from '../game';
import type { PlayerSession } from '../session';
import { breakChannel } from '../channel';
import { classCommands } from './classes';
import { communicationCommands } from './communication';
import { firstWord, type CommandDef } from './context';
import { fightCommands } from './fight';
import { groupCommands } from './group';
import { infoCommands } from './info';
import { itemCommands } from './items';
import { lookCommands } from './look';
import { mediaCommands } from './media';
import { movementCommands } from './movement';
import { tradeCommands } from './trade';
import { vaultCommands } from '../vault';
import { aliasCommands } from './alias';
import { accountCommands } from './account';
import { expandAlias } from '../account-holdings';

/**
 * Every command of the game. Order matters: a typed prefix runs the first command it matches, so
 * the directions and the everyday commands come first ("n" is north, "l" is look).
 */
export const commandTable: readonly CommandDef[] = [
  ...movementCommands,
  ...lookCommands,
  ...fightCommands,
  ...communicationCommands,
  ...itemCommands,
  ...tradeCommands,
  ...vaultCommands,
  ...groupCommands,
  ...infoCommands,
  ...mediaCommands,
  ...classCommands,
  ...aliasCommands,
  ...accountCommands,
];

export function findCommand(word: string, staff: boolean): CommandDef | undefined {
  const wanted = word.toLowerCase();
  const usable = commandTable.filter((command) => staff || !command.staff);
  return (
    usable.find((command) => command.name === wanted) ??
    usable.find((command) => command.name.startsWith(wanted))
  );
}

/** Runs one line the player typed. A leading "'" is "say" and "." is "gossip", as on most MUDs. */
export function interpret(game: Game, session: PlayerSession, ch: Character, line: string): void {
  let text = line.trim();
  if (text.startsWith("'")) text = `say ${text.slice(1)}`;
  else if (text.startsWith('.')) text = `gossip ${text.slice(1)}`;
  const [word, args] = firstWord(text);
  // An alias runs its commands as typed; they are not expanded again. The character's own alias wins
  // over an account alias of the same name.
  const alias = ch.aliases.get(word) ?? game.accounts.of(ch.account).aliases.get(word);
  if (alias !== undefined) {
    for (const each of expandAlias(alias, args)) runCommand(game, session, ch, each);
    return;
  }
  runCommand(game, session, ch, text);
}

function runCommand(game: Game, session: PlayerSession, ch: Character, text: string): void {
  const [word, args] = firstWord(text);
  // Whatever else a channelling mage does breaks its concentration.
  breakChannel(game, ch);
  const command = findCommand(word, ch.isImmortal);
  if (!command) {
    session.print("Huh? Type 'help' for the list of commands.\n");
    return;
  }
  command.run({ game, session, ch, args, commands: commandTable });
}
