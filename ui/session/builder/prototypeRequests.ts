/** Prototypes, zones, loads, item values and zone resets (family result "Builder.Result"). */
import type { BuilderClient } from './builderClient';
import type { BuilderSession } from './builderSession';
import {
  all,
  listOf,
  outcome,
  outcomeOf,
  pageOf,
  paged,
  PROTOTYPE_RESULT,
  refusal,
  reply,
  type Outcome,
  type Params,
  type Payload,
} from './builderReplies';
import type { JsonValue } from '../gmcpMessage';

export const ZONE_LIST_TOO_LONG = 'The zone list was too long to finish loading.';
export const ITEM_CATALOG_INCOMPLETE = 'The game sent an incomplete item catalog.';
export const ITEM_SPELLS_UNFINISHED = 'The item spell list did not finish loading.';
export const NO_ZONE_SETTINGS = 'the game sent no zone settings';

export type PrototypeKind = 'mob' | 'obj' | 'room';

/** One field change of a prototype; "specs" goes by its own request. */
export interface FieldEdit {
  readonly field: string;
  readonly value: JsonValue;
  readonly label?: string;
}

const text = (value: unknown) => (value === undefined || value === null ? '' : String(value));
const count = (value: unknown) => (typeof value === 'number' ? value : Number(value) || 0);

export function zoneOverview(client: BuilderClient): Promise<unknown[]> {
  return paged(client, 'Builder.ZoneOverview', {}, 100, ZONE_LIST_TOO_LONG, () =>
    pageOf(PROTOTYPE_RESULT, 'Builder.ZoneOverview', 'rows'),
  );
}

/**
 * The game's builder catalogues ("Builder.Meta"). The lists are always sent; the feature flags and the
 * Forge and boss catalogues may be absent, and the tools then hide or lock that feature.
 */
export interface BuilderMeta extends Readonly<Record<string, unknown>> {
  readonly dirs: readonly string[];
  readonly sectors: readonly string[];
  readonly room_flags: readonly string[];
  readonly positions: readonly string[];
  readonly action: readonly string[];
  readonly affects: readonly string[];
  readonly wear: readonly string[];
  readonly item_types: readonly string[];
  readonly extra: readonly string[];
  readonly extra2: readonly string[];
  readonly wear_spells: readonly unknown[];
  readonly apply: readonly string[];
  readonly object_values?: boolean;
  readonly object_loads?: boolean;
  readonly boss_size?: boolean;
  readonly mythic_multiple?: boolean;
  readonly mythic_linked?: boolean;
  readonly mythic_linked_batch?: boolean;
  readonly forge_admin?: boolean;
}

/** The builder's zones with the game's catalogues and the character's room. */
export async function zones(
  client: BuilderClient,
): Promise<{ zones: unknown[]; here: unknown; meta: BuilderMeta }> {
  const { here, meta } = await client.ask(
    'Builder.Zones',
    {},
    all(PROTOTYPE_RESULT, ['Builder.Zones', 'Builder.Meta'], (found) => ({
      here: found.get('Builder.Zones')?.here,
      meta: found.get('Builder.Meta') as BuilderMeta,
    })),
  );
  return { zones: await zoneOverview(client), here, meta };
}

/** [vnum, name, trigger numbers] of a zone's prototypes of one kind; 200 pages at most. */
export function listRows(client: BuilderClient, kind: PrototypeKind, zone: number): Promise<unknown[][]> {
  return paged<unknown[]>(client, 'Builder.List', { kind, zone }, 200, null, () =>
    pageOf(PROTOTYPE_RESULT, 'Builder.List', 'rows'),
  );
}

export async function list(
  client: BuilderClient,
  kind: PrototypeKind,
  zone: number,
): Promise<[unknown, unknown][]> {
  return (await listRows(client, kind, zone)).map((row) => [row[0], row[1]]);
}

function record(client: BuilderClient, pkg: string, kind: PrototypeKind, vnum: number): Promise<Payload> {
  return client.ask(pkg, { kind, vnum }, (packages) => {
    const last = packages.at(-1);
    if (last?.pkg === 'Builder.Data' && last.data.kind === kind && last.data.vnum === vnum) return last.data;
    if (last?.pkg === PROTOTYPE_RESULT) throw refusal(last.data);
    return undefined;
  });
}

export const get = (client: BuilderClient, kind: PrototypeKind, vnum: number) =>
  record(client, 'Builder.Get', kind, vnum);
export const preview = (client: BuilderClient, kind: PrototypeKind, vnum: number) =>
  record(client, 'Builder.Preview', kind, vnum);

/** One field change; resolves on the result with the record the game sent before it, if any. */
export function set(
  client: BuilderClient,
  kind: PrototypeKind,
  vnum: number,
  edit: FieldEdit,
): Promise<Outcome & { data?: Payload }> {
  const [pkg, params]: [string, Params] =
    edit.field === 'specs'
      ? ['Builder.Specs.Set', { kind, vnum, list: edit.value }]
      : ['Builder.Set', { kind, vnum, field: edit.field, value: edit.value }];
  return client.ask(pkg, params, (packages) => {
    const last = packages.at(-1);
    if (last?.pkg !== PROTOTYPE_RESULT) return undefined;
    const data = packages.find((p) => p.pkg === 'Builder.Data')?.data;
    return { ...outcomeOf(last.data), ...(data && { data }) };
  });
}

export function create(
  client: BuilderClient,
  kind: PrototypeKind,
  zone: number,
  vnum?: number,
  creationToken?: string,
): Promise<{ ok: boolean; vnum: number; message: string; creationToken?: string }> {
  const params = {
    kind,
    zone,
    ...(vnum !== undefined && { vnum }),
    ...(creationToken !== undefined && { creationToken }),
  };
  return client.ask(
    'Builder.New',
    params,
    reply(PROTOTYPE_RESULT, 'Builder.New', (data) => ({
      ok: data.ok === true,
      vnum: Number(data.vnum),
      message: text(data.message),
      ...(data.creationToken !== undefined && { creationToken: text(data.creationToken) }),
    })),
  );
}

export function uses(client: BuilderClient, kind: PrototypeKind, vnum: number) {
  return client.ask(
    'Builder.Uses',
    { kind, vnum },
    reply(PROTOTYPE_RESULT, 'Builder.Uses', (data) => ({
      resets: count(data.resets),
      shops: count(data.shops),
      exits: count(data.exits),
      blocked: text(data.blocked),
    })),
  );
}

export function remove(client: BuilderClient, kind: PrototypeKind, vnum: number): Promise<Outcome> {
  return client.ask('Builder.Delete', { kind, vnum }, reply(PROTOTYPE_RESULT, 'Builder.Deleted', outcomeOf));
}

/** Copies an object or mobile prototype; gives the labels that did not copy. */
export async function copyFrom(
  client: BuilderClient,
  kind: 'mob' | 'obj',
  target: number,
  source: number,
): Promise<string[]> {
  const result = await set(client, kind, target, { field: 'copy', value: String(source), label: 'copy' });
  return result.ok ? [] : ['copy'];
}

function loads(client: BuilderClient, kind: 'obj' | 'mob', vnum: number) {
  return client.ask('Builder.Loads', { kind, vnum }, (packages) => {
    const last = packages.at(-1);
    if (last?.pkg === PROTOTYPE_RESULT) throw refusal(last.data);
    return last?.pkg === 'Builder.Loads' && last.data.vnum === vnum ? last.data : undefined;
  });
}

export async function objectLoads(client: BuilderClient, vnum: number) {
  const data = await loads(client, 'obj', vnum);
  return { resets: listOf(data.resets), mythics: listOf(data.mythics), shops: listOf(data.shops) };
}

export async function mobLoads(client: BuilderClient, vnum: number) {
  return { resets: listOf((await loads(client, 'mob', vnum)).resets) };
}

const valueCatalogs = new WeakMap<BuilderClient, Map<string, Promise<Payload>>>();

async function loadObjectValues(client: BuilderClient, type: string): Promise<Payload> {
  const spells: unknown[] = [];
  for (let page = 0; page < 11; page++) {
    const data = await client.ask(
      'Builder.ObjectValues',
      { type, page },
      reply(PROTOTYPE_RESULT, 'Builder.ObjectValues', (d) => d),
    );
    if (data.type !== type || data.page !== page || !Array.isArray(data.fields) || data.fields.length !== 4)
      throw new Error(ITEM_CATALOG_INCOMPLETE);
    spells.push(...listOf(data.spells));
    if (data.more !== true) return { ...data, spells };
  }
  throw new Error(ITEM_SPELLS_UNFINISHED);
}

/** The value fields of an item type, asked once per client and type (a failed read is asked again). */
export function objectValues(client: BuilderClient, type: string): Promise<Payload> {
  const cache = valueCatalogs.get(client) ?? new Map<string, Promise<Payload>>();
  valueCatalogs.set(client, cache);
  const cached = cache.get(type);
  if (cached) return cached;
  const load = loadObjectValues(client, type);
  cache.set(type, load);
  load.catch(() => {
    if (cache.get(type) === load) cache.delete(type);
  });
  return load;
}

export async function resets(
  client: BuilderClient,
  zone: number,
): Promise<{ head: Payload; rows: unknown[] }> {
  let head: Payload | undefined;
  const rows = await paged(client, 'Builder.Resets', { zone }, 400, null, () =>
    reply(PROTOTYPE_RESULT, 'Builder.Resets', (data) => {
      if (typeof data.head === 'object' && data.head !== null) head = data.head as Payload;
      return { rows: listOf(data.rows), more: data.more === true };
    }),
  );
  if (head === undefined) throw new Error(NO_ZONE_SETTINGS);
  return { head, rows };
}

export function resetDo(client: BuilderClient, zone: number, op: Params): Promise<Outcome> {
  return client.ask('Builder.Resets.Do', { zone, ...op }, outcome(PROTOTYPE_RESULT));
}

/** The special-procedure catalogue: rows, category names and the spells procedures may cast. */
export interface SpecCatalog {
  readonly rows: readonly Payload[];
  readonly cats: readonly string[];
  readonly spells: readonly CatalogSpell[];
}

/** [id, name], and false third when the game marks the spell unsupported in this casting mode. */
export type CatalogSpell = readonly [id: number, name: string, supported?: boolean];

/** A spell of the catalogue as a one-entry list, or none when its id or name is unusable. */
function spellOf(entry: unknown): CatalogSpell[] {
  if (!Array.isArray(entry) || !Number.isSafeInteger(entry[0]) || entry[0] <= 0) return [];
  const [id, name, supported] = entry as [number, unknown, unknown];
  if (typeof name !== 'string' || name.trim() === '') return [];
  return [typeof supported === 'boolean' ? [id, name, supported] : [id, name]];
}

/** One catalogue per session, for as long as the same character stays on the same connection. */
const specCatalogCache = new WeakMap<BuilderSession, { key: string; load: Promise<SpecCatalog> }>();

async function loadSpecCatalog(client: BuilderClient): Promise<SpecCatalog> {
  let cats: string[] = [];
  let spells: CatalogSpell[] = [];
  const rows = await paged<unknown>(client, 'Builder.Specs.Catalog', {}, 100, null, () => (packages) => {
    const last = packages.at(-1);
    if (last?.pkg !== 'Builder.Specs.Catalog') return undefined;
    const { data } = last;
    if (Array.isArray(data.cats)) cats = data.cats.map(String);
    if (Array.isArray(data.spells)) spells = data.spells.flatMap(spellOf);
    return { rows: listOf(data.rows), more: data.more === true };
  });
  const names = new Set<unknown>();
  const unique = rows.filter((row): row is Payload => {
    if (typeof row !== 'object' || row === null) return false;
    const name = (row as Payload).name;
    if (names.has(name)) return false;
    names.add(name);
    return true;
  });
  return { rows: unique, cats, spells };
}

export function specCatalog(client: BuilderClient): Promise<SpecCatalog> {
  const { session } = client;
  const key = `${session.data.epoch ?? 0}:${String(session.data.status?.name ?? '').toLowerCase()}`;
  const cached = specCatalogCache.get(session);
  if (cached?.key === key) return cached.load;
  const entry = { key, load: loadSpecCatalog(client) };
  specCatalogCache.set(session, entry);
  entry.load.catch(() => {
    if (specCatalogCache.get(session) === entry) specCatalogCache.delete(session);
  });
  return entry.load;
}
