/**
 * Walks of the main window: at most one per character session, a toast when one stops for a reason worth
 * telling, and walks asked by a Map pop-out, which the main window plans again in its own world.
 */
import { findSafeRoute, type Route } from '../../map/routes';
import { walkRoute, WALK_STOPPED, type WalkHandle, type WalkingSession } from '../../map/routeWalker';
import type { World } from '../../map/world';
import { loadWorldCached } from '../../map/worldLoad';

export const MAP_WALK_CANCELLED =
  'Map walk cancelled: the character moved or disconnected. Choose the destination again.';
export const mapWalkFailed = (error: string) => `Could not start the map walk: ${error}`;

const walks = new WeakMap<WalkingSession, WalkHandle>();

/** Stops the character's running walk, if any, and starts this one. */
export function startWalk(
  session: WalkingSession,
  characterName: string,
  world: World,
  route: Route,
  toast: (text: string) => void,
): void {
  walks.get(session)?.stop();
  // A walk may end before walkRoute returns (nothing to walk), so the handle is kept only while it runs.
  const walk: { handle?: WalkHandle; ended: boolean } = { ended: false };
  walk.handle = walkRoute(session, world, route, (text) => {
    walk.ended = true;
    if (walk.handle !== undefined && walks.get(session) === walk.handle) walks.delete(session);
    if (text !== '' && text !== WALK_STOPPED) toast(`${characterName}: ${text}`);
  });
  if (!walk.ended) walks.set(session, walk.handle);
}

/** A pop-out's "map-walk" {id, from, to}, carried out by the main window. */
export async function mapWalk(
  sessionOf: (id: string) => { session: WalkingSession; characterName: string } | undefined,
  id: string,
  from: number,
  to: number,
  toast: (text: string) => void,
): Promise<void> {
  let world: World;
  try {
    world = await loadWorldCached();
  } catch (error) {
    toast(mapWalkFailed(error instanceof Error ? error.message : String(error)));
    return;
  }
  const found = sessionOf(id);
  const here = found?.session.data.room?.num;
  if (!found || found.session.data.state !== 'connected' || here !== from) {
    toast(MAP_WALK_CANCELLED);
    return;
  }
  const route = findSafeRoute(world, from, to);
  if (route && route.length > 0) startWalk(found.session, found.characterName, world, route, toast);
}
