// Copying game text in a browser (Debian's Chromium, the built application, the simulator on the engine
// interface): a selection dragged with the mouse across the greeting's blank lines is copied with the
// keyboard, and the clipboard gives the lines back as they were shown, blank ones included.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect } from 'vitest';
import { playInBrowser } from './playing';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/browser-copy/', import.meta.url));
mkdirSync(artifacts, { recursive: true });

const test = playInBrowser();

test.beforeAll(async ({ app }) => {
  await app.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: app.origin });
});

describe('copying game text', () => {
  test('keeps the blank lines of a selection as they were shown', async ({ app, page, problems }) => {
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
