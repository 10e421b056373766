/**
 * The layout worker's one exchange: a `World` in, {layout} or {error} out. Kept apart from the worker's
 * entry so that tests and the window's thread run exactly what the worker runs.
 */
import type { World } from '../world';
import { layoutWorld } from './worldLayout';
import type { WorldLayout } from './worldLayoutTypes';

export type LayoutAnswer = { readonly layout: WorldLayout } | { readonly error: string };

/** Lays the world out and gives the answer the worker posts. */
export function answerLayoutRequest(world: World): LayoutAnswer {
  try {
    return { layout: layoutWorld(world) };
  } catch (error) {
    return { error: error instanceof Error ? error.message : String(error) };
  }
}
