/**
 * Special procedures: named behaviours the game runs for a mobile, object or room, each with a chance and
 * five arguments. The catalogue says which prototypes each one suits and what its arguments mean; a
 * builder's list is read from its wire text and checked against it.
 */
import type { ProcedureDef } from './world-types';

/** Which prototypes a procedure suits, as bits. */
export const hostBits = { mob: 1, obj: 2, room: 4 } as const;
export type ProcedureHost = keyof typeof hostBits;

export const damageCategories = [
  'any',
  'physical',
  'fire',
  'cold',
  'electric',
  'acid',
  'magic',
  'divine',
  'poison',
];
const CATEGORY_LABEL = `damage category (${damageCategories.map((name, i) => `${i} ${name}`).join(', ')})`;

export interface ProcedureCatalogueRow {
  name: string;
  on: number;
  text: string;
  when: string;
  args: [string, string, string, string, string];
  cat: string;
  term: boolean;
}

const row = (
  name: string,
  on: number,
  text: string,
  when: string,
  args: string[] = [],
  extra: { cat?: string; term?: boolean } = {},
): ProcedureCatalogueRow => ({
  name,
  on,
  text,
  when,
  args: [0, 1, 2, 3, 4].map((i) => args[i] ?? '') as ProcedureCatalogueRow['args'],
  cat: extra.cat ?? '',
  term: extra.term ?? false,
});

/** Every procedure the game runs. The Forge's own controls are kept on mobiles but set through the loot rules. */
export const procedureCatalogue: readonly ProcedureCatalogueRow[] = [
  row('shopkeeper', hostBits.mob, 'Buys and sells the goods of its shop.', 'when a character trades', [], {
    term: true,
  }),
  row('cityguard', hostBits.mob, 'Attacks known criminals and anyone fighting a citizen.', 'every round', [
    'alignment limit (-1000 - 1000)',
  ]),
  row('janitor', hostBits.mob, 'Picks up litter lying in its room.', 'every pulse'),
  row('fido', hostBits.mob, 'Eats the corpses it finds.', 'every pulse'),
  row(
    'mob_breath',
    hostBits.mob,
    'Breathes on its foes, hurting everyone in the room.',
    'in a fight',
    ['damage (1 - 2000)', 'rounds between breaths (1 - 20)'],
    { cat: CATEGORY_LABEL },
  ),
  row('mob_heal_self', hostBits.mob, 'Heals itself when badly hurt.', 'in a fight', [
    'threshold percent (1 - 99)',
    'heal percent (1 - 100)',
  ]),
  row(
    'mob_stop_spell',
    hostBits.mob,
    'Blocks the listed spells and songs cast in its room.',
    'when a spell is cast',
    ['spell id', 'spell id', 'spell id'],
  ),
  row('mob_summon_guard', hostBits.mob, 'Calls a guard to its side.', 'in a fight', [
    'guard mobile ID (mobile number)',
    'most guards (1 - 6)',
  ]),
  row('forge_drop', hostBits.mob, 'Drops forged gear by the Forge rule.', 'when it dies'),
  row('forge_mythic', hostBits.mob, 'Drops its named Mythic items.', 'when it dies'),
  row('device_cast_spell', hostBits.obj, 'Casts a spell when used.', 'when used', [
    'spell number',
    'level (1 - 40)',
  ]),
  row('obj_glow_warning', hostBits.obj, 'Glows when an aggressive mobile is near.', 'every pulse', [
    'range in rooms (1 - 5)',
  ]),
  row('obj_vampiric', hostBits.obj, 'Heals its wielder by part of the damage dealt.', 'on a landed hit', [
    'percent returned (1 - 50)',
  ]),
  row(
    'room_dump',
    hostBits.room,
    'Destroys what is dropped here and pays a few coins for it.',
    'when an item is dropped',
    ['coins per item (0 - 100)'],
    { term: true },
  ),
  row('room_heal', hostBits.room, 'Heals everyone resting here.', 'every tick', ['hit points (1 - 100)']),
  row(
    'room_trap',
    hostBits.room,
    'Hurts whoever enters.',
    'when a character enters',
    ['damage (1 - 500)', 'mode (0=always, 1=only mortals, 2=only at night)'],
    { cat: CATEGORY_LABEL },
  ),
  row(
    'stop_spell',
    hostBits.mob | hostBits.obj | hostBits.room,
    'Blocks the listed spells in this place.',
    'when a spell is cast',
    ['spell id', 'spell id', 'spell id', 'spell id', 'spell id'],
  ),
];

/** The spells procedures may name, with whether every casting mode supports them. */
export const procedureSpells: [number, string, boolean][] = [
  [1, 'armor', true],
  [2, 'bless', true],
  [3, 'cure light', true],
  [4, 'magic missile', true],
  [5, 'strength', true],
  [6, 'fireball', true],
  [7, 'ice storm', false],
  [8, 'sanctuary', true],
];

/** Procedure rows per page of "Builder.Specs.Catalog". */
export const CATALOGUE_PAGE_ROWS = 6;
/** Procedures one prototype may hold. */
export const MAX_PROCEDURES = 64;
const INT_MIN = -2147483648;
const INT_MAX = 2147483647;

const isWhole = (n: number, min: number, max: number) => Number.isInteger(n) && n >= min && n <= max;

/**
 * Reads a procedure list from its wire text (entries joined by ";", nine values each joined by blanks) for
 * one kind of prototype; gives the list or the sentence saying what is wrong.
 */
export function parseProcedureList(text: string, host: ProcedureHost): ProcedureDef[] | string {
  const entries = text.trim() === '' ? [] : text.split(';');
  if (entries.length > MAX_PROCEDURES)
    return `A prototype holds at most ${MAX_PROCEDURES} special procedures.`;
  const list: ProcedureDef[] = [];
  for (const [i, entry] of entries.entries()) {
    const [name = '', ...rest] = entry.trim().split(/\s+/);
    const values = rest.map(Number);
    const where = `Special procedure ${i + 1} (${name || 'unnamed'})`;
    const known = procedureCatalogue.find((row) => row.name === name);
    if (!known) return `${where} is not one the game runs.`;
    if ((known.on & hostBits[host]) === 0) return `${where} does not suit ${hostWords[host]}.`;
    if (values.length !== 8)
      return `${where} needs a chance, a skip flag, five arguments and a damage category.`;
    const [chance = 0, skip = 0, a1 = 0, a2 = 0, a3 = 0, a4 = 0, a5 = 0, category = 0] = values;
    if (!isWhole(chance, 1, 100)) return `${where} needs a chance from 1 to 100 percent.`;
    if (skip !== 0 && skip !== 1) return `${where} has a skip flag other than 0 or 1.`;
    if (![a1, a2, a3, a4, a5].every((n) => isWhole(n, INT_MIN, INT_MAX)))
      return `${where} has an argument that is not a whole number the game can hold.`;
    if (!isWhole(category, 0, damageCategories.length - 1)) return `${where} has an unknown damage category.`;
    list.push([name, chance, skip, a1, a2, a3, a4, a5, category]);
  }
  return list;
}

const hostWords: Record<ProcedureHost, string> = { mob: 'a mobile', obj: 'an object', room: 'a room' };
