// A settings backup pasted into Settings › Account sync & backup › "Restore from text" in a browser
// (Debian's Chromium, the built application, the simulator on the engine interface). The backup would
// replace every kind of setting, but one of its regex triggers backtracks without bound, so the client
// refuses it: the refusal shows, and every stored key, and after a reload the user's own theme, keep what
// the user had. The refusal is photographed under test-artifacts/settings/.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { startSim, type Sim } from '../../../sim/sim';
import { collectPageErrors, serveApp, type ServedApp } from './servedApp';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/settings/', import.meta.url));

/** The user's own setup, as an earlier visit stored it. */
const own: Record<string, unknown> = {
  'profiles.v1': {
    profiles: [
      {
        id: 'mine',
        name: 'Mine',
        classes: [],
        triggers: [],
        aliases: [{ id: 'a1', word: 'k', expansion: 'kill' }],
        requests: [],
        autopilot: [],
        pauseBelow: 25,
      },
    ],
  },
  'prefs.v1': { fontSize: 15 },
  'characters.names.v1': ['Kesh'],
  theme: 'light',
  'map.zoom.v1': 1.25,
};

/** A whole backup from elsewhere, written by hand as a stranger would send it. */
const hostileBackup = JSON.stringify({
  varnholtBackup: 1,
  saved: '2026-05-01T00:00:00.000Z',
  version: '0.2.62',
  profiles: {
    profiles: [
      {
        id: 'theirs',
        name: 'Theirs',
        classes: [],
        triggers: [
          {
            id: 't1',
            name: 'Catch',
            enabled: true,
            scope: 'all',
            when: { kind: 'text', match: 'regex', pattern: '(a|a)*b' },
            actions: [{ type: 'send', command: 'say caught', as: 'self' }],
          },
        ],
        aliases: [],
        requests: [],
        autopilot: [],
        pauseBelow: 25,
      },
    ],
  },
  frames: { buffShow: 'all' },
  prefs: { fontSize: 22 },
  characters: ['Sefa'],
  client: { theme: 'dark', target: 'development', mapZoom: 2, paneFontSizes: { chat: 20 } },
});

let sim: Sim;
let app: ServedApp;
let page: Page;
const problems: string[] = [];

const settings = () => page.getByRole('dialog', { name: 'Settings' });
const backupGroup = () => settings().getByRole('group', { name: 'Backup and moving to another computer' });
const theme = () => page.evaluate(() => document.documentElement.getAttribute('data-theme'));

/** Every key the page keeps, with its exact text. */
const storedTexts = () =>
  page.evaluate(() =>
    Object.fromEntries(
      Array.from({ length: localStorage.length }, (_, index) => localStorage.key(index) ?? '').map((key) => [
        key,
        localStorage.getItem(key),
      ]),
    ),
  );

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
  app = await serveApp(sim.engineUrl, { build: inject('servedBuild') });
  page = await app.context.newPage();
  await page.setViewportSize({ width: 1440, height: 880 });
  collectPageErrors(page, problems);
  await page.goto(`${app.origin}/`);
  await page.evaluate((settings) => {
    for (const [key, value] of Object.entries(settings)) localStorage.setItem(key, JSON.stringify(value));
  }, own);
  await page.reload();
});

afterAll(async () => {
  await app?.close();
  await sim?.stop();
});

describe('restoring a backup from pasted text', () => {
  it('refuses a backup whose trigger could freeze the client, and changes no stored setting', async () => {
    // The saved name brings the chooser up first; this test plays no character.
    const chooser = page.getByRole('dialog', { name: 'Choose character' });
    await expect(chooser.textContent()).resolves.toContain('Kesh');
    await chooser.getByRole('button', { name: 'Close' }).click();
    await page.locator('.toolbar').getByRole('button', { name: 'Settings' }).click();
    await settings().getByRole('tab', { name: 'Account sync & backup' }).click();
    await backupGroup().getByRole('button', { name: 'Restore from text…' }).click();
    await backupGroup().getByRole('textbox', { name: 'Backup text' }).fill(hostileBackup);
    await backupGroup().getByRole('button', { name: 'Restore this' }).click();
    const confirmation = page.getByRole('alertdialog', { name: 'Replace your settings with this backup?' });
    // The starter profiles join the backup's own as it is read; the one trigger is the backup's.
    await expect(confirmation.textContent()).resolves.toContain(' profiles, 1 trigger, 0 aliases, 0 keys');
    const before = await storedTexts();
    await confirmation.getByRole('button', { name: 'Restore the backup' }).click();

    const refusal = backupGroup().getByRole('status');
    await refusal.filter({ hasText: 'The pattern of the trigger "Catch" repeats parts' }).waitFor();
    await page.screenshot({ path: join(artifacts, 'restore-refused.png') });
    expect(await storedTexts()).toEqual(before);
    expect(await theme()).toBe('light');

    await page.reload();
    await expect(chooser.textContent()).resolves.toContain('Kesh');
    const after = await storedTexts();
    for (const key of [...Object.keys(own), 'frames.v1', 'target', 'popout.size.chat'])
      expect([key, after[key]]).toEqual([key, before[key]]);
    expect(await theme()).toBe('light');
    expect(problems).toEqual([]);
  });
});
