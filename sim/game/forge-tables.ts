/**
 * The Forge's tuning tables: every number the game reads when it forges gear, with its built-in default and
 * the range a builder may set. A cell is named by its table, row key, field and index (the tier for per-tier
 * fields); the list keeps the order the tables are shown in.
 */

export interface ForgeCell {
  readonly table: string;
  readonly key: string;
  readonly field: string;
  readonly index: number;
  value: number;
  readonly defaultValue: number;
  readonly min: number;
  readonly max: number;
}

/** The six tiers of per-tier fields; the last is only for mobiles that ask for it. */
export const forgeTiers = ['newbie', 'mid', 'upper', 'high', 'ultra', 'endgame'] as const;
/** The six qualities, poor to perfect, numbered 1 to 6 in drops. */
export const forgeQualities = ['poor', 'common', 'fine', 'superior', 'exceptional', 'perfect'] as const;
/** The stats a forged item can roll, each with its apply name and number. */
export const forgeStats = [
  { key: 'str', apply: 'STR', location: 1 },
  { key: 'dex', apply: 'DEX', location: 2 },
  { key: 'con', apply: 'CON', location: 5 },
  { key: 'mana', apply: 'MANA', location: 12 },
  { key: 'hp', apply: 'HIT', location: 13 },
  { key: 'hitroll', apply: 'HITROLL', location: 18 },
  { key: 'damroll', apply: 'DAMROLL', location: 19 },
] as const;
export const forgeSlots = ['weapon', 'armor', 'jewelry'] as const;

export const cellKey = (table: string, key: string, field: string, index: number) =>
  `${table}|${key}|${field}|${index}`;

const cell = (
  table: string,
  key: string,
  field: string,
  index: number,
  value: number,
  max: number,
  min = 0,
) => ({
  table,
  key,
  field,
  index,
  value,
  defaultValue: value,
  min,
  max,
});

const perTier = (table: string, key: string, field: string, values: readonly number[], max: number) =>
  values.map((value, index) => cell(table, key, field, index, value, max));

const statCells = forgeStats.flatMap(({ key }, n) => [
  cell('stat', key, 'cost', 0, 10 + n * 5, 1000, 1),
  cell('stat', key, 'ramp', 0, 2 + n, 100),
  ...perTier(
    'stat',
    key,
    'cap',
    [2, 3, 4, 6, 8, 10].map((cap) => (key === 'hp' || key === 'mana' ? cap * 5 : cap)),
    500,
  ),
]);

const qualityWeights = [300000, 400000, 200000, 80000, 18000, 2000];
const qualityCells = forgeQualities.flatMap((key, n) => [
  cell('quality', key, 'weight', 0, qualityWeights[n] ?? 0, 1000000),
  cell('quality', key, 'budget', 0, 50 + n * 20, 300),
  cell('quality', key, 'weapon', 0, 80 + n * 8, 200),
  cell('quality', key, 'min_stats', 0, n < 3 ? 1 : 2, forgeStats.length),
  cell(
    'quality',
    key,
    'max_stats',
    0,
    Math.min(forgeStats.length, 1 + Math.ceil(n / 2) + 1),
    forgeStats.length,
  ),
  cell('quality', key, 'extra', 0, n * 10, 100),
  cell('quality', key, 'ac_lo', 0, n * 15, 100),
  cell('quality', key, 'ac_hi', 0, Math.min(100, 30 + n * 14), 100),
]);

const bracketCells = forgeTiers.flatMap((key, n) => [
  cell('bracket', key, 'ml_min', 0, n === 0 ? 1 : n * 8, 50),
  cell('bracket', key, 'ml_max', 0, n === 5 ? 50 : n * 8 + 7, 50),
  cell('bracket', key, 'budget', 0, 400 + n * 400, 100000, 1),
  cell('bracket', key, 'weapon', 0, 45 + n * 20, 1000, 1),
  cell('bracket', key, 'cost', 0, 100 * (n + 1) * (n + 1), 1000000),
]);

/** How much each archetype leans on each stat. */
const archetypeLeaning: Readonly<Record<string, readonly number[]>> = {
  warrior: [30, 10, 25, 0, 20, 10, 15],
  caster: [0, 5, 10, 40, 15, 0, 0],
  rogue: [10, 35, 5, 0, 10, 20, 20],
  healer: [5, 5, 20, 30, 30, 0, 0],
};
const archetypeCells = Object.entries(archetypeLeaning).flatMap(([key, weights]) =>
  forgeStats.map(({ key: stat }, n) => cell('archetype', key, stat, 0, weights[n] ?? 0, 100)),
);

const slotCells = forgeSlots.flatMap((key) => {
  const scale = key === 'weapon' ? 2 : 1;
  const caps = [1, 2, 3, 4, 5, 6].map((cap) => cap * scale);
  return [...perTier('slot', key, 'damroll_cap', caps, 50), ...perTier('slot', key, 'hitroll_cap', caps, 50)];
});

const armorCells = (['armor', 'jewelry'] as const).flatMap((key) => [
  ...perTier(
    'armor',
    key,
    'typical',
    [2, 4, 6, 8, 10, 12].map((ac) => (key === 'armor' ? ac * 2 : ac)),
    100,
  ),
  cell('armor', key, 'best', 0, key === 'armor' ? 30 : 15, 100),
]);

const miscCells = [cell('misc', 'drawback', 'chance', 0, 10, 100)];

/** A fresh copy of every cell at its default, in the order of the tables. */
export function defaultForgeCells(): ForgeCell[] {
  return [
    ...statCells,
    ...qualityCells,
    ...bracketCells,
    ...archetypeCells,
    ...slotCells,
    ...armorCells,
    ...miscCells,
  ].map((c) => ({ ...c }));
}

/** A cell as the builder tools read it: [table, key, field, index, value, default, min, max]. */
export const cellRow = (c: ForgeCell) => [
  c.table,
  c.key,
  c.field,
  c.index,
  c.value,
  c.defaultValue,
  c.min,
  c.max,
];
