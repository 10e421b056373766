/**
 * Picking the room a recipe must be crafted in, from the rooms of the chosen zone or by typing a number: a
 * typed number is taken at once, so a room outside the zone's list can still be required.
 */
import type { ListRow } from '../window/prototypeList';

export type ZoneRoom = Pick<ListRow, 'vnum' | 'name'>;

export const ANYWHERE = 'Anywhere';
/** The most rooms offered while typing. */
export const ROOM_OFFERS = 20;

export interface RoomOffer {
  readonly room: number;
  readonly roomName: string;
  readonly label: string;
}

const offer = (room: ZoneRoom): RoomOffer => ({
  room: room.vnum,
  roomName: room.name,
  label: `#${room.vnum} · ${room.name}`,
});

/** The zone's rooms whose number and name hold the typed text, at most `ROOM_OFFERS` of them. */
export function roomOffers(rooms: readonly ZoneRoom[], query: string): RoomOffer[] {
  const typed = query.trim().toLowerCase();
  return rooms
    .filter((room) => `${room.vnum} ${room.name}`.toLowerCase().includes(typed))
    .slice(0, ROOM_OFFERS)
    .map(offer);
}

/** The room a typed number ("3005" or "#3005") names, with its listed name; undefined for other text. */
export function typedRoom(query: string, rooms: readonly ZoneRoom[]): Omit<RoomOffer, 'label'> | undefined {
  const number = /^#?(\d+)$/.exec(query.trim())?.[1];
  if (number === undefined) return undefined;
  const room = Number(number);
  if (!Number.isSafeInteger(room)) return undefined;
  const listed = rooms.find((known) => known.vnum === room)?.name;
  return { room, roomName: room === 0 ? ANYWHERE : (listed ?? `Room #${room}`) };
}
