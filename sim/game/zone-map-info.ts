/**
 * What players read about a zone on the world map, as builders change it field by field: the level range it
 * shows, its picture, its bosses, its description, whether its forged-loot line shows, and where the map
 * places it. The picture and hiding belong to the implementors' shared layout, so those changes go there.
 */
import artworkKindList from '../../app-context/artwork-kinds.json';
import type { MobDef, ZoneDef } from './world-types';

export const MAX_ABOUT = 300;
export const MAX_BOSSES = 8;
export const MAX_SHOWN_LEVEL = 40;

const artworkKinds: ReadonlySet<string> = new Set(artworkKindList);

export type ZoneMapResult = { ok: true; message: string } | { ok: false; message: string };

/** What a change reaches besides the zone's own definition. */
export interface ZoneMapWorld {
  mob(vnum: number): MobDef | undefined;
  /** The shared layout's picture ("" for none) or hiding of the zone. */
  arrange(change: { artwork?: string; hidden?: boolean }): void;
}

const done = (message: string): ZoneMapResult => ({ ok: true, message });
const refused = (message: string): ZoneMapResult => ({ ok: false, message });

function setLevels(zone: ZoneDef, value: string): ZoneMapResult {
  if (zone.town) return refused('A town shows no level range on the world map.');
  if (value === 'auto') {
    delete zone.levelOverride;
    return done(`Zone ${zone.vnum} shows the level range of its mobiles.`);
  }
  const match = /^(\d+)\s+(\d+)$/.exec(value);
  const [low, high] = match ? [Number(match[1]), Number(match[2])] : [0, 0];
  if (!match || low < 1 || high < low || high > MAX_SHOWN_LEVEL)
    return refused(
      `Give the shown levels as two numbers from 1 to ${MAX_SHOWN_LEVEL}, the lower first, or auto.`,
    );
  zone.levelOverride = [low, high];
  return done(`Zone ${zone.vnum} shows levels ${low}-${high}.`);
}

function setArtwork(zone: ZoneDef, value: string, world: ZoneMapWorld): ZoneMapResult {
  if (value !== 'none' && !artworkKinds.has(value))
    return refused(`There is no zone artwork called ${value}.`);
  world.arrange({ artwork: value === 'none' ? '' : value });
  return done(
    value === 'none' ? `Zone ${zone.vnum} shows its plain outline.` : `Zone ${zone.vnum} shows ${value}.`,
  );
}

function setBosses(zone: ZoneDef, value: string, world: ZoneMapWorld): ZoneMapResult {
  if (value === 'auto') {
    delete zone.bosses;
    return done(`Zone ${zone.vnum} names the bosses its rooms load.`);
  }
  if (value === 'none') {
    zone.bosses = [];
    return done(`Zone ${zone.vnum} names no bosses.`);
  }
  const words = value.split(/\s+/);
  if (words.length > MAX_BOSSES) return refused(`A zone names at most ${MAX_BOSSES} bosses.`);
  const bosses: number[] = [];
  for (const word of words) {
    const vnum = /^\d+$/.test(word) ? Number(word) : NaN;
    if (!world.mob(vnum) || vnum < zone.low || vnum > zone.high)
      return refused(`${word} is not a mobile of zone ${zone.vnum}.`);
    if (bosses.includes(vnum)) return refused(`Mobile ${vnum} is named twice.`);
    bosses.push(vnum);
  }
  zone.bosses = bosses;
  return done(`Zone ${zone.vnum} names ${bosses.length} ${bosses.length === 1 ? 'boss' : 'bosses'}.`);
}

function setAbout(zone: ZoneDef, raw: string): ZoneMapResult {
  // The game keeps the text on one line of its zone file, where "~" ends a string.
  const value = raw.replace(/[~\r\n]/g, ' ').trim();
  if (value === '') return refused('Give the description, or none to clear it.');
  if ([...value].length > MAX_ABOUT)
    return refused(`A zone description has at most ${MAX_ABOUT} characters.`);
  zone.about = value === 'none' ? '' : value;
  return done(value === 'none' ? `Zone ${zone.vnum} has no description.` : `Zone ${zone.vnum} is described.`);
}

function setForge(zone: ZoneDef, value: string): ZoneMapResult {
  if (value !== 'show' && value !== 'hide') return refused('Give the forged loot line as show or hide.');
  zone.forgeShown = value === 'show';
  return done(`The world map ${value === 'show' ? 'shows' : 'hides'} zone ${zone.vnum}'s forged loot.`);
}

function setPlace(zone: ZoneDef, value: string, world: ZoneMapWorld): ZoneMapResult {
  if (value === 'hidden') {
    world.arrange({ hidden: true });
    return done(`Zone ${zone.vnum} is hidden from the world map.`);
  }
  if (value !== 'world' && value !== 'shelf')
    return refused('Place the zone on the world, the shelf or hidden.');
  zone.place = value;
  world.arrange({ hidden: false });
  return done(`Zone ${zone.vnum} stands ${value === 'world' ? 'on the world map' : 'on the shelf'}.`);
}

/** Changes one field of the zone's world map information from its text. */
export function setZoneMapField(
  zone: ZoneDef,
  field: unknown,
  raw: unknown,
  world: ZoneMapWorld,
): ZoneMapResult {
  const value = typeof raw === 'number' ? String(raw) : typeof raw === 'string' ? raw.trim() : '';
  switch (field) {
    case 'levels':
      return setLevels(zone, value);
    case 'artwork':
      return setArtwork(zone, value, world);
    case 'bosses':
      return setBosses(zone, value, world);
    case 'about':
      return setAbout(zone, typeof raw === 'string' ? raw : '');
    case 'forge':
      return setForge(zone, value);
    case 'place':
      return setPlace(zone, value, world);
    default:
      return refused(`The world map keeps no ${String(field)} for a zone.`);
  }
}
