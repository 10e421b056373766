/**
 * What a boss leaves its killer's account besides its gear: forge shards, one for each level of the
 * boss, and a public find for each item it wore (mythic when the boss guards hidden treasure).
 */
import type { Character, Mobile } from './beings';
import type { Game } from './game';
import { Colour, colour } from './markup';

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
