/**
 * The Forge's tuning tables as every Forge view shows them: the game's rows, their cell keys, the eight
 * tabs with their help, the tier names and how each column and table is headed.
 */
import { isJsonRecord, isWhole } from '../../common/jsonShape';

/** One table cell as the game sends it: [table, key, field, index, value, default, min, max]. */
export type ForgeRow = readonly [
  table: string,
  key: string,
  field: string,
  index: number,
  value: number,
  defaultValue: number,
  min: number,
  max: number,
];

export type ForgeTabId = 'zones' | 'stat' | 'quality' | 'bracket' | 'archetype' | 'slot' | 'armor' | 'misc';

export interface ForgeTab {
  readonly id: ForgeTabId;
  readonly label: string;
  readonly help: string;
}

export const forgeTabs: readonly ForgeTab[] = [
  {
    id: 'zones',
    label: 'Zone drops',
    help: 'Choose which zones drop forged gear, its theme, and its chance per player per kill. The mob’s level sets the tier unless it has an override in medit.',
  },
  {
    id: 'stat',
    label: 'Stats',
    help: "Each stat a forged item can roll. Cost is what one step of it uses from the item's budget; ramp adds to the cost of each further step; the caps are the most one item can have, per tier.",
  },
  {
    id: 'quality',
    label: 'Quality',
    help: "The six quality grades. Weight is the chance out of 1,000,000; budget and weapon are percent of the tier's normal power and damage; min/max stats limit how many stats the item has; extra adds a stat after that; ac lo/hi is where its armor lands between the slot's floor (0), typical (50) and best (100). Ultra/Endgame Exceptional rolls spend their stat budget more efficiently, narrowing the gap to Perfect without changing Perfect's caps.",
  },
  {
    id: 'bracket',
    label: 'Tiers',
    help: "Six tiers: Newbie through Ultra can be zone drops; Endgame is reserved for explicit mob overrides. ml min/max and floor/top set item and player levels; budget is a Fine item's power (x100); stat odds are chances out of 1,000,000; weapon is average damage (x10); cost is item worth.",
  },
  {
    id: 'archetype',
    label: 'Archetypes',
    help: 'How strongly each archetype favors each stat. A higher weight makes that stat more likely; 0 removes it from the archetype.',
  },
  {
    id: 'slot',
    label: 'Slot caps',
    help: "The most damroll and hitroll an item can have, by kind of slot and tier. These are lower than the stat's own cap for armor and jewelry.",
  },
  {
    id: 'armor',
    label: 'Armor class',
    help: "A Fine item's armor class by slot and tier, and the best an endgame item of that slot can reach.",
  },
  {
    id: 'misc',
    label: 'Other',
    help: 'Drawback chance: the percent of items offered a trade (a penalty on one stat for more of another).',
  },
];

/** The tiers, by the index of a per-tier field. */
export const forgeTiers = ['newbie', 'mid', 'upper', 'high', 'ultra', 'endgame'] as const;

/** A cell's key: "<table>|<key>|<field>|<index>". */
export const forgeCellKey = (row: ForgeRow): string => `${row[0]}|${row[1]}|${row[2]}|${row[3]}`;

/** Whether a cell's value is not its built-in default. */
export const differsFromDefault = (row: ForgeRow): boolean => row[4] !== row[5];

const perTierFields = new Set(['cap', 'typical', 'damroll_cap', 'hitroll_cap']);
const blanks = (field: string) => field.replaceAll('_', ' ');

/** A column's heading from its field and index in the table `tab`. */
export function forgeColumnLabel(field: string, index: number, tab: string): string {
  if (tab === 'archetype') return field;
  if (perTierFields.has(field)) return `${blanks(field)} · ${forgeTiers[index] ?? index}`;
  if (field === 'count') return `${index + 1} stat${index > 0 ? 's' : ''}`;
  return blanks(field);
}

const firstHeadings: Readonly<Record<string, string>> = {
  archetype: 'Archetype',
  quality: 'Quality',
  bracket: 'Tier',
  stat: 'Stat',
};

/** The heading of a table's first column; the configuration editor heads the others "Rule". */
export const forgeRowHeading = (tab: string, configuration = false): string =>
  firstHeadings[tab] ?? (configuration ? 'Rule' : 'Slot');

/** What a table shows where the game sent no cell. */
export const MISSING_CELL = '·';

export interface ForgeColumn {
  readonly field: string;
  readonly index: number;
  readonly label: string;
}

export interface ForgeGrid {
  /** Row labels, in order of arrival. */
  readonly keys: readonly string[];
  readonly columns: readonly ForgeColumn[];
  /** The cell of a row label and column, or undefined where the game sent none. */
  cell(key: string, column: ForgeColumn): ForgeRow | undefined;
}

/** The rows of one table laid out: distinct keys and distinct (field, index) columns in order of arrival. */
export function forgeGrid(rows: readonly ForgeRow[], tab: string): ForgeGrid {
  const keys: string[] = [];
  const columns: ForgeColumn[] = [];
  const cells = new Map<string, ForgeRow>();
  const seenColumns = new Set<string>();
  for (const row of rows) {
    if (row[0] !== tab) continue;
    const [, key, field, index] = row;
    if (!keys.includes(key)) keys.push(key);
    const column = `${field}|${index}`;
    if (!seenColumns.has(column)) {
      seenColumns.add(column);
      columns.push({ field, index, label: forgeColumnLabel(field, index, tab) });
    }
    cells.set(forgeCellKey(row), row);
  }
  return {
    keys,
    columns,
    cell: (key, column) => cells.get(`${tab}|${key}|${column.field}|${column.index}`),
  };
}

/** A row from the game, or undefined when it is not [text, text, text, whole, whole, whole, whole, whole]. */
export function forgeRowOf(value: unknown): ForgeRow | undefined {
  if (!Array.isArray(value) || value.length < 8) return undefined;
  const [table, key, field, ...numbers] = value as unknown[];
  const texts = [table, key, field].every((part) => typeof part === 'string');
  const wholes = numbers.slice(0, 5).every((part) => Number.isSafeInteger(part));
  return texts && wholes ? (value.slice(0, 8) as unknown as ForgeRow) : undefined;
}

/** The cell's tooltip: its default and allowed range. */
export const forgeCellTip = (row: ForgeRow): string => `Default ${row[5]}. Allowed ${row[6]} to ${row[7]}.`;

/** The tooltip of the live editor's "↺", which puts a cell back to its default. */
export const forgeResetTip = (row: ForgeRow): string => `Back to the default (${row[5]})`;

/** A zone's forged-gear drop rule as the game keeps it. */
export interface ForgeZoneRule {
  readonly zone: number;
  readonly name: string;
  readonly theme: string;
  /** Tenths of a percent, 1 to 1000. */
  readonly chance: number;
  readonly cap: string;
}

/** The zone-rules reply: the rules and the look (theme) names. */
export interface ForgeZoneRules {
  readonly rules: readonly ForgeZoneRule[];
  readonly themes: readonly string[];
}

/** The zone-rules reply from the game, with unreadable rules and theme names dropped. */
export function forgeZoneRulesOf(value: unknown): ForgeZoneRules {
  const data = isJsonRecord(value) ? value : {};
  const rules = Array.isArray(data.rules) ? (data.rules as unknown[]) : [];
  const themes = Array.isArray(data.themes) ? (data.themes as unknown[]) : [];
  return {
    rules: rules.flatMap((rule) =>
      isJsonRecord(rule) && isWhole(rule.zone)
        ? [
            {
              zone: rule.zone,
              name: typeof rule.name === 'string' ? rule.name : '',
              theme: typeof rule.theme === 'string' ? rule.theme : '',
              chance: isWhole(rule.chance) ? rule.chance : 0,
              cap: typeof rule.cap === 'string' ? rule.cap : '',
            },
          ]
        : [],
    ),
    themes: themes.filter((theme): theme is string => typeof theme === 'string'),
  };
}

/** A zone rule's chance in percent with one decimal ("2.0"). */
export const zoneChancePercent = (chance: number): string => (chance / 10).toFixed(1);
