import { isJsonObject, parseJson, type JsonObject, type JsonValue } from '../json';
import artworkKindList from '../../app-context/artwork-kinds.json';

/**
 * A checker of the world-export and Library files. Errors are what the client refuses or
 * silently drops (a malformed tuple fails the map load, a wrong `built` fails the revision);
 * warnings are inconsistencies the client tolerates but a correct export never has (an exit to a
 * room that does not exist, a room outside its zone's range, unknown deathtrap state).
 */
export interface ExportProblem {
  file: string;
  /** Where in the file, as a dotted path ("rooms.3.8.0"). */
  path: string;
  message: string;
  severity: 'error' | 'warning';
}

/** The zone artwork kinds the client draws, from the list the client's build reads too. */
export const artworkKinds: readonly string[] = artworkKindList;

export const placeKinds = [
  'bank',
  'vault',
  'reception',
  'blacksmith',
  'guild',
  'healer',
  'luthier',
  'post',
  'shop',
  'pets',
  'donation',
  'healing',
  'gateway',
  'board',
] as const;

const MAX_REVISION = 2 ** 53 - 1;

const isWhole = (v: JsonValue | undefined): v is number => typeof v === 'number' && Number.isInteger(v);
const isFiniteNumber = (v: JsonValue | undefined): v is number => typeof v === 'number' && Number.isFinite(v);
const isText = (v: JsonValue | undefined): v is string => typeof v === 'string';
const isTextList = (v: JsonValue | undefined): v is string[] => Array.isArray(v) && v.every(isText);
const isWholeList = (v: JsonValue | undefined): v is number[] => Array.isArray(v) && v.every(isWhole);
const isWholePair = (v: JsonValue | undefined): v is [number, number] => isWholeList(v) && v.length === 2;

class Report {
  readonly problems: ExportProblem[] = [];

  constructor(private readonly file: string) {}

  error(path: string, message: string): void {
    this.problems.push({ file: this.file, path, message, severity: 'error' });
  }

  warning(path: string, message: string): void {
    this.problems.push({ file: this.file, path, message, severity: 'warning' });
  }

  /** Requires each named field to pass its test. */
  fields(
    record: JsonObject,
    path: string,
    tests: Record<string, [(v: JsonValue | undefined) => boolean, string]>,
  ): void {
    for (const [field, [test, what]] of Object.entries(tests)) {
      if (!test(record[field])) this.error(`${path}.${field}`, `${field} must be ${what}.`);
    }
  }
}

function readJson(
  files: ReadonlyMap<string, string>,
  name: string,
  report: Report,
  required: boolean,
): JsonValue | undefined {
  const text = files.get(name);
  if (text === undefined) {
    if (required) report.error('', `${name} is missing.`);
    return undefined;
  }
  const value = parseJson(text);
  if (value === undefined) report.error('', `${name} is not valid JSON.`);
  return value;
}

function checkMeta(value: JsonValue | undefined, report: Report): void {
  if (value === undefined) return;
  if (!isJsonObject(value)) return report.error('', 'meta.json must be a JSON object.');
  const built = value['built'];
  if (!isWhole(built) || built < 0 || built > MAX_REVISION) {
    report.error('built', 'built must be a whole number from 0 to 2^53 - 1.');
  }
}

function checkZoneInfo(info: JsonValue | undefined, path: string, report: Report): void {
  if (info === undefined || info === null) return;
  if (!isJsonObject(info)) return report.error(path, 'info must be an object.');
  const town = info['town'] === true;
  if (info['town'] !== undefined && typeof info['town'] !== 'boolean')
    report.error(`${path}.town`, 'town must be true or false.');
  const levels = info['levels'];
  if (levels !== undefined && levels !== null && !isWholePair(levels))
    report.error(`${path}.levels`, 'levels must be two whole numbers.');
  if (town && levels !== undefined && levels !== null)
    report.warning(`${path}.levels`, "A town's levels are ignored.");
  const average = info['averageLevel'];
  if (average !== undefined && average !== null && !isWhole(average))
    report.error(`${path}.averageLevel`, 'averageLevel must be a whole number.');
  const min = info['minLevel'];
  const max = info['maxLevel'];
  if ((min !== undefined || max !== undefined) && !(isWhole(min) && isWhole(max) && min <= max)) {
    report.error(
      `${path}.minLevel`,
      'minLevel and maxLevel must both be whole numbers with minLevel at most maxLevel.',
    );
  }
  const override = info['levelOverride'];
  if (
    override !== undefined &&
    override !== null &&
    !(isWholePair(override) && override[0] >= 1 && override[1] >= override[0])
  ) {
    report.error(
      `${path}.levelOverride`,
      'levelOverride must be two whole numbers, low at least 1 and high at least low.',
    );
  }
  const bosses = info['bosses'];
  if (bosses !== undefined) {
    if (!Array.isArray(bosses)) report.error(`${path}.bosses`, 'bosses must be a list.');
    else
      bosses.forEach((boss, i) => {
        if (
          !isJsonObject(boss) ||
          !isWhole(boss['vnum']) ||
          !isText(boss['name']) ||
          !isFiniteNumber(boss['level'])
        ) {
          report.error(`${path}.bosses.${i}`, 'A boss needs a whole vnum, a text name and a numeric level.');
        }
      });
  }
  const place = info['place'];
  if (place !== undefined && place !== 'world' && place !== 'shelf' && place !== 'hidden') {
    report.error(`${path}.place`, 'place must be "world", "shelf" or "hidden".');
  }
  const position = info['position'];
  if (position !== undefined && position !== null) {
    const ok =
      Array.isArray(position) &&
      position.length === 2 &&
      position.every((v) => isFiniteNumber(v) && Math.abs(v) <= 100_000);
    if (!ok)
      report.error(`${path}.position`, 'position must be two finite numbers of at most 100,000 either way.');
  }
  const artwork = info['artwork'];
  if (
    artwork !== undefined &&
    artwork !== null &&
    !(artworkKinds as readonly JsonValue[]).includes(artwork)
  ) {
    report.error(`${path}.artwork`, 'artwork must be one of the zone artwork kinds.');
  }
  if (info['about'] !== undefined && !isText(info['about']))
    report.error(`${path}.about`, 'about must be text.');
  const forge = info['forge'];
  if (forge !== undefined && forge !== null) {
    if (
      !isJsonObject(forge) ||
      !isText(forge['theme']) ||
      !isText(forge['cap']) ||
      typeof forge['chance'] !== 'number'
    ) {
      report.error(`${path}.forge`, 'forge must have a text theme, a numeric chance and a text cap.');
    }
  }
  const layout = info['artworkLayout'];
  if (layout !== undefined && layout !== null) {
    const sizeOk = (v: JsonValue | undefined) => typeof v === 'number' && v >= 16 && v <= 10_000;
    const shiftOk = (v: JsonValue | undefined) => isFiniteNumber(v) && Math.abs(v) <= 10_000;
    const ok =
      isJsonObject(layout) &&
      (layout['mode'] === 'fit' ||
        (layout['mode'] === 'manual' && sizeOk(layout['width']) && sizeOk(layout['height']))) &&
      (layout['dx'] === undefined) === (layout['dy'] === undefined) &&
      (layout['dx'] === undefined || (shiftOk(layout['dx']) && shiftOk(layout['dy'])));
    if (!ok)
      report.error(
        `${path}.artworkLayout`,
        'artworkLayout must be fit, or manual with width and height from 16 to 10,000.',
      );
  }
}

interface WorldSummary {
  rooms: Map<number, number>;
  zoneVnums: number[];
}

function checkWorld(value: JsonValue | undefined, report: Report): WorldSummary | undefined {
  if (value === undefined) return undefined;
  if (!isJsonObject(value)) {
    report.error('', 'world.json must be a JSON object.');
    return undefined;
  }
  const { rooms, zones, sectors } = value;
  if (!Array.isArray(rooms) || !Array.isArray(zones)) {
    report.error('', 'world.json needs the arrays rooms and zones.');
    return undefined;
  }
  const sectorCount = sectors === undefined ? 0 : Array.isArray(sectors) ? sectors.length : -1;
  if (sectorCount < 0 || (Array.isArray(sectors) && !isTextList(sectors)))
    report.error('sectors', 'sectors must be a list of names.');
  const zoneVnums: number[] = [];
  zones.forEach((zone, i) => {
    const path = `zones.${i}`;
    if (!isJsonObject(zone)) return report.error(path, 'A zone must be an object.');
    report.fields(zone, path, { vnum: [isWhole, 'a whole number'], name: [isText, 'text'] });
    if (zone['floors'] !== undefined && !isWholeList(zone['floors']))
      report.error(`${path}.floors`, 'floors must be a list of whole numbers.');
    checkZoneInfo(zone['info'], `${path}.info`, report);
    zoneVnums.push(isWhole(zone['vnum']) ? zone['vnum'] : Number.NaN);
  });
  const seen = new Map<number, number>();
  rooms.forEach((room, i) => {
    const path = `rooms.${i}`;
    if (!Array.isArray(room) || room.length < 9)
      return report.error(path, 'A room must be a list of at least 9 entries.');
    const [vnum, name, zoneIndex, sector, , x, y, floor, exits] = room;
    if (!isWhole(vnum)) return report.error(`${path}.0`, 'The room vnum must be a whole number.');
    if (seen.has(vnum)) report.warning(`${path}.0`, `Room ${vnum} appears twice.`);
    if (!isText(name)) report.error(`${path}.1`, 'The room name must be text.');
    if (!isWhole(zoneIndex) || zoneIndex < 0 || zoneIndex >= zones.length)
      report.error(`${path}.2`, 'The zone index must point into zones.');
    else seen.set(vnum, zoneIndex);
    if (!isWhole(sector) || sector < 0 || (sectorCount >= 0 && sector >= sectorCount))
      report.error(`${path}.3`, 'The sector index must point into sectors.');
    for (const [at, coordinate] of [
      [5, x],
      [6, y],
      [7, floor],
    ] as const) {
      if (!isWhole(coordinate)) report.error(`${path}.${at}`, 'Room coordinates must be whole numbers.');
    }
    if (typeof room[10] !== 'boolean')
      report.warning(
        `${path}.10`,
        'The deathtrap flag should be true or false; anything else is unknown and blocks routes.',
      );
    if (!Array.isArray(exits)) return report.error(`${path}.8`, 'The exits must be a list.');
    exits.forEach((exit, j) => {
      const at = `${path}.8.${j}`;
      if (!Array.isArray(exit) || exit.length < 2)
        return report.error(at, 'An exit must be a list of at least 2 entries.');
      const [dir, to, door, , keyword] = exit;
      if (!isWhole(dir) || dir < 0 || dir > 9) report.error(`${at}.0`, 'The exit direction must be 0 to 9.');
      if (!isWhole(to)) report.error(`${at}.1`, 'The exit target must be a whole number.');
      if (door !== undefined && Number.isNaN(Number(door)))
        report.error(`${at}.2`, 'The door flag must be numeric.');
      if (keyword !== undefined && !isText(keyword))
        report.error(`${at}.4`, 'The door keyword must be text.');
    });
  });
  for (const [i, room] of rooms.entries()) {
    if (!Array.isArray(room) || !Array.isArray(room[8])) continue;
    for (const [j, exit] of room[8].entries()) {
      if (Array.isArray(exit) && isWhole(exit[1]) && !seen.has(exit[1])) {
        report.warning(
          `rooms.${i}.8.${j}.1`,
          `The exit leads to room ${exit[1]}, which is not in the export.`,
        );
      }
    }
  }
  return { rooms: seen, zoneVnums };
}

function checkList(
  value: JsonValue | undefined,
  report: Report,
  entry: (record: JsonObject, path: string) => void,
): JsonObject[] {
  if (value === undefined) return [];
  if (!Array.isArray(value)) {
    report.error('', 'The file must hold a JSON array.');
    return [];
  }
  const records: JsonObject[] = [];
  value.forEach((record, i) => {
    if (!isJsonObject(record)) return report.error(String(i), 'Each entry must be an object.');
    entry(record, String(i));
    records.push(record);
  });
  return records;
}

function checkClassGuides(value: JsonValue | undefined, report: Report): void {
  if (value === undefined) return;
  const classes = isJsonObject(value) ? value['classes'] : undefined;
  if (!Array.isArray(classes) || classes.length === 0)
    return report.error('classes', 'classes must be a non-empty list.');
  classes.forEach((guide, i) => {
    const path = `classes.${i}`;
    if (!isJsonObject(guide)) return report.error(path, 'A class guide must be an object.');
    report.fields(guide, path, {
      name: [isText, 'text'],
      tagline: [isText, 'text'],
      seeAlso: [isText, 'text'],
      intro: [isTextList, 'a list of texts'],
      xp: [(v) => Array.isArray(v) && v.every(isFiniteNumber), 'a list of finite numbers'],
    });
    const sections = guide['sections'];
    if (!Array.isArray(sections)) return report.error(`${path}.sections`, 'sections must be a list.');
    sections.forEach((section, j) => {
      const at = `${path}.sections.${j}`;
      if (!isJsonObject(section) || !isText(section['title']) || !Array.isArray(section['abilities'])) {
        return report.error(at, 'A section needs a text title and a list of abilities.');
      }
      section['abilities'].forEach((ability, k) => {
        if (
          !isJsonObject(ability) ||
          !isText(ability['name']) ||
          !isWhole(ability['level']) ||
          !isText(ability['description'])
        ) {
          report.error(
            `${at}.abilities.${k}`,
            'An ability needs a text name, a whole-number level and a text description.',
          );
        }
      });
    });
  });
}

/** Checks one set of export files; the result is empty for a sound export. */
export function checkExport(files: ReadonlyMap<string, string>): ExportProblem[] {
  const reports = new Map<string, Report>();
  const report = (name: string) => {
    let r = reports.get(name);
    if (!r) reports.set(name, (r = new Report(name)));
    return r;
  };
  checkMeta(readJson(files, 'meta.json', report('meta.json'), true), report('meta.json'));
  const world = checkWorld(readJson(files, 'world.json', report('world.json'), true), report('world.json'));

  const zonesReport = report('zones.json');
  const zones = checkList(readJson(files, 'zones.json', zonesReport, true), zonesReport, (z, path) =>
    zonesReport.fields(z, path, {
      vnum: [isWhole, 'a whole number'],
      name: [isText, 'text'],
      low: [isWhole, 'a whole number'],
      high: [isWhole, 'a whole number'],
    }),
  );
  const zoneOf = (vnum: number) =>
    zones.find((z) => isWhole(z['low']) && isWhole(z['high']) && vnum >= z['low'] && vnum <= z['high']);

  const itemsReport = report('items.json');
  const items = checkList(readJson(files, 'items.json', itemsReport, true), itemsReport, (item, path) => {
    itemsReport.fields(item, path, {
      vnum: [isWhole, 'a whole number'],
      name: [isText, 'text'],
      keywords: [isText, 'text'],
      type: [isText, 'text'],
      wear: [isTextList, 'a list of flag names'],
      level: [isWhole, 'a whole number'],
      values: [(v) => Array.isArray(v) && v.every(isFiniteNumber), 'a list of numbers'],
      flags: [isTextList, 'a list of flag names'],
      flags2: [isTextList, 'a list of flag names'],
      spells: [isTextList, 'a list of texts'],
      weight: [isFiniteNumber, 'a number'],
      cost: [isFiniteNumber, 'a number'],
      rent: [isFiniteNumber, 'a number'],
      zone: [isWhole, 'a whole number'],
    });
    const applies = item['applies'];
    if (
      !Array.isArray(applies) ||
      !applies.every((a) => isJsonObject(a) && isText(a['stat']) && isFiniteNumber(a['by']))
    ) {
      itemsReport.error(`${path}.applies`, 'applies must be a list of {stat, by}.');
    }
    const sources = item['sources'];
    const hows = ['worn', 'carried', 'death', 'shop', 'room', 'inside'];
    if (
      !Array.isArray(sources) ||
      !sources.every((s) => isJsonObject(s) && hows.includes(String(s['how'])) && isWhole(s['vnum']))
    ) {
      itemsReport.error(`${path}.sources`, 'sources must be a list of {how, vnum} with a known how.');
    }
  });

  const mobsReport = report('mobs.json');
  const mobs = checkList(readJson(files, 'mobs.json', mobsReport, true), mobsReport, (mob, path) => {
    const dice = (v: JsonValue | undefined) => isWholeList(v) && v.length === 3;
    mobsReport.fields(mob, path, {
      vnum: [isWhole, 'a whole number'],
      name: [isText, 'text'],
      keywords: [isText, 'text'],
      level: [isWhole, 'a whole number'],
      zone: [isWhole, 'a whole number'],
      hit_dice: [dice, 'three whole numbers'],
      damage_dice: [dice, 'three whole numbers'],
      armor: [isFiniteNumber, 'a number'],
      hitroll: [isFiniteNumber, 'a number'],
      alignment: [isFiniteNumber, 'a number'],
      gold: [isFiniteNumber, 'a number'],
      exp: [isFiniteNumber, 'a number'],
      flags: [isTextList, 'a list of flag names'],
      rooms: [isWholeList, 'a list of room vnums'],
    });
  });

  const shopsReport = report('shops.json');
  const shops = checkList(readJson(files, 'shops.json', shopsReport, true), shopsReport, (shop, path) =>
    shopsReport.fields(shop, path, {
      keeper: [isWhole, 'a mobile vnum'],
      room: [isWhole, 'a room vnum'],
      sells: [isWholeList, 'a list of item vnums'],
    }),
  );

  const placesReport = report('places.json');
  const places = checkList(readJson(files, 'places.json', placesReport, false), placesReport, (place, path) =>
    placesReport.fields(place, path, {
      room: [isWhole, 'a room vnum'],
      kind: [(v) => (placeKinds as readonly JsonValue[]).includes(v ?? null), 'a known place kind'],
      label: [isText, 'text'],
    }),
  );

  checkClassGuides(
    readJson(files, 'class-guides.json', report('class-guides.json'), true),
    report('class-guides.json'),
  );

  // Cross-references between the files: the Library and the map must describe one world.
  if (world) {
    for (const [vnum, zoneIndex] of world.rooms) {
      const zone = zoneOf(vnum);
      if (!zone) report('world.json').warning(`room ${vnum}`, `Room ${vnum} lies in no zone of zones.json.`);
      else if (zone['vnum'] !== world.zoneVnums[zoneIndex])
        report('world.json').warning(
          `room ${vnum}`,
          `Room ${vnum} is filed under another zone than its number range says.`,
        );
    }
    for (const place of places) {
      if (isWhole(place['room']) && !world.rooms.has(place['room']))
        placesReport.warning(`room ${place['room']}`, `Place room ${place['room']} is not in world.json.`);
    }
    for (const mob of mobs) {
      for (const room of isWholeList(mob['rooms']) ? mob['rooms'] : []) {
        if (!world.rooms.has(room))
          mobsReport.warning(
            `mob ${String(mob['vnum'])}`,
            `Mobile ${String(mob['vnum'])} loads in room ${room}, which is not in world.json.`,
          );
      }
    }
  }
  const itemVnums = new Set(items.map((i) => i['vnum']));
  const mobVnums = new Set(mobs.map((m) => m['vnum']));
  for (const shop of shops) {
    if (!mobVnums.has(shop['keeper'] ?? null))
      shopsReport.warning(
        `keeper ${String(shop['keeper'])}`,
        `Shop keeper ${String(shop['keeper'])} is not in mobs.json.`,
      );
    for (const vnum of isWholeList(shop['sells']) ? shop['sells'] : []) {
      if (!itemVnums.has(vnum))
        shopsReport.warning(`sells ${vnum}`, `Shop ware ${vnum} is not in items.json.`);
    }
  }
  for (const record of [...items, ...mobs]) {
    if (isWhole(record['vnum']) && !zoneOf(record['vnum'])) {
      report('zones.json').warning(
        `vnum ${record['vnum']}`,
        `Prototype ${record['vnum']} lies in no zone's range.`,
      );
    }
  }
  return [...reports.values()].flatMap((r) => r.problems);
}
