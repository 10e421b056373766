/**
 * What an item's four values mean for each item type, as builders choose them: a number, a choice, a set of
 * flags, a spell, or nothing the game reads. Potions, scrolls, wands and staves cast spells by number; an
 * item whose spell values name none casts the spells listed by name on it.
 */
import { procedureSpells } from './procedures';
import type { ItemDef } from './world-types';
import type { JsonObject } from '../json';

type Choices = readonly (readonly [number, string])[];

interface ValueField {
  label: string;
  kind: 'number' | 'choice' | 'flags' | 'spell' | 'unused';
  choices?: Choices;
  hint?: string;
}

/** How an item of a type casts its spells, if it casts any. */
type CastingMode = 'potion' | 'scroll' | 'wand' | 'staff';

const unused: ValueField = { label: '', kind: 'unused' };
const number = (label: string, hint = ''): ValueField => ({ label, kind: 'number', hint });
const spell = (label: string, hint: string): ValueField => ({ label, kind: 'spell', hint });

const attackTypes: Choices = [
  'hit',
  'sting',
  'whip',
  'slash',
  'bite',
  'bludgeon',
  'crush',
  'pound',
  'claw',
  'maul',
  'thrash',
  'pierce',
  'blast',
  'punch',
  'stab',
].map((name, value) => [value, name] as const);
const attackType: ValueField = { label: 'Attack type', kind: 'choice', choices: attackTypes };

const spellLevel = number('Spell level', 'The level the spells are cast at.');
const threeSpells = (when: string): ValueField[] =>
  ['First spell', 'Second spell', 'Third spell'].map((label) => spell(label, when));
const charged = (when: string): ValueField[] => [
  number('Casting level'),
  number('Maximum charges'),
  number('Charges left', 'Set when the item is made; each use spends one.'),
  spell('Spell', when),
];

/** The four value fields of each item type the game's catalogue offers. */
const valueFields: Readonly<Record<string, readonly ValueField[]>> = {
  LIGHT: [unused, unused, number('Hours of light (-1 forever)', 'A light of -1 never goes out.'), unused],
  SCROLL: [spellLevel, ...threeSpells('Cast when the scroll is recited.')],
  POTION: [spellLevel, ...threeSpells('Cast on whoever quaffs it.')],
  WAND: charged('Cast at the target named when the wand is used.'),
  STAFF: charged('Cast on everyone in the room when the staff is used.'),
  WEAPON: [unused, number('Damage dice'), number('Dice sides'), attackType],
  TREASURE: [unused, unused, unused, unused],
  ARMOR: [number('Armor value', 'The protection it lends whoever wears it.'), unused, unused, unused],
  WORN: [unused, unused, unused, unused],
  OTHER: [unused, unused, unused, unused],
  CONTAINER: [
    number('Holds (weight)'),
    {
      label: 'Lock flags',
      kind: 'flags',
      choices: [
        [1, 'closeable'],
        [2, 'pickproof'],
        [4, 'closed'],
        [8, 'locked'],
      ],
    },
    number('Key object', 'The object that unlocks it; 0 for none.'),
    unused,
  ],
  KEY: [unused, unused, unused, unused],
  FOOD: [
    number('Hours of food'),
    unused,
    unused,
    {
      label: 'Poisoned',
      kind: 'choice',
      choices: [
        [0, 'wholesome'],
        [1, 'poisoned'],
      ],
    },
  ],
  INSTRUMENT: [number('Harmony tier'), number('Damage dice'), number('Dice sides'), attackType],
};

const castingModes: Readonly<Record<string, CastingMode>> = {
  POTION: 'potion',
  SCROLL: 'scroll',
  WAND: 'wand',
  STAFF: 'staff',
};

/**
 * The ways each spell can be stored in an item: one that works on its caster goes into a potion, one that
 * strikes a single foe into a wand, one that fills a room into a staff. A channelled spell fits none.
 */
const spellModes: Readonly<Record<string, readonly CastingMode[]>> = {
  armor: ['potion', 'scroll', 'staff'],
  bless: ['potion', 'scroll', 'staff'],
  'cure light': ['potion', 'scroll', 'staff'],
  'magic missile': ['scroll', 'wand', 'staff'],
  strength: ['potion', 'scroll'],
  fireball: ['scroll', 'staff'],
  'ice storm': [],
  sanctuary: ['potion', 'scroll'],
};

/** Spells per page of "Builder.ObjectValues". */
export const ITEM_SPELLS_PER_PAGE = 5;

export const isItemType = (type: string): boolean => Object.hasOwn(valueFields, type);

/** One page of an item type's value catalogue: its four fields and a page of the spells with their support. */
export function valueCatalogue(type: string, page: number): JsonObject {
  const mode = castingModes[type];
  const start = page * ITEM_SPELLS_PER_PAGE;
  const spells = procedureSpells
    .slice(start, start + ITEM_SPELLS_PER_PAGE)
    .map(([value, name]) => [value, name, mode !== undefined && (spellModes[name] ?? []).includes(mode)]);
  return {
    type,
    page,
    fields: (valueFields[type] ?? []).map((field) => ({
      label: field.label,
      kind: field.kind,
      choices: (field.choices ?? []).map(([value, name]) => [value, name]),
      hint: field.hint ?? '',
    })),
    spells,
    more: start + ITEM_SPELLS_PER_PAGE < procedureSpells.length,
  };
}

/** The spells an item casts: those its spell values name, or else those listed by name on it. */
export function itemSpellNames(def: ItemDef): string[] {
  const named = (valueFields[def.type] ?? []).flatMap((field, i) => {
    const value = def.values[i] ?? 0;
    const found = field.kind === 'spell' ? procedureSpells.find(([n]) => n === value) : undefined;
    return found ? [found[1]] : [];
  });
  return named.length > 0 ? named : (def.spells ?? []);
}
