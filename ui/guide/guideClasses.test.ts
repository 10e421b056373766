// @vitest-environment node
import 'fake-indexeddb/auto';
import { IDBFactory } from 'fake-indexeddb';
import { beforeEach, describe, expect, it } from 'vitest';
import { readCodexRecord, writeCodexRecord } from '../foundation/codexDatabase';
import { classKey } from '../session/party';
import {
  CLASS_GUIDES_MISSING,
  INVALID_LIBRARY_METADATA,
  classGuideOf,
  guideClasses,
  loadClassGuides,
  readClassGuideFile,
  type ClassGuideFile,
} from './guideClasses';

const guide = (fields: Record<string, unknown> = {}) => ({
  name: 'Cleric',
  tagline: 'Healer.',
  seeAlso: 'SPELLS',
  intro: ['Clerics heal.'],
  sections: [{ title: 'Prayers', abilities: [{ name: 'armor', level: 1, description: 'A ward.' }] }],
  xp: [0, 0, 200],
  ...fields,
});
const file = (...classes: unknown[]) => ({ classes });

/** A library whose files are these texts (a missing one fails) and which counts what it was asked. */
function library(files: Record<string, string>) {
  const asked: string[] = [];
  const fetch = (name: string) => {
    asked.push(name);
    return name in files ? Promise.resolve(files[name] as string) : Promise.reject(new Error('unreachable'));
  };
  return { fetch, asked };
}

beforeEach(() => {
  globalThis.indexedDB = new IDBFactory();
});

describe('classKey', () => {
  it.each([
    ['Mage', 'mage'],
    ['Magic User', 'mage'],
    ['magic-user', 'mage'],
    ['MAGIC_USER', 'mage'],
    ['AntiPaladin', 'antipaladin'],
    ['Anti-Paladin 2', 'antipaladin'],
  ])('%s gives %s', (name, key) => expect(classKey(name)).toBe(key));

  it('gives the ten guide classes ten different keys', () => {
    expect(new Set(guideClasses.map(([name]) => classKey(name))).size).toBe(10);
  });
});

describe('readClassGuideFile', () => {
  it.each([
    ['no classes field', {}],
    ['an empty list', file()],
    ['a class without a tagline', file(guide({ tagline: undefined }))],
    ['a number as seeAlso', file(guide({ seeAlso: 3 }))],
    ['an intro with a number', file(guide({ intro: ['a', 2] }))],
    [
      'an ability level 2.5',
      file(
        guide(),
        guide({ sections: [{ title: 'x', abilities: [{ name: 'a', level: 2.5, description: '' }] }] }),
      ),
    ],
    ['a section without a title', file(guide({ sections: [{ abilities: [] }] }))],
    ['an infinite xp entry', file(guide({ xp: [0, Infinity] }))],
    ['xp as text', file(guide({ xp: ['100'] }))],
  ])('refuses the whole file with %s', (_, value) => expect(readClassGuideFile(value)).toBeNull());

  it('keeps a sound file as it is', () => {
    const value = file(guide(), guide({ name: 'Magic-User', seeAlso: '', sections: [] }));
    expect(readClassGuideFile(value)).toEqual(value);
  });

  it('matches the game\'s "Magic-User" to the Mage page', () => {
    const guides = readClassGuideFile(file(guide({ name: 'magic-USER', tagline: 'Force.' })));
    expect(classGuideOf(guides, 'mage')?.tagline).toBe('Force.');
    expect(classGuideOf(guides, 'cleric')).toBeUndefined();
  });
});

describe('loadClassGuides', () => {
  const current = file(guide({ tagline: 'Current.' }));
  const older = file(guide({ tagline: 'Older.' }));

  it('downloads the file, caches it with the build and returns it', async () => {
    const { fetch, asked } = library({
      'meta.json': '{"built":7}',
      'class-guides.json': JSON.stringify(current),
    });
    await expect(loadClassGuides(fetch)).resolves.toEqual(current);
    expect(asked).toEqual(['meta.json', 'class-guides.json']);
    await expect(readCodexRecord('class-guides')).resolves.toEqual({ built: 7, data: current });
  });

  it('uses a cached copy of the current build without downloading the file', async () => {
    await writeCodexRecord('class-guides', { built: 7, data: current });
    const { fetch, asked } = library({ 'meta.json': '{"built":7}' });
    await expect(loadClassGuides(fetch)).resolves.toEqual(current);
    expect(asked).toEqual(['meta.json']);
  });

  it('replaces a cached copy of an older build', async () => {
    await writeCodexRecord('class-guides', { built: 6, data: older });
    const { fetch } = library({ 'meta.json': '{"built":7}', 'class-guides.json': JSON.stringify(current) });
    await expect(loadClassGuides(fetch)).resolves.toEqual(current);
    await expect(readCodexRecord('class-guides')).resolves.toEqual({ built: 7, data: current });
  });

  it.each([
    ['unreachable', {}],
    ['not JSON', { 'meta.json': 'built' }],
    ['without a build', { 'meta.json': '{}' }],
    ['with a text build', { 'meta.json': '{"built":"7"}' }],
  ])('with metadata %s, serves the cached copy of any build', async (_, files) => {
    await writeCodexRecord('class-guides', { built: 3, data: older });
    await expect(loadClassGuides(library(files).fetch)).resolves.toEqual(older);
  });

  it('with metadata unreachable and nothing cached, fails with the metadata error', async () => {
    await expect(loadClassGuides(library({}).fetch)).rejects.toThrow(INVALID_LIBRARY_METADATA);
  });

  it.each([
    ['is unreachable', undefined],
    ['is not JSON', '{classes'],
    [
      'has an ability level 2.5',
      JSON.stringify(
        file(guide({ sections: [{ title: 't', abilities: [{ name: 'a', level: 2.5, description: 'd' }] }] })),
      ),
    ],
  ])('fails when the file %s, never falling back to an older copy', async (_, text) => {
    await writeCodexRecord('class-guides', { built: 6, data: older });
    const files: Record<string, string> = { 'meta.json': '{"built":7}' };
    if (text !== undefined) files['class-guides.json'] = text;
    await expect(loadClassGuides(library(files).fetch)).rejects.toThrow(CLASS_GUIDES_MISSING);
    await expect(readCodexRecord('class-guides')).resolves.toEqual({ built: 6, data: older });
  });

  it('ignores a damaged cache entry', async () => {
    await writeCodexRecord('class-guides', { built: 7, data: { classes: 'none' } });
    const { fetch, asked } = library({
      'meta.json': '{"built":7}',
      'class-guides.json': JSON.stringify(current),
    });
    const loaded: ClassGuideFile = await loadClassGuides(fetch);
    expect(loaded).toEqual(current);
    expect(asked).toContain('class-guides.json');
  });
});
