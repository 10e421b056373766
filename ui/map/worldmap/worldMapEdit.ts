/**
 * The shared layout editor's draft: the whole world laid out once as its base, then where each zone is
 * moved to, which zones are hidden, each zone's picture and its placing, and the zones' approvals. Every
 * change gives a new draft; the save holds one entry per zone of the base.
 */
import type { ZoneArtworkKind } from '../artworkKinds';
import { applyZonePositions, dropLayoutZones } from '../layout/worldLayout';
import type { WorldLayout } from '../layout/worldLayoutTypes';
import type { World } from '../world';
import type { ArtworkLayout } from '../zoneInfo';
import type { SharedWorldMap, SharedWorldMapSave, SharedZoneEntry, ZoneReview } from './worldMapRequest';

export interface WorldMapEdit {
  /** The whole world, hidden zones included, with each zone where the view showed it. */
  readonly base: WorldLayout;
  readonly revision: string;
  /** Zone vnum → centre in cells, for every zone of the base. */
  readonly positions: ReadonlyMap<number, { readonly x: number; readonly y: number }>;
  readonly hidden: ReadonlySet<number>;
  readonly originalHidden: ReadonlySet<number>;
  /** Zone vnum → its picture; no entry for none. */
  readonly artwork: ReadonlyMap<number, ZoneArtworkKind>;
  /** Zone vnum → its picture's placing; null puts it back to the default square. */
  readonly artLayouts: ReadonlyMap<number, ArtworkLayout | null>;
  /** Null when the game sent no approvals. */
  readonly reviews: ReadonlyMap<number, ZoneReview> | null;
}

export const noReview: ZoneReview = { revamped: false, bosses: false, loot: false, playtested: false };

const FAR_CELLS = 100_000;

/** The draft as the shared layout starts it: the game's positions applied to the base. */
export function beginEdit(world: World, base: WorldLayout, shared: SharedWorldMap): WorldMapEdit {
  const moved = applyZonePositions(world, base, shared.positions);
  return {
    base,
    revision: shared.revision,
    positions: new Map([...moved.zones].map(([vnum, zone]) => [vnum, { x: zone.x, y: zone.y }])),
    hidden: new Set(shared.hidden),
    originalHidden: new Set(shared.hidden),
    artwork: new Map(shared.artwork.map(({ zone, kind }) => [zone, kind])),
    artLayouts: new Map(shared.artwork.flatMap(({ zone, layout }) => (layout ? [[zone, layout]] : []))),
    reviews: shared.reviews ? new Map(shared.reviews.map(({ zone, ...review }) => [zone, review])) : null,
  };
}

/** The layout the editor shows: the base with the draft's positions, hidden zones left out unless shown. */
export function editedLayout(world: World, edit: WorldMapEdit, showHidden: boolean): WorldLayout {
  const moved = applyZonePositions(
    world,
    edit.base,
    [...edit.positions].map(([zone, { x, y }]) => ({ zone, x, y })),
  );
  return showHidden ? moved : dropLayoutZones(world, moved, edit.hidden);
}

/** The zone moved to (x, y) in cells, to 0.01 cell and within ±100,000 cells. */
export function moveZone(edit: WorldMapEdit, zone: number, x: number, y: number): WorldMapEdit {
  const kept = (value: number) => Math.min(FAR_CELLS, Math.max(-FAR_CELLS, Math.round(value * 100) / 100));
  return { ...edit, positions: new Map(edit.positions).set(zone, { x: kept(x), y: kept(y) }) };
}

export function toggleHidden(edit: WorldMapEdit, zone: number): WorldMapEdit {
  const hidden = new Set(edit.hidden);
  if (!hidden.delete(zone)) hidden.add(zone);
  return { ...edit, hidden };
}

export function setArtwork(edit: WorldMapEdit, zone: number, kind: ZoneArtworkKind | null): WorldMapEdit {
  const artwork = new Map(edit.artwork);
  if (kind === null) artwork.delete(zone);
  else artwork.set(zone, kind);
  return { ...edit, artwork };
}

export function setArtLayout(edit: WorldMapEdit, zone: number, layout: ArtworkLayout | null): WorldMapEdit {
  return { ...edit, artLayouts: new Map(edit.artLayouts).set(zone, layout) };
}

export function setReview(edit: WorldMapEdit, zone: number, review: ZoneReview): WorldMapEdit {
  return { ...edit, reviews: new Map(edit.reviews ?? []).set(zone, review) };
}

/** The "Builder.WorldMap.Set" payload: every zone of the draft, with only what it has to say. */
export function saveOf(edit: WorldMapEdit): SharedWorldMapSave {
  const positions = [...edit.positions].map(([zone, { x, y }]): SharedZoneEntry => {
    const review = edit.reviews?.get(zone);
    const hidden = edit.hidden.has(zone);
    return {
      zone,
      x,
      y,
      artwork: edit.artwork.get(zone) ?? '',
      ...(edit.artLayouts.has(zone) && { artworkLayout: edit.artLayouts.get(zone) ?? null }),
      ...(review && { review }),
      ...(hidden !== edit.originalHidden.has(zone) && { hidden }),
    };
  });
  return { revision: edit.revision, positions };
}
