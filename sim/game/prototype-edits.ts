/**
 * One field edit of a prototype, applied to the working copy of a save by the game's own rules: every value
 * is checked against the catalogues and the limits the game keeps, and a refusal is one sentence.
 */
import type { EditWorkspace, Refusal } from './edit-values';
import { applyMob } from './mob-edits';
import { applyObject } from './object-edits';
import type { Prototype } from './prototype-records';
import { applyRoom } from './room-edits';
import type { ItemDef, MobDef } from './world-types';

export type { EditWorkspace } from './edit-values';

/**
 * Copies another prototype's fields into this one. A room takes the other's name, description, sector,
 * flags, looks and current and keeps its exits; a mobile keeps its Forge rule, named drops, boss size and
 * what zone commands give it; an object keeps its Mythic profile and what zone commands put in it. Copying
 * the stats alone keeps the descriptions too. Special procedures are copied, a mobile's Forge controls
 * excepted.
 */
function copyInto(proto: Prototype, source: Prototype, statsOnly: boolean): void {
  if (proto.kind === 'room' && source.kind === 'room') {
    const { name, description, sector, flags, looks, motion } = structuredClone(source.def);
    Object.assign(proto.def, {
      name,
      description,
      sector,
      flags,
      looks: looks ?? [],
      motion: motion ?? null,
    });
    return;
  }
  const keep: string[] =
    proto.kind === 'mob'
      ? ['vnum', 'forge', 'mythics', 'bossSize', 'wears', 'carries']
      : ['vnum', 'mythicProfile', 'contains'];
  if (statsOnly)
    keep.push(
      ...(proto.kind === 'mob'
        ? ['keywords', 'name', 'standing', 'description']
        : ['keywords', 'name', 'ground', 'action', 'looks']),
    );
  const ownFields = Object.entries(proto.def).filter(([key]) => keep.includes(key));
  const copied = Object.entries(structuredClone(source.def)).filter(([key]) => !keep.includes(key));
  const def = Object.fromEntries([...copied, ...ownFields]) as MobDef & ItemDef;
  if (proto.kind === 'mob') {
    const controls = (proto.def.specs ?? []).filter(([name]) => name.startsWith('forge_'));
    def.specs = [...(def.specs ?? []).filter(([name]) => !name.startsWith('forge_')), ...controls];
  }
  proto.def = def;
}

function applyCopy(proto: Prototype, field: string, value: string, ws: EditWorkspace): Refusal {
  const vnum = Number(value.trim());
  const source = Number.isInteger(vnum) ? ws.source(proto.kind, vnum) : undefined;
  if (!source)
    return `There is no ${proto.kind === 'obj' ? 'object' : proto.kind === 'mob' ? 'mobile' : 'room'} ${value.trim()} to copy from.`;
  if (vnum === proto.def.vnum) return 'A prototype cannot be copied onto itself.';
  copyInto(proto, source, field === 'copystats');
  return undefined;
}

/** Applies one field edit to the working copy of a prototype; gives the refusal sentence, or nothing. */
export function applyEdit(proto: Prototype, field: string, value: string, ws: EditWorkspace): Refusal {
  if (field === 'copy' || field === 'copystats') return applyCopy(proto, field, value, ws);
  switch (proto.kind) {
    case 'room':
      return applyRoom(proto.def, field, value, ws);
    case 'mob':
      return applyMob(proto.def, field, value, ws);
    case 'obj':
      return applyObject(proto.def, field, value);
  }
}
