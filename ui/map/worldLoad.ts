/**
 * Loading the world export and sharing one load among the map views of a window. The revision is read
 * before and after "world.json", the last good public world is kept in the browser database, and that copy
 * serves (marked offline) only when the revision cannot be read.
 */
import { useEffect, useState, useSyncExternalStore } from 'react';
import { readStoredJson } from '../foundation/storage';
import { storageKeys } from '../foundation/storageKeys';
import { readCodexRecord, writeCodexRecord } from '../foundation/codexDatabase';
import { parseExportJson } from './exportChecks';
import { isJsonRecord, isWhole } from '../common/jsonShape';
import { readExportRevision, type ExportFetch } from './exportRevision';
import {
  builderLibrarySource,
  librarySourceKey,
  publicLibrarySource,
  subscribeLibrarySource,
} from './librarySource';
import { parseWorld, type World } from './world';

export const MAP_REVISION_INVALID = 'The map revision is invalid.';
export const MAP_INCOMPLETE = 'The map export is incomplete.';
export const MAP_WORLD_CHANGED = 'The world changed while loading the map. Refresh again.';
export const MAP_OFFLINE = 'Offline: showing a saved map. Reconnect and Refresh map to check for changes.';

const CACHE_KEY = 'world';

/** 64 lower-case hex digits: the SHA-256 of the text's UTF-8 bytes. */
export async function digestText(text: string): Promise<string> {
  const digest = await crypto.subtle.digest('SHA-256', new TextEncoder().encode(text));
  return Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

async function cachedWorld(): Promise<{ built: number; raw: Record<string, unknown> } | undefined> {
  const record = await readCodexRecord(CACHE_KEY);
  return isJsonRecord(record) && isWhole(record.built) && record.built >= 0 && isJsonRecord(record.raw)
    ? { built: record.built, raw: record.raw }
    : undefined;
}

/** One load of the world; rejects with the sentence to show. */
export async function loadWorld(
  fetchFile: ExportFetch,
  cacheable = true,
  showHidden = false,
): Promise<World> {
  const cached = cacheable ? await cachedWorld() : undefined;
  let built: number;
  try {
    built = await readExportRevision(fetchFile, MAP_REVISION_INVALID);
  } catch (error) {
    if (cached === undefined) throw error;
    const world = parseWorld(cached.raw, cached.built, showHidden);
    return {
      ...world,
      cacheable,
      contentRevision: await digestText(JSON.stringify(cached.raw)),
      offline: true,
    };
  }
  const text = await fetchFile('world.json');
  // The digest runs beside the parse where the platform hashes off the script thread.
  const digest = digestText(text);
  digest.catch(() => undefined);
  const raw = parseExportJson('world.json', text);
  if (!isJsonRecord(raw) || !Array.isArray(raw.rooms) || !Array.isArray(raw.zones))
    throw new Error(MAP_INCOMPLETE);
  if ((await readExportRevision(fetchFile, MAP_REVISION_INVALID)) !== built)
    throw new Error(MAP_WORLD_CHANGED);
  const world = parseWorld(raw, built, showHidden);
  const loaded: World = { ...world, cacheable, contentRevision: await digest };
  if (cacheable) await writeCodexRecord(CACHE_KEY, { built, raw });
  return loaded;
}

// --- the window's shared load ---------------------------------------------------------------------

let kept: { key: string; load: Promise<World> } | undefined;
let refreshCounter = 0;
let editingLayout = false;
let reloadPostponed = false;
const subscribers = new Set<() => void>();

function storedShowHidden(): boolean {
  return readStoredJson(storageKeys.mapShowHiddenCodex, false) === true;
}

/** The window's load for the current source, started when none is kept for it. */
export function loadWorldCached(showHidden: boolean = storedShowHidden()): Promise<World> {
  const key = `${librarySourceKey()}:${showHidden ? 'private' : 'public'}`;
  if (kept?.key !== key) kept = undefined;
  if (kept) return kept.load;
  const source = showHidden ? builderLibrarySource() : publicLibrarySource();
  const load = loadWorld(source.fetch, !source.private && source.cacheable !== false, source.private);
  const entry = { key, load };
  kept = entry;
  load.catch(() => {
    if (kept === entry) kept = undefined;
  });
  return load;
}

function notify(): void {
  refreshCounter += 1;
  for (const subscriber of [...subscribers]) subscriber();
}

/** Drops the shared load and makes every map view of the window load again. */
export function refreshWorld(): void {
  kept = undefined;
  notify();
}

/**
 * The world changed under the window (a change notice, a session connected): the shared load is dropped at
 * once, and while the shared layout is being edited the views load again only when editing ends.
 */
export function worldChanged(): void {
  kept = undefined;
  if (editingLayout) reloadPostponed = true;
  else notify();
}

/** The shared-layout editor says when it edits; a reload held back meanwhile happens when it stops. */
export function setLayoutEditing(editing: boolean): void {
  editingLayout = editing;
  if (editing || !reloadPostponed) return;
  reloadPostponed = false;
  notify();
}

/** A session whose world-change notices and (re)connections reload the window's maps. */
export interface WorldWatchedSession {
  readonly data: { readonly state: string };
  onGmcp(listener: (pkg: string, data: unknown) => void): () => void;
  onData(listener: () => void): () => void;
}

/** Reloads on "WorldMap.Changed" and whenever the session becomes connected; gives the unsubscribe. */
export function watchWorldChanges(session: WorldWatchedSession): () => void {
  let state = session.data.state;
  const offGmcp = session.onGmcp((pkg) => {
    if (pkg === 'WorldMap.Changed') worldChanged();
  });
  const offData = session.onData(() => {
    const next = session.data.state;
    if (next === state) return;
    state = next;
    if (next === 'connected') worldChanged();
  });
  return () => {
    offGmcp();
    offData();
  };
}

subscribeLibrarySource(notify);

function subscribeRefresh(listener: () => void): () => void {
  subscribers.add(listener);
  return () => subscribers.delete(listener);
}

export interface WorldBinding {
  readonly world: World | null;
  /** Empty when none. */
  readonly error: string;
  readonly refresh: () => void;
}

/** A map view's world: none while loading or after a failure, with the error or offline note as text. */
export function useWorld(showHidden = false): WorldBinding {
  const counter = useSyncExternalStore(subscribeRefresh, () => refreshCounter);
  const sourceKey = useSyncExternalStore(subscribeLibrarySource, librarySourceKey);
  const priv = showHidden && sourceKey.startsWith('builder:');
  const key = `${sourceKey}:${priv ? 'private' : 'public'}`;
  const [result, setResult] = useState<{
    key: string;
    counter: number;
    world: World | null;
    error: string;
  }>();
  useEffect(() => {
    let live = true;
    loadWorldCached(priv).then(
      (world) => {
        if (live) setResult({ key, counter, world, error: world.offline ? MAP_OFFLINE : '' });
      },
      (error: unknown) => {
        if (live)
          setResult({
            key,
            counter,
            world: null,
            error: error instanceof Error ? error.message : String(error),
          });
      },
    );
    return () => {
      live = false;
    };
  }, [key, priv, counter]);
  const current = result?.key === key && result.counter === counter ? result : undefined;
  return { world: current?.world ?? null, error: current?.error ?? '', refresh: refreshWorld };
}
