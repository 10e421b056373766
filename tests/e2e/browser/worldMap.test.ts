// The world map and its shared layout in a real browser (Debian's Chromium, the built application, the
// simulator on the engine interface): Aldric and the implementor Vorhal play in two browsers. Vorhal opens
// the world view, drags a zone and saves the layout; the game publishes it, tells everyone, and Aldric's
// world view, which never asked for anything, draws the zone where Vorhal put it.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium, type Browser, type Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { startSim, type Sim } from '../../../sim/sim';
import { collectPageErrors, serveApp, type ServedApp } from './servedApp';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/browser-worldmap/', import.meta.url));
const CAVE = 32;

let sim: Sim;
let app: ServedApp;
let otherBrowser: Browser;
let vorhal: Page;
let aldric: Page;
const problems: string[] = [];

/** Logs a character in from the first character window, as a new visitor does. */
async function logIn(page: Page, name: string, password: string): Promise<void> {
  await page.goto(`${app.origin}/`);
  const pane = page.locator('section.pane');
  await pane.locator('.term').getByText('By what name do you wish to be known?').waitFor();
  await pane.locator('.cmd').fill(name);
  await pane.locator('.cmd').press('Enter');
  await pane.locator('input[type="password"].cmd').waitFor();
  await pane.locator('.cmd').fill(password);
  await pane.locator('.cmd').press('Enter');
  await pane.locator('.pane-class').waitFor();
  await page.getByRole('button', { name: 'Not now' }).click();
}

/** Opens the Map window's world view and waits until the zones are drawn. */
async function openWorldView(page: Page): Promise<void> {
  await page.locator('.toolbar').getByRole('button', { name: 'Map' }).click();
  await page.getByRole('group', { name: 'Map view' }).getByRole('button', { name: 'World' }).click();
  await page.locator(`.world-map [data-zone="${CAVE}"]`).waitFor();
}

/** The middle of a zone's outline on the screen. */
async function zoneCentre(page: Page, zone: number): Promise<{ x: number; y: number }> {
  const box = await page.locator(`.world-map [data-zone="${zone}"] .wm-outline`).first().boundingBox();
  if (!box) throw new Error(`Zone ${zone} is not drawn.`);
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

/** A point where a press lands on the zone's own outline, not on a picture or another zone drawn over it. */
async function pointOnOutline(page: Page, zone: number): Promise<{ x: number; y: number }> {
  const found = await page.evaluate((vnum) => {
    const outline = document.querySelector(`.world-map [data-zone="${vnum}"] .wm-outline`);
    const box = outline?.getBoundingClientRect();
    if (!box) return null;
    for (let dy = 0.5; dy < box.height; dy += 2)
      for (let dx = 0.5; dx < box.width; dx += 2) {
        const hit = document.elementFromPoint(box.left + dx, box.top + dy);
        if (
          hit?.classList.contains('wm-outline') &&
          hit.closest('[data-zone]')?.getAttribute('data-zone') === String(vnum)
        )
          return { x: box.left + dx, y: box.top + dy };
      }
    return null;
  }, zone);
  if (!found) throw new Error(`No part of zone ${zone}'s outline can be pressed.`);
  return found;
}

/** The zone's centre relative to the town's, so that panning or a new first view does not count. */
async function caveFromTown(page: Page): Promise<{ x: number; y: number }> {
  const [cave, town] = [await zoneCentre(page, CAVE), await zoneCentre(page, 30)];
  return { x: cave.x - town.x, y: cave.y - town.y };
}

/** The labels on the screen overlap nowhere. */
async function labelsApart(page: Page): Promise<void> {
  const boxes = await page
    .locator('.world-map .wm-label')
    .evaluateAll((labels) => labels.map((label) => label.getBoundingClientRect().toJSON() as DOMRect));
  expect(boxes.length).toBeGreaterThan(2);
  for (const [i, a] of boxes.entries())
    for (const b of boxes.slice(i + 1))
      expect(a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top).toBe(true);
}

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
  app = await serveApp(sim.engineUrl, { build: inject('servedBuild') });
  vorhal = await app.context.newPage();
  // Aldric plays in a browser of his own: no storage or window channel shared with Vorhal's.
  otherBrowser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox'],
  });
  aldric = await otherBrowser.newPage();
  for (const page of [vorhal, aldric]) {
    await page.setViewportSize({ width: 1440, height: 880 });
    collectPageErrors(page, problems);
  }
  await logIn(vorhal, 'Vorhal', 'worldforge');
  await logIn(aldric, 'Aldric', 'greatsword');
});

afterAll(async () => {
  await otherBrowser?.close();
  await app?.close();
  await sim?.stop();
});

describe('the world map', () => {
  it('shows every public zone with its picture and labels that do not overlap', async () => {
    await openWorldView(aldric);
    for (const zone of [30, 31, CAVE]) await aldric.locator(`.world-map [data-zone="${zone}"]`).waitFor();
    await expect(aldric.locator('.world-map [data-zone="12"]').count()).resolves.toBe(0);
    await expect(aldric.locator('.world-map [data-zone="30"] image.wm-art').count()).resolves.toBe(1);
    // The first view centres the player's zone at half magnification, so in the window's short canvas the
    // labels of the zones above and below may fall off its edge, depending on the fonts: labels are judged
    // with the whole world in view.
    await aldric.getByRole('button', { name: 'Whole world' }).click();
    await labelsApart(aldric);
    await expect(aldric.getByRole('button', { name: 'Edit layout' }).count()).resolves.toBe(0);
    await aldric.screenshot({ path: join(artifacts, 'world-view.png') });
  });

  it('lets the implementor drag a zone and save it, and the other player sees it moved', async () => {
    await openWorldView(vorhal);
    const before = await caveFromTown(aldric);
    await vorhal.getByRole('button', { name: 'Edit layout' }).click();
    await vorhal.getByRole('button', { name: 'Save layout' }).waitFor();
    await vorhal.locator('.world-map.editing').waitFor();

    // The cave's picture covers its middle, where a press would move the picture: the cave, chosen from
    // the keyboard, goes back to its plain outline first, and is then dragged by it.
    await vorhal.locator(`.world-map [data-zone="${CAVE}"]`).focus();
    await vorhal.keyboard.press('Space');
    await vorhal.getByLabel('Selected zone artwork').selectOption({ label: 'Default outline' });
    await expect(vorhal.locator(`.world-map [data-zone="${CAVE}"] image`).count()).resolves.toBe(0);
    const from = await pointOnOutline(vorhal, CAVE);
    await vorhal.mouse.move(from.x, from.y);
    await vorhal.mouse.down();
    for (let step = 1; step <= 8; step++) await vorhal.mouse.move(from.x + step * 15, from.y + step * 5);
    await vorhal.mouse.up();
    await vorhal.screenshot({ path: join(artifacts, 'editing.png') });
    await vorhal.getByRole('button', { name: 'Save layout' }).click();
    await vorhal.getByText('Layout saved for everyone.').waitFor();

    const published = JSON.parse(sim.exports.public.get('world.json') ?? '{}') as {
      zones: { vnum: number; info: { position?: [number, number]; artwork?: string } }[];
    };
    const cave = published.zones.find((zone) => zone.vnum === CAVE)?.info;
    expect(cave?.position).toEqual([expect.any(Number), expect.any(Number)]);
    expect(cave).not.toHaveProperty('artwork');

    // Aldric's map hears "WorldMap.Changed", reloads the world and lays it out with the cave moved.
    await expect
      .poll(
        async () => {
          const now = await caveFromTown(aldric).catch(() => before);
          return Math.hypot(now.x - before.x, now.y - before.y);
        },
        { timeout: 30_000 },
      )
      .toBeGreaterThan(20);
    await labelsApart(aldric);
    await aldric.screenshot({ path: join(artifacts, 'moved-for-everyone.png') });
    await vorhal.screenshot({ path: join(artifacts, 'saved.png') });
    expect(problems).toEqual([]);
  });
});
