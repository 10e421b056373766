// The Library window in a real browser (Debian's Chromium, the built application, the simulator's export
// on the engine interface): a logged-in player opens it from the toolbar, finds a ring that lies in a
// chest the goblin chieftain carries, follows the ring's sources to the chest and the chieftain, and
// narrows the lists by zone, slot, stat and class. Screenshots are kept in test-artifacts/library-window/.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Locator, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { startSim, type Sim } from '../../../sim/sim';
import { collectPageErrors, serveApp, type ServedApp } from './servedApp';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/library-window/', import.meta.url));

let sim: Sim;
let app: ServedApp;
let page: Page;
const problems: string[] = [];

const library = () => page.getByRole('dialog', { name: 'Library' });
const rows = () => library().locator('.library-row-name').allTextContents();
const pageHeading = () => library().locator('.library-detail-head h3').textContent();

async function logIn(scope: Locator, name: string, password: string): Promise<void> {
  await scope.getByText('By what name do you wish to be known?').waitFor();
  for (const text of [name, password]) {
    await scope.locator('.cmd').fill(text);
    await scope.locator('.cmd').press('Enter');
  }
  await scope.locator('.pane-class').waitFor();
}

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
  app = await serveApp(sim.engineUrl, { build: inject('servedBuild') });
  page = await app.context.newPage();
  await page.setViewportSize({ width: 1440, height: 880 });
  collectPageErrors(page, problems);
  await page.goto(`${app.origin}/`);
  await logIn(page.locator('section.pane').first(), 'Aldric', 'greatsword');
  await page.getByRole('dialog', { name: 'Save character' }).getByRole('button', { name: 'Not now' }).click();
});

afterAll(async () => {
  await app?.close();
  await sim?.stop();
});

describe('the Library window against the game', () => {
  it("opens from the toolbar with the game's export and the search field focused", async () => {
    await page.getByRole('button', { name: 'Library', exact: true }).click();
    await library()
      .getByRole('tab', { name: /^Items \(\d+\)$/ })
      .waitFor();
    await expect(library().getByRole('status').first().textContent()).resolves.toBe(
      'Library loaded from the game. Refresh after world edits.',
    );
    await expect(
      library()
        .getByRole('searchbox', { name: 'Search items by name' })
        .evaluate((field) => field === document.activeElement),
    ).resolves.toBe(true);
    // The staff workshop is hidden from the public Library; the shelf zone no road reaches is listed.
    await expect(
      library().getByRole('combobox', { name: 'Zone' }).locator('option').allTextContents(),
    ).resolves.toEqual([
      'Any zone',
      'The Glimmer Cave',
      'The Mirror Maze',
      'The Whispering Forest',
      'Varnholt',
    ]);
  });

  it('follows a ring from the chest it lies in to the chieftain who carries the chest', async () => {
    await page.keyboard.type('signet ring');
    await expect.poll(rows).toEqual(['a goblin signet ring']);
    await library()
      .getByRole('button', { name: /^a goblin signet ring/ })
      .click();
    await expect(library().locator('.library-summary').textContent()).resolves.toBe(
      'Worn · Finger · level 5 · #3225',
    );
    await expect(library().locator('.library-detail').textContent()).resolves.toContain('+5 hit, +1 dex');
    await page.screenshot({ path: join(artifacts, 'item-page.png') });

    await library().getByRole('button', { name: 'Inside an iron-bound chest' }).click();
    await expect(pageHeading()).resolves.toBe('an iron-bound chest');
    await library()
      .getByRole('button', { name: 'Carried by the goblin chieftain (The Glimmer Cave)' })
      .click();
    await expect(library().getByRole('tab', { selected: true }).textContent()).resolves.toMatch(
      /^Mobs \(\d+\)$/,
    );
    await expect(pageHeading()).resolves.toBe('the goblin chieftain');
    const detail = library().locator('.library-detail');
    await expect(detail.getByRole('heading', { name: 'Hidden treasure' }).isVisible()).resolves.toBe(true);
    await expect(detail.locator('.library-link').allTextContents()).resolves.toEqual([
      'Wears: a dented iron crownAC 4, +1 hitroll, -1 cha',
      'Carries: an iron-bound chest',
    ]);
    await page.screenshot({ path: join(artifacts, 'mob-page.png') });
  });

  it('places the ring in the cave through its chest, and narrows by slot, stat and class', async () => {
    await library()
      .getByRole('tab', { name: /^Items/ })
      .click();
    await library().getByRole('searchbox', { name: 'Search items by name' }).fill('');
    await library().getByRole('combobox', { name: 'Zone' }).selectOption({ label: 'The Glimmer Cave' });
    await expect
      .poll(rows)
      .toEqual([
        'a dented iron crown',
        'a goblin signet ring',
        'a crude goblin dagger',
        'a glowing crystal shard',
        'a strand of glittering spider silk',
        'an iron-bound chest',
      ]);
    await library().getByRole('combobox', { name: 'Slot' }).selectOption({ label: 'Finger' });
    await expect.poll(rows).toEqual(['a goblin signet ring']);
    await library().getByRole('combobox', { name: 'Slot' }).selectOption({ label: 'Any slot' });
    await library().getByRole('combobox', { name: 'Sort' }).selectOption({ label: 'Most hitroll' });
    await expect.poll(rows).toEqual(['a dented iron crown']);
    await library().getByRole('combobox', { name: 'Sort' }).selectOption({ label: 'Sort by level' });
    await library().getByRole('combobox', { name: 'Zone' }).selectOption({ label: 'Varnholt' });
    await library().getByRole('combobox', { name: 'Type' }).selectOption({ label: 'Weapon' });
    await expect.poll(rows).toEqual(['a short sword']);
    await library()
      .getByRole('button', { name: /^a short sword/ })
      .click();
    await expect(
      library().getByRole('button', { name: 'Sold by Hilda the shopkeeper (Varnholt)' }).isVisible(),
    ).resolves.toBe(true);
    await page.screenshot({ path: join(artifacts, 'library-window.png') });
  });

  it('closes, and the page met no errors', async () => {
    await library().getByRole('button', { name: 'Close', exact: true }).click();
    await expect(library().count()).resolves.toBe(0);
    expect(problems).toEqual([]);
  });
});
