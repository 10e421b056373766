/**
 * Runs `layoutWorld` off the window's script thread. Laying out a large world takes seconds and an
 * occupancy grid of many megabytes, which would freeze every view of the window, so each run gets a worker
 * of its own, ended after its one answer. Where workers are unavailable, or the worker fails to load or
 * crashes, the same function runs on the window's thread: the layout is the same either way.
 */
import type { World } from '../world';
import { NOT_LAID_OUT } from './layoutConstants';
import type { LayoutAnswer } from './layoutRequest';
import { layoutWorld } from './worldLayout';
import type { WorldLayout } from './worldLayoutTypes';

/** Lays the world out on the window's thread, after the caller's turn. */
function layoutHere(world: World): Promise<WorldLayout> {
  return new Promise((resolve) => setTimeout(resolve, 0)).then(() => layoutWorld(world));
}

/**
 * The world's layout, computed in a worker. Rejects with the layout's failure sentence; `signal` abandons
 * the run (the worker is ended and the promise rejects with the signal's reason).
 */
export function layoutWorldInWorker(world: World, signal?: AbortSignal): Promise<WorldLayout> {
  if (signal?.aborted) return Promise.reject(signal.reason as Error);
  if (typeof Worker === 'undefined') return layoutHere(world);
  return new Promise<WorldLayout>((resolve, reject) => {
    let worker: Worker;
    const end = () => {
      worker.terminate();
      signal?.removeEventListener('abort', abandon);
    };
    const abandon = () => {
      end();
      reject(signal?.reason as Error);
    };
    const fallBack = () => {
      end();
      layoutHere(world).then(resolve, reject);
    };
    try {
      worker = new Worker(new URL('./worldLayout.worker.ts', import.meta.url), {
        type: 'module',
      });
    } catch {
      layoutHere(world).then(resolve, reject);
      return;
    }
    signal?.addEventListener('abort', abandon, { once: true });
    worker.addEventListener('message', ({ data }: MessageEvent<Partial<LayoutAnswer>>) => {
      end();
      if ('layout' in data && data.layout) resolve(data.layout);
      else reject(new Error(('error' in data && data.error) || NOT_LAID_OUT));
    });
    worker.addEventListener('error', fallBack);
    worker.addEventListener('messageerror', fallBack);
    worker.postMessage(world);
  });
}
