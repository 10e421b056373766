// One zone of 20,000 rooms in a browser (Debian's Chromium, the built application, the simulator playing
// its world with the huge zone beside it): a character window logs Aldric in to the middle of the zone, a
// command typed is answered while the world export loads, the mini map draws the cells around him only,
// and the Map window's zone view draws a bounded number of rooms and says so. Both pass axe-core.
import { mkdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import type { Sim } from '../../../sim/sim';
import { typeCommand } from './commandLine';
import { HUGE_ZONE_ROOMS, startHugeZoneGame } from './hugeZoneGame';
import { collectPageErrors, serveApp, type ServedApp } from './servedApp';

const axeSource: string = createRequire(import.meta.url)('axe-core').source;
const artifacts = fileURLToPath(new URL('../../../test-artifacts/browser-huge-zone/', import.meta.url));

let sim: Sim;
let room: number;
let zoneName: string;
let app: ServedApp;
let page: Page;
const problems: string[] = [];

const pane = () => page.locator('section.pane').first();
const miniMap = () => page.locator('.dock-map .mini-map');
const mapWindow = () => page.getByRole('dialog', { name: 'Map' });

/** The serious and critical findings of axe-core inside `selector`, one line each. */
async function seriousFindings(selector: string): Promise<string[]> {
  if (!(await page.evaluate(() => 'axe' in window))) await page.evaluate(axeSource);
  return page.evaluate(async (include) => {
    const axe = (window as unknown as { axe: typeof import('axe-core') }).axe;
    const result = await axe.run(include, { resultTypes: ['violations'] });
    return result.violations
      .filter((violation) => violation.impact === 'serious' || violation.impact === 'critical')
      .flatMap((violation) =>
        violation.nodes.map((node) => `${violation.id}: ${JSON.stringify(node.target)}`),
      );
  }, selector);
}

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  ({ sim, room, zoneName } = await startHugeZoneGame());
  app = await serveApp(sim.engineUrl, { build: inject('servedBuild') });
  page = await app.context.newPage();
  await page.setViewportSize({ width: 1440, height: 880 });
  collectPageErrors(page, problems);
  await page.goto(`${app.origin}/`);
  await pane().getByText('By what name do you wish to be known?').waitFor();
  await typeCommand(pane(), 'Aldric');
  await pane().locator('input[type="password"].cmd').waitFor();
  await typeCommand(pane(), 'greatsword');
}, 240_000);

afterAll(async () => {
  await app?.close();
  await sim?.stop();
});

describe('a character window in a zone of 20,000 rooms', () => {
  it('answers a command typed while the world loads, and draws the mini map around the character', async () => {
    await pane().locator('.pane-class').waitFor();
    await page
      .getByRole('dialog', { name: 'Save character' })
      .getByRole('button', { name: 'Not now' })
      .click();
    // Sent while the export loads again for the new connection: the game's answer still comes.
    const aldric = await sim.playing('Aldric');
    await typeCommand(pane(), 'look');
    await expect.poll(() => sim.recorded(aldric).lines).toContain('look');
    const roomName = sim.game.character('Aldric')?.room.def.name ?? '';
    await pane().locator('.term').getByText(roomName).first().waitFor();
    const here = miniMap().locator(`.room.here[data-vnum="${room}"]`);
    await here.waitFor({ timeout: 60_000 });
    await expect(miniMap().locator('.fitted-zone-name').textContent()).resolves.toBe(zoneName);
    // The 9 × 9 cells in view and the ring cut by the frame's edge: never the zone's 20,000 rooms.
    const drawn = await miniMap().locator('.room').count();
    expect(drawn).toBeGreaterThan(60);
    expect(drawn).toBeLessThanOrEqual(11 * 11);
    await page.locator('.dock-map').screenshot({ path: join(artifacts, 'mini-map.png') });
    await expect(seriousFindings('.dock-map')).resolves.toEqual([]);
  });

  it('moves with the character: the next room is drawn in the middle', async () => {
    const before = sim.game.character('Aldric')?.room.vnum;
    const exits = sim.game.character('Aldric')?.room.exits;
    const way = exits?.has(1) ? 'east' : exits?.has(3) ? 'west' : undefined;
    if (!way) throw new Error('Aldric’s room has no way east or west.');
    await typeCommand(pane(), way);
    await expect.poll(() => sim.game.character('Aldric')?.room.vnum).not.toBe(before);
    const next = sim.game.character('Aldric')?.room.vnum;
    await miniMap().locator(`.room.here[data-vnum="${next}"]`).waitFor();
    expect(await miniMap().locator('.room').count()).toBeLessThanOrEqual(11 * 11);
  });

  it('draws 1,000 rooms of the floor in the Map window and says how many are in view', async () => {
    await miniMap().getByRole('button', { name: 'Full map' }).click();
    const map = mapWindow();
    const note = map.locator('.zone-map-note');
    await note.waitFor({ timeout: 60_000 });
    await expect(note.textContent()).resolves.toMatch(
      /^[\d,]+ rooms are in view; the 1,000 nearest the middle are drawn\. Zoom in or drag to see the others\.$/,
    );
    const inView = Number((await note.textContent())?.split(' ')[0]?.replace(/,/g, ''));
    expect(inView).toBeGreaterThan(1000);
    expect(inView).toBeLessThanOrEqual(HUGE_ZONE_ROOMS);
    await expect(map.locator('.zone-map .room').count()).resolves.toBe(1000);
    await map.screenshot({ path: join(artifacts, 'zone-view.png') });
    await expect(seriousFindings('.map-window')).resolves.toEqual([]);
    await map.getByRole('button', { name: 'Close', exact: true }).click();
  });

  it('met no page errors', () => expect(problems).toEqual([]));
});
