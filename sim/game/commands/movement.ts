import type { Character } from '../beings';
import { breakChannel } from '../channel';
import { die } from '../combat';
import type { Game } from '../game';
import { Colour, colour } from '../markup';
import { directionName, parseDirection, type Room, type RoomExit } from '../world';
import type { Direction } from '../world-types';
import type { CommandDef, CommandContext } from './context';
import { showRoom } from './look';
import { runEntryScripts } from '../trigger-runs';

/** Moves a character through an exit; its followers in the same room come along. */
export function move(game: Game, ch: Character, dir: Direction, following = false): boolean {
  const session = ch.session;
  const from = ch.room;
  if (ch.fighting) {
    session?.print("You are fighting for your life! Try 'flee'.\n");
    return false;
  }
  const exit = from.exits.get(dir);
  const to = exit ? game.world.room(exit.to) : undefined;
  if (!exit || !to) {
    session?.print('Alas, you cannot go that way.\n');
    return false;
  }
  if (exit.door?.closed) {
    session?.print(`The ${exit.door.keyword} is closed.\n`);
    return false;
  }
  const cost = from.def.sector === 'forest' || from.def.sector === 'cave' ? 2 : 1;
  if (ch.mv < cost && !ch.isImmortal) {
    session?.print('You are too exhausted to go on.\n');
    return false;
  }
  if (!ch.isImmortal) ch.mv -= cost;
  game.toRoom(from, `${ch.name} leaves ${directionName(dir)}.\n`, ch);
  game.remove(ch);
  game.place(ch, to);
  game.toRoom(to, `${ch.name} has arrived.\n`, ch);
  if (following) session?.print(`You follow ${ch.leader?.name ?? 'your leader'} ${directionName(dir)}.\n`);
  arrive(game, ch, from);
  for (const follower of [...ch.followers]) {
    if (follower.room === from && follower.hp > 0 && !follower.companion?.paused)
      move(game, follower, dir, true);
  }
  return true;
}

/** Moves a character by magic (goto, builders' travel, a teleport): the rooms see a puff of smoke. */
export function transfer(game: Game, ch: Character, target: Room): void {
  const from = ch.room;
  game.toRoom(from, `${ch.name} vanishes in a puff of smoke.\n`, ch);
  game.remove(ch);
  game.place(ch, target);
  game.toRoom(target, `${ch.name} appears in a puff of smoke.\n`, ch);
  arrive(game, ch, from);
}

/** Everything that follows a character's arrival: the room, music, vitals, deathtraps. */
function arrive(game: Game, ch: Character, from: Room): void {
  breakChannel(game, ch);
  game.roomChanged(from);
  game.roomChanged(ch.room);
  if (ch.room.zone !== from.zone) game.playZoneMusic(ch);
  showRoom(game, ch);
  game.sendVitals(ch);
  runEntryScripts(game, ch);
  if (ch.room.def.deathtrap && !ch.isImmortal) {
    ch.session?.print(colour('There is no floor here. You fall, and fall, and fall...\n', Colour.warning));
    die(game, ch, ch.room);
  }
}

/** A door by direction ("north"), by keyword ("gate"), or by both ("gate north"), as the game's players name it. */
function findDoor(ch: Character, word: string): RoomExit | undefined {
  const dir = parseDirection(word);
  if (dir !== undefined) return ch.room.exits.get(dir);
  const [wanted = '', named, ...rest] = word.toLowerCase().split(/\s+/);
  const namedDir = named === undefined ? undefined : parseDirection(named);
  if (rest.length > 0 || (named !== undefined && namedDir === undefined)) return undefined;
  for (const exit of ch.room.exits.values()) {
    if (namedDir !== undefined && exit.dir !== namedDir) continue;
    if (exit.door && exit.door.keyword.split(/\s+/).some((w) => w.startsWith(wanted))) return exit;
  }
  return undefined;
}

type DoorAction = 'open' | 'close' | 'unlock' | 'lock';

function doorCommand(action: DoorAction): (ctx: CommandContext) => void {
  return ({ game, ch, session, args }) => {
    if (args === '') return session.print(`${action.charAt(0).toUpperCase()}${action.slice(1)} what?\n`);
    const exit = findDoor(ch, args);
    const door = exit?.door;
    if (!exit || !door) return session.print('You see no door like that here.\n');
    const hasKey = door.key !== undefined && ch.inventory.some((item) => item.def.vnum === door.key);
    const refusal = {
      open: door.locked ? 'It is locked.' : !door.closed ? 'It is already open.' : '',
      close: door.closed ? 'It is already closed.' : '',
      unlock: !door.locked
        ? 'It is not locked.'
        : !hasKey && !ch.isImmortal
          ? 'You do not have the key.'
          : '',
      lock: door.locked
        ? 'It is already locked.'
        : !door.closed
          ? 'Close it first.'
          : door.key === undefined
            ? 'It has no lock.'
            : !hasKey && !ch.isImmortal
              ? 'You do not have the key.'
              : '',
    }[action];
    if (refusal) return session.print(`${refusal}\n`);
    if (action === 'open') door.closed = false;
    if (action === 'close') door.closed = true;
    if (action === 'unlock') door.locked = false;
    if (action === 'lock') door.locked = true;
    const past = { open: 'open', close: 'close', unlock: 'unlock', lock: 'lock' }[action];
    session.print(`You ${past} the ${door.keyword}.\n`);
    game.toRoom(ch.room, `${ch.name} ${past}s the ${door.keyword}.\n`, ch);
    // Both sides see the new door state on their map.
    const other = game.world.room(exit.to);
    for (const room of other ? [ch.room, other] : [ch.room]) {
      for (const here of room.characters) game.sendRoom(here);
    }
  };
}

const directionCommands: CommandDef[] = (['north', 'east', 'south', 'west', 'up', 'down'] as const).map(
  (name) => ({
    name,
    summary: `walk ${name}`,
    run: ({ game, ch }: CommandContext) => {
      const dir = parseDirection(name);
      if (dir !== undefined) move(game, ch, dir);
    },
  }),
);

/** Where the novice guide leads a beginner, and the last level it serves. */
const TOWN_SQUARE = 3001;
const LAST_BEGINNER_LEVEL = 8;

export const movementCommands: readonly CommandDef[] = [
  ...directionCommands,
  { name: 'open', summary: 'open a door or gate', run: doorCommand('open') },
  { name: 'close', summary: 'close a door or gate', run: doorCommand('close') },
  { name: 'unlock', summary: 'unlock a door with its key', run: doorCommand('unlock') },
  { name: 'lock', summary: 'lock a door with its key', run: doorCommand('lock') },
  {
    name: 'newbieguide',
    summary: 'Vudu, the novice guide, leads you back to the town square (through level 8)',
    run: ({ game, ch, session }) => {
      if (ch.level > LAST_BEGINNER_LEVEL)
        return session.print(`Vudu only guides adventurers through level ${LAST_BEGINNER_LEVEL}.\n`);
      if (ch.fighting) return session.print("You are fighting for your life! Try 'flee'.\n");
      const square = game.world.room(TOWN_SQUARE);
      if (!square) return session.print('Vudu cannot find the way to town.\n');
      session.print('Vudu takes your hand and leads you back to town.\n');
      transfer(game, ch, square);
    },
  },
  {
    name: 'goto',
    summary: 'go to a room number or a character',
    staff: true,
    run: ({ game, ch, session, args }) => {
      const target = /^\d+$/.test(args) ? game.world.room(Number(args)) : game.findOnline(args)?.room;
      if (!target) return session.print('There is no such room or character.\n');
      transfer(game, ch, target);
    },
  },
];
