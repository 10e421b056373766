/** The zone labels of the world view: which zones ask first, and the two lines each label shows. */
import type { WorldLayout } from '../layout/worldLayoutTypes';
import type { World, WorldZone } from '../world';
import { zoneAverageLevel, zoneLevelText } from '../zoneInfo';
import {
  placeLabels,
  toScreen,
  type PlacedLabel,
  type ViewSize,
  type ViewTransform,
} from './worldMapGeometry';

/** The room count of each zone vnum. */
export function roomCounts(world: World): ReadonlyMap<number, number> {
  return new Map(world.zones.map((zone) => [zone.vnum, world.byZone.get(zone.index)?.length ?? 0]));
}

/** The zones of the layout, most rooms first (layout order on ties). */
export function bySize(layout: WorldLayout, rooms: ReadonlyMap<number, number>): number[] {
  return [...layout.zones.keys()].sort((a, b) => (rooms.get(b) ?? 0) - (rooms.get(a) ?? 0));
}

/** The second line: the level text for a town or a zone with an average level, else its size. */
export function labelDetail(zone: WorldZone, rooms: number): string {
  return zone.info?.town || zoneAverageLevel(zone.info) !== null
    ? zoneLevelText(zone.info)
    : `${rooms} rooms`;
}

export interface LabelContext {
  readonly layout: WorldLayout;
  readonly zones: ReadonlyMap<number, WorldZone>;
  readonly rooms: ReadonlyMap<number, number>;
  /** Zone vnums, most rooms first. */
  readonly order: readonly number[];
  readonly hidden: ReadonlySet<number>;
}

/** The labels on screen: the hovered zone's first, then the selected zone's, then by size. */
export function zoneLabels(
  context: LabelContext,
  hovered: number | null,
  selected: number | null,
  t: ViewTransform,
  size: ViewSize,
): PlacedLabel[] {
  const first = [hovered, selected].filter((zone): zone is number => zone !== null);
  const order = [...new Set([...first, ...context.order])];
  const requests = order.flatMap((vnum) => {
    const place = context.layout.zones.get(vnum);
    const zone = context.zones.get(vnum);
    if (!place || !zone) return [];
    const [x, y] = toScreen(t, place.x, place.y);
    const name = context.hidden.has(vnum) ? `${zone.name} (hidden)` : zone.name;
    return [{ zone: vnum, x, y, name, detail: labelDetail(zone, context.rooms.get(vnum) ?? 0) }];
  });
  return placeLabels(requests, size);
}
