// The Review Desk's inline editors in a browser (Debian's Chromium, the built application, the simulator on
// the engine interface): Tavrin sets the goblin chieftain's group size from the setup page, Oskel changes
// the fight's armor, Tavrin changes a reward's drop chance, and a draft left open is neither replaced by the
// 15 s poll nor dropped without asking. The editor and the guided view with it are photographed in
// test-artifacts/review/.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { describe, expect } from 'vitest';
import { playInBrowser } from './playing';
import { desk, openDesk, typeLogIn } from './reviewDeskPages';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/review/', import.meta.url));
mkdirSync(artifacts, { recursive: true });

const test = playInBrowser();
const CHIEFTAIN = 3263;
const REWARD = 3225;

describe('the Review Desk’s editors in a browser', () => {
  let oskelPage: Page;

  test('Tavrin saves the chieftain’s group size from the setup page', async ({
    sim,
    app,
    page,
    pane,
    logIn,
  }) => {
    await page.clock.install();
    await page.goto(`${app.origin}/`);
    await openDesk(page, pane(), logIn, 'Tavrin', 'firstpass');
    const tavrin = desk(page);
    await tavrin.getByRole('heading', { name: 'How many characters should this fight need?' }).waitFor();
    await tavrin.getByLabel('Intended group size').selectOption({ label: '6 characters · 2 players' });
    await tavrin.getByRole('button', { name: 'Set group size only' }).click();
    await tavrin.getByRole('heading', { name: 'Set group size / suggested stats' }).waitFor();
    await expect(tavrin.getByRole('button', { name: 'Refresh' }).isDisabled()).resolves.toBe(true);
    await tavrin.getByText('1 draft change').waitFor();
    await page.screenshot({
      path: join(artifacts, 'guided view, Tavrin sets a group size in the editor.png'),
    });
    await tavrin.getByRole('button', { name: 'Save changes in this review' }).click();
    await tavrin.getByText('Group size saved. Oskel can now prepare this fight.').waitFor();
    expect(sim.game.world.mobDefs.get(CHIEFTAIN)?.bossSize).toBe(6);
    await expect(tavrin.getByRole('button', { name: 'Refresh' }).isDisabled()).resolves.toBe(false);
  });

  test('Oskel changes the fight’s armor in the editor and saves it', async ({ sim, app }) => {
    oskelPage = await (await app.openAnotherBrowser()).newPage();
    await oskelPage.goto(`${app.origin}/`);
    await openDesk(oskelPage, oskelPage.locator('section.pane').first(), typeLogIn, 'Oskel', 'secondpass');
    const oskel = desk(oskelPage);
    await oskel.getByRole('heading', { name: 'Prepare the fight' }).waitFor();
    await oskel.getByRole('button', { name: 'Edit fight' }).click();
    await oskel.getByRole('heading', { name: 'Edit fight here' }).waitFor();
    await oskel.getByLabel('Armor class').fill('-55');
    await oskel.getByText('Unsaved changes').waitFor();
    await oskelPage.screenshot({
      path: join(artifacts, 'guided view, Oskel edits the fight.png'),
      fullPage: true,
    });
    await oskel.getByRole('button', { name: 'Save changes in this review' }).click();
    await oskel
      .getByText('Saved here. Review the updated values, then mark them Ready for review.')
      .waitFor();
    expect(sim.game.world.mobDefs.get(CHIEFTAIN)?.armor).toBe(-55);
    await oskel.getByRole('heading', { name: 'Edit fight here' }).waitFor({ state: 'detached' });
  });

  test('Tavrin changes a reward’s drop chance in the drop editor', async ({ sim, page }) => {
    const drops = sim.game.prototypes.set(
      { kind: 'mob', vnum: CHIEFTAIN, field: 'mythic', value: `set ${REWARD} 12.5 default` },
      'Vorhal',
      'engine',
    );
    expect(drops.ok).toBe(true);
    const tavrin = desk(page);
    await tavrin.getByRole('button', { name: 'Browse everything' }).click();
    await tavrin.getByRole('button', { name: /^All encounters/ }).click();
    await tavrin.getByRole('button', { name: /^the goblin chieftain/ }).click();
    await tavrin.getByRole('tab', { name: /^Drop rates/ }).click();
    await tavrin.getByRole('button', { name: 'Edit this review' }).click();
    await tavrin.getByRole('heading', { name: 'Edit drops here' }).waitFor();
    const chance = tavrin.getByLabel('Mythic chance for row 1 (%)');
    await expect(chance.inputValue()).resolves.toBe('60');
    await chance.fill('25');
    await tavrin.getByRole('button', { name: 'Save changes in this review' }).click();
    await tavrin
      .getByText('Saved here. Review the updated values, then mark them Ready for review.')
      .waitFor();
    expect(sim.game.world.mobDefs.get(CHIEFTAIN)?.mythics).toEqual([
      { source: REWARD, configuredChance: 250, override: true },
    ]);
  });

  test('a dirty draft holds the page through the 15 s poll and asks before it is discarded', async ({
    sim,
    page,
  }) => {
    const tavrin = desk(page);
    await tavrin.getByRole('button', { name: 'Comments for me · 0' }).waitFor();
    await tavrin.getByRole('button', { name: 'Edit this review' }).click();
    const chance = tavrin.getByLabel('Mythic chance for row 1 (%)');
    await chance.fill('30');
    // Oskel leaves Tavrin a note meanwhile: a page read now would count it.
    const fight = (
      sim.game.reviews.page('Oskel', { mob: CHIEFTAIN })['detail'] as Record<string, unknown>[]
    )[0];
    const noted = sim.game.reviews.comment(
      { reviewer: 'Oskel', character: 'Oskel' },
      { key: `fight:${CHIEFTAIN}`, version: fight?.['version'], fingerprint: fight?.['fingerprint'] },
      'Armor looks right at six.',
      true,
    );
    expect(noted).toBeNull();
    await page.clock.fastForward(15_000);
    await page.clock.fastForward(15_000);
    await tavrin.getByRole('button', { name: 'Comments for me · 0' }).waitFor();
    await expect(chance.inputValue()).resolves.toBe('30');

    await tavrin.getByRole('button', { name: 'Close', exact: true }).click();
    const question = page.getByRole('alertdialog', { name: 'Discard this draft?' });
    await question
      .getByText('Your unsaved changes will be discarded. Anything already saved stays published.')
      .waitFor();
    await page.screenshot({ path: join(artifacts, 'browse view, discarding a drop draft.png') });
    await question.getByRole('button', { name: 'Keep editing' }).click();
    await expect(chance.inputValue()).resolves.toBe('30');

    await tavrin.getByRole('button', { name: 'Cancel / close editor' }).click();
    await question.getByRole('button', { name: 'Discard draft' }).click();
    await tavrin.getByRole('heading', { name: 'Edit drops here' }).waitFor({ state: 'detached' });
    await page.clock.fastForward(15_000);
    await tavrin.getByRole('button', { name: 'Comments for me · 1' }).waitFor();
    expect(sim.game.world.mobDefs.get(CHIEFTAIN)?.mythics?.[0]?.configuredChance).toBe(250);
  });
});
