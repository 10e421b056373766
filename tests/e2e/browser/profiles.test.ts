// The Profiles window in a real browser against the simulator, driven through its accessible names: a
// trigger made in it answers a game line using a variable set in it, an alias with the separator and
// "#wait" sends its parts in order, a key bound by pressing it sends its command, and a profile exported,
// deleted and imported back works again. Screenshots of each tab at 1440 x 880 are kept in
// test-artifacts/profiles-window/.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Locator, Page } from 'playwright-core';
import { describe, expect } from 'vitest';
import type { Sim } from '../../../sim/sim';
import { playInBrowser } from './playing';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/profiles-window/', import.meta.url));

const it = playInBrowser();

let sim: Sim;
let page: Page;
let aldric: string;

const pane = () => page.locator('section.pane', { has: page.locator('.pane-name', { hasText: 'Aldric' }) });
const profiles = () => page.getByRole('dialog', { name: 'Triggers, aliases and keys' });

async function typeCommand(text: string): Promise<void> {
  const input = pane().locator('.cmd');
  await input.fill(text);
  await input.press('Enter');
}

/** The commands the game received from the moment `before` lines had been recorded. */
const sentSince = (before: number) => sim.recorded(aldric).lines.slice(before);

/** Types `command` and waits until the game has received `expected` after it. */
async function answers(command: string, expected: string): Promise<string[]> {
  const before = sim.recorded(aldric).lines.length;
  await typeCommand(command);
  await sim.until(() => sentSince(before).includes(expected));
  return sentSince(before);
}

async function tab(name: string, screenshot?: string): Promise<Locator> {
  await profiles().getByRole('tab', { name }).click();
  if (screenshot) await page.screenshot({ path: join(artifacts, `${screenshot}.png`) });
  return profiles();
}

it.beforeAll(async ({ app, sim: game, page: window, logInSaved }) => {
  sim = game;
  page = window;
  mkdirSync(artifacts, { recursive: true });
  await page.setViewportSize({ width: 1440, height: 880 });
  await page.goto(`${app.origin}/`);
  await page.evaluate(() => localStorage.setItem('characters.names.v1', JSON.stringify(['Aldric'])));
  await page.reload();
  await logInSaved('Aldric', 'greatsword');
  aldric = await sim.playing('Aldric');
  await page.getByRole('button', { name: 'Profiles' }).click();
  await profiles().waitFor();
});

describe('the profiles window against the game', () => {
  it('opens on the profile of the focused character', async () => {
    await expect(
      profiles().getByRole('combobox', { name: 'Profile', exact: true }).inputValue(),
    ).resolves.toBe('tank');
  });

  it('makes a trigger that answers a game line with a variable set in the window', async () => {
    const window = await tab('Variables');
    await window.getByRole('button', { name: 'New variable' }).click();
    await window.getByRole('textbox', { name: 'Variable name' }).fill('notice');
    await window.getByRole('textbox', { name: 'Starting value' }).fill('board');
    await page.screenshot({ path: join(artifacts, 'variables.png') });

    await tab('Triggers');
    await window.getByRole('button', { name: 'New trigger' }).click();
    await window.getByRole('textbox', { name: 'Trigger name' }).fill('Read the notice');
    await window.getByRole('textbox', { name: 'Text to look for' }).fill('a notice board stands');
    await window.getByRole('textbox', { name: 'Command' }).fill('read ${var.notice}');
    await page.screenshot({ path: join(artifacts, 'trigger-editor.png') });
    await window.getByRole('button', { name: 'Done' }).click();
    await page.screenshot({ path: join(artifacts, 'triggers.png') });

    expect(await answers('look', 'read board')).toEqual(['look', 'read board']);
  });

  it('makes an alias whose parts go out in order around "#wait"', async () => {
    const window = await tab('Aliases');
    await window.getByRole('button', { name: 'New alias' }).click();
    await window.getByRole('textbox', { name: 'Alias word' }).fill('tour');
    await window.getByRole('textbox', { name: 'What it types' }).fill('north;#wait 300;south');
    await page.screenshot({ path: join(artifacts, 'aliases.png') });
    const sent = await answers('tour', 'south');
    expect(sent.filter((line) => line !== 'read board')).toEqual(['north', 'south']);
  });

  it('binds a key by pressing it', async () => {
    const window = await tab('Requests', 'requests');
    await tab('Keys');
    await window.getByRole('button', { name: 'New key' }).click();
    await window.getByRole('button', { name: 'Click, then press a key' }).click();
    await page.keyboard.press('a');
    await page.keyboard.press('F7');
    await window.getByRole('button', { name: 'F7' }).waitFor();
    await window.getByRole('textbox', { name: 'Command' }).fill('score');
    await page.screenshot({ path: join(artifacts, 'keys.png') });
    const before = sim.recorded(aldric).lines.length;
    // The window covers the command line; the key goes where the player types.
    await pane().locator('.cmd').focus();
    await page.keyboard.press('F7');
    await sim.until(() => sentSince(before).includes('score'));
    expect(sentSince(before)).toEqual(['score']);
  });

  it('exports the profile, deletes it, imports it back, and it works again', async ({ problems }) => {
    const window = await tab('Triggers');
    await window.getByRole('button', { name: 'Export', exact: true }).click();
    const exported = await window.getByRole('textbox', { name: 'Exported profile' }).inputValue();
    await window.getByRole('button', { name: 'Delete…', exact: true }).click();
    const confirm = page.getByRole('alertdialog', { name: 'Delete the Tank profile?' });
    await expect(confirm.textContent()).resolves.toContain('1 variable');
    await confirm.getByRole('button', { name: 'Delete this profile' }).click();

    // Without its profile the line goes unanswered: look twice, and once the page shows both answers (a
    // trigger answers as its line arrives), a command typed after them is all that follows the looks.
    const boards = pane().locator('.line', { hasText: 'a notice board stands' });
    const shown = await boards.count();
    const before = sim.recorded(aldric).lines.length;
    await typeCommand('look');
    await typeCommand('look');
    await expect.poll(() => boards.count()).toBe(shown + 2);
    await typeCommand('score');
    await sim.until(() => sentSince(before).includes('score'));
    expect(sentSince(before)).toEqual(['look', 'look', 'score']);

    await window.getByRole('button', { name: 'Import', exact: true }).click();
    await window.getByRole('textbox', { name: 'Profile to import' }).fill('{"varnholtProfile": 1, "prof');
    await window.getByRole('button', { name: 'Add this profile' }).click();
    await window.getByText('That text could not be read. Paste the whole export.').waitFor();
    await window.getByRole('textbox', { name: 'Profile to import' }).fill(exported);
    await window.getByRole('button', { name: 'Add this profile' }).click();
    await expect(window.getByRole('textbox', { name: 'Profile name' }).inputValue()).resolves.toBe('Tank');
    await page.screenshot({ path: join(artifacts, 'profile-bar.png') });

    expect(await answers('look', 'read board')).toEqual(['look', 'read board']);
    expect(problems).toEqual([]);
  });

  it('scrolls a long trigger list and tabs along its rows past the ones first laid out', async ({
    problems,
  }) => {
    const window = await tab('Triggers');
    const triggers = Array.from({ length: 400 }, (_, index) => ({
      id: `long${index}`,
      name: `Long ${index}`,
      enabled: true,
      scope: 'all',
      when: { kind: 'text', match: 'contains', pattern: `the ${index}th bell rings` },
      actions: [{ type: 'send', command: `listen ${index}`, as: 'self' }],
    }));
    const exported = JSON.stringify({ varnholtProfile: 1, profile: { name: 'Bells', triggers } });
    await window.getByRole('button', { name: 'Import', exact: true }).click();
    await window.getByRole('textbox', { name: 'Profile to import' }).fill(exported);
    await window.getByRole('button', { name: 'Add this profile' }).click();
    await expect(window.getByRole('textbox', { name: 'Profile name' }).inputValue()).resolves.toBe('Bells');
    const rows = window.locator('.trigger-rows > li');
    expect(await rows.count()).toBeLessThan(60);

    await window.getByRole('checkbox', { name: 'Enable Long 1', exact: true }).focus();
    for (let press = 0; press < 5 * 60; press += 1) await page.keyboard.press('Tab');
    const reached = window.getByRole('checkbox', { name: 'Enable Long 61', exact: true });
    await expect(reached.evaluate((box) => box === document.activeElement)).resolves.toBe(true);
    await expect(reached.isVisible()).resolves.toBe(true);

    await window.locator('.modal-body').evaluate((body) => body.scrollTo(0, body.scrollHeight / 2));
    const middle = window.getByRole('checkbox', { name: 'Enable Long 200', exact: true });
    await middle.waitFor();
    await page.screenshot({ path: join(artifacts, 'long-trigger-list.png') });
    await middle.click();
    await expect(middle.isChecked()).resolves.toBe(false);
    expect(await rows.count()).toBeLessThan(60);
    expect(problems).toEqual([]);
  });
});
