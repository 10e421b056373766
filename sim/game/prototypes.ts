/**
 * The world's prototypes as builders edit them. Every save goes through one path: the edits are applied to
 * working copies, checked all together, and only then put into the world, where new copies, zone resets and
 * what players see follow them at once. Each prototype keeps a revision that rises with every change and a
 * history of snapshots, so a stale save is refused and an older state, even of a deleted prototype, can be
 * brought back.
 */
import { Character, type Being, type Item } from './beings';
import { stopFighting } from './combat';
import { transfer } from './commands/movement';
import type { Game } from './game';
import { applyEdit, type EditWorkspace } from './prototype-edits';
import {
  engineLockedFields,
  kindWords,
  prototypeRecord,
  type Prototype,
  type PrototypeKind,
} from './prototype-records';
import type { Transport } from './terminal';
import type { ItemDef, MobDef, RoomDef } from './world-types';
import type { JsonObject } from '../json';

/** Where whoever and whatever stood in a deleted room is put. */
export const GOD_COMPLEX = 1200;
/** Rooms the game cannot be without: where the dead wake and characters start, and the God Complex. */
const keptRooms: ReadonlyMap<number, string> = new Map([
  [GOD_COMPLEX, 'The God Complex receives everything left in deleted rooms, so it cannot be deleted.'],
  [3001, 'New characters start in the town square, so it cannot be deleted.'],
  [3007, 'The dead wake in the temple, so it cannot be deleted.'],
]);

export interface Operation {
  kind: PrototypeKind;
  vnum: number;
  field: string;
  value: string;
}

export interface Validation {
  ok: boolean;
  errors: { message: string }[];
  changes: { kind: PrototypeKind; vnum: number; fields: string[] }[];
  revisions: Record<string, number>;
}

interface StoredEntry {
  id: number;
  summary: string;
  actor: string;
  created: number;
  before: Prototype | null;
  after: Prototype | null;
}

/** What a prototype is used by, for a builder deciding whether to delete it. */
export interface Uses {
  resets: number;
  shops: number;
  exits: number;
  blocked: string;
}

export const prototypeKey = (kind: PrototypeKind, vnum: number) => `${kind}:${vnum}`;

const kindOf = (key: string) => key.slice(0, key.indexOf(':')) as PrototypeKind;
const vnumOf = (key: string) => Number(key.slice(key.indexOf(':') + 1));
const titled = (kind: PrototypeKind, vnum: number) => {
  const word = kindWords[kind];
  return `${word.charAt(0).toUpperCase()}${word.slice(1)} #${vnum}`;
};

/** A staged save: the working copies it changed, the prototypes it read, and what was refused. */
interface Stage {
  touched: Map<string, Prototype>;
  read: Set<string>;
  fields: Map<string, string[]>;
  errors: string[];
}

export class PrototypeStore {
  private readonly revisions = new Map<string, number>();
  private readonly histories = new Map<string, StoredEntry[]>();
  /** Creation tokens already answered, so that a repeated request makes no second prototype. */
  private readonly created = new Map<string, { kind: PrototypeKind; vnum: number }>();

  constructor(
    private readonly game: Game,
    private readonly now: () => number = Date.now,
  ) {}

  /** The prototype as the world holds it now. */
  find(kind: PrototypeKind, vnum: number): Prototype | undefined {
    const world = this.game.world;
    if (kind === 'room') {
      const def = world.room(vnum)?.def;
      return def && { kind, def };
    }
    if (kind === 'mob') {
      const def = world.mobDefs.get(vnum);
      return def && { kind, def };
    }
    const def = world.itemDefs.get(vnum);
    return def && { kind, def };
  }

  /** The revision the game holds: 1 for a prototype never edited, 0 for one that never existed. */
  revision(kind: PrototypeKind, vnum: number): number {
    const key = prototypeKey(kind, vnum);
    return this.revisions.get(key) ?? (this.find(kind, vnum) ? 1 : 0);
  }

  zoneOf(proto: Prototype): number {
    if (proto.kind === 'room') return proto.def.zone;
    return this.game.world.zoneOf(proto.def.vnum)?.vnum ?? -1;
  }

  record(kind: PrototypeKind, vnum: number, transport: Transport): JsonObject | undefined {
    const proto = this.find(kind, vnum);
    return proto && this.recordOf(proto, this.revision(kind, vnum), transport);
  }

  private recordOf(proto: Prototype, revision: number, transport: Transport): JsonObject {
    return prototypeRecord(proto, this.zoneOf(proto), revision, transport);
  }

  /** Prototypes of one kind within a zone's numbers, in number order. */
  inZone(kind: PrototypeKind, zone: number): Prototype[] {
    const range = this.game.world.def.zones.find((z) => z.vnum === zone);
    if (!range) return [];
    const world = this.game.world.def;
    const defs: { vnum: number }[] =
      kind === 'room' ? world.rooms : kind === 'mob' ? world.mobs : world.items;
    return defs
      .filter((def) => def.vnum >= range.low && def.vnum <= range.high)
      .flatMap((def) => this.find(kind, def.vnum) ?? []);
  }

  /** Applies the operations to working copies, in order, collecting every refusal. */
  private stage(operations: readonly Operation[], transport: Transport): Stage {
    const stage: Stage = { touched: new Map(), read: new Set(), fields: new Map(), errors: [] };
    const working = (kind: PrototypeKind, vnum: number): Prototype | undefined => {
      const key = prototypeKey(kind, vnum);
      const staged = stage.touched.get(key);
      if (staged) return staged;
      const live = this.find(kind, vnum);
      if (!live) return undefined;
      const copy = { kind, def: structuredClone(live.def) } as Prototype;
      stage.touched.set(key, copy);
      return copy;
    };
    const workspace: EditWorkspace = {
      room: (vnum) => {
        const room = working('room', vnum);
        return room?.kind === 'room' ? room.def : undefined;
      },
      itemExists: (vnum) => this.game.world.itemDefs.has(vnum),
      source: (kind, vnum) => {
        stage.read.add(prototypeKey(kind, vnum));
        return stage.touched.get(prototypeKey(kind, vnum)) ?? this.find(kind, vnum);
      },
    };
    for (const op of operations) {
      const key = prototypeKey(op.kind, op.vnum);
      stage.read.add(key);
      const locked = transport === 'engine' ? engineLockedFields[op.kind][op.field] : undefined;
      const proto = working(op.kind, op.vnum);
      const refusal = locked ?? (proto ? applyEdit(proto, op.field, op.value, workspace) : undefined);
      if (!proto) stage.errors.push(`${titled(op.kind, op.vnum)} does not exist.`);
      else if (refusal) stage.errors.push(refusal);
      else stage.fields.set(key, [...(stage.fields.get(key) ?? []), op.field]);
    }
    for (const [key, proto] of stage.touched) {
      const live = this.find(proto.kind, proto.def.vnum);
      if (JSON.stringify(live?.def) === JSON.stringify(proto.def)) stage.touched.delete(key);
      else stage.read.add(key);
    }
    return stage;
  }

  private validation(stage: Stage, extraErrors: string[] = []): Validation {
    const errors = [...stage.errors, ...extraErrors];
    const revisions: Record<string, number> = {};
    for (const key of stage.read) revisions[key] = this.revision(kindOf(key), vnumOf(key));
    return {
      ok: errors.length === 0,
      errors: errors.map((message) => ({ message })),
      changes: [...stage.touched.keys()].map((key) => ({
        kind: kindOf(key),
        vnum: vnumOf(key),
        fields: stage.fields.get(key) ?? ['exit'],
      })),
      revisions,
    };
  }

  /** Checks every operation without applying any. */
  validate(operations: readonly Operation[], transport: Transport): Validation {
    return this.validation(this.stage(operations, transport));
  }

  /**
   * Applies every operation or none: a refused operation, or a prototype whose revision is not the one the
   * builder expected (someone saved it in between), leaves the world as it was.
   */
  commit(
    operations: readonly Operation[],
    expected: Readonly<Record<string, number>>,
    actor: string,
    transport: Transport,
  ): { committed: boolean; validation: Validation } {
    const stage = this.stage(operations, transport);
    const stale = Object.entries(expected).flatMap(([key, revision]) => {
      const held = this.revision(kindOf(key), vnumOf(key));
      return held === revision
        ? []
        : [
            `${titled(kindOf(key), vnumOf(key))} was saved by someone else: it is at revision ${held}, not ${revision}.`,
          ];
    });
    const validation = this.validation(stage, stale);
    if (!validation.ok) return { committed: false, validation };
    for (const [key, proto] of stage.touched) {
      const fields = stage.fields.get(key);
      const summary = fields
        ? `Changed ${[...new Set(fields)].join(', ')}`
        : 'Changed its exits from another room';
      this.save(proto, summary, actor);
    }
    for (const key of Object.keys(validation.revisions))
      validation.revisions[key] = this.revision(kindOf(key), vnumOf(key));
    return { committed: true, validation };
  }

  /** One field at once, as the game's editors save it: applied and stored, or refused with its reason. */
  set(operation: Operation, actor: string, transport: Transport): { ok: boolean; message: string } {
    const { committed, validation } = this.commit([operation], {}, actor, transport);
    if (!committed) return { ok: false, message: validation.errors.map((e) => e.message).join(' ') };
    return {
      ok: true,
      message: `Saved ${operation.field} of ${kindWords[operation.kind]} #${operation.vnum}.`,
    };
  }

  /** Puts a prototype into the world as a new revision with its history entry. */
  private save(proto: Prototype | null, summary: string, actor: string, target?: Prototype): void {
    const subject = proto ?? target;
    if (!subject) return;
    const key = prototypeKey(subject.kind, subject.def.vnum);
    const before = this.find(subject.kind, subject.def.vnum) ?? null;
    const revision = this.revision(subject.kind, subject.def.vnum) + 1;
    const snapshot = (p: Prototype | null) =>
      p ? ({ kind: p.kind, def: structuredClone(p.def) } as Prototype) : null;
    const entry: StoredEntry = {
      id: revision,
      summary,
      actor,
      created: this.now(),
      before: snapshot(before),
      after: snapshot(proto),
    };
    if (proto) this.install(proto);
    this.revisions.set(key, revision);
    this.histories.set(key, [...(this.histories.get(key) ?? []), entry]);
  }

  private install(proto: Prototype): void {
    const world = this.game.world;
    if (proto.kind === 'room') world.installRoom(proto.def);
    else if (proto.kind === 'mob') world.installMob(proto.def);
    else world.installItem(proto.def);
  }

  /** The saved revisions of a prototype, newest first, with the revision it is at now. */
  history(kind: PrototypeKind, vnum: number): { history: JsonObject[]; revision: number } {
    const entries = this.histories.get(prototypeKey(kind, vnum)) ?? [];
    const shown = (proto: Prototype | null, revision: number) =>
      proto ? this.recordOf(proto, revision, 'engine') : null;
    return {
      history: [...entries].reverse().map((entry) => ({
        id: entry.id,
        summary: entry.summary,
        actor: entry.actor,
        created: entry.created,
        before: shown(entry.before, entry.id - 1),
        after: shown(entry.after, entry.id),
      })),
      revision: this.revision(kind, vnum),
    };
  }

  /**
   * Brings back the state from before one revision as a new revision. The builder names the revision it
   * has seen; a prototype saved since is refused. A deleted prototype comes back only from its deletion.
   */
  revert(
    kind: PrototypeKind,
    vnum: number,
    id: number,
    expected: number,
    actor: string,
  ): { ok: boolean; message: string } {
    const entry = this.histories.get(prototypeKey(kind, vnum))?.find((e) => e.id === id);
    if (!entry) return { ok: false, message: `${titled(kind, vnum)} has no revision ${id}.` };
    const held = this.revision(kind, vnum);
    if (held !== expected)
      return {
        ok: false,
        message: `${titled(kind, vnum)} was saved by someone else: it is at revision ${held}, not ${expected}. Reload its history.`,
      };
    if (!entry.before)
      return { ok: false, message: 'This revision created the prototype and has no previous snapshot.' };
    const exists = this.find(kind, vnum) !== undefined;
    if (!exists && entry.after !== null)
      return { ok: false, message: 'Only the deletion snapshot can restore a missing prototype.' };
    const restored = { kind, def: structuredClone(entry.before.def) } as Prototype;
    if (restored.kind === 'room' && !this.game.world.def.zones.some((z) => z.vnum === restored.def.zone))
      return { ok: false, message: `Zone ${restored.def.zone} of that room no longer exists.` };
    if (restored.kind === 'room') this.dropMissingExits(restored.def);
    this.save(restored, `Restored the state before revision ${id}`, actor);
    return {
      ok: true,
      message: exists ? `Restored the state before revision ${id}.` : `Restored ${kindWords[kind]} #${vnum}.`,
    };
  }

  /** A restored room keeps only the exits whose rooms still stand. */
  private dropMissingExits(def: RoomDef): void {
    def.exits = def.exits.filter((exit) => this.game.world.room(exit.to) !== undefined);
  }

  /**
   * Makes a blank prototype in a zone: the number asked for, or the zone's first free one. A creation token
   * seen before gives the prototype it made then, so a repeated request makes no second one.
   */
  create(
    kind: PrototypeKind,
    zone: number,
    vnum: number | undefined,
    token: string | undefined,
    actor: string,
  ): { ok: boolean; vnum: number; message: string } {
    const earlier = token === undefined ? undefined : this.created.get(token);
    if (earlier)
      return earlier.kind === kind
        ? { ok: true, vnum: earlier.vnum, message: `Created ${kindWords[kind]} #${earlier.vnum}.` }
        : { ok: false, vnum: -1, message: 'That creation token already made a prototype of another kind.' };
    const range = this.game.world.def.zones.find((z) => z.vnum === zone);
    if (!range) return { ok: false, vnum: -1, message: `There is no zone ${zone}.` };
    if (vnum !== undefined && (vnum < range.low || vnum > range.high))
      return {
        ok: false,
        vnum: -1,
        message: `Zone ${zone} holds numbers ${range.low} to ${range.high} only.`,
      };
    if (vnum !== undefined && this.find(kind, vnum))
      return { ok: false, vnum: -1, message: `${titled(kind, vnum)} already exists.` };
    const free = vnum ?? this.firstFree(kind, range.low, range.high);
    if (free === undefined)
      return { ok: false, vnum: -1, message: `Zone ${zone} has no free ${kindWords[kind]} numbers left.` };
    this.save(blankPrototype(kind, free, zone), 'Created', actor);
    if (token !== undefined) this.created.set(token, { kind, vnum: free });
    return { ok: true, vnum: free, message: `Created ${kindWords[kind]} #${free}.` };
  }

  private firstFree(kind: PrototypeKind, low: number, high: number): number | undefined {
    for (let vnum = low; vnum <= high; vnum++) if (!this.find(kind, vnum)) return vnum;
    return undefined;
  }

  /** The zone commands, shops and exits that use a prototype, and why the game will not delete it, if so. */
  uses(kind: PrototypeKind, vnum: number): Uses | undefined {
    const proto = this.find(kind, vnum);
    if (!proto) return undefined;
    const world = this.game.world.def;
    const count = (lists: (number[] | undefined)[]) =>
      lists.reduce((n, list) => n + (list ?? []).filter((v) => v === vnum).length, 0);
    if (proto.kind === 'room')
      return {
        resets: (proto.def.mobs?.length ?? 0) + (proto.def.items?.length ?? 0),
        shops: 0,
        exits: world.rooms
          .filter((room) => room.vnum !== vnum)
          .flatMap((room) => room.exits)
          .filter((exit) => exit.to === vnum).length,
        blocked: keptRooms.get(vnum) ?? '',
      };
    if (proto.kind === 'mob') {
      const keeps = world.shops.some((shop) => shop.keeper === vnum);
      return {
        resets: count(world.rooms.map((room) => room.mobs)),
        shops: 0,
        exits: 0,
        blocked: keeps ? 'It keeps a shop, and a shop cannot be without its keeper.' : '',
      };
    }
    return {
      resets: count([
        ...world.rooms.map((room) => room.items),
        ...world.mobs.flatMap((mob) => [mob.wears, mob.carries]),
        ...world.items.map((item) => item.contains),
      ]),
      shops: world.shops.filter((shop) => shop.sells.includes(vnum)).length,
      exits: 0,
      blocked: '',
    };
  }

  /**
   * Deletes a prototype from the world with everything that loads or leads to it: every copy of a mobile or
   * object disappears, whoever stands in a deleted room is moved to the God Complex, and the exits leading
   * to a room are removed (each a revision of its own room).
   */
  remove(kind: PrototypeKind, vnum: number, actor: string): { ok: boolean; message: string } {
    const uses = this.uses(kind, vnum);
    if (!uses) return { ok: false, message: `${titled(kind, vnum)} does not exist.` };
    if (uses.blocked) return { ok: false, message: uses.blocked };
    if (kind === 'room') this.removeRoom(vnum, actor);
    else if (kind === 'mob') this.removeMob(vnum);
    else this.removeItem(vnum);
    this.save(null, 'Deleted', actor, this.find(kind, vnum));
    const world = this.game.world;
    if (kind === 'room') world.removeRoom(vnum);
    else if (kind === 'mob') world.removeMob(vnum);
    else world.removeItem(vnum);
    return { ok: true, message: `Deleted ${kindWords[kind]} #${vnum}.` };
  }

  private removeRoom(vnum: number, actor: string): void {
    const world = this.game.world;
    const room = world.room(vnum);
    const haven = world.room(GOD_COMPLEX);
    if (!room || !haven) return;
    for (const ch of [...room.characters]) {
      ch.session?.print('The room dissolves around you.\n');
      transfer(this.game, ch, haven);
    }
    for (const mob of [...room.mobs]) {
      stopFighting(this.game, mob);
      this.game.remove(mob);
      this.game.place(mob, haven);
    }
    haven.items.push(...room.items.splice(0));
    this.game.roomChanged(haven);
    for (const other of [...world.rooms.values()]) {
      if (other === room || !other.def.exits.some((exit) => exit.to === vnum)) continue;
      const def = { ...other.def, exits: other.def.exits.filter((exit) => exit.to !== vnum) };
      this.save({ kind: 'room', def }, `Removed the exits to deleted room #${vnum}`, actor);
    }
  }

  private removeMob(vnum: number): void {
    const world = this.game.world;
    for (const room of world.rooms.values()) {
      for (const mob of room.mobs.filter((m) => m.def.vnum === vnum)) {
        stopFighting(this.game, mob);
        world.removeMobile(mob);
      }
      if (!room.def.mobs?.includes(vnum)) continue;
      world.installRoom({ ...room.def, mobs: room.def.mobs.filter((m) => m !== vnum) });
      this.game.roomChanged(room);
    }
  }

  private removeItem(vnum: number): void {
    const world = this.game.world;
    const holders: Being[] = [...this.game.everyCharacter()];
    for (const room of world.rooms.values()) {
      room.items.splice(0, room.items.length, ...room.items.filter((item) => item.def.vnum !== vnum));
      holders.push(...room.mobs);
      if (room.def.items?.includes(vnum))
        world.installRoom({ ...room.def, items: room.def.items.filter((i) => i !== vnum) });
    }
    for (const holder of holders) dropCopies(holder, vnum);
    for (const [, holdings] of this.game.accounts.entries()) {
      const kept = holdings.vault.filter((item) => item.def.vnum !== vnum);
      holdings.vault.splice(0, holdings.vault.length, ...kept);
    }
    const without = (list: number[] | undefined) => list?.filter((v) => v !== vnum);
    for (const mob of world.def.mobs)
      if (mob.wears?.includes(vnum) || mob.carries?.includes(vnum))
        world.installMob({ ...mob, wears: without(mob.wears), carries: without(mob.carries) } as MobDef);
    for (const item of world.def.items)
      if (item.contains?.includes(vnum))
        world.installItem({ ...item, contains: without(item.contains) } as ItemDef);
    for (const shop of world.def.shops) shop.sells = shop.sells.filter((v) => v !== vnum);
  }
}

/** Takes every copy of an object from what a character or mobile carries and wears. */
function dropCopies(holder: Being, vnum: number): void {
  const copy = (item: Item) => item.def.vnum === vnum;
  const had = holder.inventory.some(copy) || [...holder.equipment.values()].some(copy);
  holder.inventory = holder.inventory.filter((item) => !copy(item));
  for (const [slot, item] of [...holder.equipment]) if (copy(item)) holder.equipment.delete(slot);
  if (had && holder instanceof Character) holder.session?.print('Something you had crumbles to dust.\n');
}

function blankPrototype(kind: PrototypeKind, vnum: number, zone: number): Prototype {
  if (kind === 'room')
    return {
      kind,
      def: {
        vnum,
        zone,
        name: 'An unfinished room',
        description: '',
        sector: 'inside',
        x: 0,
        y: 0,
        floor: 0,
        exits: [],
      },
    };
  if (kind === 'mob')
    return {
      kind,
      def: {
        vnum,
        name: 'a new mobile',
        keywords: 'mobile new',
        standing: 'A new mobile stands here.',
        level: 1,
        hitDice: [1, 8, 10],
        damageDice: [1, 4, 0],
        armor: 100,
        hitroll: 0,
        alignment: 0,
        gold: 0,
        exp: 0,
        flags: ['ISNPC'],
      },
    };
  return {
    kind,
    def: {
      vnum,
      name: 'a new object',
      keywords: 'object new',
      ground: 'A new object lies here.',
      type: 'OTHER',
      wear: ['TAKE'],
      level: 0,
      values: [0, 0, 0, 0],
      weight: 1,
      cost: 0,
    },
  };
}
