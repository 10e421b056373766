/**
 * Forged gear falling from a dying mobile: its own Forge rule, else its zone's, decides whether it drops and
 * in which look; the Forge tables as saved now decide the tier, quality, stats and armor. Every item handed
 * out is written to the loot history.
 */
import { Item, type Mobile } from './beings';
import { forgeArchetypes, forgeThemes } from './builder-catalogue';
import { capitalise } from './combat';
import { forgeQualities, forgeSlots, forgeStats, forgeTiers } from './forge-tables';
import type { Forge } from './forge';
import type { Game } from './game';
import type { LootRecord } from './loot-history';
import { Colour, colour } from './markup';
import type { ItemDef } from './world-types';
import type { Room } from './world';

/**
 * The game's item type numbers, as its records of drops carry them; a type without one reads 0 ("other"
 * for the history's readers).
 */
export const itemTypeNumbers: Readonly<Record<string, number>> = {
  LIGHT: 1,
  SCROLL: 2,
  WAND: 3,
  STAFF: 4,
  WEAPON: 5,
  TREASURE: 8,
  ARMOR: 9,
  POTION: 10,
  WORN: 11,
  OTHER: 12,
  CONTAINER: 15,
  KEY: 18,
  FOOD: 19,
};

/** The highest tier a drop rule can reach: endgame gear comes only from mobiles that ask for it. */
const ZONE_TOP_TIER = forgeTiers.indexOf('ultra');

/** The base each kind of slot is forged on, with the number forged items of that base carry. */
const bases: Readonly<
  Record<(typeof forgeSlots)[number], { vnum: number; noun: string; type: string; wear: string }>
> = {
  weapon: { vnum: 41001, noun: 'blade', type: 'WEAPON', wear: 'WIELD' },
  armor: { vnum: 41003, noun: 'breastplate', type: 'ARMOR', wear: 'BODY' },
  jewelry: { vnum: 41000, noun: 'ring', type: 'WORN', wear: 'FINGER' },
};

/** The tier whose mobile levels hold `level`, among those a drop rule may reach. */
function tierFor(forge: Forge, level: number): number {
  for (let tier = 0; tier <= ZONE_TOP_TIER; tier++) {
    const key = forgeTiers[tier] as string;
    if (level <= forge.value('bracket', key, 'ml_max')) return tier;
  }
  return ZONE_TOP_TIER;
}

/** A pick from `choices` by their weights; the first when every weight is 0. */
function weighted<T>(game: Game, choices: readonly (readonly [T, number])[]): T {
  const total = choices.reduce((sum, [, weight]) => sum + Math.max(0, weight), 0);
  let roll = total > 0 ? game.random.between(1, total) : 0;
  for (const [choice, weight] of choices) {
    roll -= Math.max(0, weight);
    if (roll <= 0) return choice;
  }
  return (choices[0] as readonly [T, number])[0];
}

interface Rolled {
  def: ItemDef;
  quality: number;
  affects: { location: number; modifier: number }[];
}

/** Rolls one forged item of `theme` at `tier` from the tables. */
export function forgeItem(game: Game, theme: string, tier: number, archetype: string): Rolled {
  const forge = game.forge;
  const tierKey = forgeTiers[tier] as string;
  const qualityIndex = weighted(
    game,
    forgeQualities.map((key, n) => [n, forge.value('quality', key, 'weight')] as const),
  );
  const qualityKey = forgeQualities[qualityIndex] as string;
  const slot = game.random.pick(forgeSlots);
  const base = bases[slot];
  const low = forge.value('quality', qualityKey, 'min_stats');
  const high = Math.max(low, forge.value('quality', qualityKey, 'max_stats'));
  const count = Math.min(forgeStats.length, game.random.between(low, high));
  const budget = Math.floor(
    (forge.value('bracket', tierKey, 'budget') * forge.value('quality', qualityKey, 'budget')) / 100,
  );
  const open = forgeStats.filter(({ key }) => forge.value('archetype', archetype, key) > 0);
  const affects: Rolled['affects'] = [];
  for (let n = 0; n < count && open.length > 0; n++) {
    const stat = weighted(
      game,
      open.map((s) => [s, forge.value('archetype', archetype, s.key)] as const),
    );
    open.splice(open.indexOf(stat), 1);
    const cost = Math.max(
      1,
      forge.value('stat', stat.key, 'cost') + n * forge.value('stat', stat.key, 'ramp'),
    );
    let cap = forge.value('stat', stat.key, 'cap', tier);
    if (stat.key === 'damroll' || stat.key === 'hitroll')
      cap = Math.min(cap, forge.value('slot', slot, `${stat.key}_cap`, tier));
    const modifier = Math.max(1, Math.min(cap, Math.floor(budget / count / cost)));
    affects.push({ location: stat.location, modifier });
  }
  const typical = forge.value('armor', slot, 'typical', tier);
  const values =
    slot === 'weapon'
      ? [0, 1 + tier, Math.max(2, Math.round(forge.value('bracket', tierKey, 'weapon') / 10)), 3]
      : [Math.round((typical * forge.value('quality', qualityKey, 'ac_hi')) / 50), 0, 0, 0];
  const name = `a ${qualityKey} ${theme} ${base.noun}`;
  const def: ItemDef = {
    vnum: base.vnum,
    name,
    keywords: `${qualityKey} ${theme} ${base.noun} forged`,
    ground: `${capitalise(name)} lies here, still warm from the Forge.`,
    type: base.type,
    wear: ['TAKE', base.wear],
    level: forge.value('bracket', tierKey, 'ml_min'),
    values,
    applies: affects.map(({ location, modifier }) => ({
      stat: forgeStats.find((s) => s.location === location)?.apply ?? 'NONE',
      by: modifier,
    })),
    weight: slot === 'armor' ? 10 : 1,
    cost: forge.value('bracket', tierKey, 'cost'),
  };
  return { def, quality: qualityIndex + 1, affects };
}

/** Writes one handed-out item to the loot history. */
export function recordLoot(
  game: Game,
  entry: Pick<LootRecord, 'kind' | 'recipient' | 'delivery'> & { item: Item; quality: number },
  mob: Mobile,
  room: Room,
  affects: LootRecord['item']['affects'],
): void {
  const zone = game.world.zoneOf(room.vnum);
  const history = game.forge.history;
  const def = entry.item.def;
  history.push({
    id: (history.at(-1)?.id ?? 0) + 1,
    at: Math.floor(Date.now() / 1000),
    recipient: entry.recipient,
    kind: entry.kind,
    delivery: entry.delivery,
    item: {
      name: def.name,
      vnum: def.vnum,
      quality: entry.quality,
      minLevel: def.level,
      type: itemTypeNumbers[def.type] ?? 0,
      values: [...def.values],
      affects,
    },
    mob: mob.def.vnum,
    mobName: mob.name,
    zone: zone?.vnum ?? 0,
    zoneName: zone?.name ?? '',
    room: room.vnum,
    roomName: room.def.name,
  });
}

/** A dead mobile drops forged gear by its own rule or its zone's; `killer` is who it falls to. */
export function dropForgedGear(game: Game, mob: Mobile, room: Room, killer: string): void {
  const def = game.world.mobDefs.get(mob.def.vnum) ?? mob.def;
  const own = def.forge && def.forge.chance > 0 ? def.forge : undefined;
  const zone = game.world.zoneOf(room.vnum);
  const zoneRule = zone ? game.zoneSettings(zone.vnum).forge : null;
  const chance = own?.chance ?? zoneRule?.chance ?? 0;
  if (chance <= 0 || game.random.between(1, 1000) > chance) return;
  const theme =
    (own && own.theme > 0 ? forgeThemes[own.theme - 1] : zoneRule?.theme) ?? game.random.pick(forgeThemes);
  // A mobile's own bracket (1 novice … 5 legend) sets the tier; "auto" follows its level.
  const tier =
    own && own.tier > 0 ? Math.min(forgeTiers.length - 1, own.tier - 1) : tierFor(game.forge, def.level);
  const archetype =
    own && own.bias > 0 ? (forgeArchetypes[own.bias - 1] as string) : game.random.pick(forgeArchetypes);
  const rolled = forgeItem(game, theme, tier, archetype);
  const item = new Item(game.world.newId(), rolled.def);
  room.items.push(item);
  game.toRoom(room, colour(`${capitalise(mob.name)} drops ${item.name}, forged gear!\n`, Colour.gold));
  recordLoot(
    game,
    { kind: 'forged', recipient: killer, delivery: 'floor', item, quality: rolled.quality },
    mob,
    room,
    rolled.affects,
  );
}
