/**
 * A large world for the Library benchmarks: the simulator's synthetic world of 300 zones with 60,000 rooms
 * (20 mobiles and 20 trinkets a zone), plus 30 pieces of equipment a zone: worn or carried by the zone's
 * mobiles, lying in its rooms, sealed in containers up to three deep, and sold in 500 shops. In all 15,000
 * items and 6,000 mobiles, exported as the game exports them.
 */
import type { Codex } from '../../ui/map/codex';
import { buildExport } from '../../sim/export/files';
import { generateSyntheticWorld } from '../../sim/export/synthetic';
import type { ItemDef, WorldDef } from '../../sim/game/world-types';
import { Random } from '../../sim/random';

const ZONES = 300;
const ROOMS = 60_000;
const SHOPS = 500;
const EQUIPMENT_PER_ZONE = 30;

const kinds = [
  { type: 'WEAPON', wear: 'WIELD', noun: 'sword' },
  { type: 'WEAPON', wear: 'WIELD', noun: 'axe' },
  { type: 'ARMOR', wear: 'BODY', noun: 'breastplate' },
  { type: 'ARMOR', wear: 'HEAD', noun: 'helm' },
  { type: 'ARMOR', wear: 'SHIELD', noun: 'shield' },
  { type: 'WORN', wear: 'FINGER', noun: 'ring' },
  { type: 'WORN', wear: 'NECK', noun: 'amulet' },
  { type: 'WORN', wear: 'WAIST', noun: 'belt' },
  { type: 'INSTRUMENT', wear: 'HOLD', noun: 'lute' },
  { type: 'CONTAINER', wear: 'HOLD', noun: 'coffer' },
] as const;
const materials = ['iron', 'silver', 'bone', 'oak', 'crystal', 'bronze', 'ebony', 'jade', 'copper', 'amber'];
const stats = ['DAMROLL', 'HITROLL', 'HIT', 'MANA', 'STR', 'DEX', 'CON', 'INT', 'WIS', 'HIT_REGEN'];
const restrictions = ['NOMAGE', 'NOCLER', 'NOTHF', 'NOWAR', 'NOPAL', 'NOMONK', 'NOBARD'];

export function libraryWorld(): WorldDef {
  const world = generateSyntheticWorld({ zones: ZONES, rooms: ROOMS, seed: 11 });
  const random = new Random(13);
  const pick = <T>(list: readonly T[]): T => random.pick(list);
  const shopsLeft = { count: SHOPS };
  // Every zone is public here, so the public Library the browser loads holds the whole world.
  for (const zone of world.zones) delete zone.codexHidden;
  for (const [z, zone] of world.zones.entries()) {
    const mobs = world.mobs.filter((mob) => mob.vnum >= zone.low && mob.vnum <= zone.high);
    const rooms = world.rooms.filter((room) => room.zone === zone.vnum && !room.deathtrap);
    const equipment: ItemDef[] = [];
    for (let j = 0; j < EQUIPMENT_PER_ZONE; j++) {
      const kind = kinds[j % kinds.length] ?? kinds[0];
      const level = Math.min(40, 1 + Math.floor(z / 8) + random.between(0, 6));
      const item: ItemDef = {
        vnum: zone.low + 500 + j,
        name: `a ${pick(materials)} ${kind.noun}`,
        keywords: `${kind.noun} ${pick(materials)}`,
        ground: 'Something lies here.',
        type: kind.type,
        wear: ['TAKE', kind.wear],
        level,
        values: [random.between(0, 8), random.between(1, 3), random.between(4, 10), 0, level],
        flags: random.percent(40) ? [pick(restrictions)] : [],
        applies: [
          { stat: pick(stats), by: random.between(-1, 5) },
          { stat: pick(stats), by: random.between(1, 4) },
        ],
        weight: random.between(1, 20),
        cost: level * 50,
      };
      equipment.push(item);
      world.items.push(item);
    }
    for (const [j, item] of equipment.entries()) {
      const mob = mobs[j % Math.max(1, mobs.length)];
      const bucket = j % 6;
      if (bucket === 0 && mob) (mob.wears ??= []).push(item.vnum);
      else if (bucket === 1 && mob) (mob.carries ??= []).push(item.vnum);
      else if (bucket === 2) {
        const room = rooms[(j * 7) % Math.max(1, rooms.length)];
        if (room) (room.items ??= []).push(item.vnum);
      } else if (bucket === 3 || bucket === 4) {
        // Sealed in the coffer of this zone listed just before it, so chains of containers form.
        const coffer = equipment.slice(0, j).findLast((each) => each.type === 'CONTAINER');
        if (coffer) (coffer.contains ??= []).push(item.vnum);
      }
    }
    const shops = z < SHOPS - ZONES ? 2 : 1;
    for (let s = 0; s < shops && shopsLeft.count > 0; s++, shopsLeft.count--) {
      const keeper = mobs[s];
      const room = rooms[s + 1];
      if (!keeper || !room) continue;
      world.shops.push({
        keeper: keeper.vnum,
        room: room.vnum,
        sells: equipment.filter((_, j) => j % 3 === s).map((item) => item.vnum),
      });
    }
  }
  return world;
}

/** The Library snapshot of the export, as `loadCodex` builds it from the files. */
export function libraryCodex(world: WorldDef): Codex {
  const files = buildExport(world, { private: true });
  const read = (name: string) => JSON.parse(files.get(name) ?? '[]') as Codex['items'];
  return {
    built: 1,
    items: read('items.json'),
    mobs: read('mobs.json'),
    zones: read('zones.json'),
    shops: read('shops.json'),
    places: read('places.json'),
  };
}
