// The two-person boss review in a browser (Debian's Chromium, the built application, the simulator on the
// engine interface): Oskel prepares the goblin chieftain's fight and marks it ready, which records his
// approval; Tavrin, in a second page whose desk is already open, sees it in his Review tab once the desk's
// 15 s poll has run and approves it; his note and both approvals show in the activity, and Oskel's desk
// reads them again when its window regains focus. The guided and browse views are photographed in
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
describe('the Review Desk in a browser', () => {
  let tavrinPage: Page;
  /** How many times Oskel's page has asked the game for the desk's page. */
  let oskelReads = 0;

  test('opens for Oskel on the fight he prepares once the boss has a group size', async ({
    sim,
    app,
    page,
    pane,
    logIn,
  }) => {
    const saved = sim.game.prototypes.set(
      { kind: 'mob', vnum: 3263, field: 'bosssize', value: '6' },
      'Vorhal',
      'engine',
    );
    expect(saved.ok).toBe(true);
    // The desk's poll must run on a clock the test can stop later: a timer set before the clock is
    // installed keeps the real one and would read the page in the middle of a later step.
    await page.clock.install();
    page.on('websocket', (socket) =>
      socket.on('framesent', ({ payload }) => {
        if (typeof payload === 'string' && payload.includes('"method":"Builder.Reviews.Get"'))
          oskelReads += 1;
      }),
    );
    await page.goto(`${app.origin}/`);
    await openDesk(page, pane(), logIn, 'Oskel', 'secondpass');
    const oskel = desk(page);
    await oskel.getByText('Oskel · Prepare assigned fights').waitFor();
    await oskel.getByRole('heading', { name: 'Prepare the fight' }).waitFor();
    await page.screenshot({ path: join(artifacts, 'guided view, Oskel prepares the fight.png') });
  });

  test('shows Tavrin, in a second page, nothing to review yet', async ({ app }) => {
    tavrinPage = await (await app.openAnotherBrowser()).newPage();
    await tavrinPage.clock.install();
    await tavrinPage.goto(`${app.origin}/`);
    const window = tavrinPage.locator('section.pane').first();
    await openDesk(tavrinPage, window, typeLogIn, 'Tavrin', 'firstpass');
    const tavrin = desk(tavrinPage);
    await tavrin.getByRole('tab', { name: 'Review · 0 bosses' }).click();
    await tavrin.getByText('Nothing is ready for your review yet.').waitFor();
  });

  test('records Oskel’s approval as he marks the fight ready', async ({ sim, page }) => {
    const oskel = desk(page);
    await oskel.getByRole('button', { name: 'Ready for review & continue' }).click();
    await oskel
      .getByText('Your approval is recorded and the saved version is ready for the other reviewer.')
      .waitFor();
    await oskel.getByText('Your To do queue is caught up.').waitFor();
    const fight = sim.game.reviews.page('Oskel', { mob: 3263 })['detail'] as { approved: object }[];
    expect(Object.keys(fight[0]?.approved ?? {})).toEqual(['Oskel']);
    await oskel.getByRole('button', { name: 'Browse everything' }).click();
    await oskel.getByRole('button', { name: 'Fully approved · 0' }).waitFor();
    // Oskel's clock stops here, so only the window's focus can read the page again from now on.
    await page.clock.pauseAt(Date.now() + 1000);
  });

  test('brings the fight into Tavrin’s Review tab at the next poll, where he approves it with a note', async () => {
    const tavrin = desk(tavrinPage);
    await expect(tavrin.getByRole('tab', { name: 'Review · 1 boss' }).count()).resolves.toBe(0);
    await tavrinPage.clock.fastForward(15_000);
    await tavrin.getByRole('tab', { name: 'Review · 1 boss' }).waitFor();
    await tavrin.getByRole('heading', { name: 'Review the fight' }).waitFor();
    await tavrin
      .getByText('Oskel marked this saved version ready. Approve it or request changes with a note.')
      .waitFor();
    await tavrin.getByRole('button', { name: 'Approve fight & continue' }).click();
    await tavrin.getByText('Your approval is recorded.', { exact: true }).waitFor();

    await tavrin.getByRole('button', { name: 'Browse everything' }).click();
    await tavrin.getByRole('button', { name: 'All encounters · 1' }).click();
    await tavrin.getByText('Both approved').waitFor();
    await tavrin.getByLabel('Note about this fight').fill('Approved at six; the breath is fair.');
    await tavrin.getByRole('button', { name: 'Post comment' }).click();
    await tavrin.getByText('Note saved.').waitFor();
    const activity = tavrin.getByRole('region', { name: 'Comments & published changes' });
    await activity.getByText('Approved at six; the breath is fair.').waitFor();
    await activity.getByText('Tavrin · Approved').waitFor();
    await activity.getByText('Oskel · Ready').waitFor();
    await tavrinPage.screenshot({ path: join(artifacts, 'browse view, Tavrin after approving.png') });
  });

  test('reads the page again when Oskel’s window regains focus, showing both approvals and the note', async ({
    page,
  }) => {
    const oskel = desk(page);
    await expect(oskel.getByRole('button', { name: 'Fully approved · 1' }).count()).resolves.toBe(0);
    const readsBefore = oskelReads;
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
    // The clock is still stopped, so no poll can have sent this read: the focus did.
    await expect.poll(() => oskelReads).toBe(readsBefore + 1);
    // From here the window's clock runs again, as a real one's does: the page works through received data
    // in slices between frames, and a stopped clock can leave the answer unread.
    await page.clock.resume();
    await oskel.getByRole('button', { name: 'Fully approved · 1' }).waitFor();
    await oskel.getByRole('button', { name: 'All encounters · 1' }).click();
    await oskel.getByRole('button', { name: /^the goblin chieftain/ }).click();
    const activity = oskel.getByRole('region', { name: 'Comments & published changes' });
    await activity.getByText('Approved at six; the breath is fair.').waitFor();
    await activity.getByText('For Oskel · Awaiting follow-up').waitFor();
    await activity.getByRole('button', { name: 'Mark addressed' }).click();
    await oskel.getByText('Comment marked addressed.', { exact: true }).first().waitFor();
    await page.screenshot({ path: join(artifacts, 'browse view, Oskel reads the note.png') });
  });
});
