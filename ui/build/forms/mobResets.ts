/**
 * The game's answer on where a mobile spawns, read into the lines the mobile form shows. An entry without a
 * zone and a line cannot be opened or named, and is dropped; a field of the wrong type reads as absent.
 */
import { finiteNumber, isJsonRecord, isWhole } from '../../common/jsonShape';
import type { MobReset, MobResetItem } from './loadTexts';

const optionalText = (value: unknown): string | undefined => (typeof value === 'string' ? value : undefined);
const optionalWhole = (value: unknown): number | null | undefined => (isWhole(value) ? value : undefined);

function itemOf(value: unknown): MobResetItem[] {
  if (!isJsonRecord(value) || !isWhole(value.line) || !isWhole(value.vnum) || typeof value.c !== 'string')
    return [];
  return [
    {
      line: value.line,
      c: value.c,
      vnum: value.vnum,
      name: optionalText(value.name),
      chance: finiteNumber(value.chance),
      slot: optionalWhole(value.slot),
    },
  ];
}

function resetOf(value: unknown): MobReset[] {
  if (!isJsonRecord(value) || !isWhole(value.zone) || !isWhole(value.line)) return [];
  return [
    {
      zone: value.zone,
      line: value.line,
      editable: typeof value.editable === 'boolean' ? value.editable : undefined,
      room: optionalWhole(value.room),
      roomName: optionalText(value.roomName),
      max: finiteNumber(value.max),
      chance: finiteNumber(value.chance),
      items: Array.isArray(value.items) ? value.items.flatMap(itemOf) : [],
    },
  ];
}

/** The spawn lines of the game's "Builder.Loads" answer for a mobile. */
export const mobResets = (rows: readonly unknown[]): MobReset[] => rows.flatMap(resetOf);
