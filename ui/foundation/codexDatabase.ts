/**
 * The browser database every window shares for the world export: "varnholt-new-client-codex", store
 * "files". The map, the Library, the layout cache and the class guides keep their last good copies here.
 * The database is only a cache, so every failure reads as "no record" and "not saved".
 */

const DATABASE = 'varnholt-new-client-codex';
const STORE = 'files';

function openDatabase(): Promise<IDBDatabase | undefined> {
  return new Promise((resolve) => {
    try {
      const request = indexedDB.open(DATABASE, 1);
      request.onupgradeneeded = () => {
        if (!request.result.objectStoreNames.contains(STORE)) request.result.createObjectStore(STORE);
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => resolve(undefined);
      request.onblocked = () => resolve(undefined);
    } catch {
      resolve(undefined);
    }
  });
}

/**
 * Runs one request on the store in its own transaction and resolves with its result; resolves with
 * undefined on any failure.
 */
export async function withCodexStore<T>(
  mode: IDBTransactionMode,
  operation: (store: IDBObjectStore) => IDBRequest<T>,
): Promise<T | undefined> {
  const database = await openDatabase();
  if (database === undefined) return undefined;
  return new Promise((resolve) => {
    try {
      const transaction = database.transaction(STORE, mode);
      const request = operation(transaction.objectStore(STORE));
      let result: T | undefined;
      request.onsuccess = () => (result = request.result);
      transaction.oncomplete = () => resolve(result);
      transaction.onerror = () => resolve(undefined);
      transaction.onabort = () => resolve(undefined);
    } catch {
      resolve(undefined);
    }
  }).finally(() => database.close()) as Promise<T | undefined>;
}

/** The record under `key`, or undefined. */
export function readCodexRecord(key: string): Promise<unknown> {
  return withCodexStore('readonly', (store) => store.get(key));
}

/** Replaces the record under `key`; a failure only loses the cached copy. */
export async function writeCodexRecord(key: string, value: unknown): Promise<void> {
  await withCodexStore('readwrite', (store) => store.put(value, key));
}
