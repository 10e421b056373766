import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { renderInPage, type Rendered } from '../../testing/testRender';
import type { RoomScout } from '../../session/sessionData';
import { ZoneMap, type ZoneMapProps } from './ZoneMap';
import { MAX_DRAWN_ROOMS } from './zoneMapGeometry';
import { placedWorld } from '../../testing/zoneMapTesting';

// 1 (0,0) ⇄ east 2 (1,0) through a door; 2 → south 3 (1,1), a deathtrap, with no way back; 1 west into the
// Old Mill's room 4 on its floor -1; 2 up to 5.
const world = placedWorld([
  [
    1,
    0,
    0,
    0,
    0,
    false,
    [
      [1, 2, 1],
      [3, 4],
    ],
  ],
  [
    2,
    0,
    1,
    0,
    0,
    false,
    [
      [3, 1, 1],
      [2, 3],
      [4, 5],
    ],
  ],
  [3, 0, 1, 1, 0, true, []],
  [4, 1, -1, 0, -1, null, [[1, 1]]],
  [5, 0, 1, 0, 1, false, [[5, 2]]],
]);

let rendered: Rendered | undefined;
afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  vi.useRealTimers();
});

function draw(patch: Partial<ZoneMapProps> = {}) {
  rendered = renderInPage(<ZoneMap world={world} zoneIndex={0} floor={0} here={1} marks={[]} {...patch} />);
  return rendered.container;
}

const titles = (container: HTMLElement, selector: string) =>
  [...container.querySelectorAll(`${selector} > title`)].map((title) => title.textContent);

describe('ZoneMap hover texts', () => {
  it('names one-way exits, static and live doors, deathtraps and destinations', () => {
    const map = draw({
      liveRoom: { num: 1, doors: { e: 'locked' } },
      onOpenDestination: () => undefined,
    });
    expect(titles(map, '.exit')).toEqual([
      'east; door locked (current room)',
      'west',
      'west; door (exported location)',
      'south: no opposite-direction return',
    ]);
    expect(map.querySelector('.door-locked .door-cross')).not.toBeNull();
    expect(titles(map, '.room')).toEqual(['Room 1', 'Room 2', 'Room 3 · Deathtrap']);
    expect(map.querySelector('.destination')?.getAttribute('aria-label')).toBe(
      'Old Mill, 1 down · west exit · double-click to open',
    );
    expect(map.querySelectorAll('.room.deathtrap .room-sign')[0]?.textContent).toBe('!');
    expect(map.querySelectorAll('.stairs')).toHaveLength(1);
  });

  it('marks the last death room instead of its stairs or deathtrap sign', () => {
    const map = draw({ lastDeathRoom: 3 });
    const sign = map.querySelector('.room[data-vnum="3"] .room-sign');
    expect(sign?.getAttribute('aria-label')).toBe('Last death');
    expect(sign?.textContent).toContain('☠');
  });
});

describe('ZoneMap spirit scouting', () => {
  const scan = (receivedAt: number, origin = 1): RoomScout => ({
    origin,
    active: true,
    receivedAt,
    source: 'Bramble',
    rooms: [
      { num: 2, aggressive: 7, passive: 1 },
      { num: 4, aggressive: 0, passive: 0 },
    ],
  });

  it('draws counts with their hover texts until the scan expires', () => {
    vi.useFakeTimers({ now: 50_000 });
    const map = draw({ scout: scan(50_000), scoutEnabled: true });
    expect(map.querySelector('.scout-status')?.textContent).toBe('Spirit scouting');
    expect(titles(map, '.scout-count')).toEqual([
      'Spirit scout Bramble: 7 aggressive, 1 passive NPCs in adjacent room',
      'Spirit scout Bramble: 0 aggressive, 0 passive NPCs in adjacent room',
    ]);
    expect(map.querySelectorAll('.scout-aggressive')).toHaveLength(6); // five dots and "+2"
    expect(map.querySelector('.scout-total')?.textContent).toBe('8');
    expect(titles(map, '.room')[1]).toBe('Room 2 · spirit scan by Bramble: 7 aggressive, 1 passive NPCs');
    act(() => vi.advanceTimersByTime(7_001));
    expect(map.querySelectorAll('.scout-count')).toHaveLength(0);
    expect(map.querySelector('.scout-status')?.textContent).toBe('Spirit scouting · scan unknown');
  });

  it('shows no counts for a scan made in another room', () => {
    vi.useFakeTimers({ now: 50_000 });
    const map = draw({ scout: scan(50_000, 2), scoutEnabled: true });
    expect(map.querySelectorAll('.scout-count')).toHaveLength(0);
    expect(map.querySelector('.scout-status')?.textContent).toBe('Spirit scouting · scan unknown');
  });
});

describe('ZoneMap zoom', () => {
  const button = (map: HTMLElement, label: string) =>
    map.querySelector<HTMLButtonElement>(`button[aria-label="${label}"]`) as HTMLButtonElement;

  it('steps by a quarter, and below half size hands over to the world view by button and wheel', () => {
    const outPast = vi.fn();
    const map = draw({ interactive: true, onZoomOutPast: outPast });
    const svg = map.querySelector('svg') as SVGSVGElement;
    expect(svg.getAttribute('viewBox')).toBe('0 0 104 104');
    act(() => button(map, 'Zoom out').click());
    act(() => button(map, 'Zoom out').click());
    expect(map.querySelector('.zone-map-zoom')?.textContent).toBe('50%');
    expect(svg.getAttribute('viewBox')).toBe('-52 -52 208 208');
    act(() => button(map, 'Zoom out to the world').click());
    expect(outPast).toHaveBeenCalledTimes(1);
    act(() => void svg.dispatchEvent(new WheelEvent('wheel', { deltaY: 100, cancelable: true })));
    expect(outPast).toHaveBeenCalledTimes(2);
    act(() => void svg.dispatchEvent(new WheelEvent('wheel', { deltaY: -100, cancelable: true })));
    expect(map.querySelector('.zone-map-zoom')?.textContent).toBe(`${Math.round(50 * Math.exp(0.15))}%`);
  });
});

describe('ZoneMap on a floor of thousands of rooms', () => {
  // One floor of 40 × 40 rooms, each joined to its neighbours.
  const side = 40;
  const vnumAt = (x: number, y: number) => 100_000 + y * side + x;
  const huge = placedWorld(
    Array.from({ length: side * side }, (_, k) => {
      const x = k % side;
      const y = Math.floor(k / side);
      const exits: [number, number][] = [];
      if (x + 1 < side) exits.push([1, vnumAt(x + 1, y)]);
      if (x > 0) exits.push([3, vnumAt(x - 1, y)]);
      if (y + 1 < side) exits.push([2, vnumAt(x, y + 1)]);
      if (y > 0) exits.push([0, vnumAt(x, y - 1)]);
      return [vnumAt(x, y), 0, x, y, 0, false, exits] as const;
    }),
  );
  const drawnVnums = (map: HTMLElement) =>
    [...map.querySelectorAll('.room')].map((room) => Number(room.getAttribute('data-vnum')));

  it('draws only the cells around the room in the mini map, with whole lines to the rooms beyond', () => {
    const here = huge.rooms.get(vnumAt(20, 20)) as NonNullable<ReturnType<typeof huge.rooms.get>>;
    rendered = renderInPage(
      <ZoneMap
        world={huge}
        zoneIndex={0}
        floor={0}
        here={here.vnum}
        marks={[]}
        around={{ room: here, span: 4 }}
      />,
    );
    const map = rendered.container;
    const vnums = drawnVnums(map);
    // 9 × 9 cells in view and the ring of rooms cut by its edge.
    expect(vnums).toHaveLength(11 * 11);
    expect(vnums).toContain(vnumAt(15, 15));
    expect(vnums).toContain(vnumAt(25, 25));
    expect(vnums).not.toContain(vnumAt(26, 20));
    // The ring's rooms lead on to rooms that are not drawn: their lines run whole, not as stubs.
    const onward = map.querySelector(`.exit[data-room="${vnumAt(25, 20)}"][data-dir="1"]`);
    expect(onward?.classList.contains('away')).toBe(false);
    expect(Number(onward?.querySelector('.exit-line')?.getAttribute('x2'))).toBeGreaterThan(
      Number(onward?.querySelector('.exit-line')?.getAttribute('x1')) + 20,
    );
    expect(map.querySelector('.zone-map-note')).toBeNull();
  });

  it('draws a bounded number of rooms nearest the middle of the zone view, and says so', () => {
    rendered = renderInPage(
      <ZoneMap world={huge} zoneIndex={0} floor={0} here={null} marks={[]} interactive />,
    );
    const map = rendered.container;
    const vnums = drawnVnums(map);
    expect(vnums).toHaveLength(MAX_DRAWN_ROOMS);
    expect(vnums).toContain(vnumAt(20, 20));
    expect(vnums).not.toContain(vnumAt(0, 0));
    expect(vnums).not.toContain(vnumAt(39, 39));
    expect(map.querySelector('.zone-map-note')?.textContent).toBe(
      '1,600 rooms are in view; the 1,000 nearest the middle are drawn. Zoom in or drag to see the others.',
    );
    // A plain two-way exit is its group, its hover text and its line: nothing more per exit, on a
    // floor that puts thousands of them on the page.
    expect(map.querySelectorAll('.exits *')).toHaveLength(3 * map.querySelectorAll('.exit').length);
    expect(map.querySelectorAll('.exit').length).toBeGreaterThan(3 * MAX_DRAWN_ROOMS);
    // Zoomed in to 400 %, a quarter of the floor's width is in view, and all of it is drawn.
    const svg = map.querySelector('svg') as SVGSVGElement;
    act(() => void svg.dispatchEvent(new WheelEvent('wheel', { deltaY: -1000, cancelable: true })));
    expect(map.querySelector('.zone-map-zoom')?.textContent).toBe('400%');
    expect(map.querySelector('.zone-map-note')).toBeNull();
    expect(drawnVnums(map).length).toBeGreaterThan(10 * 10);
    expect(drawnVnums(map).length).toBeLessThan(14 * 14);
    expect(drawnVnums(map)).toContain(vnumAt(20, 20));
    expect(drawnVnums(map)).not.toContain(vnumAt(10, 10));
  });
});
