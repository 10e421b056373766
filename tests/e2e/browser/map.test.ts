// The map views in a browser (Debian's Chromium, the built application, the simulator on the engine
// interface): the mini map follows the character and keeps its magnification, the Map window shows the
// zone's floors and the forest's one-way slide, and clicking a room walks the character there through the
// route walker, step by step in the simulator's world; the room map pop-out draws the same character.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Locator, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { startSim, type Sim } from '../../../sim/sim';
import { clickClosingWindow, collectPageErrors, serveApp, type ServedApp } from './servedApp';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/browser-map/', import.meta.url));

let sim: Sim;
let app: ServedApp;
let page: Page;
const problems: string[] = [];

const pane = () => page.locator('section.pane').first();
const roomOf = (name: string) => sim.game.character(name)?.room.vnum;
const miniMap = () => page.locator('.dock-map .mini-map');
const mapWindow = () => page.getByRole('dialog', { name: 'Map' });
const drawnRoom = (scope: Locator, vnum: number) => scope.locator(`.room[data-vnum="${vnum}"]`);

async function typeCommand(text: string): Promise<void> {
  const input = pane().locator('.cmd');
  await input.fill(text);
  await input.press('Enter');
}

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
  app = await serveApp(sim.engineUrl, { build: inject('servedBuild') });
  page = await app.context.newPage();
  await page.setViewportSize({ width: 1440, height: 880 });
  collectPageErrors(page, problems);
  await page.goto(`${app.origin}/`);
  await pane().getByText('By what name do you wish to be known?').waitFor();
  await typeCommand('Aldric');
  await pane().locator('input[type="password"].cmd').waitFor();
  await typeCommand('greatsword');
  await page.getByRole('dialog', { name: 'Save character' }).getByRole('button', { name: 'Not now' }).click();
  await pane().locator('.pane-class').waitFor();
}, 240_000);

afterAll(async () => {
  await app?.close();
  await sim?.stop();
});

describe('the mini map', () => {
  it('draws the cells around the character and follows it into the next room', async () => {
    await drawnRoom(miniMap(), 3001).and(page.locator('.here')).waitFor();
    await expect(miniMap().locator('.fitted-zone-name').textContent()).resolves.toBe('Varnholt');
    await typeCommand('north');
    await sim.until(() => roomOf('Aldric') === 3002);
    await drawnRoom(miniMap(), 3002).and(page.locator('.here')).waitFor();
    await expect(drawnRoom(miniMap(), 3001).getAttribute('class')).resolves.not.toContain('here');
    await page.locator('.dock-map').screenshot({ path: join(artifacts, 'mini-map.png') });
  });

  it('grows its rooms in steps of a quarter, stores the magnification and stops at 2.5', async () => {
    const frame = miniMap().locator('.mini-map-frame');
    // The square asked for: 234 pixels times the magnification (the panel may show less of it).
    const width = () => frame.evaluate((element) => Number.parseFloat((element as HTMLElement).style.width));
    await expect(width()).resolves.toBeCloseTo(234, 0);
    const larger = miniMap().getByRole('button', { name: 'Larger map rooms' });
    await larger.click();
    await expect.poll(width).toBeCloseTo(234 * 1.25, 0);
    await expect(page.evaluate(() => localStorage.getItem('map.zoom.v1'))).resolves.toBe('1.25');
    for (let i = 0; i < 6; i++) if (await larger.isEnabled()) await larger.click();
    await expect(page.evaluate(() => localStorage.getItem('map.zoom.v1'))).resolves.toBe('2.5');
    await expect(larger.isDisabled()).resolves.toBe(true);
    const smaller = miniMap().getByRole('button', { name: 'Smaller map rooms' });
    for (let i = 0; i < 7; i++) await smaller.click();
    await expect(page.evaluate(() => localStorage.getItem('map.zoom.v1'))).resolves.toBe('0.75');
    await larger.click();
    await expect.poll(width).toBeCloseTo(234, 0);
  });
});

describe('the Map window', () => {
  it('opens on the character’s zone and floor, and changes floors', async () => {
    await miniMap().getByRole('button', { name: 'Full map' }).click();
    const map = mapWindow();
    await drawnRoom(map, 3002).waitFor();
    await expect(
      map.getByRole('combobox', { name: 'Zone' }).locator('option:checked').textContent(),
    ).resolves.toBe('Varnholt');
    await expect(map.getByRole('article', { name: 'Varnholt' }).textContent()).resolves.toContain(
      'You are here',
    );
    const floor = map.getByRole('combobox', { name: 'Floor' });
    await expect(floor.locator('option').allTextContents()).resolves.toEqual(['Ground level', '1 down']);
    await map.getByRole('button', { name: 'Down one level' }).click();
    await drawnRoom(map, 3011).waitFor();
    await expect(drawnRoom(map, 3002).count()).resolves.toBe(0);
    await expect(map.getByRole('button', { name: 'Down one level' }).isDisabled()).resolves.toBe(true);
    await map.getByRole('button', { name: 'Main level' }).click();
    await drawnRoom(map, 3002).waitFor();
  });

  it('draws the slide down into Fox Hollow as a one-way exit with its arrow towards the hollow', async () => {
    const map = mapWindow();
    const zone = map.getByRole('combobox', { name: 'Zone' });
    await zone.selectOption({ label: 'The Whispering Forest' });
    const slide = map.locator('.exit[data-room="3107"][data-dir="2"]');
    await slide.waitFor();
    await expect(slide.locator('title').textContent()).resolves.toBe('south: no opposite-direction return');
    await expect(slide.locator('.exit-oneway').count()).resolves.toBe(1);
    // The way back east to the clearing is walked both ways: no arrow there.
    await expect(map.locator('.exit[data-room="3107"][data-dir="1"] .exit-arrow').count()).resolves.toBe(0);
    await expect(map.locator('.exit-arrow').count()).resolves.toBe(1);
    const centre = async (locator: Locator) => {
      const box = await locator.boundingBox();
      if (!box) throw new Error('The map does not show this part.');
      return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    };
    const [bank, hollow, arrow] = await Promise.all([
      centre(drawnRoom(map, 3107)),
      centre(drawnRoom(map, 3105)),
      centre(slide.locator('.exit-arrow')),
    ]);
    // The head sits on the straight line three quarters of the way down, pointing at the hollow.
    expect(arrow.x).toBeCloseTo(bank.x, 0);
    expect((arrow.y - bank.y) / (hollow.y - bank.y)).toBeGreaterThan(0.6);
    expect((arrow.y - bank.y) / (hollow.y - bank.y)).toBeLessThan(0.85);
    await map.locator('.zone-map').screenshot({ path: join(artifacts, 'one-way-slide.png') });
    await zone.selectOption({ label: 'Varnholt' });
    await drawnRoom(map, 3002).waitFor();
  });

  it('zooms with its buttons and the wheel, and draws legible rooms', async () => {
    const map = mapWindow();
    const zoomText = map.locator('.zone-map-zoom');
    await map.getByRole('button', { name: 'Zoom in' }).click();
    await expect(zoomText.textContent()).resolves.toBe('125%');
    await map.getByRole('button', { name: 'Fit floor' }).click();
    await expect(zoomText.textContent()).resolves.toBe('100%');
    await map.locator('.zone-map-canvas').hover();
    await page.mouse.wheel(0, 200);
    await expect.poll(() => zoomText.textContent()).toBe(`${Math.round(100 * Math.exp(-0.3))}%`);
    await map.getByRole('button', { name: 'Fit floor' }).click();
    await map.screenshot({ path: join(artifacts, 'zone-map.png') });
  });

  it('lights the room where a mobile of the zone’s Library stands', async () => {
    const map = mapWindow();
    await map.getByRole('button', { name: /Hilda the shopkeeper/ }).click();
    await map.locator('.zone-map .room.marked').first().waitFor();
    const marked = await map
      .locator('.zone-map .room.marked')
      .evaluateAll((rooms) => rooms.map((room) => room.getAttribute('data-vnum')));
    // Hilda keeps her general store, east of the square.
    expect(marked).toEqual(['3005']);
  });

  it('walks the character to a clicked room along the safe route, one step at a time in the game', async () => {
    const map = mapWindow();
    const aldric = await sim.playing('Aldric');
    const sentBefore = sim.recorded(aldric).lines.length;
    await drawnRoom(map, 3005).click();
    const details = map.getByRole('region', { name: 'Selected room' });
    await expect(details.textContent()).resolves.toContain('3 steps: s 2e');
    await expect(details.textContent()).resolves.toContain('Exits: west');
    await details.getByRole('button', { name: 'Walk Aldric there' }).click();
    await mapWindow().waitFor({ state: 'detached' });
    await expect.poll(() => roomOf('Aldric'), { timeout: 15_000 }).toBe(3005);
    expect(sim.recorded(aldric).lines.slice(sentBefore)).toEqual(['south', 'east', 'east']);
    await drawnRoom(miniMap(), 3005).and(page.locator('.here')).waitFor();
  });
});

describe('the Map pop-out', () => {
  it('walks the character through the main window, which plans the same route in its own world', async () => {
    await miniMap().getByRole('button', { name: 'Full map' }).click();
    const [popout] = await Promise.all([
      app.context.waitForEvent('page'),
      mapWindow().getByRole('button', { name: 'Pop out' }).click(),
    ]);
    collectPageErrors(popout, problems);
    await mapWindow().waitFor({ state: 'detached' });
    const map = popout.locator('.map-window');
    await drawnRoom(map, 3005).and(popout.locator('.here')).waitFor();
    const aldric = await sim.playing('Aldric');
    const sentBefore = sim.recorded(aldric).lines.length;
    await drawnRoom(map, 3007).click();
    await popout.getByRole('button', { name: 'Walk Aldric there' }).click();
    await expect.poll(() => roomOf('Aldric'), { timeout: 15_000 }).toBe(3007);
    expect(sim.recorded(aldric).lines.slice(sentBefore)).toEqual(['west', 'west', 'west', 'west']);
    // A pop-out stays open after a walk and follows the character there.
    await drawnRoom(map, 3007).and(popout.locator('.here')).waitFor();
    await clickClosingWindow(popout, popout.getByRole('button', { name: 'Close', exact: true }));
  });
});

describe('the room map pop-out', () => {
  it('shows the mini map of the character in its own window', async () => {
    const [popout] = await Promise.all([
      app.context.waitForEvent('page'),
      miniMap().getByRole('button', { name: 'Detach room map' }).click(),
    ]);
    collectPageErrors(popout, problems);
    await drawnRoom(popout.locator('.mini-map'), 3007).and(popout.locator('.here')).waitFor();
    await expect(page.locator('.dock-map').count()).resolves.toBe(0);
    await popout.screenshot({ path: join(artifacts, 'room-map.png') });
    await popout.close();
  });

  it('met no page errors', () => expect(problems).toEqual([]));
});
