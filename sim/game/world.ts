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
import {
  commandNames,
  deriveZoneResets,
  runZoneResets,
  withoutCommands,
  withRoomDoors,
  type ResetCommand,
  type ResetWorld,
} from './zone-resets';
import { ALWAYS_RESETS, type ZoneSettings } from './zone-settings';

/** A door's live state, shared by the exits on both of its sides. */
export interface DoorState {
  readonly keyword: string;
  readonly key: number | undefined;
  closed: boolean;
  locked: boolean;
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
    /** Replaced, never changed in place, when a builder saves the room. */
    public def: RoomDef,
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

/** The world as it is now: rooms with their occupants, items and doors, built from a `WorldDef`. */
export class World {
  readonly rooms = new Map<number, Room>();
  readonly itemDefs = new Map<number, ItemDef>();
  readonly mobDefs = new Map<number, MobDef>();
  /** Each zone's reset commands, by zone number: what the periodic reset runs. */
  private readonly resets: Map<number, ResetCommand[]>;
  /** Each zone's settings beyond its definition, by zone number. */
  private readonly settings = new Map<number, ZoneSettings>();
  /** The mobile each mobile command loaded last. */
  private readonly spawned = new Map<ResetCommand, Mobile>();
  private nextId = 1;

  /** The world's own copy of its definitions, which builders change. */
  readonly def: WorldDef;

  constructor(
    def: WorldDef,
    private readonly random: Random,
  ) {
    this.def = structuredClone(def);
    def = this.def;
    for (const item of def.items) this.itemDefs.set(item.vnum, item);
    for (const mob of def.mobs) this.mobDefs.set(mob.vnum, mob);
    for (const roomDef of def.rooms) {
      const zone = def.zones.find((z) => z.vnum === roomDef.zone);
      if (!zone) throw new Error(`Room ${roomDef.vnum} names zone ${roomDef.zone}, which does not exist.`);
      this.rooms.set(roomDef.vnum, new Room(roomDef, zone));
    }
    for (const room of this.rooms.values()) this.linkExits(room);
    this.resets = deriveZoneResets(def);
    this.reset();
  }

  /**
   * Builds a room's exits from its definition. Both sides of a door share one state, so opening it from
   * either side opens it for both: the way back from the other room is given this side's door.
   */
  linkExits(room: Room): void {
    room.exits.clear();
    for (const exit of room.def.exits) {
      const door: DoorState | undefined = exit.door && {
        keyword: exit.door.keyword || 'door',
        key: exit.door.key,
        closed: exit.door.closed,
        locked: exit.door.locked,
      };
      room.exits.set(exit.dir, { def: exit, dir: exit.dir, to: exit.to, door });
      const other = this.rooms.get(exit.to);
      const back = [...(other?.exits.values() ?? [])].find((way) => way.to === room.vnum && way.def.door);
      if (other && back && door) other.exits.set(back.dir, { ...back, door });
    }
  }

  /** Puts a room into the world, or replaces its definition; who and what is in it stays. */
  installRoom(def: RoomDef): Room | undefined {
    const zone = this.def.zones.find((z) => z.vnum === def.zone);
    if (!zone) return undefined;
    let room = this.rooms.get(def.vnum);
    if (room) room.def = def;
    else {
      room = new Room(def, zone);
      this.rooms.set(def.vnum, room);
    }
    replaceDef(this.def.rooms, def);
    this.linkExits(room);
    const list = this.resets.get(zone.vnum);
    if (list) this.resets.set(zone.vnum, withRoomDoors(list, def));
    return room;
  }

  /** Takes a room out of the world; the caller has moved its occupants away. */
  removeRoom(vnum: number): void {
    const room = this.rooms.get(vnum);
    if (!room) return;
    this.rooms.delete(vnum);
    removeDef(this.def.rooms, vnum);
    this.dropCommands((row) => commandNames(row, 'room', vnum));
  }

  /** Puts a mobile prototype into the world or replaces it; copies made from now on follow it. */
  installMob(def: MobDef): void {
    this.mobDefs.set(def.vnum, def);
    replaceDef(this.def.mobs, def);
  }

  /** Takes a mobile prototype out of the world; the caller has removed its copies. */
  removeMob(vnum: number): void {
    this.mobDefs.delete(vnum);
    removeDef(this.def.mobs, vnum);
    this.dropCommands((row) => commandNames(row, 'mob', vnum));
  }

  installItem(def: ItemDef): void {
    this.itemDefs.set(def.vnum, def);
    replaceDef(this.def.items, def);
  }

  removeItem(vnum: number): void {
    this.itemDefs.delete(vnum);
    removeDef(this.def.items, vnum);
    this.dropCommands((row) => commandNames(row, 'obj', vnum));
  }

  /** Takes commands out of every zone's list, with the commands that belong to them. */
  private dropCommands(drop: (row: ResetCommand) => boolean): void {
    for (const [zone, list] of this.resets) this.resets.set(zone, withoutCommands(list, drop));
    for (const row of this.spawned.keys()) if (drop(row)) this.spawned.delete(row);
  }

  /** How many reset commands, in every zone, bring a prototype into the world. */
  commandsNaming(kind: 'room' | 'mob' | 'obj', vnum: number): number {
    return [...this.resets.values()].flat().filter((row) => commandNames(row, kind, vnum)).length;
  }

  /** A zone's reset commands in the order they run; none for a zone that does not exist. */
  zoneResets(zone: number): readonly ResetCommand[] | undefined {
    return this.resets.get(zone);
  }

  /**
   * Gives a zone the list a builder edited. A line whose field changed keeps the mobile it loaded, as long as
   * it still loads the same one, so that a changed chance does not bring a second copy at the next reset.
   */
  setZoneResets(zone: number, list: ResetCommand[], changed?: [ResetCommand, ResetCommand]): void {
    if (!this.resets.has(zone)) return;
    if (changed) {
      const [before, after] = changed;
      const mob = this.spawned.get(before);
      this.spawned.delete(before);
      if (mob && before.v === after.v && before.to === after.to) this.spawned.set(after, mob);
    }
    const kept = new Set(list);
    for (const row of this.resets.get(zone) ?? []) if (!kept.has(row)) this.spawned.delete(row);
    this.resets.set(zone, list);
  }

  /** A zone's settings; a zone nobody changed resets always, every `lifespan` minutes, showing its exits. */
  zoneSettings(zone: number, lifespan: number): ZoneSettings {
    let settings = this.settings.get(zone);
    if (!settings) {
      settings = { lifespan, mode: ALWAYS_RESETS, autoexits: true, forge: null };
      this.settings.set(zone, settings);
    }
    return settings;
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

  /** Runs the reset commands of the zones named, every zone by default. */
  reset(zones: readonly number[] = this.def.zones.map((zone) => zone.vnum)): void {
    const alive = new Map<number, number>();
    for (const room of this.rooms.values())
      for (const mob of room.mobs)
        if (mob.hp > 0) alive.set(mob.def.vnum, (alive.get(mob.def.vnum) ?? 0) + 1);
    const world: ResetWorld = {
      random: this.random,
      spawnedBy: (row) => {
        const mob = this.spawned.get(row);
        return mob && mob.hp > 0 && mob.room.mobs.includes(mob) ? mob : undefined;
      },
      alive: (vnum) => alive.get(vnum) ?? 0,
      spawn: (row) => {
        const def = this.mobDefs.get(row.v);
        const room = this.rooms.get(row.to);
        if (!def || !room) return undefined;
        const mob = this.spawn(def, room);
        this.spawned.set(row, mob);
        alive.set(row.v, (alive.get(row.v) ?? 0) + 1);
        return mob;
      },
      createItem: (vnum) => (this.itemDefs.has(vnum) ? this.createItem(vnum) : undefined),
      room: (vnum) => {
        const room = this.rooms.get(vnum);
        return (
          room && { items: room.items, characters: room.characters, door: (dir) => room.exits.get(dir)?.door }
        );
      },
    };
    for (const zone of zones) runZoneResets(world, this.resets.get(zone) ?? []);
  }

  private spawn(def: MobDef, room: Room): Mobile {
    const [count, sides, bonus] = def.hitDice;
    const mob = new Mobile(this.newId(), def, this.random.dice(count, sides) + bonus);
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

/** Replaces the definition of the same number in a list, or adds it, keeping the list in number order. */
function replaceDef<T extends { vnum: number }>(list: T[], def: T): void {
  const at = list.findIndex((other) => other.vnum === def.vnum);
  if (at >= 0) list[at] = def;
  else {
    const after = list.findIndex((other) => other.vnum > def.vnum);
    list.splice(after < 0 ? list.length : after, 0, def);
  }
}

function removeDef<T extends { vnum: number }>(list: T[], vnum: number): void {
  const at = list.findIndex((other) => other.vnum === vnum);
  if (at >= 0) list.splice(at, 1);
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
