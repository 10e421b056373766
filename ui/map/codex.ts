/**
 * The Library's snapshot of one world-export revision (`Codex`) and its load: the revision is read before
 * and after the files, so a snapshot never mixes two revisions, and the last good snapshot is kept in the
 * browser database for when the game cannot be reached.
 */
import { readCodexRecord, writeCodexRecord } from '../foundation/codexDatabase';
import { checkRecords, parseExportJson, type FieldRules } from './exportChecks';
import { isJsonRecord, isWhole } from '../common/jsonShape';
import { readExportRevision, type ExportFetch } from './exportRevision';

export const LIBRARY_REVISION_INVALID = 'The Library revision is invalid.';
export const LIBRARY_WORLD_CHANGED = 'The world changed while loading the Library. Refresh again.';
export const LIBRARY_INCOMPLETE = 'The Library export is incomplete.';

export type LibraryRecord = Readonly<Record<string, unknown>>;

export interface Codex {
  readonly built: number;
  readonly items: readonly LibraryRecord[];
  readonly mobs: readonly LibraryRecord[];
  readonly zones: readonly LibraryRecord[];
  readonly shops: readonly LibraryRecord[];
  readonly places: readonly LibraryRecord[];
}

export type Provenance = 'connected' | 'offline-cache';

export interface LibraryResult {
  readonly codex: Codex;
  readonly provenance: Provenance;
  /** Empty when none. */
  readonly warning: string;
}

export interface CodexCache {
  read(): Promise<unknown>;
  write(codex: Codex): Promise<void>;
}

const CACHE_KEY = 'codex';

export const browserCodexCache: CodexCache = {
  read: () => readCodexRecord(CACHE_KEY),
  write: (codex) => writeCodexRecord(CACHE_KEY, codex),
};

export const noCodexCache: CodexCache = {
  read: () => Promise.resolve(undefined),
  write: () => Promise.resolve(),
};

const itemRules: FieldRules = {
  vnum: { kind: 'whole' },
  name: { kind: 'text' },
  keywords: { kind: 'text', optional: true },
  type: { kind: 'text', optional: true },
  wear: { kind: 'texts', optional: true },
  level: { kind: 'number', optional: true },
  values: { kind: 'numbers', optional: true },
  flags: { kind: 'texts', optional: true },
  flags2: { kind: 'texts', optional: true },
  applies: { kind: 'records', optional: true },
  spells: { kind: 'texts', optional: true },
  weight: { kind: 'number', optional: true },
  cost: { kind: 'number', optional: true },
  rent: { kind: 'number', optional: true },
  zone: { kind: 'whole', optional: true },
  sources: { kind: 'records', optional: true },
};

const mobRules: FieldRules = {
  vnum: { kind: 'whole' },
  name: { kind: 'text' },
  keywords: { kind: 'text', optional: true },
  level: { kind: 'number', optional: true },
  zone: { kind: 'whole', optional: true },
  hit_dice: { kind: 'numbers', optional: true },
  damage_dice: { kind: 'numbers', optional: true },
  flags: { kind: 'texts', optional: true },
  rooms: { kind: 'wholes', optional: true },
};

const zoneRules: FieldRules = {
  vnum: { kind: 'whole' },
  name: { kind: 'text' },
  low: { kind: 'whole' },
  high: { kind: 'whole' },
};

const shopRules: FieldRules = {
  keeper: { kind: 'whole' },
  room: { kind: 'whole' },
  sells: { kind: 'wholes' },
};

const placeRules: FieldRules = {
  room: { kind: 'whole' },
  kind: { kind: 'text' },
  label: { kind: 'text', optional: true },
};

/** The nested lists of items: applies {stat, by} and sources {how, vnum}. */
function checkItemParts(items: readonly LibraryRecord[]): void {
  items.forEach((item, index) => {
    const applies = (item.applies ?? []) as unknown[];
    const sources = (item.sources ?? []) as unknown[];
    const bad =
      applies.some((a) => !isJsonRecord(a) || typeof a.stat !== 'string' || typeof a.by !== 'number') ||
      sources.some((s) => !isJsonRecord(s) || typeof s.how !== 'string' || !isWhole(s.vnum));
    if (bad)
      throw new Error(
        `The export file items.json is malformed: entry ${index + 1} has an invalid source or apply.`,
      );
  });
}

async function fetchJson(fetchFile: ExportFetch, file: string, signal?: AbortSignal): Promise<unknown> {
  return parseExportJson(file, await fetchFile(file, signal));
}

function cachedCodex(value: unknown): Codex | undefined {
  if (!isJsonRecord(value) || !isWhole(value.built)) return undefined;
  const lists = ['items', 'mobs', 'zones', 'shops', 'places'] as const;
  return lists.every((name) => Array.isArray(value[name])) ? (value as unknown as Codex) : undefined;
}

export interface LoadCodexOptions {
  readonly signal?: AbortSignal;
  /** A user's refresh: the cached snapshot is not read (a new one is still written). */
  readonly fresh?: boolean;
  readonly cache?: CodexCache;
}

/** Loads one snapshot; rejects with the sentence to show, or with the signal's abort. */
export async function loadCodex(
  fetchFile: ExportFetch,
  options: LoadCodexOptions = {},
): Promise<LibraryResult> {
  const { signal, fresh = false, cache = browserCodexCache } = options;
  const step = async <T>(work: Promise<T>): Promise<T> => {
    signal?.throwIfAborted();
    const value = await work;
    signal?.throwIfAborted();
    return value;
  };
  const cached = fresh ? undefined : cachedCodex(await step(cache.read()));
  let built: number;
  try {
    built = await step(readExportRevision(fetchFile, LIBRARY_REVISION_INVALID, signal));
  } catch (error) {
    if (signal?.aborted || cached === undefined) throw error;
    return { codex: cached, provenance: 'offline-cache', warning: (error as Error).message };
  }
  if (cached?.built === built) return { codex: cached, provenance: 'connected', warning: '' };
  const [items, mobs, zones, shops, places] = await step(
    Promise.all([
      fetchJson(fetchFile, 'items.json', signal),
      fetchJson(fetchFile, 'mobs.json', signal),
      fetchJson(fetchFile, 'zones.json', signal),
      fetchJson(fetchFile, 'shops.json', signal),
      fetchJson(fetchFile, 'places.json', signal).catch((error: unknown) => {
        if (signal?.aborted) throw error;
        return [];
      }),
    ]),
  );
  const again = await step(readExportRevision(fetchFile, LIBRARY_REVISION_INVALID, signal));
  if (again !== built) throw new Error(LIBRARY_WORLD_CHANGED);
  if (![items, mobs, zones, shops].every(Array.isArray)) throw new Error(LIBRARY_INCOMPLETE);
  const lists = { items, mobs, zones, shops, places: Array.isArray(places) ? places : [] } as Record<
    string,
    LibraryRecord[]
  >;
  checkRecords('items.json', lists.items, itemRules);
  checkItemParts(lists.items);
  checkRecords('mobs.json', lists.mobs, mobRules);
  checkRecords('zones.json', lists.zones, zoneRules);
  checkRecords('shops.json', lists.shops, shopRules);
  checkRecords('places.json', lists.places, placeRules);
  const codex: Codex = {
    built,
    items: lists.items,
    mobs: lists.mobs,
    zones: lists.zones,
    shops: lists.shops,
    places: lists.places,
  };
  await step(cache.write(codex));
  return { codex, provenance: 'connected', warning: '' };
}
