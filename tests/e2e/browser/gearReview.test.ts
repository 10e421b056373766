// Oskel's item suggestion in a browser (Debian's Chromium, the built application, the simulator on the engine
// interface): the goblin chieftain drops a signet ring as a named reward; Oskel reads its gear review, sets the
// suggestion aside and restores it, then tries it in the desk's editor, which checks it with the game, and
// saves it: the game's ring now holds the suggestion at a new revision. The gear review and the proposal panel
// are photographed in test-artifacts/review/.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect } from 'vitest';
import { playInBrowser } from './playing';
import { desk, openDesk } from './reviewDeskPages';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/review/', import.meta.url));
mkdirSync(artifacts, { recursive: true });

const test = playInBrowser();
const RING = 3225;

describe('an item suggestion on the Review Desk', () => {
  test('is read, set aside, restored, tried and saved by Oskel', async ({ sim, app, page, pane, logIn }) => {
    const reward = sim.game.prototypes.set(
      { kind: 'mob', vnum: 3263, field: 'mythic', value: `${RING} 5%` },
      'Vorhal',
      'engine',
    );
    expect(reward.ok).toBe(true);
    const revision = sim.game.prototypes.revision('obj', RING);

    await page.goto(`${app.origin}/`);
    await openDesk(page, pane(), logIn, 'Oskel', 'secondpass');
    const oskel = desk(page);
    await oskel.getByRole('button', { name: 'Browse everything' }).click();
    await oskel.getByRole('button', { name: /^All encounters/ }).click();
    await oskel.getByRole('button', { name: /^the goblin chieftain/ }).click();
    await oskel.getByRole('tab', { name: 'Gear · a goblin signet ring' }).click();

    const review = oskel.getByRole('region', { name: 'Readable gear review' });
    await review.getByText('This item has no custom Mythic stat profile.', { exact: false }).waitFor();
    await review.getByText('+5 Hit points · +1 Dexterity').waitFor();
    await review.getByText(' Compare Oskel’s suggestion with the saved item').click();
    await review.getByRole('columnheader', { name: 'Suggested, not saved' }).waitFor();
    await review.scrollIntoViewIfNeeded();
    await page.screenshot({ path: join(artifacts, 'gear review comparing Oskel’s suggestion.png') });

    await oskel.getByText('Compare Oskel’s suggestion', { exact: true }).click();
    const panel = oskel.getByRole('region', { name: 'Oskel’s item proposal' });
    await panel.getByRole('cell', { name: '+6 Hit points · +1 Dexterity' }).waitFor();
    await panel.scrollIntoViewIfNeeded();
    await page.screenshot({ path: join(artifacts, 'Oskel’s item proposal.png') });

    await panel.getByRole('button', { name: 'Dismiss suggestion' }).click();
    await oskel.getByText('Proposal dismissed. Gear and approvals are unchanged.').waitFor();
    await oskel.getByText('Dismissed suggestion', { exact: true }).waitFor();
    await panel.getByRole('button', { name: 'Restore suggestion' }).click();
    await oskel.getByText('Proposal restored.').waitFor();

    await oskel.getByText('Compare Oskel’s suggestion', { exact: true }).waitFor();
    await panel.getByRole('button', { name: 'Try suggestion here' }).click();
    const editor = oskel.getByRole('region', { name: 'Edit this review' });
    await editor.getByRole('heading', { name: 'Edit item here' }).waitFor();
    await editor.getByText('Unsaved changes').waitFor();
    await editor.getByRole('button', { name: 'Save changes in this review' }).click();
    await oskel
      .getByText('Saved here. Review the updated values, then mark them Ready for review.')
      .waitFor();

    const ring = sim.game.world.itemDefs.get(RING);
    expect(ring?.flags).toContain('MAG');
    expect(ring?.applies).toEqual([
      { stat: 'HIT', by: 6 },
      { stat: 'DEX', by: 1 },
    ]);
    expect(ring?.keywords.split(' ')).toContain('relic');
    expect(ring?.mythicProfile?.weights).toEqual([500000, 260000, 150000, 70000, 19000, 1000]);
    expect(sim.game.prototypes.revision('obj', RING)).toBeGreaterThan(revision);
    const proposals = sim.game.reviews.page('Oskel', { mob: 3263 })['proposals'] as { state: string }[];
    expect(proposals[0]?.state).toBe('applied');
  });
});
