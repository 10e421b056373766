/**
 * Item and ability cards: what the game tells a player about a thing within reach (carried, worn or on
 * the floor of the room) or about an ability, measured against the character who asks.
 */
import type { Character, Item } from './beings';
import { abilities, classNames, IMMORTAL_LEVEL, type Ability, type ClassName } from './classes';
import type { JsonObject } from '../json';

/** Where an inspectable thing is, as the game marks it in the text and the client asks for it. */
export type ItemPlace = 'inventory' | 'room' | 'equipment';

/** A marked line: a single item, or like items standing together. */
export type InspectionMark =
  | { source: 'inventory' | 'room'; id: string }
  | { source: 'inventory' | 'room'; ids: string[] }
  | { source: 'equipment'; slot: number; id: string }
  | { source: 'ability'; name: string };

/** Wear positions by the game's slot names, numbered as the wire numbers them. */
export const wearSlots: Readonly<Record<string, { slot: number; name: string }>> = {
  finger: { slot: 1, name: 'Finger' },
  body: { slot: 5, name: 'Body' },
  head: { slot: 6, name: 'Head' },
  shield: { slot: 11, name: 'Shield' },
  wield: { slot: 16, name: 'Wielded' },
  hold: { slot: 17, name: 'Held' },
};

export const classRestriction: Readonly<Record<ClassName, string>> = {
  Warrior: 'NOWAR',
  Cleric: 'NOCLER',
  'Magic User': 'NOMAGE',
  Thief: 'NOTHF',
  Monk: 'NOMONK',
  Bard: 'NOBARD',
  Paladin: 'NOPAL',
  Druid: 'NODRUID',
  Ninja: 'NONINJA',
  AntiPaladin: 'NOAPAL',
};

const applyLabels: Readonly<Record<string, { key: string; label: string }>> = {
  HITROLL: { key: 'hitroll', label: 'Hit roll' },
  DAMROLL: { key: 'damroll', label: 'Damage roll' },
  HIT: { key: 'maxhp', label: 'Maximum health' },
  MANA: { key: 'maxmana', label: 'Maximum mana' },
  MOVE: { key: 'maxmove', label: 'Maximum movement' },
  STR: { key: 'strength', label: 'Strength' },
  DEX: { key: 'dexterity', label: 'Dexterity' },
  CON: { key: 'constitution', label: 'Constitution' },
  INT: { key: 'intelligence', label: 'Intelligence' },
  WIS: { key: 'wisdom', label: 'Wisdom' },
  CHA: { key: 'charisma', label: 'Charisma' },
};

/** The stats the game projects; charisma and the like are items' business only. */
const projected = ['hitroll', 'damroll', 'armorClass'] as const;

export const NOT_IN_REACH = 'You do not see that item here.';
export const NO_SUCH_ABILITY = 'There is no such skill or spell.';

/** The equipment slot of a worn item. */
export function slotOf(ch: Character, item: Item): number | undefined {
  for (const [name, worn] of ch.equipment) if (worn === item) return wearSlots[name]?.slot;
  return undefined;
}

/** The item with this id where the character can reach it from `place`. */
export function itemInReach(
  ch: Character,
  place: string,
  id: string,
  vault: readonly Item[] = [],
): Item | undefined {
  const within = (items: Iterable<Item>) => [...items].find((item) => String(item.id) === id);
  if (place === 'inventory') return within(ch.inventory);
  if (place === 'vault') return within(vault);
  if (place === 'room') return within(ch.room.items);
  if (place === 'equipment') return within(ch.equipment.values());
  return undefined;
}

/** Like items (same prototype), grouped in the order they first appear. */
export function stacks(items: readonly Item[]): { first: Item; items: Item[] }[] {
  const groups = new Map<number, { first: Item; items: Item[] }>();
  for (const item of items) {
    const group = groups.get(item.def.vnum);
    if (group) group.items.push(item);
    else groups.set(item.def.vnum, { first: item, items: [item] });
  }
  return [...groups.values()];
}

export function stackMark(source: 'inventory' | 'room', group: readonly Item[]): InspectionMark {
  const ids = group.map((item) => String(item.id));
  return ids.length === 1 ? { source, id: ids[0] ?? '' } : { source, ids };
}

function blockedFor(ch: Character, item: Item): string[] {
  if (ch.level >= IMMORTAL_LEVEL) return [];
  const reasons: string[] = [];
  if (item.def.flags?.includes(classRestriction[ch.className]))
    reasons.push(`Not usable by a ${ch.className}.`);
  if (item.def.level > ch.level) reasons.push(`Requires level ${item.def.level}.`);
  return reasons;
}

function modifiersOf(item: Item | undefined): Map<string, { label: string; value: number }> {
  const found = new Map<string, { label: string; value: number }>();
  for (const apply of item?.def.applies ?? []) {
    const named = applyLabels[apply.stat] ?? {
      key: apply.stat.toLowerCase(),
      label: apply.stat.toLowerCase(),
    };
    const before = found.get(named.key)?.value ?? 0;
    found.set(named.key, { label: named.label, value: before + apply.by });
  }
  return found;
}

function itemRecord(ch: Character, item: Item): JsonObject {
  const def = item.def;
  const record: JsonObject = {
    name: def.name,
    known: true,
    type: def.type.toLowerCase(),
    minimumLevel: def.level,
    weight: def.weight,
    modifiers: [...modifiersOf(item).values()].map(({ label, value }) => ({ value, label })),
    restrictions: { status: 'available', blockedForYou: blockedFor(ch, item) },
    forge: { status: 'unavailable', reason: '' },
    usableBy: classNames.filter((name) => !def.flags?.includes(classRestriction[name])),
    flags: def.flags ?? [],
    flags2: [],
    spells: def.spells ?? [],
    affects: [],
    unavailable: [],
    vnum: def.vnum,
  };
  if (def.type === 'ARMOR') record['armorRating'] = def.values[0] ?? 0;
  if (def.type === 'WEAPON') {
    const count = def.values[1] ?? 0;
    const size = def.values[2] ?? 0;
    record['damageDice'] = { count, size, average: (count * (size + 1)) / 2 };
  }
  return record;
}

/** The character's projected stats with `candidate` in the slot instead of `replaced`. */
function statsWith(ch: Character, replaced: Item | undefined, candidate: Item): Record<string, number> {
  const armour = (item: Item | undefined) => (item?.def.type === 'ARMOR' ? (item.def.values[0] ?? 0) : 0);
  const mod = (item: Item | undefined, key: string) => modifiersOf(item).get(key)?.value ?? 0;
  return {
    hitroll: ch.hitBonus() - mod(replaced, 'hitroll') + mod(candidate, 'hitroll'),
    damroll: ch.damageBonus() - mod(replaced, 'damroll') + mod(candidate, 'damroll'),
    armorClass: ch.armorBonus() - armour(replaced) + armour(candidate),
  };
}

function comparison(ch: Character, slotName: string, candidate: Item): JsonObject {
  const wear = wearSlots[slotName];
  const replaced = ch.equipment.get(slotName);
  const blocked = blockedFor(ch, candidate);
  const before = modifiersOf(replaced);
  const after = modifiersOf(candidate);
  const rows = [...new Set([...before.keys(), ...after.keys()])].flatMap((key) => {
    const was = before.get(key)?.value ?? 0;
    const will = after.get(key)?.value ?? 0;
    const label = after.get(key)?.label ?? before.get(key)?.label ?? key;
    return was === will ? [] : [{ key, label, before: was, after: will, delta: will - was }];
  });
  const flagsBefore = replaced?.def.flags ?? [];
  const flagsAfter = candidate.def.flags ?? [];
  const spellsBefore = replaced?.def.spells ?? [];
  const spellsAfter = candidate.def.spells ?? [];
  const current = { hitroll: ch.hitBonus(), damroll: ch.damageBonus(), armorClass: ch.armorBonus() };
  const afterStats = statsWith(ch, replaced, candidate);
  return {
    slot: wear?.slot ?? 0,
    slotName: wear?.name ?? slotName,
    replaced: replaced ? itemRecord(ch, replaced) : null,
    eligibility:
      blocked.length === 0 ? { status: 'allowed', reasons: [] } : { status: 'blocked', reasons: blocked },
    modifierDeltas: { status: 'available', rows },
    propertyDeltas: {
      status: 'available',
      gained: {
        flags: flagsAfter.filter((flag) => !flagsBefore.includes(flag)),
        flags2: [],
        spells: spellsAfter.filter((spell) => !spellsBefore.includes(spell)),
        affects: [],
      },
      lost: {
        flags: flagsBefore.filter((flag) => !flagsAfter.includes(flag)),
        flags2: [],
        spells: spellsBefore.filter((spell) => !spellsAfter.includes(spell)),
        affects: [],
      },
    },
    projectedStats: {
      status: 'available',
      before: current,
      after: afterStats,
      deltas: Object.fromEntries(projected.map((key) => [key, afterStats[key] - current[key]])),
      reasons: [],
      unavailable: ['strength', 'dexterity', 'constitution', 'intelligence', 'wisdom', 'charisma'],
    },
  };
}

/** The card of an item within reach: its facts, and what wearing it would change. */
export function itemCard(ch: Character, item: Item): JsonObject {
  const card: JsonObject = { version: 1, item: itemRecord(ch, item), comparisons: [] };
  const wornSlot = [...ch.equipment].find(([, worn]) => worn === item)?.[0];
  if (wornSlot !== undefined) {
    const wear = wearSlots[wornSlot];
    card['worn'] = { slot: wear?.slot ?? 0, slotName: wear?.name ?? wornSlot };
    return card;
  }
  const slot = item.slot;
  if (slot !== undefined && wearSlots[slot]) card['comparisons'] = [comparison(ch, slot, item)];
  return card;
}

const targetNames: Readonly<Record<Ability['target'], string[]>> = {
  'self-or-ally': ['yourself', 'an ally'],
  enemy: ['an enemy'],
  self: ['yourself'],
};

/** The card of an ability, for the asking character's class and level. */
export function abilityCard(ch: Character, name: string): JsonObject | undefined {
  const wanted = name.trim().toLowerCase();
  const ability = abilities.find((entry) => entry.name === wanted);
  if (!ability) return undefined;
  const immortal = ch.level >= IMMORTAL_LEVEL;
  const required = immortal ? 1 : ability.classes[ch.className];
  const eligible = required !== undefined && ch.level >= required;
  return {
    version: 1,
    kind: ability.kind,
    name: ability.name,
    ownClass: {
      name: ch.className,
      level: ch.level,
      requiredLevel: required ?? null,
      proficiency: eligible ? Math.min(95, 50 + 5 * (ch.level - (required ?? 0))) : 0,
      eligible,
    },
    cost:
      ability.kind === 'spell'
        ? { status: 'available', mana: ability.mana }
        : { status: 'unavailable', reason: 'Skills cost no mana.' },
    requirements: {
      minimumPosition: ability.target === 'enemy' ? 'Fighting' : 'Standing',
      targets: targetNames[ability.target],
    },
    guide: { status: 'available', text: ability.description },
    coverage: {
      text: `Known by: ${Object.entries(ability.classes)
        .map(([className, level]) => `${className} ${level}`)
        .join(', ')}.`,
    },
  };
}

/** The abilities a character can use, in the game's order. */
export function knownAbilities(ch: Character): Ability[] {
  return abilities.filter(
    (ability) => ch.level >= IMMORTAL_LEVEL || (ability.classes[ch.className] ?? Infinity) <= ch.level,
  );
}
