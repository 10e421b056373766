/**
 * A prototype as builders read it: the world's definition of a room, mobile or object written as the record
 * of "Builder.Data", with the fields this game's engine interface cannot edit.
 */
import { bossSizeChances, extra2Flags, positions, STANDING } from './builder-catalogue';
import { mythicEligible } from './mythic';
import type { Transport } from './terminal';
import {
  directions,
  type ExitDef,
  type ItemDef,
  type MobDef,
  type MythicDropDef,
  type RoomDef,
} from './world-types';
import type { JsonObject, JsonValue } from '../json';

export type PrototypeKind = 'room' | 'mob' | 'obj';
export const prototypeKinds: readonly PrototypeKind[] = ['room', 'mob', 'obj'];

/** One prototype: its kind with the world's definition of it. */
export type Prototype =
  { kind: 'room'; def: RoomDef } | { kind: 'mob'; def: MobDef } | { kind: 'obj'; def: ItemDef };

/** Words for a kind in the game's sentences. */
export const kindWords: Record<PrototypeKind, string> = { room: 'room', mob: 'mobile', obj: 'object' };

/**
 * Fields the engine interface cannot write yet, with the reason builders are shown. Telnet's editors write
 * them, so over telnet nothing is locked.
 */
export const engineLockedFields: Record<PrototypeKind, Record<string, string>> = {
  room: {},
  mob: { default_position: 'The engine interface cannot change a default position yet; use medit in game.' },
  obj: { perm: 'Permanent affects come from the item file; change them with oedit in game.' },
};

/** A profile larger than this does not fit a telnet reply; the editor is told it was left out. */
const TELNET_PROFILE_LIMIT = 2500;

/** The chance a boss actually drops a named item: its size's default unless the builder overrode it. */
export function effectiveChance(mob: MobDef, drop: MythicDropDef): number {
  const sized = mob.bossSize ? bossSizeChances.get(mob.bossSize) : undefined;
  return sized !== undefined && !drop.override ? sized : drop.configuredChance;
}

export function exitRecord(exit: ExitDef): JsonObject {
  const door = exit.door;
  return {
    dir: directions[exit.dir].name,
    to: exit.to,
    key: door?.key ?? -1,
    keywords: door?.keyword ?? exit.keywords ?? '',
    door: door ? ['ISDOOR', ...(door.pickproof ? ['PICKPROOF'] : [])] : [],
    description: exit.description ?? '',
    resetState: !door || door.noReset ? null : door.locked ? 2 : door.closed ? 1 : 0,
  };
}

const specsRecord = (specs: JsonValue[] | undefined): JsonObject => ({
  saved: true,
  unnamed: false,
  list: specs ?? [],
});

function roomFields(def: RoomDef): JsonObject {
  return {
    name: def.name,
    description: def.description,
    sector: def.sector,
    flags: def.flags ?? [],
    exits: def.exits.map(exitRecord),
    looks: (def.looks ?? []).map((look) => ({ ...look })),
    motion: def.motion ? { ...def.motion } : null,
    specs: specsRecord(def.specs),
  };
}

function mobFields(def: MobDef): JsonObject {
  const drops = (def.mythics ?? []).map((drop) => ({
    source: drop.source,
    chance: effectiveChance(def, drop),
    configuredChance: drop.configuredChance,
    override: drop.override,
  }));
  return {
    keywords: def.keywords,
    short: def.name,
    long: def.standing,
    description: def.description ?? '',
    level: def.level,
    alignment: def.alignment,
    gold: def.gold,
    exp: def.exp,
    armor: def.armor,
    hitroll: def.hitroll,
    position: def.position ?? STANDING,
    defaultPosition: def.defaultPosition ?? def.position ?? STANDING,
    sex: def.sex ?? 0,
    hitdice: [...def.hitDice],
    damdice: [...def.damageDice],
    flags: [...def.flags],
    affects: [...(def.affects ?? [])],
    forge: def.forge ? { ...def.forge } : null,
    mythic: drops[0] ?? null,
    mythics: drops,
    bossSize: def.bossSize ?? null,
    specs: specsRecord(def.specs),
  };
}

function objectFields(def: ItemDef, transport: Transport): JsonObject {
  const profile = def.mythicProfile ?? null;
  const omitted =
    transport === 'telnet' && profile !== null && JSON.stringify(profile).length > TELNET_PROFILE_LIMIT;
  return {
    keywords: def.keywords,
    short: def.name,
    long: def.ground,
    action: def.action ?? '',
    looks: (def.looks ?? []).map((look) => ({ ...look })),
    type: def.type,
    minlevel: def.level,
    weight: def.weight,
    cost: def.cost,
    rent: def.rent ?? 0,
    values: [0, 1, 2, 3].map((i) => def.values[i] ?? 0),
    wear: [...def.wear],
    extra: [...(def.flags ?? [])],
    extra2: [...(def.extra2 ?? [])],
    spells: [...(def.spells ?? [])],
    perms: [...(def.perms ?? [])],
    applies: (def.applies ?? []).map((apply, slot) => ({ slot, stat: apply.stat, by: apply.by })),
    mythic_profile: omitted ? null : (structuredClone(profile) as JsonValue),
    mythic_eligible: mythicEligible(def),
    mythic_omitted: omitted,
    supportedExtra2Flags: extra2Flags,
    specs: specsRecord(def.specs),
  };
}

/** The record of "Builder.Data" for one prototype, as one transport's builder sees it. */
export function prototypeRecord(
  proto: Prototype,
  zone: number,
  revision: number,
  transport: Transport,
): JsonObject {
  const fields =
    proto.kind === 'room'
      ? roomFields(proto.def)
      : proto.kind === 'mob'
        ? mobFields(proto.def)
        : objectFields(proto.def, transport);
  const locked = transport === 'engine' ? engineLockedFields[proto.kind] : {};
  return {
    kind: proto.kind,
    vnum: proto.def.vnum,
    revision,
    zone,
    ...fields,
    ...(Object.keys(locked).length > 0 && {
      unavailableFields: Object.keys(locked),
      unavailableFieldReasons: { ...locked },
    }),
  };
}

/** The name a builder knows a prototype by: a room's name, or a mobile's or object's short description. */
export const prototypeName = (proto: Prototype): string => proto.def.name;

/** The position names, for sentences about a position index. */
export const positionCount = positions.length;
