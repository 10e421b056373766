// New named Mythic gear in a browser (Debian's Chromium, the built application, the simulator on the
// engine interface): Tavrin opens the goblin chieftain at the Review Desk, starts a head reward from the
// chieftain's own crown and creates it; the game drops the connection the moment it has made the item.
// After reconnecting, "Continue this reward" finishes that same item: the game holds exactly one new
// item, saved with its name and linked to the boss as "add <vnum> default". The creator is photographed in
// test-artifacts/review/.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { describe, expect } from 'vitest';
import { typeCommand } from './commandLine';
import { playInBrowser } from './playing';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/review/', import.meta.url));
mkdirSync(artifacts, { recursive: true });

const test = playInBrowser();
const CHIEFTAIN = 3263;
const desk = (page: Page) => page.getByRole('dialog', { name: 'Review Desk · IMP' });
const creator = (page: Page) => desk(page).getByRole('region', { name: 'Create a named reward' });

/** Opens the goblin chieftain among all encounters and starts the creator from its saved-encounter box. */
async function openCreator(page: Page) {
  await desk(page).getByRole('button', { name: 'Browse everything' }).click();
  await desk(page)
    .getByRole('button', { name: /^All encounters/ })
    .click();
  await desk(page)
    .getByRole('button', { name: /^the goblin chieftain/ })
    .click();
  await desk(page).getByRole('button', { name: '+ Create named Mythic gear' }).click();
  await creator(page).waitFor();
}

describe('creating a named reward in a browser', () => {
  let before: number[] = [];
  let dropped = false;

  test('starts a head reward for the goblin chieftain from its saved crown', async ({
    sim,
    app,
    page,
    pane,
    logIn,
  }) => {
    const game = sim.game;
    for (const [kind, vnum, field, value] of [
      ['obj', 3222, 'mythic', 'on'],
      ['mob', CHIEFTAIN, 'bosssize', '6'],
    ] as const)
      expect(game.prototypes.set({ kind, vnum, field, value }, 'Vorhal', 'engine').ok).toBe(true);
    before = [...game.world.itemDefs.keys()];

    await page.setViewportSize({ width: 1440, height: 1000 });
    await page.goto(`${app.origin}/`);
    await logIn(pane(), 'Tavrin', 'firstpass');
    const offer = page.getByRole('dialog', { name: 'Save character' });
    await offer.getByRole('button', { name: 'Not now' }).click();
    await offer.waitFor({ state: 'detached' });
    await page.getByRole('button', { name: 'Tools' }).click();
    await page.getByRole('dialog', { name: 'Tools' }).getByRole('button', { name: 'Review Desk' }).click();
    await desk(page).waitFor();
    await desk(page).getByRole('button', { name: 'Browse everything' }).click();
    await desk(page)
      .getByRole('button', { name: /^All encounters/ })
      .click();
    await desk(page)
      .getByRole('button', { name: /^the goblin chieftain/ })
      .click();
    await desk(page).getByRole('button', { name: '+ Create named Mythic gear' }).click();
    await creator(page).getByLabel('Equipment slot').selectOption('HEAD');
    await creator(page)
      .getByRole('button', { name: /a dented iron crown/ })
      .click();
    await creator(page).getByText('Starting with saved equipment #3222.', { exact: false }).waitFor();
    await page.screenshot({ path: join(artifacts, 'named reward creator, started from a saved crown.png') });
  });

  test('keeps the receipt when the connection drops right after the game made the item', async ({
    sim,
    page,
    pane,
  }) => {
    const tavrin = await sim.playing('Tavrin');
    const store = sim.game.prototypes;
    const create = store.create.bind(store);
    // The game answers the creation, then the line goes dead before anything else arrives.
    store.create = (...args) => {
      const made = create(...args);
      if (!dropped) {
        dropped = true;
        setTimeout(() => void sim.misbehave(tavrin, 'drop'), 0);
      }
      return made;
    };
    await creator(page).getByRole('button', { name: 'Create item & add to boss' }).click();
    await pane()
      .locator('.pane-status', { hasText: 'Press Enter in the command line to reconnect.' })
      .waitFor();
    expect(dropped).toBe(true);
    expect([...sim.game.world.itemDefs.keys()].filter((vnum) => !before.includes(vnum))).toHaveLength(1);
    await page.screenshot({
      path: join(artifacts, 'named reward creator, connection lost after creation.png'),
    });
  });

  test('continues the same item after reconnecting, saved and linked once', async ({ sim, app }) => {
    // A new connection in a new window of the same browser: the receipt goes by the game's address and the
    // character, not by the window or its session.
    const page = await app.context.newPage();
    await page.setViewportSize({ width: 1440, height: 1000 });
    await page.goto(`${app.origin}/`);
    const window = page.locator('section.pane').first();
    await window.getByText('By what name do you wish to be known?').waitFor();
    await typeCommand(window, 'Tavrin');
    await window.locator('input[type="password"].cmd').waitFor();
    await typeCommand(window, 'firstpass');
    await window.locator('.pane-class').waitFor();
    const offer = page.getByRole('dialog', { name: 'Save character' });
    await offer.getByRole('button', { name: 'Not now' }).click();
    await offer.waitFor({ state: 'detached' });
    await page.getByRole('button', { name: 'Tools' }).click();
    await page.getByRole('dialog', { name: 'Tools' }).getByRole('button', { name: 'Review Desk' }).click();
    await openCreator(page);
    const made = [...sim.game.world.itemDefs.keys()].filter((vnum) => !before.includes(vnum));
    expect(made).toHaveLength(1);
    const vnum = made[0] ?? -1;
    await creator(page).getByText(`Creation receipt: item #${vnum}.`, { exact: false }).waitFor();
    await creator(page).getByRole('button', { name: 'Continue this reward' }).scrollIntoViewIfNeeded();
    await page.screenshot({ path: join(artifacts, 'named reward creator, resumed from its receipt.png') });
    await creator(page).getByRole('button', { name: 'Continue this reward' }).click();
    await desk(page)
      .getByText(
        `Named Mythic item #${vnum} saved and linked. Review its gear and drop settings, then mark them Ready for review.`,
      )
      .waitFor();
    expect([...sim.game.world.itemDefs.keys()].filter((each) => !before.includes(each))).toEqual([vnum]);
    const item = sim.game.world.itemDefs.get(vnum);
    expect(item?.name).toBe('Goblin Chieftain’s Crown');
    expect(item?.mythicProfile?.grades).toHaveLength(6);
    const boss = sim.game.world.mobDefs.get(CHIEFTAIN);
    expect(boss?.mythics).toEqual([{ source: vnum, configuredChance: 600, override: false }]);
    const links = sim.recorded(await sim.playing('Tavrin')).frames.flatMap(({ value }) => {
      const frame = value as {
        method?: string;
        params?: { kind?: string; field?: string; value?: string };
      } | null;
      const link =
        frame?.method === 'Builder.Set' && frame.params?.kind === 'mob' && frame.params.field === 'mythic';
      return link ? [frame.params?.value] : [];
    });
    expect(links).toEqual([`add ${vnum} default`]);
    await page.screenshot({ path: join(artifacts, 'named reward saved and linked.png') });
  });
});
