// The autopilot rule editor in a real browser against the simulator, driven through its accessible names: a
// Warrior builds a rule with two conditions in the Autopilot tab of the Profiles window, which switches his
// Auto on, puts it in a group he then chooses, and the rule fires once he is in a fight, not before. Screenshots of every tab and of the rule
// editor at 1440 x 880 are kept in test-artifacts/rule-editor/.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { describe, expect } from 'vitest';
import type { Sim } from '../../../sim/sim';
import { typeCommand as typeInto } from './commandLine';
import { playInBrowser } from './playing';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/rule-editor/', import.meta.url));
const foxHollow = 3105;

const it = playInBrowser();

let sim: Sim;
let page: Page;
let aldric: string;

const pane = () => page.locator('section.pane', { has: page.locator('.pane-name', { hasText: 'Aldric' }) });
const profiles = () => page.getByRole('dialog', { name: 'Triggers, aliases and keys' });
const kicks = () => sim.recorded(aldric).lines.filter((line) => line === 'kick');
const typeCommand = (text: string) => typeInto(pane(), text);

/** The Auto switches as the client stored them; none before the store is first saved. */
const storedAuto = () =>
  page.evaluate(() => (JSON.parse(localStorage.getItem('profiles.v1') ?? '{}').auto ?? {}) as unknown);

/** What of the window's body is cut off at its side: its scroll width beyond its width, in pixels. */
const cutOff = () =>
  profiles()
    .locator('.modal-body')
    .evaluate((body) => body.scrollWidth - body.clientWidth);

it.beforeAll(async ({ app, sim: game, page: window, logInSaved }) => {
  sim = game;
  page = window;
  mkdirSync(artifacts, { recursive: true });
  await page.setViewportSize({ width: 1440, height: 880 });
  // The page's timers run on a clock the test can move on at once, to show that nothing happens in a while.
  await page.clock.install();
  await page.goto(`${app.origin}/`);
  await page.evaluate(() => localStorage.setItem('characters.names.v1', JSON.stringify(['Aldric'])));
  await page.reload();
  await logInSaved('Aldric', 'greatsword');
  aldric = await sim.playing('Aldric');
  await page.getByRole('button', { name: 'Profiles' }).click();
  await profiles().waitFor();
});

describe('the autopilot rule editor against the game', () => {
  it('shows every tab of the window whole at 1440 x 880', async () => {
    const tabs = await profiles().getByRole('tab').allTextContents();
    expect(tabs).toEqual(['Triggers', 'Aliases', 'Variables', 'Requests', 'Autopilot', 'Keys', 'Scripts']);
    for (const name of tabs) {
      await profiles().getByRole('tab', { name }).click();
      await expect(profiles().getByRole('tabpanel', { name }).isVisible()).resolves.toBe(true);
      expect(await cutOff()).toBeLessThanOrEqual(0);
      await page.screenshot({ path: join(artifacts, `${name.toLowerCase()}.png`) });
    }
  });

  it('builds a rule with two conditions that switches Auto on and fires only in a fight', async ({
    problems,
  }) => {
    const tab = profiles();
    await tab.getByRole('tab', { name: 'Autopilot' }).click();
    await expect(tab.getByRole('combobox', { name: 'Profile', exact: true }).inputValue()).resolves.toBe(
      'tank',
    );
    await tab
      .getByText('Showing conditions and techniques for warrior, paladin.', { exact: false })
      .waitFor();
    expect(await storedAuto()).toEqual({});

    await tab.getByRole('button', { name: 'New rule' }).click();
    await tab.getByText('Always, while fighting.').waitFor();
    await tab.getByRole('textbox', { name: 'Command' }).fill('kick');
    await tab.getByRole('button', { name: 'Add a condition' }).click();
    await tab.getByRole('button', { name: 'Add a condition' }).click();
    const conditions = tab.getByRole('combobox', { name: 'Condition' });
    await conditions.nth(0).selectOption({ label: 'I know this ability' });
    // The choices are the skills the game reports Aldric knows.
    const known = tab.getByRole('combobox', { name: 'Value' });
    await expect(known.locator('option').allTextContents()).resolves.toContain('kick');
    await known.selectOption('kick');
    await conditions.nth(1).selectOption({ label: 'enemies fighting us: at least' });
    await tab.getByRole('spinbutton', { name: 'Value' }).fill('1');
    await tab.getByText('When I know kick and 1 or more enemies are fighting us.').waitFor();
    expect(await cutOff()).toBeLessThanOrEqual(0);
    await tab.getByRole('button', { name: 'New rule' }).scrollIntoViewIfNeeded();
    await page.screenshot({ path: join(artifacts, 'rule-editor.png') });

    // Leaving the rule's fields finds it runnable: Auto goes on for the character the profile is for.
    await tab.getByRole('spinbutton', { name: 'Pause below percent' }).focus();
    await expect.poll(storedAuto).toEqual({ aldric: true });
    await pane().getByRole('button', { name: 'Autopilot for Aldric: ON', pressed: true }).waitFor();
    const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('profiles.v1') ?? '{}'));
    expect(stored.profiles.find((profile: { id: string }) => profile.id === 'tank').autopilot).toEqual([
      expect.objectContaining({
        enabled: true,
        command: 'kick',
        every: 2.7,
        when: [
          { kind: 'ability-known', value: 'kick' },
          { kind: 'enemies-atleast', value: 1 },
        ],
      }),
    ]);

    // In a named group the rule runs only for a character who chose that group.
    const group = tab.getByRole('combobox', { name: 'Autopilot rule group' });
    await group.fill('Burst');
    await group.press('Enter');
    const choice = tab.getByRole('combobox', { name: 'Autopilot group for Aldric · Local' });
    await expect(choice.inputValue()).resolves.toBe('');
    await choice.selectOption('Burst');
    await page.getByText('Aldric: Autopilot group Burst.').waitFor();
    await expect(choice.inputValue()).resolves.toBe('Burst');
    await tab.getByText('Auto is on').waitFor();
    await page.screenshot({ path: join(artifacts, 'rule-group.png') });

    // Without a fight the rule does not run: a second of the page's time passes at once, its ticks and
    // all, and a kick sent in it would reach the game before the command typed after it.
    await page.clock.runFor(1_000);
    sim.transfer('Aldric', foxHollow);
    await typeCommand('kill fox');
    await sim.until(() => kicks().length > 0);
    const lines = sim.recorded(aldric).lines;
    expect(lines.slice(0, lines.indexOf('kill fox'))).not.toContain('kick');
    await pane().getByText('kick').first().waitFor();
    await page.screenshot({ path: join(artifacts, 'rule-fires.png') });

    // The pane's Auto button switches him off again.
    await profiles().getByRole('button', { name: 'Close', exact: true }).click();
    await pane().getByRole('button', { name: 'Autopilot for Aldric: ON' }).click();
    await expect.poll(storedAuto).toEqual({ aldric: false });
    await pane().getByRole('button', { name: 'Autopilot for Aldric: OFF', pressed: false }).waitFor();
    expect(problems).toEqual([]);
  });
});
