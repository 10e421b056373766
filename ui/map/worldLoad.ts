/**
 * Loading the world export and sharing one load among the map views of a window. The revision is read
 * before and after "world.json", the last good public world is kept in the browser database, and that copy
 * serves when the revision cannot be read (marked offline) or when the new "world.json" is refused (marked
 * with the refusal). Parsing, checking and storing run in a worker (`startWorldExportJob`).
 */
import { useEffect, useState } from 'react';
import { useSubscription } from '../components/useStore';
import { readStoredJson } from '../foundation/storage';
import { storageKeys } from '../foundation/storageKeys';
import { readExportRevision, type ExportFetch } from './exportRevision';
import {
  builderLibrarySource,
  librarySourceKey,
  publicLibrarySource,
  subscribeLibrarySource,
} from './librarySource';
import type { World } from './world';
import { startWorldExportJob, type WorldExportJob } from './worldExportInWorker';

export { digestText, MAP_INCOMPLETE } from './worldExportJob';
export const MAP_REVISION_INVALID = 'The map revision is invalid.';
export const MAP_WORLD_CHANGED = 'The world changed while loading the map. Refresh again.';
export const MAP_OFFLINE = 'Offline: showing a saved map. Reconnect and Refresh map to check for changes.';
/** The map's status when the newest export was refused and the stored copy is shown instead. */
export const mapRefusedNote = (reason: string) =>
  `The game's newest map was refused, so the saved map is shown. ${reason}`;

const messageOf = (error: unknown) => (error instanceof Error ? error.message : String(error));

async function loadWith(
  job: WorldExportJob,
  fetchFile: ExportFetch,
  cacheable: boolean,
  showHidden: boolean,
): Promise<World> {
  const stored = () => (cacheable ? job.stored(showHidden) : Promise.resolve(undefined));
  let built: number;
  try {
    built = await readExportRevision(fetchFile, MAP_REVISION_INVALID);
  } catch (error) {
    const copy = await stored();
    if (!copy) throw error;
    return { ...copy, cacheable, offline: true };
  }
  let world: World;
  try {
    world = await job.parse(await fetchFile('world.json'), built, showHidden);
  } catch (error) {
    // One bad room refuses the whole new export; the player keeps the last good map meanwhile.
    const copy = await stored();
    if (!copy) throw error;
    return { ...copy, cacheable, refused: messageOf(error) };
  }
  if ((await readExportRevision(fetchFile, MAP_REVISION_INVALID)) !== built)
    throw new Error(MAP_WORLD_CHANGED);
  if (cacheable) await job.store();
  return { ...world, cacheable };
}

/** One load of the world; rejects with the sentence to show. */
export async function loadWorld(
  fetchFile: ExportFetch,
  cacheable = true,
  showHidden = false,
): Promise<World> {
  const job = startWorldExportJob();
  try {
    return await loadWith(job, fetchFile, cacheable, showHidden);
  } finally {
    job.end();
  }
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

/** The note a shown world carries: offline, or kept because the newest export was refused. */
function worldNote(world: World): string {
  if (world.offline) return MAP_OFFLINE;
  return world.refused === undefined ? '' : mapRefusedNote(world.refused);
}

/** A map view's world: none while loading or after a failure, with the error or offline note as text. */
export function useWorld(showHidden = false): WorldBinding {
  const counter = useSubscription(subscribeRefresh, () => refreshCounter);
  const sourceKey = useSubscription(subscribeLibrarySource, librarySourceKey);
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
        if (live) setResult({ key, counter, world, error: worldNote(world) });
      },
      (error: unknown) => {
        if (live) setResult({ key, counter, world: null, error: messageOf(error) });
      },
    );
    return () => {
      live = false;
    };
  }, [key, priv, counter]);
  const current = result?.key === key && result.counter === counter ? result : undefined;
  return { world: current?.world ?? null, error: current?.error ?? '', refresh: refreshWorld };
}
