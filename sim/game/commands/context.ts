import type { Being, Character, Item } from '../beings';
import type { Game } from '../game';
import type { PlayerSession } from '../session';

export interface CommandContext {
  game: Game;
  session: PlayerSession;
  ch: Character;
  /** The text after the command word, trimmed. */
  args: string;
  /** The whole command table, for the command list of "help commands". */
  commands: readonly CommandDef[];
}

export interface CommandDef {
  /** The full command word; players may type any prefix of it. */
  name: string;
  /** One line for the command list of "help commands". */
  summary: string;
  /** Only staff characters may use it. */
  staff?: boolean;
  run(ctx: CommandContext): void;
}

/** Splits off the first word: "get sword" gives ["get", "sword"]. */
export function firstWord(text: string): [string, string] {
  const trimmed = text.trim();
  const space = trimmed.search(/\s/);
  return space < 0 ? [trimmed, ''] : [trimmed.slice(0, space), trimmed.slice(space).trim()];
}

/** "2.goblin" names the second goblin; "goblin" the first. */
function numbered(word: string): [number, string] {
  const match = /^(\d+)\.(.+)$/.exec(word);
  return match ? [Number(match[1]), match[2] ?? ''] : [1, word];
}

function nth<T>(
  list: readonly T[],
  word: string,
  matches: (entry: T, word: string) => boolean,
): T | undefined {
  const [index, name] = numbered(word);
  let count = 0;
  for (const entry of list) {
    if (matches(entry, name) && ++count === index) return entry;
  }
  return undefined;
}

/** Someone in the character's room (not the character itself). */
export function findPerson(ch: Character, word: string): Being | undefined {
  if (word === '') return undefined;
  return nth(
    ch.room.people().filter((being) => being !== ch),
    word,
    (being, name) => being.matches(name),
  );
}

export function findItem(list: readonly Item[], word: string): Item | undefined {
  if (word === '') return undefined;
  return nth(list, word, (item, name) => item.matches(name));
}

/** "(3) " before like items shown on one line; nothing for one. */
export function countPrefix(items: readonly unknown[]): string {
  return items.length > 1 ? `(${items.length}) ` : '';
}

export function plural(count: number, word: string): string {
  return `${count} ${word}${count === 1 ? '' : 's'}`;
}
