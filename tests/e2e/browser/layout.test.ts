// The main window's layout in a browser (Debian's Chromium, the built application, the simulator on the
// engine interface): the first screen's side panel with every section fitting what it holds, the toolbar
// and tools menu for an implementor, the migration bar from the engine's own report, four character
// windows in the grid, resize bars that clamp and round what they store, the side panel's sections, and the
// narrow-screen views on a phone-sized viewport. Screenshots at the window's minimum size, its default size
// and a phone size are kept in test-artifacts/browser-layout/.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Locator, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { startSim, type Sim } from '../../../sim/sim';
import { layoutFaultsScript, scrollingSectionsScript } from '../layoutFaults';
import { collectPageErrors, serveApp, type ServedApp } from './servedApp';
import { typeCommand } from './commandLine';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/browser-layout/', import.meta.url));

let sim: Sim;
let app: ServedApp;
let page: Page;
const problems: string[] = [];

const panes = () => page.locator('section.pane');
const toolbar = () => page.locator('#client-toolbar');

/**
 * Logs the character in through the game's own questions in the given pane. The first window of a visit
 * offers to remember the name; a window added with "New character" does not.
 */
async function logIn(pane: Locator, name: string, password: string, offered = false): Promise<void> {
  await pane.locator('.term').getByText('By what name do you wish to be known?').waitFor();
  await typeCommand(pane, name);
  await pane.locator('input[type="password"].cmd').waitFor();
  await typeCommand(pane, password);
  if (offered) {
    const offer = page.getByRole('dialog', { name: 'Save character' });
    await offer.waitFor();
    await offer.getByRole('button', { name: 'Not now' }).click();
    await offer.waitFor({ state: 'detached' });
  }
  await page.locator('section.pane .pane-name', { hasText: name }).waitFor();
}

async function addCharacter(name: string, password: string): Promise<void> {
  const before = await panes().count();
  await page.getByRole('button', { name: 'Add or connect character' }).click();
  await page
    .getByRole('dialog', { name: 'Choose character' })
    .getByRole('button', { name: 'New character', exact: true })
    .click();
  await expect.poll(() => panes().count()).toBe(before + 1);
  await logIn(panes().nth(before), name, password);
}

const storedLayout = () =>
  page.evaluate(() => JSON.parse(localStorage.getItem('layout.v1') ?? '{}') as Record<string, unknown>);

/**
 * Presses a resize bar a quarter along its length (away from where the grid's two bars cross), moves by
 * (dx, dy) and lets go.
 */
async function dragBar(name: string, dx: number, dy: number): Promise<void> {
  const box = await page.getByRole('separator', { name }).boundingBox();
  if (!box) throw new Error(`The resize bar "${name}" is not on the screen.`);
  const across = box.width < box.height;
  const x = box.x + box.width / (across ? 2 : 4);
  const y = box.y + box.height / (across ? 4 : 2);
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.move(x + dx / 2, y + dy / 2, { steps: 3 });
  await page.mouse.move(x + dx, y + dy, { steps: 3 });
  await page.mouse.up();
}

/** Drags a grid bar until it sits in the middle of the grid again. */
async function centreBar(name: string, axis: 'x' | 'y'): Promise<void> {
  const bar = await page.getByRole('separator', { name }).boundingBox();
  const grid = await page.locator('.grid').boundingBox();
  if (!bar || !grid) throw new Error(`The resize bar "${name}" is not on the screen.`);
  const distance =
    axis === 'x'
      ? grid.x + grid.width / 2 - (bar.x + bar.width / 2)
      : grid.y + grid.height / 2 - (bar.y + bar.height / 2);
  await dragBar(name, axis === 'x' ? distance : 0, axis === 'y' ? distance : 0);
}

const gridBox = () =>
  page.locator('.grid').evaluate((grid) => {
    const { left, width, height } = grid.getBoundingClientRect();
    return { left, width, height };
  });

/** What is overlapping or cut off on the page now; empty when nothing is. */
const layoutFaults = () => page.evaluate<string[]>(`(() => {${layoutFaultsScript}})()`);

/** The side panel's sections that scroll now; empty when every one fits. */
const scrollingSections = () => page.evaluate<string[]>(`(() => {${scrollingSectionsScript}})()`);

async function snapshot(name: string): Promise<void> {
  await page.screenshot({ path: join(artifacts, `${name}.png`) });
}

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
  app = await serveApp(sim.engineUrl, { build: inject('servedBuild') });
  page = await app.context.newPage();
  collectPageErrors(page, problems);
});

afterAll(async () => {
  await app?.close();
  await sim?.stop();
});

describe('the main window layout in a browser', () => {
  it('fits every side panel section of the first screen without one scrolling', async () => {
    await page.setViewportSize({ width: 1440, height: 880 });
    await page.goto(`${app.origin}/`);
    await page
      .getByRole('region', { name: 'Meters' })
      .getByText(/^Nothing measured yet/)
      .waitFor();
    expect(await scrollingSections()).toEqual([]);
    expect(await layoutFaults()).toEqual([]);
    await snapshot('1440x880-first-screen');
  });

  it('offers an implementor the staff tools and shows what the engine has not ported yet', async () => {
    await page.goto(`${app.origin}/`);
    await logIn(panes().first(), 'Vorhal', 'worldforge', true);

    const migration = page.getByRole('status', { name: 'Engine migration support' });
    await migration.waitFor();
    await expect(migration.locator('strong').textContent()).resolves.toBe(
      'Some engine features are still being migrated.',
    );
    await expect(migration.locator('li').allTextContents()).resolves.toEqual([
      'builder.forge: not yet ported — The local engine shows its Forge read-only.',
    ]);

    await expect(toolbar().getByRole('checkbox', { name: 'Build mode' }).isVisible()).resolves.toBe(true);
    await toolbar().getByRole('button', { name: 'Tools' }).click();
    const menu = page.getByRole('dialog', { name: 'Tools' });
    for (const tool of ['Guide', 'Review Desk', 'Loot history', 'Test companions', 'Build'])
      await expect(menu.getByRole('button', { name: tool, exact: true }).count()).resolves.toBe(1);
    const deployment = menu.getByRole('link', { name: 'Server deployment' });
    await expect(deployment.getAttribute('href')).resolves.toMatch(/\?vh-window=[^#]+#operations$/);
    await expect(deployment.getAttribute('target')).resolves.toBe('_blank');
    await expect(menu.locator('.tools-note').textContent()).resolves.toBe('1 of 4 character windows');
    // Wide enough that the toolbar holds the game select itself: the menu's small-width group stays hidden.
    await expect(menu.getByRole('group', { name: 'Toolbar items' }).isVisible()).resolves.toBe(false);
    await page.keyboard.press('Escape');
    await menu.waitFor({ state: 'detached' });
  });

  it('lays out four windows, keeps them to four, and says three is the comfortable limit', async () => {
    await addCharacter('Aldric', 'greatsword');
    await addCharacter('Mirelle', 'sunlight');

    // Three panes: the master spans both rows of the first column; the row bar starts at the column split.
    const grid = await gridBox();
    const master = await panes().first().boundingBox();
    expect(master?.height).toBeGreaterThan(grid.height * 0.95);
    const rowBar = await page
      .getByRole('separator', { name: 'Resize the character window rows' })
      .boundingBox();
    expect(Math.abs((rowBar?.x ?? 0) - (grid.left + grid.width / 2))).toBeLessThan(2);
    await snapshot('1440x880-three-windows');

    await addCharacter('Sefa', 'fireball');
    await expect(page.getByRole('button', { name: 'Add or connect character' }).isDisabled()).resolves.toBe(
      true,
    );
    await expect(toolbar().locator('.window-count').textContent()).resolves.toBe('4/4');
    await toolbar().getByRole('button', { name: 'Tools' }).click();
    await expect(page.locator('.tools-note').textContent()).resolves.toBe(
      '4 of 4 character windows · three is the comfortable limit',
    );
    await page.keyboard.press('Escape');
    expect(await layoutFaults()).toEqual([]);
    await snapshot('1440x880-four-windows');
  });

  it('stores resize-bar drags rounded and within their bounds', async () => {
    const { width, height } = await gridBox();
    await dragBar('Resize the character windows', 101, 0);
    const expectedCol = Math.min(80, Math.max(20, Math.round(50 + (100 * 101) / width)));
    await expect.poll(async () => (await storedLayout()).gridCol).toBe(expectedCol);
    await dragBar('Resize the character windows', 2000, 0);
    await expect.poll(async () => (await storedLayout()).gridCol).toBe(80);

    await dragBar('Resize the character window rows', 0, -height);
    await expect.poll(async () => (await storedLayout()).gridRow).toBe(20);

    await dragBar('Resize the side panel', -1000, 0);
    await expect.poll(async () => (await storedLayout()).dockWidth).toBe(620);
    await expect.poll(async () => (await page.locator('.side-panel').boundingBox())?.width).toBe(620);
    await dragBar('Resize the side panel', 200, 0);
    await expect.poll(async () => (await storedLayout()).dockWidth).toBe(420);

    await dragBar('Resize the chat panel', 0, 1000);
    await expect.poll(async () => (await storedLayout()).chatHeight).toBe(80);
    await expect.poll(async () => (await page.locator('.docked-chat').boundingBox())?.height).toBe(80);

    // Back to an even split and the default sizes for the screenshots.
    await dragBar('Resize the side panel', 188, 0);
    await expect.poll(async () => (await storedLayout()).dockWidth).toBe(232);
    await dragBar('Resize the chat panel', 0, -88);
    await expect.poll(async () => (await storedLayout()).chatHeight).toBe(168);
    await centreBar('Resize the character windows', 'x');
    await centreBar('Resize the character window rows', 'y');
    expect(await storedLayout()).toMatchObject({ gridCol: 50, gridRow: 50 });
  });

  it('hides and shows side panel sections and stores them', async () => {
    const room = page.getByRole('button', { name: 'Show or hide Room' });
    await expect(room.getAttribute('aria-pressed')).resolves.toBe('true');
    await room.click();
    await page
      .getByRole('complementary', { name: 'Party and enemies' })
      .getByRole('region', { name: 'Room' })
      .waitFor({ state: 'detached' });
    await expect.poll(async () => (await storedLayout()).roomVisible).toBe(false);
    await expect(room.getAttribute('aria-pressed')).resolves.toBe('false');
    await room.click();
    await expect.poll(async () => (await storedLayout()).roomVisible).toBe(true);

    await page.getByRole('button', { name: 'Hide all' }).click();
    await page.locator('.side-panel').waitFor({ state: 'detached' });
    await toolbar().getByRole('button', { name: 'Tools' }).click();
    await page.getByRole('button', { name: 'Show frames' }).click();
    await page.locator('.side-panel').waitFor();
  });

  it('fits the smallest window without anything overlapping or cut off', async () => {
    await page.setViewportSize({ width: 720, height: 480 });
    await expect(toolbar().getByRole('button', { name: 'Map' }).isVisible()).resolves.toBe(false);
    await expect(toolbar().getByRole('combobox', { name: 'Game to connect to' }).isVisible()).resolves.toBe(
      false,
    );
    await expect(toolbar().locator('.toolbar-connect').innerText()).resolves.toBe('Connect');
    expect(await layoutFaults()).toEqual([]);
    await snapshot('720x480-four-windows');

    await toolbar().getByRole('button', { name: 'Tools' }).click();
    const menu = page.getByRole('dialog', { name: 'Tools' });
    await expect(menu.getByRole('group', { name: 'Toolbar items' }).isVisible()).resolves.toBe(true);
    await expect(menu.getByRole('combobox', { name: /New connections/ }).inputValue()).resolves.toBe(
      'direct',
    );
    await snapshot('720x480-tools-menu');
    await page.keyboard.press('Escape');
  });

  it('shows one view at a time on a phone-sized screen', async () => {
    await page.setViewportSize({ width: 390, height: 844 });
    const root = page.locator('.app');
    await expect.poll(() => root.getAttribute('data-mobile-view')).toBe('play');
    await expect(page.evaluate(() => document.documentElement.dataset.mobileClient)).resolves.toBe('true');
    await expect(root.getAttribute('class')).resolves.toBe('app browser mobile');
    // Only the active character's window shows, and no resize bar.
    const visiblePanes = await panes().evaluateAll(
      (all) => all.filter((pane) => pane.getClientRects().length > 0).length,
    );
    expect(visiblePanes).toBe(1);
    await expect(page.getByRole('separator').count()).resolves.toBe(0);
    const active = page.getByRole('combobox', { name: 'Active character' });
    await expect(active.locator('option').allTextContents()).resolves.toEqual([
      'Vorhal · Master',
      'Aldric',
      'Mirelle',
      'Sefa',
    ]);
    expect(await layoutFaults()).toEqual([]);
    await snapshot('390x844-play');

    const views = page.getByRole('group', { name: 'Client views' });
    await views.getByRole('button', { name: 'Party' }).click();
    await expect(root.getAttribute('data-mobile-view')).resolves.toBe('party');
    await expect(views.getByRole('button', { name: 'Party' }).getAttribute('aria-pressed')).resolves.toBe(
      'true',
    );
    const sections = page.locator('.side-panel section');
    await expect(
      sections.evaluateAll((all) => all.map((section) => section.getAttribute('aria-label'))),
    ).resolves.toEqual(['Party']);
    await expect(panes().first().isVisible()).resolves.toBe(false);
    expect(await layoutFaults()).toEqual([]);
    await snapshot('390x844-party');

    await views.getByRole('button', { name: 'Chat' }).click();
    await page.locator('.docked-chat').waitFor();
    await expect(page.locator('.side-panel').count()).resolves.toBe(0);
    await snapshot('390x844-chat');

    // Another character: back to play.
    await active.selectOption({ label: 'Mirelle' });
    await expect.poll(() => root.getAttribute('data-mobile-view')).toBe('play');
    await expect(page.locator('section.pane.focused .pane-name').textContent()).resolves.toBe('Mirelle');
    expect(problems).toEqual([]);
  });
});
