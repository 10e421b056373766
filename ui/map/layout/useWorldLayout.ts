/**
 * The layout of the world a view shows: read from the layout cache when stored, else computed in a worker
 * (`layoutWorldInWorker`) and stored. A newer world, or the view going away, abandons the run: its worker
 * is ended and a late answer is dropped, so a view never gets the layout of a world it no longer shows.
 */
import { useEffect, useState } from 'react';
import { librarySourceKey } from '../librarySource';
import type { World } from '../world';
import { layoutWorldInWorker } from './layoutInWorker';
import { layoutCacheKey, readCachedLayout, writeCachedLayout } from './layoutCache';
import type { WorldLayout } from './worldLayoutTypes';

export interface WorldLayoutBinding {
  /** None until the layout of the shown world is in, or when it failed. */
  readonly layout: WorldLayout | null;
  /** Empty when none. */
  readonly error: string;
}

async function cachedOrComputed(world: World, signal: AbortSignal): Promise<WorldLayout> {
  const key = layoutCacheKey(world, librarySourceKey());
  const cached = key === null ? undefined : await readCachedLayout(key);
  if (cached) return cached;
  const layout = await layoutWorldInWorker(world, signal);
  if (key !== null) await writeCachedLayout(key, layout);
  return layout;
}

/** The shown world's layout, or its error as text; neither while it is being laid out. */
export function useWorldLayout(world: World | null): WorldLayoutBinding {
  const [result, setResult] = useState<{ world: World; layout: WorldLayout | null; error: string }>();
  useEffect(() => {
    if (world === null) return;
    const run = new AbortController();
    cachedOrComputed(world, run.signal).then(
      (layout) => {
        if (!run.signal.aborted) setResult({ world, layout, error: '' });
      },
      (error: unknown) => {
        if (!run.signal.aborted)
          setResult({ world, layout: null, error: error instanceof Error ? error.message : String(error) });
      },
    );
    return () => run.abort();
  }, [world]);
  const current = result !== undefined && result.world === world ? result : undefined;
  return { layout: current?.layout ?? null, error: current?.error ?? '' };
}
