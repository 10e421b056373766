/**
 * Which zone and floor the Map window shows, from the character's room, the user's choices and whether the
 * view follows the character.
 */
import type { World, WorldRoom } from '../world';

export interface ZoneChoice {
  /** The chosen zone index, or null. */
  readonly zone: number | null;
  /** The chosen floor, or null. */
  readonly floor: number | null;
  readonly follow: boolean;
}

export interface ShownZone {
  readonly zone: number;
  readonly floor: number;
}

/**
 * The zone is the character's when following, else the chosen one, falling back to the character's and
 * then to the first. The floor is the character's when following and it is in that zone, else the chosen
 * floor when the zone has it, else the character's when it is in that zone, else the ground floor when the
 * zone has one, else the zone's first.
 */
export function shownZone(world: World, here: WorldRoom | undefined, choice: ZoneChoice): ShownZone {
  const chosen = choice.zone !== null && world.zones[choice.zone] ? choice.zone : null;
  const zone = (choice.follow && here ? here.zone : (chosen ?? here?.zone)) ?? 0;
  const floors = world.zones[zone]?.floors ?? [0];
  const hereInZone = here !== undefined && here.zone === zone;
  let floor: number;
  if (choice.follow && hereInZone) floor = here.floor;
  else if (choice.floor !== null && floors.includes(choice.floor)) floor = choice.floor;
  else if (hereInZone) floor = here.floor;
  else if (floors.includes(0)) floor = 0;
  else floor = floors[0] ?? 0;
  return { zone, floor };
}

/** The zone's floors from highest to lowest. */
export const floorsDown = (floors: readonly number[]) => [...new Set(floors)].sort((a, b) => b - a);

/** Zones that have rooms, sorted by name. */
export function listedZones(world: World) {
  return world.zones
    .filter((zone) => (world.byZone.get(zone.index)?.length ?? 0) > 0)
    .sort((a, b) => a.name.localeCompare(b.name));
}
