// The implementor's staff tools in a browser (Debian's Chromium, the built application, the simulator on the
// engine interface) with Vorhal beside the mortal Aldric: the Tools menu's "Test companions" summons, pauses
// and dismisses a companion that the game then holds; the typed "set aldric" opens the player editor, whose
// change the game keeps; the Build window's "Builder access" grants and revokes a builder's zone; and the
// deployment console, opened in its own tab from the Tools menu, checks updates, streams the job's log by
// offset, runs the big button's deployment and never shows one job's log under another. The windows are photographed in test-artifacts/staff/ and audited by axe-core in every theme.
import { mkdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import type { Locator, Page } from 'playwright-core';
import { afterAll, describe, expect } from 'vitest';
import type { Sim } from '../../../sim/sim';
import { EngineTestClient } from '../../../sim/testing/engine-client';
import { auditInThemes, themes, type Theme } from './axeAudit';
import { typeCommand } from './commandLine';
import { playInBrowser } from './playing';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/staff/', import.meta.url));
mkdirSync(artifacts, { recursive: true });

const test = playInBrowser();

const companionOf = (sim: Sim, name: string) => sim.game.testCompanions.find((bot) => bot.name === name);

async function openTool(page: Page, name: string): Promise<void> {
  await page.getByRole('button', { name: 'Tools' }).click();
  await page.getByRole('dialog', { name: 'Tools' }).getByRole('button', { name, exact: true }).click();
}

/**
 * Audits `page` in every theme, chosen from `other` (a page of the same origin, whose stored theme every
 * window follows), and photographs it in the first theme once `ready` shows.
 */
async function auditAndPhotograph(other: Page, page: Page, name: string, ready: Locator): Promise<void> {
  const useTheme = async (theme: Theme) => {
    await other.evaluate((chosen) => localStorage.setItem('theme', JSON.stringify(chosen)), theme);
    await expect
      .poll(() => page.evaluate(() => document.documentElement.getAttribute('data-theme')))
      .toBe(theme);
    await page.waitForFunction(() =>
      document.getAnimations().every((animation) => !(animation instanceof CSSTransition)),
    );
    await ready.waitFor();
  };
  const failures = await auditInThemes(name, page, useTheme);
  await useTheme(themes[0]);
  await page.screenshot({ path: `${artifacts}${name}.png`, fullPage: true });
  expect(failures).toEqual([]);
}

let aldric: EngineTestClient | undefined;
let deployment: Page | undefined;
/** A second page of the application, from which the tests choose the theme. */
let chooser: Page | undefined;

afterAll(async () => {
  aldric?.close();
  await chooser?.close();
});

describe('the staff tools in a browser', () => {
  test('logs Vorhal in and takes him to Aldric, a mortal playing in the town square', async ({
    sim,
    app,
    page,
    pane,
    logIn,
  }) => {
    aldric = await EngineTestClient.connect(sim.engineUrl);
    await aldric.login('Aldric', 'greatsword');
    await page.setViewportSize({ width: 1440, height: 880 });
    await page.goto(`${app.origin}/`);
    await logIn(pane(), 'Vorhal', 'worldforge');
    const offer = page.getByRole('dialog', { name: 'Save character' });
    await offer.getByRole('button', { name: 'Not now' }).click();
    await offer.waitFor({ state: 'detached' });
    await typeCommand(pane('Vorhal'), 'goto 3001');
    await expect.poll(() => sim.game.character('Vorhal')?.room.vnum).toBe(3001);
    chooser = await app.context.newPage();
    await chooser.goto(`${app.origin}/`);
    await page.bringToFront();
  });

  test('summons, pauses and dismisses a test companion that follows Aldric', async ({ sim, page }) => {
    await openTool(page, 'Test companions');
    const window = page.getByRole('dialog', { name: 'Test companions' });
    await window
      .getByRole('combobox', { name: 'Mortal to follow' })
      .selectOption({ label: 'Aldric · level 6' });
    await window.getByRole('combobox', { name: 'Class' }).selectOption({ label: 'Cleric' });
    await window.getByRole('spinbutton', { name: 'Level' }).fill('12');
    await window.getByRole('textbox', { name: 'Name (optional)' }).fill('Pocket');
    await window.getByRole('button', { name: 'Summon' }).click();
    await expect.poll(() => companionOf(sim, 'Pocket')?.level).toBe(12);
    const row = window.getByRole('listitem', { name: 'Pocket' });
    await row.getByText('Pocket · level 12 Cleric').waitFor();
    await expect(window.getByRole('textbox', { name: 'Name (optional)' }).inputValue()).resolves.toBe('');

    await row.getByRole('button', { name: 'Pause' }).click();
    await expect.poll(() => companionOf(sim, 'Pocket')?.companion?.paused).toBe(true);
    await row.getByRole('button', { name: 'Resume' }).waitFor();
    await auditAndPhotograph(chooser as Page, page, 'test-companions', row.getByText(/· Paused$/));

    await row.getByRole('button', { name: 'Dismiss' }).click();
    await expect.poll(() => companionOf(sim, 'Pocket')).toBeUndefined();
    await row.waitFor({ state: 'detached' });
    await window.getByRole('button', { name: 'Close' }).click();
    await window.waitFor({ state: 'detached' });
  });

  test('opens the player editor for a typed set and changes a field the game then holds', async ({
    sim,
    page,
    pane,
  }) => {
    const buildMode = page.getByRole('checkbox', { name: 'Build mode' });
    await buildMode.check();
    await typeCommand(pane('Vorhal'), 'set aldric');
    const editor = page.getByRole('dialog', { name: 'Edit Aldric' });
    const gold = editor.getByRole('textbox', { name: 'Gold' });
    await gold.waitFor();
    await gold.fill('777');
    await gold.press('Enter');
    await editor.getByText(/^Gold: /).waitFor();
    await expect.poll(() => sim.game.character('Aldric')?.gold).toBe(777);
    await expect(gold.inputValue()).resolves.toBe('777');
    await auditAndPhotograph(chooser as Page, page, 'player-editor', editor.getByText(/^Gold: /));
    await editor.getByRole('button', { name: 'Close' }).click();
    await editor.waitFor({ state: 'detached' });
  });

  test('grants Quill a zone from the Build window and revokes it, and the game follows each change', async ({
    sim,
    page,
  }) => {
    const quill = () => sim.game.character('Quill');
    expect(quill()?.buildsIn(30)).toBe(false);
    await openTool(page, 'Build');
    const build = page.getByRole('dialog', { name: 'Build' });
    const opener = build.getByRole('button', { name: 'Builder access' });
    await opener.click();
    const access = page.getByRole('dialog', { name: 'Builder access' });
    const change = async (operation: string, button: string) => {
      await access.getByRole('combobox', { name: 'Operation' }).selectOption({ label: operation });
      await access.getByRole('textbox', { name: 'Builder name' }).fill('Quill');
      await access.getByRole('combobox', { name: 'Scope' }).selectOption({ label: 'Zone 30' });
      await access.getByRole('button', { name: button, exact: true }).click();
    };
    await change('Grant access', 'Grant');
    await expect.poll(() => quill()?.buildsIn(30)).toBe(true);
    const permissions = access.getByRole('table', { name: 'Builder permissions' });
    await permissions.getByRole('row', { name: /Quill.*Zone 30/ }).waitFor();
    await auditAndPhotograph(chooser as Page, page, 'builder-access', permissions);

    await change('Revoke access', 'Revoke');
    await expect.poll(() => quill()?.buildsIn(30)).toBe(false);
    await permissions.getByRole('row', { name: /Quill.*Zone 30/ }).waitFor({ state: 'detached' });
    // Quill keeps the zones he had.
    expect([12, 31, 32].map((zone) => quill()?.buildsIn(zone))).toEqual([true, true, true]);
    await access.getByRole('button', { name: 'Close' }).first().click();
    await access.waitFor({ state: 'detached' });
    await expect.poll(() => opener.evaluate((button) => button === document.activeElement)).toBe(true);
    await build.getByRole('button', { name: 'Close' }).click();
    await build.waitFor({ state: 'detached' });
  });

  test('opens the deployment console in its own tab from the Tools menu', async ({ page }) => {
    await page.getByRole('button', { name: 'Tools' }).click();
    const opened = page.waitForEvent('popup');
    await page
      .getByRole('dialog', { name: 'Tools' })
      .getByRole('link', { name: 'Server deployment' })
      .click();
    deployment = await opened;
    await deployment.setViewportSize({ width: 1100, height: 1400 });
    await deployment
      .getByRole('combobox', { name: 'Operator character' })
      .getByRole('option', { name: 'Vorhal' })
      .waitFor({ state: 'attached' });
    await expect.poll(() => deployment?.title()).toBe('Server deployment · Varnholt');
    await deployment
      .getByRole('combobox', { name: 'Target realm' })
      .getByRole('option', { name: 'Production' })
      .waitFor({ state: 'attached' });
  });

  test('checks updates, streams the log by offset and deploys the reviewed candidate', async ({
    sim,
    page,
  }) => {
    const tab = deployment as Page;
    await tab.getByRole('button', { name: 'Check updates' }).click();
    const log = tab.getByLabel('Deployment console output');
    await log.getByText('Checks passed.', { exact: false }).waitFor();
    const candidate = sim.game.deployments.candidate;
    await tab.getByText(`Reviewed candidate: ${candidate}`).waitFor();
    // Each line of the job's log shows once: every read went on from where the last ended.
    await expect(log.textContent()).resolves.toBe(
      `Publishing pending builder edits.\nReviewing candidate ${candidate} for Production.\nChecks passed.\n`,
    );

    await tab.getByRole('button', { name: /THE BIG RED BUTTON/ }).click();
    await tab.getByRole('button', { name: /^production · code\.deploy · / }).waitFor();
    await log.getByText('has no successful deployment in development', { exact: false }).waitFor();
    await tab.getByRole('button', { name: 'production · code.deploy · failed' }).waitFor();

    await tab.getByRole('button', { name: 'Compare world files' }).click();
    await log.getByText('The world files are the same.', { exact: false }).waitFor();
    await tab.getByRole('button', { name: 'production · code.check · succeeded' }).click();
    await log.getByText('Checks passed.', { exact: false }).waitFor();
    const shown = await log.textContent();
    expect(shown).not.toContain('Comparing world files');
    expect(shown).not.toContain('has no successful deployment');
    await auditAndPhotograph(
      page,
      tab,
      'deployment-console',
      log.getByText('Checks passed.', { exact: false }),
    );
  });
});
