/**
 * A zone's information from the world export (`ZoneInfo`): its level range, difficulty, bosses, place on the
 * world map and artwork, read leniently (a bad field is dropped, never the zone), and the texts derived from it.
 */
import { zoneArtworkKinds, type ZoneArtworkKind } from './artworkKinds';
import { isJsonRecord, isWhole } from '../common/jsonShape';

const artworkKindSet: ReadonlySet<string> = new Set(zoneArtworkKinds);

/** "Overworld terrain", else the kind with its first letter capitalised and "_" read as a blank. */
export function artworkLabel(kind: ZoneArtworkKind): string {
  if (kind === 'overworld') return 'Overworld terrain';
  const words = kind.replaceAll('_', ' ');
  return words.charAt(0).toUpperCase() + words.slice(1);
}

/**
 * How a zone's picture sits: fitted to the zone's outline or of a chosen size, either one shifted by `dx`,
 * `dy` pixels from the zone's middle when it was dragged.
 */
export type ArtworkLayout =
  | { readonly mode: 'fit'; readonly dx?: number; readonly dy?: number }
  | {
      readonly mode: 'manual';
      readonly width: number;
      readonly height: number;
      readonly dx?: number;
      readonly dy?: number;
    };

export interface ZoneBoss {
  readonly vnum: number;
  readonly name: string;
  readonly level: number;
}

export type ZonePlace = 'world' | 'shelf' | 'hidden';

export interface ZoneForge {
  readonly theme: string;
  readonly chance: number;
  readonly cap: string;
}

export interface ZoneInfo {
  readonly position: readonly [number, number] | null;
  readonly levelOverride: readonly [number, number] | null;
  readonly artworkLayout?: ArtworkLayout;
  readonly artwork: ZoneArtworkKind | null;
  readonly levels: readonly [number, number] | null;
  readonly averageLevel: number | null;
  readonly minLevel: number | null;
  readonly maxLevel: number | null;
  readonly town: boolean;
  readonly bosses: readonly ZoneBoss[];
  readonly about: string;
  readonly place: ZonePlace;
  readonly forge: ZoneForge | null;
}

const isFinite = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);
const inRange = (value: unknown, low: number, high: number): value is number =>
  isFinite(value) && value >= low && value <= high;

function pair(value: unknown, holds: (entry: unknown) => boolean): [number, number] | null {
  return Array.isArray(value) && value.length === 2 && holds(value[0]) && holds(value[1])
    ? [value[0] as number, value[1] as number]
    : null;
}

/** An artwork layout of the export or of the shared layout; undefined when it is not one. */
export function parseArtworkLayout(value: unknown): ArtworkLayout | undefined {
  if (!isJsonRecord(value)) return undefined;
  const { width, height, dx, dy } = value;
  const shifted = inRange(dx, -10_000, 10_000) && inRange(dy, -10_000, 10_000);
  if (value.mode === 'fit') return { mode: 'fit', ...(shifted && { dx, dy }) };
  if (value.mode !== 'manual') return undefined;
  if (!inRange(width, 16, 10_000) || !inRange(height, 16, 10_000)) return undefined;
  return { mode: 'manual', width, height, ...(shifted && { dx, dy }) };
}

const meanOf = (levels: readonly [number, number] | null) =>
  levels === null ? null : Math.floor((levels[0] + levels[1]) / 2 + 0.5);

/** The zone information of the export, or null when the value is not an object. */
export function parseZoneInfo(value: unknown): ZoneInfo | null {
  if (!isJsonRecord(value)) return null;
  const town = Boolean(value.town);
  const levels = town ? null : pair(value.levels, isWhole);
  const bosses = Array.isArray(value.bosses)
    ? value.bosses.flatMap((boss: unknown) =>
        isJsonRecord(boss) && isWhole(boss.vnum) && typeof boss.name === 'string'
          ? [{ vnum: boss.vnum, name: boss.name, level: typeof boss.level === 'number' ? boss.level : 0 }]
          : [],
      )
    : [];
  const { forge } = value;
  const forgeRule =
    isJsonRecord(forge) &&
    typeof forge.theme === 'string' &&
    typeof forge.cap === 'string' &&
    typeof forge.chance === 'number'
      ? { theme: forge.theme, chance: forge.chance, cap: forge.cap }
      : null;
  const place: ZonePlace = value.place === 'shelf' || value.place === 'hidden' ? value.place : 'world';
  const averageLevel = town
    ? null
    : 'averageLevel' in value && value.averageLevel !== undefined
      ? isWhole(value.averageLevel)
        ? value.averageLevel
        : null
      : meanOf(levels);
  const bounded =
    !town && isWhole(value.minLevel) && isWhole(value.maxLevel) && value.minLevel <= value.maxLevel;
  const override = pair(value.levelOverride, isWhole);
  const artworkLayout = parseArtworkLayout(value.artworkLayout);
  return {
    position: pair(value.position, (entry) => inRange(entry, -100_000, 100_000)),
    levelOverride: override !== null && override[0] >= 1 && override[1] >= override[0] ? override : null,
    ...(artworkLayout && { artworkLayout }),
    artwork:
      typeof value.artwork === 'string' && artworkKindSet.has(value.artwork)
        ? (value.artwork as ZoneArtworkKind)
        : null,
    levels,
    averageLevel,
    minLevel: bounded ? (value.minLevel as number) : null,
    maxLevel: bounded ? (value.maxLevel as number) : null,
    town,
    bosses,
    about: typeof value.about === 'string' ? value.about : '',
    place,
    forge: forgeRule,
  };
}

/** The average mobile level, or null for a town or a zone without one. */
export function zoneAverageLevel(info: ZoneInfo | null | undefined): number | null {
  if (!info || info.town) return null;
  return isWhole(info.averageLevel) ? info.averageLevel : null;
}

export function zoneLevelRange(info: ZoneInfo | null | undefined): readonly [number, number] | null {
  if (!info || info.town) return null;
  const { minLevel, maxLevel } = info;
  return isWhole(minLevel) && isWhole(maxLevel) && minLevel <= maxLevel ? [minLevel, maxLevel] : null;
}

function shownOverride(info: ZoneInfo | null | undefined): readonly [number, number] | null {
  const override = info && !info.town ? info.levelOverride : null;
  if (!override) return null;
  const [low, high] = override;
  return isWhole(low) && isWhole(high) && low >= 1 && low <= high && high <= 40 ? override : null;
}

/** The range a zone shows: a valid override, else the computed range. */
export function zoneDisplayRange(info: ZoneInfo | null | undefined): readonly [number, number] | null {
  return shownOverride(info) ?? zoneLevelRange(info);
}

export type DifficultyBand = 'town' | 'none' | 'newbie' | 'mid' | 'upper' | 'high';

export const difficultyBandLabels: Readonly<Record<DifficultyBand, string>> = {
  town: 'Town',
  newbie: 'Newbie',
  mid: 'Mid',
  upper: 'Upper',
  high: 'High',
  none: 'No mob difficulty',
};

export function zoneDifficultyBand(info: ZoneInfo | null | undefined): DifficultyBand {
  if (info?.town) return 'town';
  const average = zoneAverageLevel(info);
  if (average === null) return 'none';
  if (average <= 9) return 'newbie';
  if (average <= 20) return 'mid';
  if (average <= 30) return 'upper';
  return 'high';
}

/** "Main town", "No mob difficulty", or the average with the range shown ("(override)" when it is one). */
export function zoneLevelText(info: ZoneInfo | null | undefined): string {
  if (info?.town) return 'Main town';
  const average = zoneAverageLevel(info);
  if (average === null) return 'No mob difficulty';
  const override = shownOverride(info);
  const range = override ?? zoneLevelRange(info);
  const shown = range ? ` · Range ${range[0]}–${range[1]}${override ? ' (override)' : ''}` : '';
  return `Avg level ${average}${shown}`;
}
