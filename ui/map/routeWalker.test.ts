// @vitest-environment node
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Listeners } from '../common/listeners';
import {
  STEP_TIMEOUT_MS,
  WALK_DATA_MISSING,
  WALK_ENTERS_DEATHTRAP,
  WALK_NEXT_DEATHTRAP,
  WALK_NO_ROUTE,
  WALK_NOT_IN_GAME,
  WALK_OFF_ROUTE,
  WALK_STOPPED,
  walkBlocked,
  walkDoorLocked,
  walkDoorStuck,
  walkRoute,
  type WalkingSession,
} from './routeWalker';
import { testWorld } from '../testing/worldTesting';

// 1 -e-> 2 -e(gate)-> 3 -n-> 4 ; 3 -s-> 5 (deathtrap) ; 3 -w-> 6 (unknown) ; 1 -n-> 7
const world = testWorld([
  [
    1,
    false,
    [
      [1, 2],
      [0, 7],
    ],
  ],
  [
    2,
    false,
    [
      [1, 3, 1, 'gate'],
      [3, 1],
    ],
  ],
  [
    3,
    false,
    [
      [0, 4],
      [2, 5],
      [3, 6],
    ],
  ],
  [4, false, []],
  [5, true, []],
  [6, null, []],
  [7, false, []],
]);

class Walker implements WalkingSession {
  data: WalkingSession['data'] = { state: 'connected', room: { num: 1, doors: {} } };
  readonly sent: string[] = [];
  private readonly listeners = new Listeners<[]>();
  onData(listener: () => void) {
    return this.listeners.add(listener);
  }
  sendLines(lines: readonly string[]) {
    this.sent.push(...lines);
  }
  at(num: number | undefined, doors: Record<string, string> = {}, state = 'connected') {
    this.data = { state, room: num === undefined ? null : { num, doors } };
    this.listeners.emit();
  }
}

function walk(route: number[], start: number | null = 1, doors: Record<string, string> = {}) {
  const session = new Walker();
  session.data = { state: 'connected', room: start === null ? null : { num: start, doors } };
  const ends: string[] = [];
  const handle = walkRoute(session, world, route, (text) => ends.push(text));
  return { session, ends, handle };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('the route walker', () => {
  it('walks, opening a closed door by its name, and arrives', () => {
    const { session, ends } = walk([1, 1, 0]);
    expect(session.sent).toEqual(['east']);
    session.at(2, { e: 'closed' });
    expect(session.sent).toEqual(['east', 'open gate east']);
    session.at(2, { e: 'closed' });
    expect(session.sent).toHaveLength(2);
    session.at(2, {});
    expect(session.sent.at(-1)).toBe('east');
    session.at(3);
    session.at(4);
    expect(session.sent).toEqual(['east', 'open gate east', 'east', 'north']);
    expect(ends).toEqual(['']);
  });

  it('advances when the game moves the character on while a door is pending', () => {
    const { session, ends } = walk([1, 0], 2, { e: 'closed' });
    expect(session.sent).toEqual(['open gate east']);
    session.at(3);
    expect(session.sent.at(-1)).toBe('north');
    session.at(4);
    expect(ends).toEqual(['']);
  });

  it.each([
    ['a locked door', () => walk([1], 2, { e: 'locked' }), walkDoorLocked('gate', 'east')],
    ['a route that leaves the world', () => walk([1, 1, 1]), WALK_NO_ROUTE],
    ['a route into a deathtrap', () => walk([1, 1, 2]), WALK_ENTERS_DEATHTRAP],
    ['a route through unknown data', () => walk([1, 1, 3]), WALK_DATA_MISSING],
    ['no current room', () => walk([1], null), WALK_NOT_IN_GAME],
  ])('stops before the first step at %s', (_case, start, text) => {
    const { ends, session } = start();
    expect(ends).toEqual([text]);
    expect(session.sent.filter((line) => !line.startsWith('open'))).toEqual([]);
  });

  it.each([
    ['a door that stays closed', (s: Walker) => s.at(2, { e: 'closed' }), walkDoorStuck('gate', 'east')],
    ['no arrival', () => undefined, walkBlocked('east')],
  ])('stops after 6 seconds of %s', (_case, act, text) => {
    const { session, ends } = walk([1, 1]);
    act(session);
    vi.advanceTimersByTime(STEP_TIMEOUT_MS - 1);
    expect(ends).toEqual([]);
    vi.advanceTimersByTime(1);
    expect(ends).toEqual([text]);
    vi.advanceTimersByTime(STEP_TIMEOUT_MS * 2);
    expect(ends).toHaveLength(1);
  });

  it('stops when the character is moved off the route or leaves the game', () => {
    const moved = walk([1, 1], 1);
    moved.session.at(2, { e: 'closed' });
    moved.session.at(7);
    expect(moved.ends).toEqual([WALK_OFF_ROUTE]);
    const gone = walk([1, 1]);
    gone.session.at(2, { e: 'closed' });
    gone.session.at(2, { e: 'closed' }, 'closed');
    gone.session.at(2, {}, 'closed');
    expect(gone.ends).toEqual([WALK_NOT_IN_GAME]);
  });

  it('stops when the next room turns out to be a deathtrap', () => {
    const changing = testWorld([
      [1, false, [[1, 2]]],
      [2, false, []],
    ]);
    const session = new Walker();
    session.data = { state: 'connected', room: { num: 1, doors: { e: 'closed' } } };
    const ends: string[] = [];
    walkRoute(session, changing, [1], (text) => ends.push(text));
    expect(session.sent).toEqual(['open door east']);
    (changing.rooms.get(2) as { deathtrap: boolean | null }).deathtrap = true;
    session.at(1, {});
    expect(ends).toEqual([WALK_NEXT_DEATHTRAP]);
  });

  it('is stopped once by its handle and sends nothing more', () => {
    const { session, ends, handle } = walk([1, 1]);
    handle.stop();
    handle.stop();
    session.at(2);
    vi.advanceTimersByTime(STEP_TIMEOUT_MS);
    expect(ends).toEqual([WALK_STOPPED]);
    expect(session.sent).toEqual(['east']);
  });
});
