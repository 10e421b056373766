import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { onStoredKeyChange, readStoredJson, writeStoredJson } from './storage';
import { popoutSizeKey, storageKeys, toolWindowGeometryKey } from './storageKeys';
import { onWindowEvent, raiseWindowEvent, windowEvents } from './windowEvents';

beforeEach(() => localStorage.clear());
afterEach(() => {
  vi.restoreAllMocks();
  localStorage.clear();
});

const fallback = { fallback: true };

describe('reading a stored entry', () => {
  it.each([
    ['an absent entry', undefined, fallback],
    ['an empty text', '', fallback],
    ['text that is not JSON', '{"fontSize":', fallback],
    ['a bare word', 'dark', fallback],
    ['a stored null, kept as null', 'null', null],
    ['a stored false', 'false', false],
    ['a stored zero', '0', 0],
    ['a string', '"forgebound"', 'forgebound'],
    ['an object of any shape, unchecked', '{"fontSize":"huge","x":[1]}', { fontSize: 'huge', x: [1] }],
  ])('gives the right value for %s', (_case, stored, expected) => {
    if (stored !== undefined) localStorage.setItem('prefs.v1', stored);
    expect(readStoredJson(storageKeys.prefs, fallback)).toEqual(expected);
  });

  it('gives the fallback when the storage throws', () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new DOMException('The operation is insecure.', 'SecurityError');
    });
    expect(readStoredJson(storageKeys.theme, 'system')).toBe('system');
  });
});

describe('writing an entry', () => {
  it('stores JSON text under the bare key', () => {
    writeStoredJson(toolWindowGeometryKey('settings'), { x: 8, y: 48, width: 800 });
    writeStoredJson(popoutSizeKey('chat'), 14);
    expect(localStorage.getItem('tool-window.geometry.settings')).toBe('{"x":8,"y":48,"width":800}');
    expect(readStoredJson(popoutSizeKey('chat'), null)).toBe(14);
  });

  it('swallows a storage error, leaving the old value', () => {
    localStorage.setItem('theme', '"dark"');
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    });
    expect(() => writeStoredJson(storageKeys.theme, 'light')).not.toThrow();
    vi.restoreAllMocks();
    expect(localStorage.getItem('theme')).toBe('"dark"');
  });
});

describe("another window's storage changes", () => {
  const change = (key: string | null) => window.dispatchEvent(new StorageEvent('storage', { key }));

  it('reach a listener by the prefixed key, the bare key, or a cleared storage, until it stops', () => {
    const calls: string[] = [];
    const stop = onStoredKeyChange(storageKeys.prefs, () => calls.push('prefs'));

    change('varnholt-new-client:prefs.v1');
    change('prefs.v1');
    change(null);
    change('varnholt-new-client:layout.v1');
    change('varnholt-new-client:prefs.v10');
    change('other-client:prefs.v1');
    expect(calls).toEqual(['prefs', 'prefs', 'prefs']);

    stop();
    change('varnholt-new-client:prefs.v1');
    expect(calls).toHaveLength(3);
  });
});

describe('same-window events', () => {
  it('are plain window events under their fixed names, heard until stopped', () => {
    expect(Object.values(windowEvents)).toEqual([
      'mud-prefs',
      'client-settings-restored',
      'map-hidden-codex-changed',
    ]);
    const heard: string[] = [];
    const stop = onWindowEvent(windowEvents.settingsRestored, () => heard.push('restored'));
    window.addEventListener('mud-prefs', () => heard.push('mud-prefs'), { once: true });

    raiseWindowEvent(windowEvents.prefs);
    raiseWindowEvent(windowEvents.settingsRestored);
    stop();
    raiseWindowEvent(windowEvents.settingsRestored);

    expect(heard).toEqual(['mud-prefs', 'restored']);
  });
});
