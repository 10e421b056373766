// The builders' zone map of a zone of the running simulator: a builder's answers for the Glimmer Cave (its
// room list, every room and its reset list) are read from the game over the engine interface, and the zone
// map draws them in Debian's Chromium, photographed and audited like every workbench piece.
import { mkdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { startSim, type Sim } from '../../../sim/sim';
import { engineBuilder, type BuilderTestClient } from '../../../sim/testing/builder-clients';
import { auditInThemes, themes } from './axeAudit';
import type { ServedApp } from './servedApp';
import { openWorkbench, showTheme } from './workbench/servedWorkbench';
import type { RecordedZoneMap } from './workbench/zoneMapPieces';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/build/', import.meta.url));
const PIECE = 'Zone map of the Glimmer Cave';

let sim: Sim;
let builder: BuilderTestClient;
let app: ServedApp;
let page: Page;
const problems: string[] = [];

beforeAll(async () => {
  sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
  builder = await engineBuilder(sim, 'Vorhal', 'worldforge');
  ({ app, page } = await openWorkbench({ width: 1200, height: 1000 }, problems));
  mkdirSync(artifacts, { recursive: true });
});

afterAll(async () => {
  builder?.close();
  await app?.close();
  await sim?.stop();
});

/** Every page of a paged answer's `key` list. */
async function allPages(pkg: string, params: Record<string, unknown>, key: string) {
  const found: unknown[] = [];
  for (let page = 0; ; page++) {
    const data = (await builder.ask(pkg, { ...params, page })).get(pkg) as Record<string, unknown>;
    found.push(...(data[key] as unknown[]));
    if (data.more !== true) return { data, found };
  }
}

async function recordCave(): Promise<RecordedZoneMap> {
  const { found: rows } = await allPages('Builder.List', { kind: 'room', zone: 32 }, 'rows');
  const rooms: unknown[] = [];
  for (const row of rows as [number, string][])
    rooms.push((await builder.ask('Builder.Get', { kind: 'room', vnum: row[0] })).get('Builder.Data'));
  const { data, found: resetRows } = await allPages('Builder.Resets', { zone: 32 }, 'rows');
  return { rows, rooms: rooms as RecordedZoneMap['rooms'], resets: { head: data.head, rows: resetRows } };
}

it("draws the simulator's Glimmer Cave as the game answered for it, with the open room's loads", async () => {
  const recorded = await recordCave();
  expect(recorded.rooms.map((room) => room.vnum)).toEqual(recorded.rows.map((row) => (row as [number])[0]));
  await page.addInitScript((zone) => {
    window.recordedZoneMap = zone;
  }, recorded);
  await page.goto(`${app.origin}/index.html?piece=${encodeURIComponent(PIECE)}&theme=${themes[0]}`);
  await page.getByText('Mobs on reset').waitFor();
  const failures = await auditInThemes(PIECE, page, (theme) => showTheme(page, theme));
  expect(failures).toEqual([]);
  await page.getByText('a cave spider').waitFor();
  const ground = recorded.rooms.filter((room) => room.vnum !== 3204 && room.vnum !== 3206);
  const boxes = page.locator('svg .wb-box__hit');
  await expect.poll(() => boxes.count()).toBe(ground.length);
  expect(await page.getByText(`${recorded.rooms.length} rooms`).count()).toBe(1);
  await page.screenshot({ path: `${artifacts}zone-map-glimmer-cave.png`, fullPage: true });
  expect(problems).toEqual([]);
});
