import type { ArtworkLayoutDef, WorldDef, ZoneDef } from '../game/world-types';
import { isJsonObject, type JsonObject, type JsonValue } from '../json';

/** The four checks an implementor ticks before a zone counts as finished. */
export interface ZoneReview {
  revamped: boolean;
  bosses: boolean;
  loot: boolean;
  playtested: boolean;
}

const reviewChecks = ['revamped', 'bosses', 'loot', 'playtested'] as const;
const FAR = 100_000;
const SHIFT = 10_000;
const ARTWORK_KIND = /^[a-z_]{1,40}$/;

export const worldMapTexts = {
  stale: 'Someone saved the world map since you loaded it. Start editing again to see their changes.',
  notList: 'The world map layout must list its zones.',
  noZone: (zone: unknown) => `There is no zone ${String(zone)} in the world.`,
  badEntry: (zone: number) => `The world map entry of zone ${zone} is not valid.`,
  twice: (zone: number) => `Zone ${zone} is listed twice in the world map layout.`,
} as const;

/** A change that may leave the zone's position as it is. */
type PartialChange = Omit<ZoneChange, 'position'> & { position?: [number, number] };

/** One zone's part of a save, checked. */
interface ZoneChange {
  zone: number;
  position: [number, number];
  artwork?: string;
  /** Null puts the picture back to its default square. */
  artworkLayout?: ArtworkLayoutDef | null;
  review?: ZoneReview;
  hidden?: boolean;
}

const finite = (value: unknown, limit: number): value is number =>
  typeof value === 'number' && Number.isFinite(value) && Math.abs(value) <= limit;
const sized = (value: unknown): value is number =>
  typeof value === 'number' && Number.isFinite(value) && value >= 16 && value <= SHIFT;

function artworkLayoutOf(value: JsonValue): ArtworkLayoutDef | null | undefined {
  if (value === null) return null;
  if (!isJsonObject(value)) return undefined;
  const { mode, width, height, dx, dy } = value;
  const unshifted = dx === undefined && dy === undefined;
  if (!unshifted && !(finite(dx, SHIFT) && finite(dy, SHIFT))) return undefined;
  const shift = unshifted ? {} : { dx: dx as number, dy: dy as number };
  if (mode === 'fit') return { mode, ...shift };
  return mode === 'manual' && sized(width) && sized(height) ? { mode, width, height, ...shift } : undefined;
}

function reviewOf(value: JsonValue): ZoneReview | undefined {
  if (!isJsonObject(value) || !reviewChecks.every((check) => typeof value[check] === 'boolean'))
    return undefined;
  const [revamped, bosses, loot, playtested] = reviewChecks.map((check) => value[check] === true);
  return { revamped, bosses, loot, playtested };
}

/** The zone's change, or the sentence that refuses the whole save. */
function changeOf(entry: JsonValue, zones: ReadonlySet<number>): ZoneChange | string {
  if (!isJsonObject(entry)) return worldMapTexts.notList;
  const { zone, x, y } = entry;
  if (typeof zone !== 'number' || !zones.has(zone)) return worldMapTexts.noZone(zone);
  if (!finite(x, FAR) || !finite(y, FAR)) return worldMapTexts.badEntry(zone);
  const change: ZoneChange = { zone, position: [x, y] };
  if ('artwork' in entry) {
    const kind = entry['artwork'];
    if (typeof kind !== 'string' || (kind !== '' && !ARTWORK_KIND.test(kind)))
      return worldMapTexts.badEntry(zone);
    change.artwork = kind;
  }
  if ('artworkLayout' in entry) {
    const layout = artworkLayoutOf(entry['artworkLayout'] as JsonValue);
    if (layout === undefined) return worldMapTexts.badEntry(zone);
    change.artworkLayout = layout;
  }
  if ('review' in entry) {
    const review = reviewOf(entry['review'] as JsonValue);
    if (!review) return worldMapTexts.badEntry(zone);
    change.review = review;
  }
  if ('hidden' in entry) {
    if (typeof entry['hidden'] !== 'boolean') return worldMapTexts.badEntry(zone);
    change.hidden = entry['hidden'];
  }
  return change;
}

/**
 * The world map layout the implementors share: where each zone sits, which zones are hidden from the map,
 * each zone's picture and how it sits, and the zones' approvals. Every save raises the revision; a save
 * made against an older revision is refused, so one implementor never overwrites another's work unseen.
 */
export class SharedWorldMap {
  private revision = 1;
  private readonly positions = new Map<number, [number, number]>();
  private readonly hidden = new Set<number>();
  private readonly artwork = new Map<number, string>();
  private readonly artworkLayouts = new Map<number, ArtworkLayoutDef>();
  private readonly reviews = new Map<number, ZoneReview>();
  private readonly zones: ReadonlySet<number>;

  constructor(world: WorldDef) {
    this.zones = new Set(world.zones.map((zone) => zone.vnum));
    for (const zone of world.zones) {
      if (zone.position) this.positions.set(zone.vnum, [...zone.position]);
      if (zone.place === 'hidden') this.hidden.add(zone.vnum);
      if (zone.artwork) this.artwork.set(zone.vnum, zone.artwork);
      if (zone.artworkLayout) this.artworkLayouts.set(zone.vnum, { ...zone.artworkLayout });
      this.reviews.set(zone.vnum, { revamped: false, bosses: false, loot: false, playtested: false });
    }
  }

  /** The "Builder.WorldMap" payload. */
  snapshot(): JsonObject {
    return {
      revision: String(this.revision),
      positions: [...this.positions].map(([zone, [x, y]]) => ({ zone, x, y })),
      hidden: [...this.hidden],
      artwork: [...this.artwork].map(([zone, kind]): JsonObject => {
        const layout = this.artworkLayouts.get(zone);
        return layout ? { zone, kind, layout: { ...layout } } : { zone, kind };
      }),
      reviews: [...this.reviews].map(([zone, review]) => ({ zone, ...review })),
    };
  }

  /**
   * Saves a layout made against `revision`: every entry is checked before anything changes. Gives the
   * sentence that refuses the save, or null when it was saved.
   */
  save(revision: unknown, entries: unknown): string | null {
    if (revision !== String(this.revision)) return worldMapTexts.stale;
    if (!Array.isArray(entries)) return worldMapTexts.notList;
    const changes: ZoneChange[] = [];
    const seen = new Set<number>();
    for (const entry of entries as JsonValue[]) {
      const change = changeOf(entry, this.zones);
      if (typeof change === 'string') return change;
      if (seen.has(change.zone)) return worldMapTexts.twice(change.zone);
      seen.add(change.zone);
      changes.push(change);
    }
    for (const change of changes) this.apply(change);
    this.revision += 1;
    return null;
  }

  private apply({ zone, position, artwork, artworkLayout, review, hidden }: PartialChange): void {
    if (position) this.positions.set(zone, position);
    if (artwork === '') this.artwork.delete(zone);
    else if (artwork !== undefined) this.artwork.set(zone, artwork);
    if (artworkLayout === null) this.artworkLayouts.delete(zone);
    else if (artworkLayout !== undefined) this.artworkLayouts.set(zone, artworkLayout);
    if (review) this.reviews.set(zone, review);
    if (hidden === true) this.hidden.add(zone);
    if (hidden === false) this.hidden.delete(zone);
  }

  /**
   * A builder's change of one zone's picture ("" for none) or of whether the map hides it. It is a new
   * revision of the layout, so an implementor editing the layout meanwhile reloads before saving over it.
   */
  arrange(zone: number, change: { artwork?: string; hidden?: boolean }): void {
    this.apply({ zone, position: this.positions.get(zone), ...change });
    this.revision += 1;
  }

  /** The world as the export publishes it: each zone with its shared place, position and picture. */
  publish(world: WorldDef): WorldDef {
    return { ...world, zones: world.zones.map((zone) => this.publishZone(zone)) };
  }

  private publishZone(zone: ZoneDef): ZoneDef {
    const { position: _position, artwork: _artwork, artworkLayout: _layout, place, ...rest } = zone;
    const position = this.positions.get(zone.vnum);
    const artwork = this.artwork.get(zone.vnum);
    const artworkLayout = this.artworkLayouts.get(zone.vnum);
    // A restored zone goes back to the shelf when that is where it stood before it was hidden.
    const shown = place === 'hidden' || place === undefined ? 'world' : place;
    return {
      ...rest,
      place: this.hidden.has(zone.vnum) ? 'hidden' : shown,
      ...(position && { position: [...position] }),
      ...(artwork !== undefined && { artwork }),
      ...(artworkLayout && { artworkLayout: { ...artworkLayout } }),
    };
  }
}
