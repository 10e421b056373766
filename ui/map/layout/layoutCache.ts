/**
 * Computed layouts kept in the browser database, one per world revision, so a world is laid out once per
 * revision and machine. Only the layouts of the few most recently laid-out revisions are kept: a layout is
 * megabytes, and keeping one for every revision ever seen would fill the storage until every cache write
 * (the world's and the Library's too) failed.
 */
import { isJsonRecord } from '../../common/jsonShape';
import { readCodexRecord, withCodexStore } from '../../foundation/codexDatabase';
import type { World } from '../world';
import { LAYOUT_VERSION } from './layoutConstants';
import type { WorldLayout } from './worldLayoutTypes';

const KEY_PREFIX = 'world-layout:';
/** The keys of the kept layouts, most recently written first. */
const RECENT_KEY = 'world-layouts';
export const KEPT_LAYOUTS = 3;

/**
 * The cache key of a world's layout, or null when the world must not be cached: a world loaded without
 * the cache, or a builder's private world (its source key begins with "builder:").
 */
export function layoutCacheKey(world: World, sourceKey: string): string | null {
  if (world.cacheable === false || sourceKey.startsWith('builder:')) return null;
  return `${KEY_PREFIX}${LAYOUT_VERSION}:${world.contentRevision ?? world.built}`;
}

const isBox = (value: unknown) =>
  isJsonRecord(value) && ['x0', 'y0', 'x1', 'y1'].every((field) => typeof value[field] === 'number');

/** Whether a stored record has the shape of a layout; anything else is computed again. */
function isWorldLayout(value: unknown): value is WorldLayout {
  return (
    isJsonRecord(value) &&
    value.rooms instanceof Map &&
    value.zones instanceof Map &&
    Array.isArray(value.links) &&
    (value.shelf === null || isBox(value.shelf)) &&
    isBox(value.bounds) &&
    typeof value.outlineScale === 'number'
  );
}

/** The stored layout under the key, or undefined. */
export async function readCachedLayout(key: string): Promise<WorldLayout | undefined> {
  const record = await readCodexRecord(key);
  return isWorldLayout(record) ? record : undefined;
}

/**
 * Stores the layout under its key and, in the same transaction, deletes every stored layout but the
 * most recent few. A failure only loses the cached copy.
 */
export async function writeCachedLayout(key: string, layout: WorldLayout): Promise<void> {
  await withCodexStore('readwrite', (store) => {
    const written = store.put(layout, key);
    const recent = store.get(RECENT_KEY);
    recent.onsuccess = () => {
      const previous: unknown = recent.result;
      const listed = isJsonRecord(previous) && Array.isArray(previous.keys) ? previous.keys : [];
      const kept = [
        key,
        ...listed.filter((other): other is string => typeof other === 'string' && other !== key),
      ];
      const keep = new Set(kept.slice(0, KEPT_LAYOUTS));
      store.put({ keys: [...keep] }, RECENT_KEY);
      const stored = store.getAllKeys(IDBKeyRange.bound(KEY_PREFIX, `${KEY_PREFIX}\uffff`));
      stored.onsuccess = () => {
        for (const other of stored.result)
          if (typeof other === 'string' && !keep.has(other)) store.delete(other);
      };
    };
    return written;
  });
}
