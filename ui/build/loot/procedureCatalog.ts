/**
 * The game's catalogue of special procedures: what each one is called, which prototypes may carry it, what
 * its arguments mean and which damage categories exist. The catalogue comes from the game as loose rows;
 * here it becomes entries the editors can rely on.
 */
import type { PrototypeKind } from '../model/prototypeRecord';
import type { SpecCatalog } from '../../session/builder/prototypeRequests';
import type { ProcedureEntry } from './procedures';

export interface ProcedureCatalogEntry {
  readonly name: string;
  /** Host bits: which kinds of prototype may carry it. */
  readonly on: number;
  readonly text: string;
  readonly when: string;
  /** Five argument labels; empty for an unused argument. */
  readonly args: readonly string[];
  /** The label of its damage category, or empty when it has none. */
  readonly cat: string;
  /** Whether a new entry starts with the skip-below flag set. */
  readonly term: boolean;
}

/** A spell a procedure argument may name; an unsupported one cannot be chosen in this casting mode. */
export interface SpellChoice {
  readonly id: number;
  readonly name: string;
  readonly supported: boolean;
}

export interface ProcedureCatalog {
  readonly entries: readonly ProcedureCatalogEntry[];
  readonly byName: ReadonlyMap<string, ProcedureCatalogEntry>;
  readonly categories: readonly string[];
  readonly spells: readonly SpellChoice[];
}

export const procedureHostBits: Readonly<Record<PrototypeKind, number>> = { mob: 1, obj: 2, room: 4 };

/** The most procedures a prototype may hold, a mob's Forge controls included. */
export const PROCEDURE_LIMIT = 64;

/** A mob's Forge controls belong to its loot settings: never edited as procedures, always kept in place. */
export const isForgeControl = (name: string): boolean => name === 'forge_drop' || name === 'forge_mythic';

/** Defender procedures are never offered for mobs. */
export const isDefenderProc = (name: string): boolean => name === 'mob_defender' || name === 'defender';

export const defaultDamageCategories: readonly string[] = [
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

const text = (value: unknown): string => (typeof value === 'string' ? value : '');

function entryOf(row: Readonly<Record<string, unknown>>): ProcedureCatalogEntry | undefined {
  const name = text(row.name).trim();
  if (name === '') return undefined;
  const args = Array.isArray(row.args) ? row.args : [];
  return {
    name,
    on: typeof row.on === 'number' && Number.isSafeInteger(row.on) ? row.on : 0,
    text: text(row.text),
    when: text(row.when),
    args: [0, 1, 2, 3, 4].map((k) => text(args[k])),
    cat: text(row.cat),
    term: row.term === true || row.term === 1,
  };
}

/**
 * The damage categories named by the first catalogue text that begins "damage category" and lists
 * "<number> <word>" pairs in parentheses; the default list unless those give two names or more without gaps.
 */
export function specDamageCategories(entries: readonly ProcedureCatalogEntry[]): readonly string[] {
  for (const entry of entries) {
    for (const label of [entry.cat, ...entry.args]) {
      if (!/^damage category/i.test(label.trim())) continue;
      const inside = /\(([^)]*)\)/.exec(label)?.[1] ?? '';
      const pairs = [...inside.matchAll(/(\d+)\s*[=:]?\s*([a-z][\w-]*)/gi)];
      if (pairs.length === 0) continue;
      const names: string[] = [];
      for (const [, index, word] of pairs) names[Number(index)] ??= word.toLowerCase();
      const complete = names.length >= 2 && [...names.keys()].every((i) => names[i] !== undefined);
      return complete ? names : defaultDamageCategories;
    }
  }
  return defaultDamageCategories;
}

/** A damage category as a list shows it; the first stands for any kind of damage. */
export const damageCategoryLabel = (categories: readonly string[], index: number): string =>
  index === 0 ? 'Any kind' : raiseFirst(categories[index] ?? String(index));

/** The catalogue the editors use, from the game's answer: rows without a name are dropped. */
export function procedureCatalog(answer: SpecCatalog): ProcedureCatalog {
  const entries = answer.rows.flatMap((row) => {
    const entry = entryOf(row);
    return entry ? [entry] : [];
  });
  return {
    entries,
    byName: new Map(entries.map((entry) => [entry.name, entry])),
    categories: specDamageCategories(entries),
    spells: answer.spells.map(([id, name, supported]) => ({ id, name, supported: supported !== false })),
  };
}

export const raiseFirst = (words: string): string => words.charAt(0).toUpperCase() + words.slice(1);

/** A procedure's name as builders read it: "mob_cleave" is "Cleave", "sp_guild_guard" is "Guild guard". */
export const procedureLabel = (name: string): string =>
  raiseFirst(name.replace(/^(mob_|obj_|room_|sp_)/, '').replace(/_/g, ' '));

/** A new list entry for a catalogue procedure: always runs, all arguments 0. */
export const specRowFromCatalog = (entry: ProcedureCatalogEntry): ProcedureEntry => [
  entry.name,
  100,
  entry.term ? 1 : 0,
  0,
  0,
  0,
  0,
  0,
  0,
];

/**
 * The procedures a prototype of this kind may add, matching the search by name (blanks read as "_"), text or
 * label, sorted by label and then name.
 */
export function procedureCandidates(
  entries: readonly ProcedureCatalogEntry[],
  kind: PrototypeKind,
  search: string,
): ProcedureCatalogEntry[] {
  const query = search.trim().toLowerCase();
  const asName = query.replace(/ /g, '_');
  return entries
    .filter(
      (entry) =>
        (entry.on & procedureHostBits[kind]) !== 0 &&
        !isForgeControl(entry.name) &&
        !(kind === 'mob' && isDefenderProc(entry.name)),
    )
    .filter(
      (entry) =>
        query === '' ||
        entry.name.toLowerCase().includes(asName) ||
        entry.text.toLowerCase().includes(query) ||
        procedureLabel(entry.name).toLowerCase().includes(query),
    )
    .sort(
      (a, b) =>
        procedureLabel(a.name).localeCompare(procedureLabel(b.name)) ||
        (a.name < b.name ? -1 : a.name > b.name ? 1 : 0),
    );
}
