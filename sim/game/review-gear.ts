/**
 * What the Review Desk shows of a boss's gear: an item as the reviewers read it (type and value numbers, the
 * extra flags as a bit set by their place in the game's list, stat bonuses by stat number), and the gear
 * suggestions Oskel's pass makes for named Mythic items without a roll profile.
 */
import { applyNames, extraFlags, mythicWeights } from './builder-catalogue';
import type { ClassName } from './classes';
import { itemTypeNumbers } from './forge-drops';
import { classRestriction } from './inspection';
import { defaultMythicProfile, statMaxPercent, statMinPercent } from './mythic';
import type { ItemDef } from './world-types';
import type { JsonObject, JsonValue } from '../json';

const playableClasses = [
  'Mage',
  'Cleric',
  'Thief',
  'Warrior',
  'Paladin',
  'Antipaladin',
  'Ninja',
  'Monk',
  'Druid',
  'Bard',
] as const;
/** The desk's class names that the game writes otherwise. */
const gameClassName: Readonly<Record<string, ClassName>> = { Mage: 'Magic User', Antipaladin: 'AntiPaladin' };

/** An item's fields a suggestion is about: value 4 is its minimum level. */
export interface ItemState {
  values: number[];
  extraFlags: string;
  affects: { location: number; modifier: number }[];
  keywords: string;
}

const flagBits = (flags: readonly string[]): number =>
  flags.reduce((bits, flag) => {
    const bit = extraFlags.indexOf(flag);
    return bit < 0 ? bits : bits + 2 ** bit;
  }, 0);

export function itemState(item: ItemDef): ItemState {
  return {
    values: [0, 1, 2, 3].map((i) => item.values[i] ?? 0).concat(item.level),
    extraFlags: String(flagBits(item.flags ?? [])),
    affects: (item.applies ?? []).map((apply) => ({
      location: Math.max(0, applyNames.indexOf(apply.stat)),
      modifier: apply.by,
    })),
    keywords: item.keywords,
  };
}

/** The classes that may use the item by its flags. */
export function usableClasses(item: ItemDef): string[] {
  const flags = item.flags ?? [];
  return playableClasses.filter(
    (name) => !flags.includes(classRestriction[gameClassName[name] ?? (name as ClassName)]),
  );
}

/** The item display of an item review. */
export function itemDisplay(item: ItemDef): JsonObject {
  return {
    object: { type: itemTypeNumbers[item.type] ?? 0, ...itemState(item) } as unknown as JsonObject,
    context: {
      mythicProfile: (item.mythicProfile ?? null) as unknown as JsonValue,
      generationRules: {
        weights: mythicWeights,
        // Index 0 is "no quality"; the six qualities follow.
        coreLow: [0, ...statMinPercent],
        coreHigh: [0, ...statMaxPercent],
      },
    },
  };
}

/**
 * The suggestion for an item without a profile, made from its saved state: the default roll profile at the
 * game's odds, the magical flag, one more point on its first stat bonus (or hit points where it has none),
 * and a keyword naming it a relic.
 */
export function suggestedState(item: ItemDef): { after: ItemState; profile: JsonObject; summary: string } {
  const before = itemState(item);
  const flags = item.flags ?? [];
  const flag = flags.includes('MAG') ? 'GLOW' : 'MAG';
  const first = before.affects[0];
  const affects = first
    ? [{ ...first, modifier: first.modifier + 1 }, ...before.affects.slice(1)]
    : [{ location: applyNames.indexOf('HIT'), modifier: 5 }];
  const profile = { ...defaultMythicProfile(item), weights: [...mythicWeights] };
  const stat = applyNames[affects[0]?.location ?? 0] ?? 'HIT';
  return {
    after: {
      ...before,
      extraFlags: String(flagBits([...flags, flag])),
      affects,
      keywords: `${item.keywords} relic`,
    },
    profile: profile as unknown as JsonObject,
    summary: `Add a Mythic roll profile, set ${flag} and raise ${stat} by one point.`,
  };
}

export const archetypeOf = (item: ItemDef): string =>
  item.type === 'WEAPON' ? 'striker' : item.type === 'ARMOR' || item.type === 'WORN' ? 'guardian' : 'utility';

/** JSON text with every object's keys in order, so equal values read alike however they were built. */
const canonical = (value: unknown): string =>
  JSON.stringify(value, (_, entry: unknown) =>
    entry !== null && typeof entry === 'object' && !Array.isArray(entry)
      ? Object.fromEntries(Object.entries(entry).sort(([a], [b]) => a.localeCompare(b)))
      : entry,
  );

/** Whether the item now holds what the suggestion would give it. */
export function matchesSuggestion(item: ItemDef, after: ItemState, profile: JsonObject): boolean {
  const now = itemState(item);
  return (
    JSON.stringify(now.values) === JSON.stringify(after.values) &&
    now.extraFlags === after.extraFlags &&
    JSON.stringify(now.affects) === JSON.stringify(after.affects) &&
    after.keywords.split(' ').every((word) => now.keywords.split(' ').includes(word)) &&
    canonical(item.mythicProfile ?? null) === canonical(profile)
  );
}
