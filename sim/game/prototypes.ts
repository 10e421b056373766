/**
 * The world's prototypes as builders edit them. Every save goes through one path: the edits are applied to
 * working copies, checked all together, and only then put into the world, where new copies, zone resets and
 * what players see follow them at once. Each prototype keeps a revision that rises with every change and a
 * history of snapshots, so a stale save is refused and an older state, even of a deleted prototype, can be
 * brought back.
 */
import type { Game } from './game';
import { applyEdit, type EditWorkspace } from './prototype-edits';
import {
  blankPrototype,
  engineLockedFields,
  kindWords,
  prototypeRecord,
  type Prototype,
  type PrototypeKind,
} from './prototype-records';
import { clearMobile, clearObject, evacuateRoom, prototypeUses, type Uses } from './prototype-removal';
import type { Transport } from './terminal';
import type { RoomDef } from './world-types';
import type { JsonObject } from '../json';

/** The zone number a builder's list asks with for the prototypes of every zone. */
export const ALL_ZONES = -1;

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

const prototypeKey = (kind: PrototypeKind, vnum: number) => `${kind}:${vnum}`;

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

  /** Prototypes of one kind within a zone's numbers, or of every zone for `ALL_ZONES`, in number order. */
  inZone(kind: PrototypeKind, zone: number): Prototype[] {
    const range = this.game.world.def.zones.find((z) => z.vnum === zone);
    if (!range && zone !== ALL_ZONES) return [];
    const world = this.game.world.def;
    const defs: { vnum: number }[] =
      kind === 'room' ? world.rooms : kind === 'mob' ? world.mobs : world.items;
    return defs
      .filter((def) => !range || (def.vnum >= range.low && def.vnum <= range.high))
      .sort((a, b) => a.vnum - b.vnum)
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

  /**
   * Stores a new revision of a prototype with its history entry: `after` goes into the world, or null
   * records a deletion (the caller takes the prototype out of the world).
   */
  private saveRevision(
    kind: PrototypeKind,
    vnum: number,
    after: Prototype | null,
    summary: string,
    actor: string,
  ): void {
    const key = prototypeKey(kind, vnum);
    const snapshot = (p: Prototype | undefined | null) =>
      p ? ({ kind: p.kind, def: structuredClone(p.def) } as Prototype) : null;
    const revision = this.revision(kind, vnum) + 1;
    const entry: StoredEntry = {
      id: revision,
      summary,
      actor,
      created: this.now(),
      before: snapshot(this.find(kind, vnum)),
      after: snapshot(after),
    };
    if (after) this.install(after);
    this.revisions.set(key, revision);
    this.histories.set(key, [...(this.histories.get(key) ?? []), entry]);
  }

  /** Puts a prototype into the world as a new revision with its history entry. */
  private save(proto: Prototype, summary: string, actor: string): void {
    this.saveRevision(proto.kind, proto.def.vnum, proto, summary, actor);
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

  /** The first unused number of `kind` in zone `zone`, or undefined when the zone is full or unknown. */
  firstFreeIn(kind: PrototypeKind, zone: number): number | undefined {
    const range = this.game.world.def.zones.find((z) => z.vnum === zone);
    return range && this.firstFree(kind, range.low, range.high);
  }

  private firstFree(kind: PrototypeKind, low: number, high: number): number | undefined {
    for (let vnum = low; vnum <= high; vnum++) if (!this.find(kind, vnum)) return vnum;
    return undefined;
  }

  /** What uses a prototype, or nothing when it does not exist. */
  uses(kind: PrototypeKind, vnum: number): Uses | undefined {
    const proto = this.find(kind, vnum);
    return proto && prototypeUses(this.game, proto);
  }

  /**
   * Deletes a prototype from the world with everything that loads or leads to it: every copy of a mobile or
   * object disappears, whoever stands in a deleted room is moved to the God Complex, and the exits leading
   * to a room are removed (each a revision of its own room).
   */
  remove(kind: PrototypeKind, vnum: number, actor: string): { ok: boolean; message: string } {
    const proto = this.find(kind, vnum);
    if (!proto) return { ok: false, message: `${titled(kind, vnum)} does not exist.` };
    const { blocked } = prototypeUses(this.game, proto);
    if (blocked) return { ok: false, message: blocked };
    const world = this.game.world;
    if (kind === 'room') {
      evacuateRoom(this.game, vnum);
      for (const other of [...world.rooms.values()]) {
        if (other.vnum === vnum || !other.def.exits.some((exit) => exit.to === vnum)) continue;
        const def = { ...other.def, exits: other.def.exits.filter((exit) => exit.to !== vnum) };
        this.save({ kind: 'room', def }, `Removed the exits to deleted room #${vnum}`, actor);
      }
    } else if (kind === 'mob') clearMobile(this.game, vnum);
    else clearObject(this.game, vnum);
    this.saveRevision(kind, vnum, null, 'Deleted', actor);
    if (kind === 'room') world.removeRoom(vnum);
    else if (kind === 'mob') world.removeMob(vnum);
    else world.removeItem(vnum);
    return { ok: true, message: `Deleted ${kindWords[kind]} #${vnum}.` };
  }
}
