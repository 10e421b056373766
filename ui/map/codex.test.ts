// @vitest-environment node
import 'fake-indexeddb/auto';
import { describe, expect, it } from 'vitest';
import {
  browserCodexCache,
  LIBRARY_INCOMPLETE,
  LIBRARY_REVISION_INVALID,
  LIBRARY_WORLD_CHANGED,
  loadCodex,
  noCodexCache,
  type Codex,
} from './codex';

type Files = Record<string, unknown>;

const baseFiles = (): Files => ({
  'meta.json': { built: 5 },
  'items.json': [
    {
      vnum: 3001,
      name: 'a loaf',
      type: 'FOOD',
      applies: [{ stat: 'HITROLL', by: 1 }],
      sources: [{ how: 'shop', vnum: 3000 }],
    },
  ],
  'mobs.json': [{ vnum: 3000, name: 'Hilda', rooms: [3002] }],
  'zones.json': [{ vnum: 30, name: 'Varnholt', low: 3000, high: 3099 }],
  'shops.json': [{ keeper: 3000, room: 3002, sells: [3001] }],
  'places.json': [{ room: 3003, kind: 'bank', label: 'Bank' }],
});

/** A fetch over `files` that counts reads; a function value gives each read its own answer. */
function served(files: Files) {
  const reads: string[] = [];
  const fetchFile = (file: string) => {
    reads.push(file);
    const value = files[file];
    if (value === undefined) return Promise.reject(new Error(`No ${file}.`));
    const content = typeof value === 'function' ? (value as () => unknown)() : value;
    return Promise.resolve(typeof content === 'string' ? content : JSON.stringify(content));
  };
  return { fetchFile, reads };
}

function memoryCache(initial?: Codex) {
  let stored: unknown = initial;
  return {
    read: () => Promise.resolve(stored),
    write: (codex: Codex) => {
      stored = codex;
      return Promise.resolve();
    },
    stored: () => stored,
  };
}

describe('loading a Library snapshot', () => {
  it('reads every file, checks the revision twice and keeps the snapshot', async () => {
    const cache = memoryCache();
    const { fetchFile, reads } = served(baseFiles());
    const result = await loadCodex(fetchFile, { cache });
    expect(result).toMatchObject({
      provenance: 'connected',
      warning: '',
      codex: { built: 5, places: [{ kind: 'bank' }] },
    });
    expect(reads.filter((file) => file === 'meta.json')).toHaveLength(2);
    expect(cache.stored()).toEqual(result.codex);
  });

  it('uses a cached snapshot of the same revision, unless the user refreshes', async () => {
    const cached = (await loadCodex(served(baseFiles()).fetchFile, { cache: noCodexCache })).codex;
    const cache = memoryCache(cached);
    const quiet = served(baseFiles());
    expect((await loadCodex(quiet.fetchFile, { cache })).codex).toBe(cached);
    expect(quiet.reads).toEqual(['meta.json']);
    const fresh = served(baseFiles());
    expect((await loadCodex(fresh.fetchFile, { cache, fresh: true })).codex).not.toBe(cached);
    expect(fresh.reads).toContain('items.json');
  });

  it('shows the cached snapshot offline when the revision cannot be read', async () => {
    const cached = (await loadCodex(served(baseFiles()).fetchFile, { cache: noCodexCache })).codex;
    const files = { ...baseFiles(), 'meta.json': undefined };
    const offline = await loadCodex(served(files).fetchFile, { cache: memoryCache(cached) });
    expect(offline).toMatchObject({ provenance: 'offline-cache', warning: 'No meta.json.' });
    await expect(loadCodex(served(files).fetchFile, { cache: memoryCache() })).rejects.toThrow(
      'No meta.json.',
    );
    await expect(
      loadCodex(served({ ...baseFiles(), 'meta.json': { built: -1 } }).fetchFile, { cache: noCodexCache }),
    ).rejects.toThrow(LIBRARY_REVISION_INVALID);
  });

  it('keeps a snapshot in the browser database, shared by later loads', async () => {
    const first = await loadCodex(served(baseFiles()).fetchFile);
    const again = served(baseFiles());
    expect((await loadCodex(again.fetchFile)).codex).toEqual(first.codex);
    expect(again.reads).toEqual(['meta.json']);
    expect(await browserCodexCache.read()).toEqual(first.codex);
  });

  it('treats a missing or broken places file as no places', async () => {
    for (const places of [undefined, { not: 'a list' }]) {
      const result = await loadCodex(served({ ...baseFiles(), 'places.json': places }).fetchFile, {
        cache: noCodexCache,
      });
      expect(result.codex.places).toEqual([]);
    }
  });

  it('fails when the world changes between the two revision reads', async () => {
    let built = 5;
    const files = { ...baseFiles(), 'meta.json': () => ({ built: built++ }) };
    await expect(loadCodex(served(files).fetchFile, { cache: noCodexCache })).rejects.toThrow(
      LIBRARY_WORLD_CHANGED,
    );
  });

  it('stops with the abort when canceled', async () => {
    const controller = new AbortController();
    const { fetchFile } = served(baseFiles());
    const load = loadCodex(
      (file) => {
        if (file === 'items.json') controller.abort(new Error('Stop.'));
        return fetchFile(file);
      },
      { cache: noCodexCache, signal: controller.signal },
    );
    await expect(load).rejects.toThrow('Stop.');
  });

  it.each([
    ['items.json', { not: 'a list' }, LIBRARY_INCOMPLETE],
    ['shops.json', '{"broken', 'The export file shops.json is not valid JSON.'],
    [
      'items.json',
      [{ vnum: 'x', name: 'a' }],
      'The export file items.json is malformed: entry 1 has an invalid vnum.',
    ],
    [
      'items.json',
      [{ vnum: 1, name: 'a', wear: 'TAKE' }],
      'The export file items.json is malformed: entry 1 has an invalid wear.',
    ],
    [
      'items.json',
      [{ vnum: 1, name: 'a', sources: [{ how: 'shop' }] }],
      'The export file items.json is malformed: entry 1 has an invalid source or apply.',
    ],
    ['mobs.json', [7], 'The export file mobs.json is malformed: entry 1 is not an object.'],
    [
      'mobs.json',
      [{ vnum: 1, name: 'x', rooms: [1.5] }],
      'The export file mobs.json is malformed: entry 1 has an invalid rooms.',
    ],
    [
      'zones.json',
      [{ vnum: 1, name: 'x', low: 1 }],
      'The export file zones.json is malformed: entry 1 has an invalid high.',
    ],
    [
      'shops.json',
      [{ keeper: 1, room: 2, sells: ['a'] }],
      'The export file shops.json is malformed: entry 1 has an invalid sells.',
    ],
    ['places.json', [{ room: 1 }], 'The export file places.json is malformed: entry 1 has an invalid kind.'],
  ])('refuses a malformed %s', async (file, content, message) => {
    const files = { ...baseFiles(), [file]: content };
    await expect(loadCodex(served(files).fetchFile, { cache: noCodexCache })).rejects.toThrow(message);
  });
});
