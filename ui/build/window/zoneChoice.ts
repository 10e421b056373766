/**
 * The zones a builder may build in, as the Build window offers them: read from the game's zone overview,
 * sorted by name for the choice, and the zone the window shows after the list arrives.
 */
import { isJsonRecord } from '../../common/jsonShape';

/** The choice that lists every zone's prototypes at once. */
export const ALL_ZONES = -1;

/** A zone of the builder's, by its number and range of prototype numbers. */
export interface BuildZone {
  readonly vnum: number;
  /** As the game names it, without the "~" an area file may leave at its end. */
  readonly name: string;
  readonly low: number;
  readonly high: number;
}

const isWhole = (value: unknown): value is number => typeof value === 'number' && Number.isSafeInteger(value);

/** The usable rows of the game's zone overview; a row without a number or a range is dropped. */
export function parseZones(rows: readonly unknown[]): BuildZone[] {
  return rows.flatMap((row) => {
    if (!isJsonRecord(row)) return [];
    const { vnum, name, low, high } = row;
    if (!isWhole(vnum) || !isWhole(low) || !isWhole(high) || low > high) return [];
    return [
      {
        vnum,
        name: String(name ?? '')
          .replace(/~+$/, '')
          .trim(),
        low,
        high,
      },
    ];
  });
}

/** The zones in the order the choice lists them: by name, then by number. */
export const zonesByName = (zones: readonly BuildZone[]): BuildZone[] =>
  [...zones].sort((a, b) => a.name.localeCompare(b.name) || a.vnum - b.vnum);

export const zoneLabel = (zone: BuildZone): string => `${zone.name} (${zone.low}-${zone.high})`;

/** The zone whose range holds `vnum`, if any. */
export const zoneHolding = (
  zones: readonly BuildZone[],
  vnum: number | null | undefined,
): BuildZone | undefined =>
  typeof vnum === 'number' ? zones.find((zone) => vnum >= zone.low && vnum <= zone.high) : undefined;

/**
 * The zone to show once the list has arrived: the current choice while it is "All zones" or still offered,
 * else the zone of the prototype the window was opened for, else the zone whose commands it was opened on,
 * else the character's zone, else the first.
 */
export function zoneToShow(
  current: number | null,
  zones: readonly BuildZone[],
  target: number | undefined,
  requested: number | undefined,
  here: number | null,
): number | null {
  const offered = (vnum: number | null | undefined) => zones.find((zone) => zone.vnum === vnum);
  if (current === ALL_ZONES || offered(current)) return current;
  return (
    (zoneHolding(zones, target) ?? offered(requested) ?? zoneHolding(zones, here) ?? zones[0])?.vnum ?? null
  );
}
