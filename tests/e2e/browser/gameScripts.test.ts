// Game scripts in a browser (Debian's Chromium, the built application, the simulator on the engine interface)
// with the builder Vorhal: walking into a room whose script fails leaves an error the Scripts view shows; a
// new room script is written in the code editor, marked by the checker and mended by its quick fix, saved as
// a draft, turned on and attached; a guided room script is saved and turned on in one step. The simulator's
// trigger store shows each change. The view is photographed in test-artifacts/build/.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Locator, Page } from 'playwright-core';
import { describe, expect } from 'vitest';
import type { Sim } from '../../../sim/sim';
import { typeCommand } from './commandLine';
import { playInBrowser } from './playing';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/build/', import.meta.url));
mkdirSync(artifacts, { recursive: true });

const test = playInBrowser();

const buildWindow = (page: Page) => page.getByRole('dialog', { name: 'Build', exact: true });
const message = (build: Locator) => build.locator('.scripts-message');
const trigger = (sim: Sim, vnum: number) => sim.game.triggers.get(vnum);

/** Opens a script by number in the Scripts view and waits for its heading. */
async function openScript(build: Locator, vnum: number): Promise<void> {
  await build.getByRole('textbox', { name: 'Trigger number' }).fill(String(vnum));
  await build.getByRole('button', { name: 'Open or create' }).click();
  await build.getByRole('heading', { name: `Game script #${vnum}` }).waitFor();
}

describe('game scripts in a browser', () => {
  test('logs the builder in, walks into a room whose script fails, and opens the Scripts view', async ({
    sim,
    app,
    page,
    pane,
    logIn,
  }) => {
    await page.setViewportSize({ width: 1440, height: 880 });
    await page.goto(`${app.origin}/`);
    await logIn(pane(), 'Vorhal', 'worldforge');
    const offer = page.getByRole('dialog', { name: 'Save character' });
    await offer.getByRole('button', { name: 'Not now' }).click();
    await offer.waitFor({ state: 'detached' });
    await page.getByRole('checkbox', { name: 'Build mode' }).check();
    const vorhal = pane('Vorhal');
    await typeCommand(vorhal, 'goto 1200');
    await typeCommand(vorhal, 'east');
    await expect.poll(() => sim.game.character('Vorhal')?.room.vnum).toBe(1201);
    await expect.poll(() => trigger(sim, 1201)?.errors.length).toBeGreaterThan(0);

    await page.getByRole('button', { name: 'Tools' }).click();
    await page
      .getByRole('dialog', { name: 'Tools' })
      .getByRole('button', { name: 'Build', exact: true })
      .click();
    const build = buildWindow(page);
    // The list column's tabs run under the form column at this width, so the tab is chosen from the keyboard.
    await build.getByRole('tab', { name: 'Scripts' }).focus();
    await page.keyboard.press('Enter');
    await build.getByText(/game scripts in /).waitFor();
  });

  test('shows the runtime error the failing script left', async ({ page }) => {
    const build = buildWindow(page);
    await openScript(build, 1201);
    await build.getByText(/^\d+ recent errors?$/).waitFor();
    await build
      .getByText(/room #1201: .*weight/)
      .first()
      .waitFor();
  });

  test('writes a room script in the code editor, mends a mark with its quick fix, saves, turns on and attaches it', async ({
    sim,
    page,
  }) => {
    const build = buildWindow(page);
    await openScript(build, 1230);
    await build.getByRole('button', { name: 'Advanced (code)' }).click();
    const code = build.locator('.cm-content');
    await code.click();
    await page.keyboard.press('Control+A');
    await page.keyboard.type(
      'echo Chalk dust swirls around %actor.name%.\nif %actor.level% > 5\necho The dust settles.',
    );
    const mark = build.locator('.cm-lintRange-error').first();
    await mark.waitFor();
    await mark.hover();
    const fix = page.locator('.cm-diagnosticAction', { hasText: 'Add end at end' });
    await fix.waitFor();
    await page.screenshot({ path: join(artifacts, 'scripts-code-editor.png'), fullPage: true });
    await fix.click();
    await expect.poll(() => build.locator('.cm-lintRange-error').count()).toBe(0);

    await build.getByRole('button', { name: 'Save draft' }).click();
    await expect
      .poll(() => message(build).textContent())
      .toBe("Draft saved. It won't run until you turn it on.");
    expect(trigger(sim, 1230)?.draft?.source).toMatch(/^echo Chalk dust swirls[\s\S]*\nend\n?$/);

    await build.getByRole('button', { name: 'Turn on', exact: true }).click();
    await expect
      .poll(() => message(build).textContent())
      .toBe('Turned on: players now get this saved version.');
    expect(trigger(sim, 1230)?.active?.revision).toBe(1);

    await build.getByRole('textbox', { name: 'Room number' }).fill('1202');
    await build.getByRole('button', { name: 'Attach', exact: true }).click();
    await expect.poll(() => message(build).textContent()).toBe('Attached to room #1202.');
    expect(trigger(sim, 1230)?.attachments).toEqual([{ host: 2, target: 1202, order: 0 }]);
  });

  test('saves and turns on a guided room script in one step', async ({ sim, page }) => {
    const build = buildWindow(page);
    await openScript(build, 1231);
    await build.getByRole('button', { name: 'Guided' }).click();
    await build.getByLabel('Message', { exact: true }).fill('Chalk marks glow on the walls.');
    await expect(build.getByLabel('Room number').inputValue()).resolves.toBe('1201');
    await page.screenshot({ path: join(artifacts, 'scripts-guided.png'), fullPage: true });
    await build.getByRole('button', { name: 'Save and turn on' }).click();
    await expect
      .poll(() => message(build).textContent())
      .toBe('Saved and turned on for room #1201. Try it in the game.');
    expect(trigger(sim, 1231)).toMatchObject({
      active: { revision: 1 },
      attachments: [{ host: 2, target: 1201, order: 0 }],
    });
    expect(trigger(sim, 1231)?.draft?.source).toContain('Chalk marks glow on the walls.');
  });
});
