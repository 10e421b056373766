/**
 * A room's field edits: its texts, sector and flags, its current, its exits (dug both ways or matched on the
 * other side when asked) and its looks.
 */
import { roomFlags } from './builder-catalogue';
import {
  assign,
  cleanText,
  parseJson,
  removeLook,
  storeLook,
  toggle,
  unknownField,
  type EditWorkspace,
  type Refusal,
} from './edit-values';
import { parseProcedureList } from './procedures';
import { directions, sectors, type Direction, type ExitDef, type RoomDef } from './world-types';

function applyMotion(room: RoomDef, value: string, ws: EditWorkspace): Refusal {
  const motion = parseJson(value);
  if (motion === null) {
    room.motion = null;
    return undefined;
  }
  if (typeof motion !== 'object' || motion === undefined) return 'The current must be a JSON record or null.';
  const { destination, interval, ignoreFly, ignoreBoat, text } = motion as Record<string, unknown>;
  if (destination === 0) {
    room.motion = null;
    return undefined;
  }
  if (typeof destination !== 'number' || !ws.room(destination))
    return `The current cannot carry things to room ${String(destination)}: there is no such room.`;
  if (typeof interval !== 'number' || !Number.isInteger(interval) || interval < 1 || interval > 3600)
    return 'The current needs an interval from 1 to 3,600 seconds.';
  room.motion = {
    destination,
    interval,
    ignoreFly: ignoreFly === true,
    ignoreBoat: ignoreBoat === true,
    text: typeof text === 'string' ? cleanText(text) : '',
  };
  return undefined;
}

const directionOf = (name: unknown): Direction | undefined => {
  const at = directions.findIndex((d) => d.name === name);
  return at < 0 ? undefined : (at as Direction);
};

function doorState(resetState: unknown, old: ExitDef['door']) {
  if (resetState === undefined)
    return old
      ? { closed: old.closed, locked: old.locked, noReset: old.noReset }
      : { closed: false, locked: false, noReset: true };
  if (resetState === null) return { closed: false, locked: false, noReset: true };
  if (resetState === 0 || resetState === 1 || resetState === 2)
    return { closed: resetState > 0, locked: resetState === 2, noReset: false };
  return undefined;
}

/** Writes one way out of a room, replacing the old one in that direction. */
function putExit(room: RoomDef, exit: ExitDef): void {
  room.exits = [...room.exits.filter((e) => e.dir !== exit.dir), exit].sort((a, b) => a.dir - b.dir);
}

function applyExit(room: RoomDef, value: string, ws: EditWorkspace): Refusal {
  const edit = parseJson(value);
  if (typeof edit !== 'object' || edit === null) return 'An exit must be a JSON record.';
  const fields = edit as Record<string, unknown>;
  const dir = directionOf(fields['dir']);
  if (dir === undefined) return `There is no direction called "${String(fields['dir'])}".`;
  const to = fields['to'];
  if (to === -1) {
    room.exits = room.exits.filter((e) => e.dir !== dir);
    return undefined;
  }
  if (typeof to !== 'number' || !ws.room(to)) return `There is no room ${String(to)} to lead to.`;
  const key = fields['key'] ?? -1;
  if (typeof key !== 'number' || (key !== -1 && !ws.itemExists(key)))
    return `There is no object ${String(key)} to be the key.`;
  const old = room.exits.find((e) => e.dir === dir);
  const state = doorState(fields['resetState'], old?.door);
  if (!state) return 'A door resets open (0), closed (1), closed and locked (2), or not at all (null).';
  const keywords = typeof fields['keywords'] === 'string' ? fields['keywords'].trim() : '';
  const description = typeof fields['description'] === 'string' ? cleanText(fields['description']) : '';
  const door =
    fields['hasDoor'] === true
      ? {
          keyword: keywords,
          ...state,
          ...(key !== -1 && { key }),
          ...(fields['pickproof'] === true && { pickproof: true }),
        }
      : undefined;
  const exit: ExitDef = {
    dir,
    to,
    ...(door && { door }),
    ...(description && { description }),
    ...(!door && keywords && { keywords }),
  };
  putExit(room, exit);
  if (fields['bothWays'] !== true && fields['syncReciprocal'] !== true) return undefined;
  const other = ws.room(to);
  if (!other) return undefined;
  const back = directions[dir].reverse as Direction;
  const existing = other.exits.find((e) => e.dir === back);
  if (existing && existing.to !== room.vnum && fields['bothWays'] !== true) return undefined;
  const reciprocal: ExitDef =
    fields['syncReciprocal'] === true
      ? { ...(existing ?? {}), dir: back, to: room.vnum, ...(door ? { door: { ...door } } : {}) }
      : { ...(existing ?? {}), dir: back, to: room.vnum };
  if (fields['syncReciprocal'] === true && !door) delete reciprocal.door;
  putExit(other, reciprocal);
  return undefined;
}

export function applyRoom(room: RoomDef, field: string, value: string, ws: EditWorkspace): Refusal {
  switch (field) {
    case 'name':
      if (value.trim() === '') return 'A room needs a name.';
      room.name = cleanText(value);
      return undefined;
    case 'description':
      room.description = cleanText(value);
      return undefined;
    case 'sector': {
      const sector = sectors.find((s) => s === value.trim().toLowerCase());
      if (!sector) return `There is no sector called "${value.trim()}".`;
      room.sector = sector;
      return undefined;
    }
    case 'flag':
      return assign(toggle(room.flags, value, roomFlags, 'room flag'), (flags) => (room.flags = flags));
    case 'motion':
      return applyMotion(room, value, ws);
    case 'exit':
      return applyExit(room, value, ws);
    case 'extra':
      return assign(storeLook(room.looks, value), (looks) => (room.looks = looks));
    case 'unextra':
      room.looks = removeLook(room.looks, value);
      return undefined;
    case 'specs':
      return assign(parseProcedureList(value, 'room'), (specs) => (room.specs = specs));
    default:
      return unknownField('room', field);
  }
}
