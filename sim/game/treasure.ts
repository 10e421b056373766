/**
 * What a boss leaves its killer's account besides its gear: forge shards, one for each level of the
 * boss, and a public find for each item it wore (mythic when the boss guards hidden treasure). A boss
 * also drops each of its named Mythic items by that item's chance.
 */
import type { Character, Mobile } from './beings';
import type { Game } from './game';
import { capitalise } from './combat';
import { Colour, colour } from './markup';
import { effectiveChance } from './prototype-records';
import { recordLoot } from './forge-drops';
import { applyNames } from './builder-catalogue';
import type { Room } from './world';

/** Each named Mythic item a mobile drops falls to the floor by its chance (per mille). */
export function dropNamedMythics(game: Game, mob: Mobile, room: Room, killer: string): void {
  // The loot rules are the prototype's as saved now, whenever this copy was loaded.
  const def = game.world.mobDefs.get(mob.def.vnum) ?? mob.def;
  for (const drop of def.mythics ?? []) {
    if (!game.world.itemDefs.has(drop.source) || game.random.between(1, 1000) > effectiveChance(def, drop))
      continue;
    const item = game.world.createItem(drop.source);
    room.items.push(item);
    game.toRoom(
      room,
      colour(`${capitalise(mob.name)} drops ${item.name}, a named Mythic find!\n`, Colour.gold),
    );
    // A named item keeps the stats it was made with; it rolls no quality.
    const affects = (item.def.applies ?? []).map(({ stat, by }) => ({
      location: Math.max(0, applyNames.indexOf(stat)),
      modifier: by,
    }));
    recordLoot(
      game,
      { kind: 'mythic', recipient: killer, delivery: 'floor', item, quality: 0 },
      mob,
      room,
      affects,
    );
  }
}

export function claimBossTreasure(game: Game, killer: Character, boss: Mobile): void {
  if (!boss.def.boss) return;
  const holdings = game.accounts.of(killer.account);
  holdings.forgeShards += boss.def.level;
  killer.session?.print(
    colour(`You gather ${boss.def.level} forge shards from ${boss.name} for your account.\n`, Colour.gold),
  );
  const at = Math.floor(Date.now() / 1000);
  const kind = boss.def.hiddenTreasure ? 'mythic' : 'perfect';
  for (const item of boss.equipment.values()) {
    game.accounts.recordFind({ item: item.name, kind, finder: killer.name, at });
  }
}
