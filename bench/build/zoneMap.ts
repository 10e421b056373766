/**
 * The builders' zone map of a 500-room zone: grids 20 rooms wide with exits both ways, a stair up from the
 * first room, doors on every seventh exit, a few exits leading out of the zone and some rooms no exit reaches. Times laying it out from
 * the exits and working out everything the map draws on each floor: box centres and canvas, arrow cuts and
 * hover texts, names, off-floor badges and box titles; then the same with the view's SVG of every floor rendered
 * to markup, which is what drawing costs on top of the figures. Reading the rooms is left out.
 *
 *   npm run bench:zonemap
 *
 * Prints "name: value unit" lines; the figure is the median of 25 runs after 5 to warm up.
 */
import type { RoomExit } from '../../ui/build/model/prototypeRecord';
import {
  arrowCut,
  boxName,
  boxTitle,
  diagramLayers,
  drawLayer,
  edgeTitle,
  offLayerBadge,
} from '../../ui/build/zones/zoneMapDrawing';
import { layoutZoneMap } from '../../ui/build/zones/zoneMapLayout';
import type { ZoneMapRoom } from '../../ui/build/zones/zoneMapLoad';
import { median } from '../median';

const WIDTH = 20;
const HEIGHT = 25;
const ROOMS = WIDTH * HEIGHT;
const FIRST = 5000;
const RUNS = 25;

/** Rows wrap every 13, so the rooms after the 260th form a second block that no exit joins to the first. */
const at = (i: number) => ({ x: i % WIDTH, y: Math.floor(i / WIDTH) % 13 });

function zone(): ZoneMapRoom[] {
  const rooms: ZoneMapRoom[] = [];
  for (let i = 0; i < ROOMS; i++) {
    const { x, y } = at(i);
    const exits: RoomExit[] = [];
    const exit = (dir: string, to: number) =>
      exits.push({ dir, to, key: -1, keywords: '', door: (i + to) % 7 === 0 ? ['ISDOOR'] : [] });
    // Every 50th room stands alone, reached by no exit.
    const joined = (j: number) => j >= 0 && j < ROOMS && j % 50 !== 49 && i % 50 !== 49;
    if (x + 1 < WIDTH && joined(i + 1)) exit('east', FIRST + i + 1);
    if (x > 0 && joined(i - 1)) exit('West', FIRST + i - 1);
    if (y + 1 < 13 && joined(i + WIDTH)) exit('south', FIRST + i + WIDTH);
    if (y > 0 && joined(i - WIDTH)) exit('north', FIRST + i - WIDTH);
    if (i === 0) exit('up', FIRST + ROOMS / 2);
    if (i === ROOMS / 2) exit('down', FIRST);
    if (i % 60 === 0) exit('north-east', 9000 + i);
    rooms.push({
      vnum: FIRST + i,
      name: `A winding passage under the hill ${i}`,
      sourceRows: 1,
      room: {
        kind: 'room',
        vnum: FIRST + i,
        name: `A winding passage under the hill ${i}`,
        description: '',
        sector: 'inside',
        flags: [],
        exits,
        looks: [],
        motion: null,
      },
    });
  }
  return rooms;
}

/** Everything the map draws, reduced to a count so that nothing is optimised away. */
function drawMap(rooms: readonly ZoneMapRoom[]): number {
  const { points, edges } = layoutZoneMap(rooms);
  const byVnum = new Map(rooms.map((room) => [room.vnum, room]));
  let drawn = 0;
  for (const layer of diagramLayers(points)) {
    const { boxes, width } = drawLayer(points, layer);
    const centres = new Map(boxes.map((box) => [box.point.vnum, box]));
    const onLayer = new Set(centres.keys());
    for (const edge of edges) {
      const from = centres.get(edge.from);
      const to = centres.get(edge.to);
      if (!from || !to) continue;
      drawn += arrowCut(to.cx - from.cx, to.cy - from.cy) + edgeTitle(edge).length;
    }
    for (const box of boxes) {
      const room = byVnum.get(box.point.vnum);
      if (!room) continue;
      drawn += boxName(room.name).length + boxTitle(room, box.point).length;
      drawn += offLayerBadge(room.vnum, edges, onLayer)?.text.length ?? 0;
    }
    drawn += width;
  }
  return drawn;
}

// React reads this once, when it is first loaded below: the figure is the application's production build.
process.env.NODE_ENV = 'production';
const { createElement } = await import('react');
const { renderToStaticMarkup } = await import('react-dom/server');
const { ZoneMapDiagram } = await import('../../ui/build/zones/ZoneMapDiagram');

/** The layout and the markup of every floor as the zone map view draws it, reduced to its length. */
function renderMap(rooms: readonly ZoneMapRoom[]): number {
  const { points, edges } = layoutZoneMap(rooms);
  let drawn = 0;
  for (const layer of diagramLayers(points)) {
    const diagram = createElement(ZoneMapDiagram, {
      rooms,
      points,
      edges,
      layer,
      zoom: 1,
      selected: FIRST,
      find: 'hill 1',
      disabled: false,
      onOpen: () => undefined,
    });
    drawn += renderToStaticMarkup(diagram).length;
  }
  return drawn;
}

/** The median milliseconds of `work` after five runs to warm up, and a check that it did something. */
function timed(work: (rooms: readonly ZoneMapRoom[]) => number, rooms: readonly ZoneMapRoom[]) {
  let check = 0;
  for (let run = 0; run < 5; run++) check += work(rooms);
  const times: number[] = [];
  for (let run = 0; run < RUNS; run++) {
    const start = performance.now();
    check += work(rooms);
    times.push(performance.now() - start);
  }
  return { ms: median(times), check };
}

const rooms = zone();
const drawing = timed(drawMap, rooms);
const rendering = timed(renderMap, rooms);
const check = drawing.check + rendering.check;
const { points, edges } = layoutZoneMap(rooms);
console.log(
  `zone map: ${rooms.length} rooms, ${edges.length} exits, ${diagramLayers(points).length} floors (check ${check > 0 ? 'ok' : 'empty'})`,
);
console.log(`zone map layout and drawing of ${rooms.length} rooms: ${drawing.ms.toFixed(2)} ms`);
console.log(`zone map layout and rendering of ${rooms.length} rooms: ${rendering.ms.toFixed(2)} ms`);
