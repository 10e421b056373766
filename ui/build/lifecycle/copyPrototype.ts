/**
 * The record a staged copy starts the draft from: the source's fields on the target prototype. What belongs
 * to the target's place in the game stays the target's: its number, its zone, the revision the save is
 * checked against and which fields this engine lets it edit, along with the Forge and Mythic settings and,
 * for rooms, its exits.
 */
import type { MobRecord, ObjectRecord, PrototypeRecord, RoomRecord } from '../model/prototypeRecord';

export type CopyMode = 'copy' | 'copystats';

export const COPY_KINDS_DIFFER = 'Copy source and target must have the same kind.';
export const COPY_KIND_UNSUPPORTED = 'Only objects and mobiles can be copied here.';

/** The fields of the target's place in the game, which no copy takes from its source. */
function placeOf(target: PrototypeRecord) {
  const { vnum, zone, revision, unavailableFields, unavailableFieldReasons } = target;
  return { vnum, zone, revision, unavailableFields, unavailableFieldReasons };
}

/** The record without the keys whose value is undefined, so that an absent field stays absent. */
function withoutAbsent<T extends object>(record: T): T {
  return Object.fromEntries(Object.entries(record).filter(([, value]) => value !== undefined)) as T;
}

function copyRoom(target: RoomRecord, source: RoomRecord): RoomRecord {
  return {
    ...structuredClone(target),
    name: source.name,
    description: source.description,
    sector: source.sector,
    flags: [...source.flags],
    looks: structuredClone(source.looks ?? []),
    motion: source.motion ? { ...source.motion } : null,
  };
}

function copyMob(target: MobRecord, source: MobRecord, mode: CopyMode): MobRecord {
  const { forge, forgeZone, mythic, mythics, bossSize, keywords, short, long, description } = target;
  return withoutAbsent({
    ...structuredClone(source),
    ...structuredClone(placeOf(target)),
    // The zone's Forge rule belongs to the zone the mobile stays in.
    ...structuredClone({ forge, forgeZone, mythic, mythics, bossSize }),
    ...(mode === 'copystats' && { keywords, short, long, description }),
  });
}

function copyObject(target: ObjectRecord, source: ObjectRecord, mode: CopyMode): ObjectRecord {
  const { mythic_profile, keywords, short, long, action, look, looks } = target;
  return withoutAbsent({
    ...structuredClone(source),
    ...structuredClone(placeOf(target)),
    mythic_profile: structuredClone(mythic_profile),
    ...(mode === 'copystats' && { keywords, short, long, action, ...structuredClone({ look, looks }) }),
  });
}

/**
 * The staged base record of copying `source` into `target`: "copy" takes every field, "copystats" leaves
 * an object's or mobile's descriptions as they were. Throws a sentence for a copy the game cannot make.
 */
export function copyPrototype(
  target: PrototypeRecord,
  source: PrototypeRecord,
  mode: CopyMode,
): PrototypeRecord {
  if (target.kind !== source.kind) throw new Error(COPY_KINDS_DIFFER);
  if (target.kind === 'room') return copyRoom(target, source as RoomRecord);
  if (target.kind === 'mob') return copyMob(target, source as MobRecord, mode);
  if (target.kind === 'obj') return copyObject(target, source as ObjectRecord, mode);
  throw new Error(COPY_KIND_UNSUPPORTED);
}
