/**
 * A zone's world map information as builders edit it: the game's "Builder.Zone.Map" reply read leniently, the
 * texts the editor shows, and the values each change sends. Players read the same information from the world
 * export, so the preview is built the way the world map builds it.
 */
import { isJsonRecord, isWhole } from '../../common/jsonShape';
import type { WorldZone } from '../../map/world';
import {
  parseZoneInfo,
  zoneAverageLevel,
  zoneLevelRange,
  type ZoneBoss,
  type ZoneForge,
  type ZoneInfo,
} from '../../map/zoneInfo';

export const MAX_ABOUT = 300;
export const MAX_BOSSES = 8;
export const MAX_SHOWN_LEVEL = 40;

export const MAP_INFO_STATUS =
  'Saved as you go. Players see changes when their map next refreshes. The same fields are in zedit (menu M).';
export const MAP_INFO_INCOMPLETE = 'The game sent no world map information for this zone.';

export interface ZoneMapInfo {
  readonly info: ZoneInfo;
  /** The forged-loot line shows on the world map. */
  readonly forgeShown: boolean;
  /** The zone's mobiles, for the boss choice. */
  readonly mobs: readonly ZoneBoss[];
  /** The bosses the game would name by itself. */
  readonly suggested: readonly ZoneBoss[];
  /** The zone's forged-loot rule, chance in percent per kill. */
  readonly forge: ZoneForge | null;
}

const bossesOf = (value: unknown): ZoneBoss[] =>
  Array.isArray(value)
    ? value.flatMap((entry: unknown) =>
        isJsonRecord(entry) && isWhole(entry.vnum) && typeof entry.name === 'string'
          ? [{ vnum: entry.vnum, name: entry.name, level: typeof entry.level === 'number' ? entry.level : 0 }]
          : [],
      )
    : [];

/** The reply as the editor shows it; a reply without an info record fails with a sentence. */
export function parseZoneMapInfo(data: unknown): ZoneMapInfo {
  const record = isJsonRecord(data) ? data : {};
  const rawInfo = record.info;
  const info = parseZoneInfo(isJsonRecord(rawInfo) ? { ...rawInfo, forge: null } : rawInfo);
  if (!info || !isJsonRecord(rawInfo)) throw new Error(MAP_INFO_INCOMPLETE);
  const rule = parseZoneInfo({ forge: record.forge })?.forge ?? null;
  return {
    info,
    forgeShown: rawInfo.forge === 'show',
    mobs: bossesOf(record.mobs),
    suggested: bossesOf(isJsonRecord(record.suggest) ? record.suggest.bosses : undefined),
    forge: rule,
  };
}

/** What "Avg level:" reads: the town note, no killable spawns, or the average with the computed range. */
export function averageLevelText(info: ZoneInfo): string {
  if (info.town) return 'Main town (immune to mob level difficulty)';
  const average = zoneAverageLevel(info);
  if (average === null) return 'None (no killable mob spawns)';
  const range = zoneLevelRange(info);
  return `${average}${range ? ` · Range ${range[0]}–${range[1]}` : ''} (auto-calculated from killable mob spawns)`;
}

/** The override fields' first values: the override, else the computed range, else empty. */
export function overrideFields(info: ZoneInfo): [string, string] {
  const range = info.levelOverride ?? zoneLevelRange(info);
  return range ? [String(range[0]), String(range[1])] : ['', ''];
}

/** The "levels" value of an override typed as two texts, or undefined unless 1 ≤ low ≤ high ≤ 40. */
export function overrideValue(low: string, high: string): string | undefined {
  const [from, to] = [low.trim(), high.trim()].map((text) => (/^\d+$/.test(text) ? Number(text) : NaN));
  return from >= 1 && from <= to && to <= MAX_SHOWN_LEVEL ? `${from} ${to}` : undefined;
}

/** The description as typed: "~" and line breaks become blanks, and it stops at 300 characters. */
export const typedAbout = (text: string): string =>
  [...text.replace(/[~\r\n]/g, ' ')].slice(0, MAX_ABOUT).join('');

/** The "bosses" value for a list of mobiles: their numbers, or "none". */
export const bossesValue = (vnums: readonly number[]): string =>
  vnums.length > 0 ? vnums.join(' ') : 'none';

/** The zone's mobiles that are not bosses yet, for "Add a boss from this zone…". */
export const bossChoices = (map: ZoneMapInfo): ZoneBoss[] =>
  map.mobs.filter((mob) => !map.info.bosses.some((boss) => boss.vnum === mob.vnum));

/** "Use suggested" is offered when the game suggests bosses other than the list, in order. */
export function suggestionDiffers(map: ZoneMapInfo): boolean {
  const current = map.info.bosses.map((boss) => boss.vnum).join(' ');
  return map.suggested.length > 0 && map.suggested.map((boss) => boss.vnum).join(' ') !== current;
}

export const suggestionTitle = (map: ZoneMapInfo): string =>
  map.suggested.map((boss) => `${boss.name} (L${boss.level})`).join(', ');

/** The zone as players would see it on the world map: on the ground floor, its rule only while shown. */
export function previewZone(zone: number, name: string, map: ZoneMapInfo): WorldZone {
  return {
    index: 0,
    vnum: zone,
    name,
    floors: [0],
    info: { ...map.info, forge: map.forgeShown ? map.forge : null },
  };
}
