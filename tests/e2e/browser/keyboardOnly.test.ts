// Playing without a mouse in a browser (Debian's Chromium, the built application, the simulator on the
// engine interface): every tool window of the toolbar opened and closed with keys only, the focus followed
// at each step, and the screen-reader play mode reading a flood of game text in short announcements while
// the game text keeps every line. Screenshots of each window with its focused control are kept in
// test-artifacts/keyboard-only/.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { startSim, type Sim } from '../../../sim/sim';
import { typeCommand } from './commandLine';
import { collectPageErrors, serveApp, type ServedApp } from './servedApp';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/keyboard-only/', import.meta.url));

let sim: Sim;
let app: ServedApp;
let page: Page;
const problems: string[] = [];

const pane = () => page.locator('section.pane').first();

/** Where the keyboard focus is: the element's name, and the dialog and toolbar it is in, if any. */
interface Focus {
  readonly name: string;
  readonly dialog: string | null;
  readonly inToolbar: boolean;
}

const focus = (): Promise<Focus | null> =>
  page.evaluate(() => {
    const element = document.activeElement;
    if (!element || element === document.body) return null;
    return {
      name: element.getAttribute('aria-label') ?? element.textContent?.trim() ?? '',
      dialog: element.closest('[role="dialog"]')?.getAttribute('aria-label') ?? null,
      inToolbar: element.closest('#client-toolbar') !== null,
    };
  });

/** Presses `key` until the focus is on `wanted`, at most `limit` times; gives how many presses it took. */
async function pressUntil(
  key: string,
  wanted: (focus: Focus | null) => boolean,
  limit = 120,
): Promise<number> {
  for (let presses = 0; presses <= limit; presses += 1) {
    if (wanted(await focus())) return presses;
    await page.keyboard.press(key);
  }
  throw new Error(
    `${limit} presses of ${key} did not reach the control; the focus is on ${JSON.stringify(await focus())}.`,
  );
}

const toolbarButton = (name: string) => (at: Focus | null) => at?.inToolbar === true && at.name === name;

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
  app = await serveApp(sim.engineUrl, { build: inject('servedBuild') });
  page = await app.context.newPage();
  collectPageErrors(page, problems);
  await page.goto(`${app.origin}/`);
  await pane().getByText('By what name do you wish to be known?').waitFor();
  await page.keyboard.type('Aldric');
  await page.keyboard.press('Enter');
  await pane().locator('input[type="password"].cmd').waitFor();
  await page.keyboard.type('greatsword');
  await page.keyboard.press('Enter');
  await page
    .getByRole('dialog', { name: 'Save character' })
    .getByRole('button', { name: 'Not now' })
    .waitFor();
  await page.keyboard.press('Escape');
  await pane().locator('.pane-class', { hasText: 'Warrior 6' }).waitFor();
});

afterAll(async () => {
  await app?.close();
  await sim?.stop();
});

describe('tool windows from the keyboard', () => {
  // The toolbar button; the window's name; the key or control that closes it; a control that shows once
  // the window has what it shows; the control that has the focus then; which way Tab goes to the closer.
  it.each([
    ['Map', 'Map', 'Close', 'Zone', 'Pop out', 'Tab'],
    ['Library', 'Library', 'Close', 'Search items by name', 'Search items by name', 'Shift+Tab'],
    ['Account', 'Account', 'Close', 'Character', 'Character', 'Tab'],
    ['Profiles', 'Triggers, aliases and keys', 'Close', 'Close', 'Triggers', 'Tab'],
    ['Settings', 'Settings', 'Escape', 'Done', 'Done', ''],
    ['Settings', 'Settings', 'Done', 'Done', 'Done', 'Tab'],
  ])(
    '"%s" opens "%s" with the focus inside, and "%s" gives the focus back',
    async (button, window, closer, ready, first, towardsCloser) => {
      const dialog = page.getByRole('dialog', { name: window });
      // Backwards from the command line to the toolbar; forwards along it from the last window's button.
      await pressUntil((await focus())?.inToolbar ? 'Tab' : 'Shift+Tab', toolbarButton(button));
      await page.keyboard.press('Enter');
      await dialog
        .getByLabel(ready, { exact: true })
        .or(dialog.getByRole('button', { name: ready, exact: true }))
        .first()
        .waitFor();

      const inside = await focus();
      expect(inside?.dialog).toBe(window);
      expect(inside?.name.startsWith(first)).toBe(true);
      await page.screenshot({ path: join(artifacts, `${button}-${closer}.png`) });

      if (closer === 'Escape') {
        await page.keyboard.press('Escape');
      } else {
        await pressUntil(towardsCloser, (at) => at?.dialog === window && at.name === closer, 30);
        await page.keyboard.press('Enter');
      }
      await dialog.waitFor({ state: 'detached' });
      expect(await focus()).toEqual({ name: button, dialog: null, inToolbar: true });
      expect(problems).toEqual([]);
    },
  );
});

describe('screen-reader play mode under a flood', () => {
  const floodLine = /\[flood (\d{7})\]/;

  it('reads a flood in short announcements that end with its newest line, while the game text keeps every line', async () => {
    await page.locator('.toolbar').getByRole('button', { name: 'Settings' }).click();
    const settings = page.getByRole('dialog', { name: 'Settings' });
    await settings.getByRole('tab', { name: 'Accessibility' }).click();
    await settings.getByRole('checkbox', { name: 'Use screen reader play mode' }).check();
    await settings.getByRole('button', { name: 'Done' }).click();
    const region = page.locator('[aria-live="polite"][aria-label="Game announcements"]');
    await region.waitFor({ state: 'attached' });
    // Every entry the region is given, also those it drops later to stay short.
    await region.evaluate((element) => {
      const heard: string[] = [];
      Object.assign(window, { heard });
      new MutationObserver((changes) => {
        for (const change of changes)
          for (const node of change.addedNodes)
            if (node instanceof HTMLParagraphElement) heard.push(node.textContent ?? '');
      }).observe(element, { childList: true });
    });

    const id = await sim.playing('Aldric');
    await sim.misbehave(id, 'flood', { megabytes: 0.3 });
    await typeCommand(pane(), 'look');
    // The answer to "look" comes after the whole flood, so once it is read every flood line has been.
    await page.waitForFunction(() => {
      const heard = (window as unknown as { heard: string[] }).heard;
      const lastFlood = heard.findLastIndex((entry) => entry.includes('[flood '));
      return lastFlood >= 0 && heard.slice(lastFlood).some((entry) => entry.includes('Varnholt Town Square'));
    });
    await page.screenshot({ path: join(artifacts, 'screen-reader-flood.png') });

    const heard = await page.evaluate(() => (window as unknown as { heard: string[] }).heard);
    const floodEntries = heard.filter((entry) => entry.includes('[flood '));
    const viewLines = await pane()
      .locator('.term')
      .evaluate((term) => Array.from(term.querySelectorAll('.line'), (line) => line.textContent ?? ''));
    const viewFlood = viewLines.flatMap((line) => {
      const found = floodLine.exec(line);
      return found ? [Number(found[1])] : [];
    });
    const floodCount = (viewFlood.at(-1) ?? -1) + 1;
    expect(floodCount).toBeGreaterThan(1_500);
    // The view keeps its newest lines in order, the flood's last among them.
    expect(viewFlood.length).toBeGreaterThan(1_000);
    expect(viewFlood).toEqual(viewFlood.map((_, index) => floodCount - viewFlood.length + index));

    let notRead = 0;
    const read: number[] = [];
    for (const entry of floodEntries) {
      const [first = '', ...rest] = entry.split('\n');
      const earlier = /^(\d+) earlier lines? not read\.$/.exec(first);
      const lines = earlier ? rest : [first, ...rest];
      notRead += Number(earlier?.[1] ?? 0);
      expect(lines.length).toBeLessThanOrEqual(20);
      expect(lines.join('\n').length).toBeLessThanOrEqual(2_000);
      read.push(
        ...lines.flatMap((line) => (floodLine.test(line) ? [Number(floodLine.exec(line)?.[1])] : [])),
      );
    }
    // Each flood line is read once or counted among the earlier lines not read, and the newest is read.
    expect(read).toEqual([...read].sort((a, b) => a - b));
    expect(new Set(read).size).toBe(read.length);
    expect(read.at(-1)).toBe(floodCount - 1);
    expect(notRead + read.length).toBe(floodCount);
    // What is spoken is a small part of the flood's text, not all of it.
    const floodText = viewLines.filter((line) => floodLine.test(line)).join('\n').length;
    expect(floodEntries.join('\n').length).toBeLessThan(floodText / 10);
    expect(problems).toEqual([]);
  });
});
