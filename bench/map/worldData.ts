/**
 * The map's data layer on large synthetic worlds (the simulator's generator, exported as the game
 * exports it):
 * - reading a 10 MB "world.json": JSON parse, the checked `World` record and the SHA-256 digest of the
 *   text, as `loadWorld` does after the fetch (fetching and the browser database are left out);
 * - one safe-route query across a 30,000-room world, from the first room of the first zone to rooms of
 *   the last zones (the world is parsed once beforehand; the route index, built by a world's first query,
 *   is reported apart).
 *
 *   npx tsx bench/map/worldData.ts
 *
 * Prints "name: value unit" lines; each figure is the median of several runs.
 */
import { buildExport } from '../../sim/export/files';
import { generateSyntheticWorld } from '../../sim/export/synthetic';
import { findSafeRoute } from '../../ui/map/routes';
import { parseWorld, type World } from '../../ui/map/world';
import { digestText } from '../../ui/map/worldLoad';
import { median } from '../median';

function worldText(rooms: number): string {
  const world = generateSyntheticWorld({ zones: Math.ceil(rooms / 500), rooms, seed: 5 });
  return buildExport(world, { private: true }).get('world.json') ?? '';
}

async function readWorld(text: string): Promise<World> {
  const world = parseWorld(JSON.parse(text) as Record<string, unknown>, 1, true);
  await digestText(text);
  return world;
}

const large = worldText(93_000);
const parseTimes: number[] = [];
const bareParseTimes: number[] = [];
for (let run = 0; run < 7; run++) {
  let start = performance.now();
  await readWorld(large);
  parseTimes.push(performance.now() - start);
  start = performance.now();
  JSON.parse(large);
  bareParseTimes.push(performance.now() - start);
}
console.log(`world.json size: ${(large.length / 1e6).toFixed(1)} MB`);
console.log(`world.json parse, check and digest: ${median(parseTimes).toFixed(1)} ms`);
// The platform's JSON.parse of the same text alone, as the floor to compare the figure above with.
console.log(`world.json JSON.parse alone: ${median(bareParseTimes).toFixed(1)} ms`);

const routeWorld = await readWorld(worldText(30_000));
// The route index is built once per loaded world; the first query pays for it.
const firstStart = routeWorld.rooms.keys().next().value as number;
const firstGoal =
  [...routeWorld.rooms.values()].findLast((room) => room.deathtrap === false)?.vnum ?? firstStart;
let begin = performance.now();
findSafeRoute(routeWorld, firstStart, firstGoal);
const firstQuery = performance.now() - begin;
const exits = [...routeWorld.rooms.values()].reduce((sum, room) => sum + room.exits.length, 0);
const start = routeWorld.rooms.keys().next().value as number;
const goals = [...routeWorld.rooms.values()]
  .filter((room) => room.deathtrap === false)
  .slice(-200)
  .map((room) => room.vnum);
const routeTimes: number[] = [];
let found = 0;
for (const goal of goals) {
  begin = performance.now();
  if (findSafeRoute(routeWorld, start, goal)) found += 1;
  routeTimes.push(performance.now() - begin);
}
console.log(
  `route world: ${routeWorld.rooms.size} rooms, ${exits} exits; ${found} of ${goals.length} far goals reachable`,
);
console.log(`safe route first query (builds the route index): ${firstQuery.toFixed(2)} ms`);
console.log(`safe route query: ${median(routeTimes).toFixed(2)} ms`);
