/**
 * Reading and writing settings in the browser's local storage. Storage may be missing, disabled or full, and
 * its entries may have been written by another version or edited by hand: reading never throws and gives
 * the caller's fallback for anything unreadable, writing never throws and loses the value silently. What a
 * read returns is unchecked JSON; each owner normalises it into its own shape.
 */
import { prefixedKey, type StorageKey } from './storageKeys';

/**
 * The parsed JSON of an entry. An absent entry, an empty text, text that is not JSON and a storage that
 * throws all give `fallback`; anything else is returned as it was stored, a stored `null` included.
 */
export function readStoredJson(key: StorageKey, fallback: unknown): unknown {
  try {
    const text = localStorage.getItem(key);
    if (text === null || text === '') return fallback;
    return JSON.parse(text) as unknown;
  } catch {
    return fallback;
  }
}

/** Stores the JSON text of `value`. A storage error (quota exceeded, storage disabled) is swallowed. */
export function writeStoredJson(key: StorageKey, value: unknown): void {
  try {
    localStorage.setItem(key, JSON.stringify(value));
  } catch {
    // The value is lost; the client goes on with what it holds in memory.
  }
}

/**
 * Calls `listener` when another window changes, removes or clears the entry. The change event carries the
 * stored (prefixed) key; the bare key is accepted as well for pages that run without the namespace. The
 * window that made the change is never told: writers that must reach their own window raise one of the
 * window events of `windowEvents`. Returns the function that stops listening.
 */
export function onStoredKeyChange(key: StorageKey, listener: () => void): () => void {
  const stored = prefixedKey(key);
  const handle = (event: StorageEvent) => {
    if (event.key === null || event.key === stored || event.key === key) listener();
  };
  window.addEventListener('storage', handle);
  return () => window.removeEventListener('storage', handle);
}
