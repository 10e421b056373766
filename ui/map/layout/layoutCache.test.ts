// @vitest-environment node
import 'fake-indexeddb/auto';
import { describe, expect, it } from 'vitest';
import { withCodexStore, writeCodexRecord } from '../../foundation/codexDatabase';
import { KEPT_LAYOUTS, layoutCacheKey, readCachedLayout, writeCachedLayout } from './layoutCache';
import { layoutTestWorld } from '../../testing/layoutTesting';
import { layoutWorld } from './worldLayout';

const world = layoutTestWorld([{ vnum: 30 }], [[3000, 0, 0, 0, []]]);
const layout = layoutWorld(world);
const storedLayoutKeys = async () =>
  ((await withCodexStore('readonly', (store) => store.getAllKeys())) ?? []).filter((key) =>
    String(key).startsWith('world-layout:'),
  );

describe('the layout cache', () => {
  it.each<[string, Partial<typeof world>, string, string | null]>([
    [
      'a public world by its content revision',
      { contentRevision: 'ab'.repeat(32) },
      'public',
      `world-layout:6:${'ab'.repeat(32)}`,
    ],
    ['a world without a content revision by its revision', { built: 17 }, 'public', 'world-layout:6:17'],
    ['no key for a world loaded without the cache', { cacheable: false }, 'public', null],
    ['no key for a builder source', {}, 'builder:7:1', null],
  ])('keys %s', (_name, fields, sourceKey, key) => {
    expect(layoutCacheKey({ ...world, ...fields }, sourceKey)).toBe(key);
  });

  it('keeps the layouts of the latest revisions only, deleting older and foreign-version ones', async () => {
    await writeCodexRecord('world-layout:5:old', layout);
    await writeCodexRecord('world', { built: 1, raw: {} });
    for (let revision = 1; revision <= KEPT_LAYOUTS + 2; revision++)
      await writeCachedLayout(`world-layout:6:${revision}`, layout);
    // Writing a kept revision again makes it the latest; the others keep their turn.
    await writeCachedLayout('world-layout:6:3', layout);
    await writeCachedLayout('world-layout:6:6', layout);
    expect((await storedLayoutKeys()).sort()).toEqual([
      'world-layout:6:3',
      'world-layout:6:5',
      'world-layout:6:6',
    ]);
    expect(await readCachedLayout('world-layout:6:6')).toEqual(layout);
    expect(await readCachedLayout('world-layout:6:1')).toBeUndefined();
    // Other records of the database are not the cache's to delete.
    expect(await withCodexStore('readonly', (store) => store.get('world'))).toEqual({ built: 1, raw: {} });
  });

  it('computes again over a stored record that is not a layout', async () => {
    await writeCodexRecord('world-layout:6:broken', { rooms: [], zones: {} });
    expect(await readCachedLayout('world-layout:6:broken')).toBeUndefined();
  });
});
