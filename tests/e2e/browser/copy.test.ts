// Copying game text in a browser (Debian's Chromium, the built application, the simulator on the engine
// interface): a selection dragged with the mouse across the greeting's blank lines is copied with the
// keyboard, and the clipboard gives the lines back as they were shown, blank ones included.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { startSim, type Sim } from '../../../sim/sim';
import { serveApp, type ServedApp } from './servedApp';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/browser-copy/', import.meta.url));

let sim: Sim;
let app: ServedApp;
let page: Page;
const problems: string[] = [];

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
  app = await serveApp(sim.engineUrl, { build: inject('servedBuild') });
  await app.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: app.origin });
  page = await app.context.newPage();
  page.on('pageerror', (error) => problems.push(error.message));
});

afterAll(async () => {
  await app?.close();
  await sim?.stop();
});

describe('copying game text', () => {
  it('keeps the blank lines of a selection as they were shown', async () => {
    await page.goto(`${app.origin}/`);
    const text = page.locator('section.pane .term');
    await text.getByText('By what name do you wish to be known?').waitFor();
    const lines = text.locator('.lines > .line');
    const shown = await lines.allTextContents();
    const from = shown.findIndex((line) => line.includes('a local world for adventurers'));
    const to = shown.findIndex((line) => line.startsWith('Characters here:'));
    expect(from).toBeGreaterThan(-1);
    // The greeting as the game sends it: the motto, a blank line, three lines, a blank line, the question.
    expect(shown.slice(from, to + 3).map((line) => line === '')).toEqual([
      false,
      true,
      false,
      false,
      false,
      true,
      false,
    ]);

    // From the start of the motto's text to the end of the question after the second blank line.
    const start = await lines.nth(from).boundingBox();
    const end = await lines.nth(to + 2).boundingBox();
    if (!start || !end) throw new Error('The greeting is not laid out.');
    await page.mouse.move(start.x + 1, start.y + start.height / 2);
    await page.mouse.down();
    await page.mouse.move(end.x + end.width - 1, end.y + end.height / 2, { steps: 8 });
    await page.mouse.up();
    await page.screenshot({ path: join(artifacts, 'selection.png') });
    await page.keyboard.press('Control+C');
    const copied = await page.evaluate(() => navigator.clipboard.readText());

    const expected = shown.slice(from, to + 3);
    expect(copied.replace(/\n$/, '').split('\n')).toEqual(expected);
    expect(problems).toEqual([]);
  });
});
