// The benchmark page of the world view: a world of 300 zones (20 columns of 15 rows, six rooms each, every
// zone with a picture and links to its neighbours) drawn by `WorldMapView` filling the window. The runner
// calls `window.panStep` once per step; each step is one pointer move of a pan, rendered and committed by
// React at once (`flushSync`), then laid out by the browser on request.
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { zoneArtworkKinds } from '../../../ui/map/artworkKinds';
import type { LayoutLink, LayoutZone, WorldLayout } from '../../../ui/map/layout/worldLayoutTypes';
import { parseWorld } from '../../../ui/map/world';
import { WorldMapView } from '../../../ui/map/worldmap/WorldMapView';

const COLUMNS = 20;
const ROWS = 15;
const SPACING_X = 10;
const SPACING_Y = 8;

const zones: unknown[] = [];
const rawRooms: unknown[] = [];
const rooms = new Map<number, readonly [number, number]>();
const places = new Map<number, LayoutZone>();
const links: LayoutLink[] = [];
for (let index = 0; index < COLUMNS * ROWS; index++) {
  const vnum = index === 0 ? 30 : 100 + index;
  const column = index % COLUMNS;
  const row = Math.floor(index / COLUMNS);
  const average = 1 + (index % 40);
  zones.push({
    vnum,
    name: `Zone ${index + 1} of the Long Marches`,
    info: {
      town: index % 37 === 0,
      levels: [average, average + 4],
      minLevel: average,
      maxLevel: average + 4,
      artwork: zoneArtworkKinds[index % zoneArtworkKinds.length],
    },
  });
  const x0 = column * SPACING_X;
  const y0 = row * SPACING_Y;
  for (let r = 0; r < 6; r++) {
    const room = vnum * 100 + r;
    const x = x0 + (r % 3);
    const y = y0 + Math.floor(r / 3);
    rawRooms.push([room, `Room ${room}`, index, 0, [], x, y, 0, [], 0, false]);
    rooms.set(room, [x, y]);
  }
  const [qx0, qy0, qx1, qy1] = [x0 * 4 - 2, y0 * 4 - 2, (x0 + 2) * 4 + 1, (y0 + 1) * 4 + 1];
  places.set(vnum, {
    vnum,
    x: x0 + 1,
    y: y0 + 0.5,
    outline: [[qx0, qy0, qx1, qy0, qx1, qy1, qx0, qy1]],
    linked: true,
  });
  if (column > 0) {
    const west = index - 1 === 0 ? 30 : 100 + index - 1;
    links.push({ from: west * 100 + 2, to: vnum * 100, fromZone: west, toZone: vnum, true: SPACING_X <= 12 });
  }
}

const world = parseWorld({ zones, rooms: rawRooms }, 1, false);
const layout: WorldLayout = {
  rooms,
  zones: places,
  links,
  shelf: null,
  bounds: { x0: 0, y0: 0, x1: (COLUMNS - 1) * SPACING_X + 2, y1: (ROWS - 1) * SPACING_Y + 1 },
  outlineScale: 4,
};

const root = document.getElementById('root') as HTMLElement;
flushSync(() =>
  createRoot(root).render(
    <WorldMapView
      world={world}
      layout={layout}
      focusZone={null}
      here={3000}
      marks={[]}
      onSelectZone={() => undefined}
      onOpenZone={() => undefined}
      followHere={false}
      editor={null}
      onEditingChange={() => undefined}
      onLayoutSaved={() => undefined}
    />,
  ),
);

let pointer = 400;
const canvas = () => document.querySelector('.wm-stage') as HTMLElement;

declare global {
  interface Window {
    /** One pan step: the milliseconds of React's render and commit, and of the browser's layout after it. */
    panStep(): { commit: number; layout: number };
    startPan(): void;
  }
}

window.startPan = () => {
  flushSync(() =>
    canvas().dispatchEvent(
      new MouseEvent('mousedown', { bubbles: true, button: 0, clientX: pointer, clientY: 300 }),
    ),
  );
};

let direction = 3;
window.panStep = () => {
  // Back and forth within 90 pixels, so that the whole world stays in view and every zone is drawn.
  if (Math.abs(pointer + direction - 400) > 90) direction = -direction;
  pointer += direction;
  const start = performance.now();
  flushSync(() => window.dispatchEvent(new MouseEvent('mousemove', { clientX: pointer, clientY: 300 })));
  const committed = performance.now();
  void document.body.getBoundingClientRect().width;
  return { commit: committed - start, layout: performance.now() - committed };
};
