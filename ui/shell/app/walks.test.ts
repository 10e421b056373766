// @vitest-environment node
import { describe, expect, it, vi } from 'vitest';
import { Listeners } from '../../common/listeners';
import type { WalkingSession } from '../../map/routeWalker';
import { testWorld } from '../../testing/worldTesting';

const world = testWorld([
  [1, false, [[1, 2]]],
  [2, false, [[1, 3]]],
  [3, false, []],
]);
const loads = vi.hoisted(() => ({ fail: false }));
vi.mock('../../map/worldLoad', () => ({
  loadWorldCached: () =>
    loads.fail ? Promise.reject(new Error('The map revision is invalid.')) : Promise.resolve(world),
}));
const { MAP_WALK_CANCELLED, mapWalk, startWalk } = await import('./walks');

class Walker implements WalkingSession {
  data: WalkingSession['data'] = { state: 'connected', room: { num: 1 } };
  readonly sent: string[] = [];
  readonly listeners = new Listeners<[]>();
  onData(listener: () => void) {
    return this.listeners.add(listener);
  }
  sendLines(lines: readonly string[]) {
    this.sent.push(...lines);
  }
}

describe('walks of the main window', () => {
  it('keeps one walk per character and tells only the reasons worth telling', () => {
    const session = new Walker();
    const toasts: string[] = [];
    startWalk(session, 'Aldric', world, [1, 1], (text) => toasts.push(text));
    startWalk(session, 'Aldric', world, [1, 1], (text) => toasts.push(text));
    expect(session.sent).toEqual(['east', 'east']);
    session.data = { state: 'connected', room: null };
    startWalk(session, 'Aldric', world, [1], (text) => toasts.push(text));
    expect(toasts).toEqual(['Aldric: the walk stopped: not in the game']);
  });

  it('plans a pop-out walk again, or says why it will not', async () => {
    const session = new Walker();
    const toasts: string[] = [];
    const sessionOf = (id: string) => (id === 'a' ? { session, characterName: 'Aldric' } : undefined);
    await mapWalk(sessionOf, 'a', 1, 3, (text) => toasts.push(text));
    expect(session.sent).toEqual(['east']);
    await mapWalk(sessionOf, 'a', 2, 3, (text) => toasts.push(text));
    await mapWalk(sessionOf, 'b', 1, 3, (text) => toasts.push(text));
    loads.fail = true;
    await mapWalk(sessionOf, 'a', 1, 3, (text) => toasts.push(text));
    expect(toasts).toEqual([
      MAP_WALK_CANCELLED,
      MAP_WALK_CANCELLED,
      'Could not start the map walk: The map revision is invalid.',
    ]);
  });
});
