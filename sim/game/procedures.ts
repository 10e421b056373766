/**
 * Special procedures: named behaviours the game runs for a mobile, object or room, each with a chance and
 * five arguments. The catalogue says which prototypes each one suits and what its arguments mean; a
 * builder's list is read from its wire text and checked against it.
 */
import type { ProcedureDef } from './world-types';

/** Which prototypes a procedure suits, as bits. */
const hostBits = { mob: 1, obj: 2, room: 4 } as const;
type ProcedureHost = keyof typeof hostBits;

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

interface ProcedureCatalogueRow {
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

/**
 * Every procedure the game runs (`procedure-rounds.ts` runs them each round; a shopkeeper trades through the
 * shop commands). The Forge's own controls are kept on mobiles but set through the loot rules.
 */
export const procedureCatalogue: readonly ProcedureCatalogueRow[] = [
  row('shopkeeper', hostBits.mob, 'Buys and sells the goods of its shop.', 'when a character trades', [], {
    term: true,
  }),
  row('janitor', hostBits.mob, 'Picks up what lies on the floor of its room.', 'every round'),
  row(
    'mob_breath',
    hostBits.mob,
    'Breathes on the characters fighting it.',
    'each combat round',
    ['damage (1 - 2000)', 'rounds between breaths (1 - 20)'],
    { cat: CATEGORY_LABEL },
  ),
  row('mob_heal_self', hostBits.mob, 'Mends its wounds when badly hurt.', 'each combat round', [
    'threshold percent (1 - 99)',
    'heal percent (1 - 100)',
  ]),
  row('mob_stop_spell', hostBits.mob, 'Blocks the listed spells cast in its room.', 'when a spell is cast', [
    'spell id',
    'spell id',
    'spell id',
  ]),
  row('forge_drop', hostBits.mob, 'Drops forged gear by the Forge rule.', 'when it dies'),
  row('forge_mythic', hostBits.mob, 'Drops its named Mythic items.', 'when it dies'),
  row('room_heal', hostBits.room, 'Heals everyone here a little.', 'every round', ['hit points (1 - 100)']),
  row('room_dump', hostBits.room, 'Destroys what is left lying here.', 'every round', [], { term: true }),
  row(
    'stop_spell',
    hostBits.mob | hostBits.obj | hostBits.room,
    'Blocks the listed spells where it is (an object: where it is carried).',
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
const MAX_PROCEDURES = 64;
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
