import { Character, Mobile, keywordMatch, type Being } from '../beings';
import { capitalise } from '../combat';
import type { Game } from '../game';
import { Colour, colour } from '../markup';
import { directionName, parseDirection, type Room } from '../world';
import { countPrefix, findItem, findPerson, type CommandDef } from './context';
import { stackMark, stacks } from '../inspection';

const healthWords = [
  'is nearly dead',
  'is in awful shape',
  'is badly hurt',
  'is wounded',
  'has a few scratches',
  'is slightly scratched',
  'is in perfect health',
];

/** Fills text to lines of at most `width` characters, the first indented like a paragraph. */
export function wrap(text: string, width = 78, indent = '   '): string {
  const lines: string[] = [];
  let line = indent;
  for (const word of text.split(/\s+/).filter(Boolean)) {
    if (line.trim() !== '' && line.length + 1 + word.length > width) {
      lines.push(line);
      line = word;
    } else line = line.trim() === '' ? `${line}${word}` : `${line} ${word}`;
  }
  if (line.trim() !== '') lines.push(line);
  return lines.map((l) => `${l}\n`).join('');
}

export function exitsLine(room: Room): string {
  const names = [...room.exits.values()].map((exit) =>
    exit.door?.closed ? `(${directionName(exit.dir)})` : directionName(exit.dir),
  );
  return colour(`[ Exits: ${names.length > 0 ? names.join(' ') : 'none'} ]`, Colour.exits);
}

function personLine(viewer: Character, being: Being): string {
  const m = viewer.session?.markup;
  const fighting = being.fighting
    ? `, fighting ${being.fighting === viewer ? 'YOU' : being.fighting.name}!`
    : '';
  if (being instanceof Mobile) {
    const text = fighting ? `${capitalise(being.name)} is here${fighting}` : being.def.standing;
    return `${m?.reference('mob', being.def.vnum) ?? ''}${colour(text, Colour.mobile)}\n`;
  }
  return `${m?.playerReference(being.name) ?? ''}${colour(`${being.name} is standing here${fighting || '.'}`, Colour.player)}\n`;
}

/** Prints the room the character stands in, and sends its GMCP room packages. */
export function showRoom(game: Game, ch: Character): void {
  const room = ch.room;
  const session = ch.session;
  if (!session) return;
  game.sendRoom(ch);
  const m = session.markup;
  const vnum = ch.isImmortal ? colour(` [${room.vnum}]`, Colour.hint) : '';
  const tag = m.tagCodes('room');
  let head = `${tag.open}${m.reference('room', room.vnum)}${colour(room.def.name, Colour.roomName)}${vnum}\n`;
  head += wrap(room.def.description);
  // A zone may leave its exits for the players to find.
  if (game.zoneSettings(room.zone.vnum).autoexits) head += `${exitsLine(room)}\n`;
  const items = stacks(room.items).map(({ first, items }) => ({
    text: `${m.reference('obj', first.def.vnum)}${countPrefix(items)}${colour(first.def.ground, Colour.item)}\n`,
    mark: stackMark('room', items),
  }));
  let people = '';
  for (const being of room.people()) if (being !== ch) people += personLine(ch, being);
  session.printMarked([{ text: head }, ...items, { text: `${people}${tag.close}` }]);
}

function lookAt(game: Game, ch: Character, target: string): void {
  const session = ch.session;
  if (!session) return;
  const dir = parseDirection(target);
  if (dir !== undefined) {
    const exit = ch.room.exits.get(dir);
    if (!exit) return session.print('Nothing special there.\n');
    if (exit.door?.closed) return session.print(`The ${exit.door.keyword} is closed.\n`);
    const beyond = game.world.room(exit.to);
    const described = exit.def.description ? `${exit.def.description}\n` : '';
    return session.print(
      `${described}To the ${directionName(dir)} you see ${beyond ? beyond.def.name : 'only darkness'}.\n`,
    );
  }
  const person = findPerson(ch, target);
  if (person) {
    const health = `${capitalise(person.name)} ${healthWords[person.healthBand] ?? 'is here'}.`;
    const about =
      person instanceof Mobile
        ? person.def.description || person.def.standing
        : `${person.name} is level ${person.level}.`;
    return session.print(`${about}\n${health}\n`);
  }
  const item =
    findItem(ch.inventory, target) ??
    findItem([...ch.equipment.values()], target) ??
    findItem(ch.room.items, target);
  if (item) {
    return session.print(
      `It is ${item.name}, ${item.def.type.toLowerCase()} of level ${item.def.level}, worth ${item.def.cost} coins.\n`,
    );
  }
  const look = ch.room.def.looks?.find((l) => keywordMatch(l.words, target));
  session.print(look ? `${look.text}\n` : 'You do not see that here.\n');
}

export const lookCommands: readonly CommandDef[] = [
  {
    name: 'look',
    summary: 'look around, or at someone, something or a direction',
    run: ({ game, ch, args }) => (args === '' ? showRoom(game, ch) : lookAt(game, ch, args)),
  },
  {
    name: 'exits',
    summary: 'the ways out of this room',
    run: ({ game, ch, session }) => {
      const lines = [...ch.room.exits.values()].map((exit) => {
        const beyond = game.world.room(exit.to);
        const where = exit.door?.closed ? `a closed ${exit.door.keyword}` : (beyond?.def.name ?? 'darkness');
        return `${directionName(exit.dir).padEnd(6)} - ${where}\n`;
      });
      session.print(
        lines.length > 0 ? `Obvious exits:\n${lines.join('')}` : 'There is no way out of here!\n',
      );
    },
  },
];
