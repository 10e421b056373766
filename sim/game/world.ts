import { Character, Item, Mobile, type Being } from './beings';
import type { Random } from '../random';
import {
  directions,
  type Direction,
  type ExitDef,
  type ItemDef,
  type MobDef,
  type RoomDef,
  type WorldDef,
  type ZoneDef,
} from './world-types';

/** A door's live state, shared by the exits on both of its sides. */
export interface DoorState {
  readonly keyword: string;
  readonly key: number | undefined;
  closed: boolean;
  locked: boolean;
  readonly initial: { closed: boolean; locked: boolean };
}

export interface RoomExit {
  readonly def: ExitDef;
  readonly dir: Direction;
  readonly to: number;
  readonly door: DoorState | undefined;
}

export class Room {
  readonly characters: Character[] = [];
  readonly mobs: Mobile[] = [];
  readonly items: Item[] = [];
  readonly exits = new Map<Direction, RoomExit>();

  constructor(
    readonly def: RoomDef,
    readonly zone: ZoneDef,
  ) {}

  get vnum(): number {
    return this.def.vnum;
  }

  get peaceful(): boolean {
    return this.def.flags?.includes('PEACEFUL') ?? false;
  }

  /** Everyone here, mobiles first, in the order they arrived. */
  people(): Being[] {
    return [...this.mobs, ...this.characters];
  }
}

/** One mobile slot of a zone reset: which mobile stands where, and who fills it now. */
interface ResetSlot {
  room: Room;
  def: MobDef;
  current: Mobile | null;
}

/** The world as it is now: rooms with their occupants, items and doors, built from a `WorldDef`. */
export class World {
  readonly rooms = new Map<number, Room>();
  readonly itemDefs = new Map<number, ItemDef>();
  readonly mobDefs = new Map<number, MobDef>();
  private readonly slots: ResetSlot[] = [];
  private nextId = 1;

  constructor(
    readonly def: WorldDef,
    private readonly random: Random,
  ) {
    for (const item of def.items) this.itemDefs.set(item.vnum, item);
    for (const mob of def.mobs) this.mobDefs.set(mob.vnum, mob);
    for (const roomDef of def.rooms) {
      const zone = def.zones.find((z) => z.vnum === roomDef.zone);
      if (!zone) throw new Error(`Room ${roomDef.vnum} names zone ${roomDef.zone}, which does not exist.`);
      this.rooms.set(roomDef.vnum, new Room(roomDef, zone));
    }
    this.linkExits();
    for (const room of this.rooms.values()) {
      for (const vnum of room.def.mobs ?? []) {
        const mob = this.mobDefs.get(vnum);
        if (!mob) throw new Error(`Room ${room.vnum} loads mobile ${vnum}, which does not exist.`);
        this.slots.push({ room, def: mob, current: null });
      }
    }
    this.reset();
  }

  /** Both sides of a door share one state, so opening it from either side opens it for both. */
  private linkExits(): void {
    const doors = new Map<string, DoorState>();
    for (const room of this.rooms.values()) {
      for (const exit of room.def.exits) {
        let door: DoorState | undefined;
        if (exit.door) {
          const pair = [room.vnum, exit.to].sort((a, b) => a - b).join('-');
          door = doors.get(pair);
          if (!door) {
            door = {
              keyword: exit.door.keyword,
              key: exit.door.key,
              closed: exit.door.closed,
              locked: exit.door.locked,
              initial: { closed: exit.door.closed, locked: exit.door.locked },
            };
            doors.set(pair, door);
          }
        }
        room.exits.set(exit.dir, { def: exit, dir: exit.dir, to: exit.to, door });
      }
    }
  }

  room(vnum: number): Room | undefined {
    return this.rooms.get(vnum);
  }

  zoneOf(vnum: number): ZoneDef | undefined {
    return this.def.zones.find((zone) => vnum >= zone.low && vnum <= zone.high);
  }

  newId(): number {
    return this.nextId++;
  }

  createItem(vnum: number): Item {
    const def = this.itemDefs.get(vnum);
    if (!def) throw new Error(`Item ${vnum} does not exist.`);
    return new Item(this.newId(), def);
  }

  /**
   * Refills every empty mobile slot, puts missing floor items back and closes doors again:
   * the world a new player finds is always the same.
   */
  reset(): void {
    for (const slot of this.slots) {
      if (slot.current && slot.current.hp > 0) continue;
      slot.current = this.spawn(slot.def, slot.room);
    }
    for (const room of this.rooms.values()) {
      for (const vnum of room.def.items ?? []) {
        if (!room.items.some((item) => item.def.vnum === vnum)) room.items.push(this.createItem(vnum));
      }
      for (const exit of room.exits.values()) {
        if (!exit.door || room.characters.length > 0) continue;
        exit.door.closed = exit.door.initial.closed;
        exit.door.locked = exit.door.initial.locked;
      }
    }
  }

  private spawn(def: MobDef, room: Room): Mobile {
    const [count, sides, bonus] = def.hitDice;
    const mob = new Mobile(this.newId(), def, this.random.dice(count, sides) + bonus);
    for (const vnum of def.wears ?? []) {
      const item = this.createItem(vnum);
      const slot = item.slot;
      if (slot) mob.equipment.set(slot, item);
    }
    for (const vnum of def.carries ?? []) mob.inventory.push(this.createItem(vnum));
    mob.room = room;
    room.mobs.push(mob);
    return mob;
  }

  /** Removes a mobile from the world (it died). */
  removeMobile(mob: Mobile): void {
    const list = mob.room.mobs;
    const at = list.indexOf(mob);
    if (at >= 0) list.splice(at, 1);
  }
}

export function directionName(dir: Direction): string {
  return directions[dir].name;
}

export function directionShort(dir: Direction): string {
  return directions[dir].short;
}

/** Looks a direction up by its full or short name ("n", "north", "nor"). */
export function parseDirection(word: string): Direction | undefined {
  const wanted = word.toLowerCase();
  if (wanted === '') return undefined;
  const short = directions.findIndex((d) => d.short === wanted);
  if (short >= 0) return short as Direction;
  const full = directions.findIndex((d) => d.name.startsWith(wanted));
  return full >= 0 ? (full as Direction) : undefined;
}
