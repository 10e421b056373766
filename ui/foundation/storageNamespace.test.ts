import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

// The namespace is a classic script of the page (ui/public, copied into the build as it is), so the test
// runs the very file the page loads.
const namespaceScript = readFileSync(
  fileURLToPath(import.meta.resolve('../public/storage-namespace.js')),
  'utf8',
);
const prefix = 'varnholt-new-client:';

const platform = {
  getItem: Storage.prototype.getItem,
  setItem: Storage.prototype.setItem,
  removeItem: Storage.prototype.removeItem,
  key: Storage.prototype.key,
  clear: Storage.prototype.clear,
};

function installNamespace(): void {
  new Function(namespaceScript)();
}

function storedKeys(storage: Storage): string[] {
  return Array.from({ length: storage.length }, (_, index) => storage.key(index) ?? '');
}

beforeEach(() => {
  localStorage.clear();
  sessionStorage.clear();
});

afterEach(() => {
  Object.assign(Storage.prototype, platform);
  localStorage.clear();
  sessionStorage.clear();
});

describe('the storage namespace', () => {
  it.each([
    ['local', () => localStorage],
    ['session', () => sessionStorage],
  ])('keeps bare keys of %s storage under the product prefix', (_kind, storageOf) => {
    installNamespace();
    const storage = storageOf();

    storage.setItem('prefs.v1', '{"fontSize":14}');

    expect(storedKeys(storage)).toEqual([`${prefix}prefs.v1`]);
    expect(storage.getItem('prefs.v1')).toBe('{"fontSize":14}');
    expect(storage.length).toBe(1);
    storage.removeItem('prefs.v1');
    expect(storedKeys(storage)).toEqual([]);
    expect(storage.getItem('prefs.v1')).toBeNull();
  });

  it('removes the prefixed entry, not an unprefixed one of the same name', () => {
    localStorage.setItem('theme', '"dark"');
    installNamespace();
    localStorage.setItem('theme', '"light"');

    localStorage.removeItem('theme');

    expect(storedKeys(localStorage)).toEqual(['theme']);
    expect(platform.getItem.call(localStorage, 'theme')).toBe('"dark"');
  });

  it('forwards every other argument unchanged to the platform', () => {
    const seen: unknown[][] = [];
    for (const name of ['getItem', 'setItem', 'removeItem'] as const) {
      Object.assign(Storage.prototype, {
        [name]: function (this: Storage, ...args: unknown[]) {
          seen.push([name, this, ...args]);
          return null;
        },
      });
    }
    installNamespace();
    const value = { toString: () => 'custom' };

    const setItem = localStorage.setItem as unknown as (this: Storage, ...args: unknown[]) => void;
    setItem.call(localStorage, 'target', value, 'extra');
    sessionStorage.getItem('target');
    localStorage.removeItem('target');

    expect(seen).toEqual([
      ['setItem', localStorage, `${prefix}target`, value, 'extra'],
      ['getItem', sessionStorage, `${prefix}target`],
      ['removeItem', localStorage, `${prefix}target`],
    ]);
    expect(seen[0][3]).toBe(value);
  });

  it('leaves listing, clearing and counting to the platform', () => {
    installNamespace();
    expect(Storage.prototype.key).toBe(platform.key);
    expect(Storage.prototype.clear).toBe(platform.clear);
    expect(Object.getOwnPropertyDescriptor(Storage.prototype, 'length')?.get).toBeTypeOf('function');

    localStorage.setItem('target', '"telnet"');
    expect(localStorage.key(0)).toBe(`${prefix}target`);
    localStorage.clear();
    expect(localStorage.length).toBe(0);
  });

  it("still raises the platform's error when the key is missing", () => {
    installNamespace();
    const getItem = localStorage.getItem as unknown as () => unknown;
    // The page's own TypeError, which comes from another realm than the test's.
    expect(() => getItem.call(localStorage)).toThrow(expect.objectContaining({ name: 'TypeError' }));
  });

  it('does not touch other storage operations of the page', () => {
    const descriptors = Object.getOwnPropertyNames(Storage.prototype).filter(
      (name) => !['getItem', 'setItem', 'removeItem'].includes(name),
    );
    const before = descriptors.map((name) => Object.getOwnPropertyDescriptor(Storage.prototype, name));
    installNamespace();
    expect(descriptors.map((name) => Object.getOwnPropertyDescriptor(Storage.prototype, name))).toEqual(
      before,
    );
    expect(vi.isMockFunction(Storage.prototype.getItem)).toBe(false);
  });
});
