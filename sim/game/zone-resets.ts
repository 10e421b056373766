/**
 * Each zone's reset commands: the ordered list the game runs top to bottom at every zone reset, loading
 * mobiles (M) and objects (O) into rooms, giving (G) and equipping (E) the mobile loaded above, putting
 * objects into a container loaded above (P) and setting doors (D). Every command has its maximum, its chance
 * in percent and its condition on the commands above it.
 *
 * The lists are made once from the world's definitions (what each room loads, what each mobile wears and
 * carries, what a container holds, how each door resets) and from then on they are what the game runs.
 */
import type { Item, Mobile } from './beings';
import { wearPositions } from './builder-catalogue';
import type { Random } from '../random';
import type { Direction, RoomDef, WorldDef } from './world-types';

export type ResetLetter = 'M' | 'O' | 'G' | 'E' | 'P' | 'D';

export interface ResetCommand {
  c: ResetLetter;
  /** The mobile or object it loads; for a door, its room. */
  v: number;
  /** The room it loads into or whose door it sets; the container's number for P; -1 for G and E. */
  to: number;
  /**
   * The most copies it keeps: of the mobile alive in the whole game for M, of the object where the command
   * puts it (the room, the mobile, the container) for the others.
   */
  max: number;
  /** Chance in percent, 1 to 100. */
  p: number;
  /** Condition on the commands above (`resetConditions`). */
  if: number;
  /** E: the wear position. */
  slot?: number;
  /** D: the direction and the state, 0 open, 1 closed, 2 closed and locked. */
  dir?: Direction;
  state?: 0 | 1 | 2;
}

/** Conditions: the command runs always, or by what happened to the commands above it. */
export const ALWAYS = 0;
export const IF_ABOVE_SUCCEEDED = 1;
export const IF_ABOVE_FAILED = 2;
export const IF_MOB_LOADED = 3;
export const IF_ROLL_FAILED = 4;
export const IF_MOB_NOT_LOADED = 6;

const doorState = (door: { closed: boolean; locked: boolean }): 0 | 1 | 2 =>
  door.locked ? 2 : door.closed ? 1 : 0;

/** The door commands a room's exits call for: one for every door that resets. */
function doorCommands(room: RoomDef): ResetCommand[] {
  return room.exits.flatMap((exit) =>
    exit.door && !exit.door.noReset
      ? [
          {
            c: 'D' as const,
            v: room.vnum,
            to: room.vnum,
            max: 1,
            p: 100,
            if: ALWAYS,
            dir: exit.dir,
            state: doorState(exit.door),
          },
        ]
      : [],
  );
}

/** The wear position an object goes to: the first one its first wear flag (other than TAKE) fits. */
export function positionFor(wear: readonly string[]): number | undefined {
  const flag = wear.find((f) => f !== 'TAKE');
  const at = wearPositions.findIndex((position) => position.flag === flag);
  return at < 0 ? undefined : at;
}

/**
 * Makes every zone's list from the world's definitions, room by room in number order: the room's doors, each
 * mobile with what it wears and carries (and what those hold), then the objects lying there.
 */
export function deriveZoneResets(def: WorldDef): Map<number, ResetCommand[]> {
  const lists = new Map<number, ResetCommand[]>(def.zones.map((zone) => [zone.vnum, []]));
  const mobs = new Map(def.mobs.map((mob) => [mob.vnum, mob]));
  const items = new Map(def.items.map((item) => [item.vnum, item]));
  const loads = new Map<number, number>();
  for (const room of def.rooms)
    for (const vnum of room.mobs ?? []) loads.set(vnum, (loads.get(vnum) ?? 0) + 1);
  const contents = (container: number, held = new Set<number>()): ResetCommand[] =>
    held.has(container)
      ? []
      : (items.get(container)?.contains ?? []).flatMap((vnum) => [
          { c: 'P' as const, v: vnum, to: container, max: 1, p: 100, if: IF_ABOVE_SUCCEEDED },
          ...contents(vnum, new Set([...held, container])),
        ]);
  for (const room of [...def.rooms].sort((a, b) => a.vnum - b.vnum)) {
    const list = lists.get(room.zone);
    if (!list) continue;
    list.push(...doorCommands(room));
    for (const vnum of room.mobs ?? []) {
      const mob = mobs.get(vnum);
      if (!mob) throw new Error(`Room ${room.vnum} loads mobile ${vnum}, which does not exist.`);
      list.push({ c: 'M', v: vnum, to: room.vnum, max: loads.get(vnum) ?? 1, p: 100, if: ALWAYS });
      for (const worn of mob.wears ?? []) {
        const slot = positionFor(items.get(worn)?.wear ?? []);
        if (slot === undefined) continue;
        list.push({ c: 'E', v: worn, to: -1, max: 1, p: 100, if: IF_MOB_LOADED, slot }, ...contents(worn));
      }
      for (const carried of mob.carries ?? [])
        list.push({ c: 'G', v: carried, to: -1, max: 1, p: 100, if: IF_MOB_LOADED }, ...contents(carried));
    }
    for (const vnum of room.items ?? [])
      list.push({ c: 'O', v: vnum, to: room.vnum, max: 1, p: 100, if: ALWAYS }, ...contents(vnum));
  }
  return lists;
}

/**
 * Whether a command brings a prototype into the world: a mobile or an object by its number, a room by being
 * where the command loads or sets a door.
 */
export function commandNames(row: ResetCommand, kind: 'room' | 'mob' | 'obj', vnum: number): boolean {
  if (kind === 'room') return (row.c === 'M' || row.c === 'O' || row.c === 'D') && row.to === vnum;
  if (kind === 'mob') return row.c === 'M' && row.v === vnum;
  return row.c !== 'M' && row.c !== 'D' && row.v === vnum;
}

/**
 * The command each command belongs to: a give or equip line to the mobile line above it, a put line to the
 * latest line that loaded its container (none when it puts an object into itself). Given in list order.
 */
export function resetHolders(list: readonly ResetCommand[]): (ResetCommand | null)[] {
  let mobile: ResetCommand | null = null;
  const loaded = new Map<number, ResetCommand>();
  return list.map((row) => {
    let holder: ResetCommand | null = null;
    if (row.c === 'M') mobile = row;
    else if (row.c === 'G' || row.c === 'E') holder = mobile;
    else if (row.c === 'P') holder = row.to === row.v ? null : (loaded.get(row.to) ?? null);
    if (row.c === 'O' || row.c === 'G' || row.c === 'E' || row.c === 'P') loaded.set(row.v, row);
    return holder;
  });
}

/** The list without the commands `drop` names, and without what those held (a dropped mobile's gear). */
export function withoutCommands(
  list: readonly ResetCommand[],
  drop: (row: ResetCommand) => boolean,
): ResetCommand[] {
  const holders = resetHolders(list);
  const dropped = new Set<ResetCommand>();
  list.forEach((row, i) => {
    const holder = holders[i];
    if (drop(row) || (holder && dropped.has(holder))) dropped.add(row);
  });
  return list.filter((row) => !dropped.has(row));
}

/**
 * A room's door commands brought in line with its doors as a builder saved them: a changed reset state
 * changes its command, a door that no longer resets loses it, a new one gets one at the end of the list.
 */
export function withRoomDoors(list: readonly ResetCommand[], room: RoomDef): ResetCommand[] {
  const wanted = doorCommands(room);
  const own = (row: ResetCommand) => row.c === 'D' && row.to === room.vnum;
  const kept = list.flatMap((row) => {
    if (!own(row)) return [row];
    const door = wanted.find((w) => w.dir === row.dir);
    return door ? [{ ...row, state: door.state }] : [];
  });
  const added = wanted.filter((w) => !list.some((row) => own(row) && row.dir === w.dir));
  return [...kept, ...added];
}

/** What running a list needs from the world. */
export interface ResetWorld {
  readonly random: Pick<Random, 'percent'>;
  /** The mobile an M command loaded last, while it lives. */
  spawnedBy(row: ResetCommand): Mobile | undefined;
  /** Living copies of a mobile in the game. */
  alive(vnum: number): number;
  spawn(row: ResetCommand): Mobile | undefined;
  createItem(vnum: number): Item | undefined;
  room(vnum: number):
    | {
        readonly items: Item[];
        readonly characters: readonly unknown[];
        door(dir: Direction): { closed: boolean; locked: boolean } | undefined;
      }
    | undefined;
}

/** The state a list run carries from one command to the next. */
interface RunState {
  mobile: Mobile | null;
  mobLoaded: boolean;
  lastOk: boolean;
  rollFailed: boolean;
  /** The latest copy this run loaded of each object, for put commands. */
  loaded: Map<number, Item>;
}

function conditionHolds(condition: number, state: RunState): boolean {
  switch (condition) {
    case ALWAYS:
      return true;
    case IF_ABOVE_SUCCEEDED:
      return state.lastOk;
    case IF_ABOVE_FAILED:
      return !state.lastOk;
    case IF_MOB_LOADED:
      return state.mobLoaded;
    case IF_ROLL_FAILED:
      return state.rollFailed;
    case IF_MOB_NOT_LOADED:
      return !state.mobLoaded;
    default:
      return false;
  }
}

const copies = (items: readonly Item[], vnum: number) =>
  items.filter((item) => item.def.vnum === vnum).length;

/** Runs one command; true when it loaded or set what it names. */
function runCommand(world: ResetWorld, row: ResetCommand, state: RunState): boolean {
  // Loads a copy onto a floor, into a mobile's inventory or into a container holding fewer than the maximum.
  const loadInto = (items: Item[] | undefined): boolean => {
    const item = items && copies(items, row.v) < row.max ? world.createItem(row.v) : undefined;
    if (!items || !item) return false;
    items.push(item);
    state.loaded.set(row.v, item);
    return true;
  };
  switch (row.c) {
    case 'M': {
      const mob =
        world.spawnedBy(row) === undefined && world.alive(row.v) < row.max ? world.spawn(row) : undefined;
      state.mobile = mob ?? null;
      state.mobLoaded = mob !== undefined;
      return mob !== undefined;
    }
    case 'O':
      return loadInto(world.room(row.to)?.items);
    case 'G':
      return loadInto(state.mobile?.inventory);
    case 'P':
      return loadInto(state.loaded.get(row.to)?.contents);
    case 'E': {
      const mob = state.mobile;
      const key = row.slot === undefined ? undefined : wearPositions[row.slot]?.key;
      if (!mob || key === undefined || mob.equipment.has(key)) return false;
      const item = world.createItem(row.v);
      if (!item) return false;
      mob.equipment.set(key, item);
      state.loaded.set(row.v, item);
      return true;
    }
    case 'D': {
      const room = world.room(row.to);
      const door = row.dir === undefined ? undefined : room?.door(row.dir);
      // A door is not slammed in the face of whoever stands at it.
      if (!room || !door || room.characters.length > 0) return false;
      door.closed = (row.state ?? 0) > 0;
      door.locked = row.state === 2;
      return true;
    }
  }
}

/** Runs a zone's list top to bottom, each command by its condition and its chance. */
export function runZoneResets(world: ResetWorld, list: readonly ResetCommand[]): void {
  const state: RunState = {
    mobile: null,
    mobLoaded: false,
    lastOk: true,
    rollFailed: false,
    loaded: new Map(),
  };
  for (const row of list) {
    // A command whose condition does not hold is passed over and leaves the outcome above as it was.
    if (!conditionHolds(row.if, state)) continue;
    // Only a command that can miss rolls, so a list of sure commands draws nothing from the dice.
    if (row.p < 100 && !world.random.percent(row.p)) {
      Object.assign(state, { lastOk: false, rollFailed: true });
      if (row.c === 'M') Object.assign(state, { mobile: null, mobLoaded: false });
      continue;
    }
    state.lastOk = runCommand(world, row, state);
    state.rollFailed = false;
  }
}
