// The Settings dialog in a browser (Debian's Chromium, the built application, the simulator on the engine
// interface): opened from the toolbar, every tab walked by keyboard and photographed at 1440 x 880 under
// test-artifacts/settings/, and settings that visibly act (theme, game text size, the command stacking
// character the game then receives) kept over a reload.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { startSim, type Sim } from '../../../sim/sim';
import { collectPageErrors, serveApp, type ServedApp } from './servedApp';
import { typeCommand } from './commandLine';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/settings/', import.meta.url));

const tabs = [
  ['general', 'General'],
  ['audio', 'Music & sounds'],
  ['display', 'Display'],
  ['accessibility', 'Accessibility'],
  ['windows', 'Windows'],
  ['frames', 'Frame settings'],
  ['automation', 'Automation'],
  ['sync', 'Account sync & backup'],
  ['builder', 'Builder'],
  ['about', "What's new"],
] as const;

/** Groups that come from the panels of other parts, placed on their tabs. */
const groupsShown: Partial<Record<(typeof tabs)[number][0], string[]>> = {
  general: ['Browser client', 'Typing'],
  sync: ['Sync settings with your game account', 'Backup and moving to another computer'],
};

let sim: Sim;
let app: ServedApp;
let page: Page;
const problems: string[] = [];

const pane = () => page.locator('section.pane').first();
const settings = () => page.getByRole('dialog', { name: 'Settings' });
const selectedTab = () => settings().getByRole('tab', { selected: true });

/** Logs Aldric in in the first character window and gives the simulator's id of his connection. */
async function logIn(): Promise<string> {
  await pane().getByText('By what name do you wish to be known?').waitFor();
  await typeCommand(pane(), 'Aldric');
  await pane().locator('input[type="password"].cmd').waitFor();
  await typeCommand(pane(), 'greatsword');
  const offer = page.getByRole('dialog', { name: 'Save character' });
  await offer.getByRole('button', { name: 'Not now' }).click();
  return sim.playing('Aldric');
}

async function openSettings(): Promise<void> {
  await page.locator('.toolbar').getByRole('button', { name: 'Settings' }).click();
  await settings().waitFor();
}

/** The lines the game received from this connection after the first `from`. */
const linesSince = (id: string, from: number) => sim.recorded(id).lines.slice(from);

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
  app = await serveApp(sim.engineUrl, { build: inject('servedBuild') });
  page = await app.context.newPage();
  await page.setViewportSize({ width: 1440, height: 880 });
  collectPageErrors(page, problems);
});

afterAll(async () => {
  await app?.close();
  await sim?.stop();
});

describe('the Settings dialog', () => {
  let aldric: string;

  it('opens from the toolbar with "Done" focused and walks every tab by keyboard', async () => {
    await page.goto(`${app.origin}/`);
    aldric = await logIn();
    await openSettings();
    await expect(settings().locator('.modal-head h2').textContent()).resolves.toBe('Settings version 0.2.62');
    await expect(
      settings()
        .getByRole('button', { name: 'Done' })
        .evaluate((done) => done === document.activeElement),
    ).resolves.toBe(true);

    await settings().getByRole('tab', { name: 'General' }).focus();
    for (const [key, label] of tabs) {
      await expect(selectedTab().textContent()).resolves.toBe(label);
      await expect(selectedTab().evaluate((tab) => tab === document.activeElement)).resolves.toBe(true);
      await expect(settings().getByRole('tabpanel').getAttribute('aria-labelledby')).resolves.toBe(
        await selectedTab().getAttribute('id'),
      );
      for (const group of groupsShown[key] ?? [])
        await settings().getByRole('tabpanel').getByRole('group', { name: group }).waitFor();
      await page.screenshot({ path: join(artifacts, `${key}.png`) });
      await page.keyboard.press('ArrowDown');
    }
    // Past the last tab the row wraps to the first; End and Home jump.
    await expect(selectedTab().textContent()).resolves.toBe('General');
    await page.keyboard.press('End');
    await expect(selectedTab().textContent()).resolves.toBe("What's new");
    await page.keyboard.press('Home');
    await expect(selectedTab().textContent()).resolves.toBe('General');
  });

  it('shows the theme and the text size at once, and sends with the chosen stacking character', async () => {
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    await expect(selectedTab().textContent()).resolves.toBe('Display');
    const panel = settings().getByRole('tabpanel');
    await panel.getByLabel('Theme').selectOption({ label: 'Forgebound' });
    await expect
      .poll(() => page.evaluate(() => document.documentElement.getAttribute('data-theme')))
      .toBe('forgebound');
    await panel.getByLabel('Game text size').selectOption({ label: '16 px' });
    await expect
      .poll(() =>
        pane()
          .locator('.term')
          .evaluate((term) => getComputedStyle(term).fontSize),
      )
      .toBe('16px');
    await page.screenshot({ path: join(artifacts, 'display-forgebound.png') });

    await settings().getByRole('tab', { name: 'General' }).click();
    await settings().getByLabel('Command stacking character').fill('|');
    await settings().getByRole('button', { name: 'Done' }).click();
    await settings().waitFor({ state: 'detached' });

    const before = sim.recorded(aldric).lines.length;
    await typeCommand(pane(), 'n|s');
    await typeCommand(pane(), 'say one;two');
    await sim.received(aldric, 'say one;two');
    expect(linesSince(aldric, before)).toEqual(['n', 's', 'say one;two']);
  });

  it('keeps them over a reload', async () => {
    await page.reload();
    const again = await logIn();
    await expect(page.evaluate(() => document.documentElement.getAttribute('data-theme'))).resolves.toBe(
      'forgebound',
    );
    await expect(
      pane()
        .locator('.term')
        .evaluate((term) => getComputedStyle(term).fontSize),
    ).resolves.toBe('16px');
    await openSettings();
    await expect(settings().getByLabel('Command stacking character').inputValue()).resolves.toBe('|');
    await settings().getByRole('tab', { name: 'Display' }).click();
    await expect(
      settings()
        .getByLabel('Theme')
        .evaluate((select: HTMLSelectElement) => select.selectedOptions[0]?.text),
    ).resolves.toBe('Forgebound');

    // Back to the usual separator: "n;n" is two commands again.
    await settings().getByRole('tab', { name: 'General' }).click();
    await settings().getByLabel('Command stacking character').fill(';');
    await page.keyboard.press('Escape');
    await settings().waitFor({ state: 'detached' });
    const before = sim.recorded(again).lines.length;
    await typeCommand(pane(), 'n;s');
    await sim.received(again, 's');
    expect(linesSince(again, before)).toEqual(['n', 's']);
    expect(problems).toEqual([]);
  });

  it('edits the frame settings from the frames pop-out, kept by the main window', async () => {
    const [popout] = await Promise.all([
      app.context.waitForEvent('page'),
      page.locator('.side-panel').getByRole('button', { name: 'Pop out' }).click(),
    ]);
    await popout.waitForLoadState();
    collectPageErrors(popout, problems);
    const gear = 'Frame settings: buff checklist, buff clicks, click rules and pets';
    await popout.getByRole('button', { name: gear }).click();
    const dialog = popout.getByRole('dialog', { name: 'Frame settings' });
    const everyone = dialog.getByRole('group', { name: 'Buffs everyone should have' });
    const fly = everyone.getByRole('button', { name: 'fly', exact: true });
    await expect(fly.getAttribute('aria-pressed')).resolves.toBe('false');
    await fly.click();
    // The main window keeps the change and announces it back to the pop-out.
    await expect.poll(() => fly.getAttribute('aria-pressed')).toBe('true');
    await expect
      .poll(() => page.evaluate(() => localStorage.getItem('frames.v1') ?? ''))
      .toContain('"everyone":["bless","fly"]');
    await popout.screenshot({ path: join(artifacts, 'frames-popout.png') });
    await dialog.getByRole('button', { name: 'Done' }).click();
    await dialog.waitFor({ state: 'detached' });
    await popout.close({ runBeforeUnload: true });

    await page.locator('.side-panel').getByRole('button', { name: gear }).click();
    await expect(selectedTab().textContent()).resolves.toBe('Frame settings');
    await expect(
      settings()
        .getByRole('group', { name: 'Buffs everyone should have' })
        .getByRole('button', { name: 'fly', exact: true })
        .getAttribute('aria-pressed'),
    ).resolves.toBe('true');
    expect(problems).toEqual([]);
  });
});
