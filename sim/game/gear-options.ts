/**
 * What a reviewer needs to make new named Mythic gear for a boss: the boss's zone and size, the zone's
 * next free object number, the saved named gear of the wear slot as starting points (same zone first,
 * then nearest the boss's level), the names already in use and the boss's own words to draw names from.
 */
import type { World } from './world';
import type { ItemDef, MobDef } from './world-types';
import type { JsonObject } from '../json';

export const NO_SUCH_BOSS = 'There is no such mobile.';
export const NO_SUCH_SLOT = 'Choose an equipment slot.';

/** The build a named item suits, read from its first raised stat. */
const archetypes: readonly [string, readonly string[]][] = [
  ['Tank', ['HIT', 'CON', 'ARMOR', 'HIT_REGEN']],
  ['Caster', ['MANA', 'INT', 'WIS', 'SPELL_POWER', 'MANA_REGEN', 'SAVING_SPELL']],
  ['Damage', ['STR', 'DEX', 'HITROLL', 'DAMROLL']],
];

function archetypeOf(item: ItemDef): string {
  const raised = (item.applies ?? []).find((apply) => apply.by > 0);
  return archetypes.find(([, stats]) => raised && stats.includes(raised.stat))?.[0] ?? '';
}

const statsOf = (item: ItemDef): string =>
  (item.applies ?? [])
    .filter((apply) => apply.stat !== 'NONE' && apply.by !== 0)
    .map((apply) => `${apply.stat} ${apply.by > 0 ? '+' : ''}${apply.by}`)
    .join(', ');

const fitsSlot = (item: ItemDef, slot: string): boolean =>
  slot === 'LIGHT' ? item.type === 'LIGHT' : item.wear.includes(slot);

/** Named Mythic gear: an item with a roll profile. */
const isNamedMythic = (item: ItemDef): boolean => item.mythicProfile != null;

/**
 * The options for a reward of `slot` dropped by mobile `mob`, or the refusal. `firstFreeObject` gives a
 * zone's first unused object number, or undefined when the zone is full.
 */
export function gearOptions(
  world: World,
  firstFreeObject: (zone: number) => number | undefined,
  mob: unknown,
  slot: unknown,
): JsonObject | string {
  const boss: MobDef | undefined = typeof mob === 'number' ? world.mobDefs.get(mob) : undefined;
  if (!boss) return NO_SUCH_BOSS;
  if (typeof slot !== 'string' || !/^[A-Z]+$/.test(slot)) return NO_SUCH_SLOT;
  const zone = world.zoneOf(boss.vnum);
  const named = [...world.itemDefs.values()].filter(isNamedMythic);
  const distance = (item: ItemDef) => Math.abs(item.level - boss.level);
  const sameZone = (item: ItemDef) => zone !== undefined && world.zoneOf(item.vnum)?.vnum === zone.vnum;
  const templates = named
    .filter((item) => fitsSlot(item, slot))
    .sort((a, b) => Number(sameZone(b)) - Number(sameZone(a)) || distance(a) - distance(b) || a.vnum - b.vnum)
    .map((item) => ({
      vnum: item.vnum,
      name: item.name,
      archetype: archetypeOf(item),
      level: item.level,
      stats: statsOf(item),
      sameZone: sameZone(item),
    }));
  return {
    zone: zone?.vnum ?? null,
    nextVnum: zone ? (firstFreeObject(zone.vnum) ?? null) : null,
    bossSize: boss.bossSize ?? null,
    templates,
    existingNames: named.map((item) => item.name),
    inspiration: [boss.standing, boss.description ?? ''].join(' ').trim(),
  };
}
