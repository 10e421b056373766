// The Account window in a real browser (Debian's Chromium, the built application, the simulator on the
// engine interface): a logged-in player at the bank deposits coins into the account's shared bank through
// the window, goes down into the vault and takes gear out, saves a prompt the game then draws, copies the
// character's own game aliases to the account, and pages through achievements, leaderboards and the
// account's boss finds. Screenshots of each section are kept in test-artifacts/account/.
import { mkdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import type { Locator, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { startSim, type Sim } from '../../../sim/sim';
import { collectPageErrors, serveApp, type ServedApp } from './servedApp';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/account/', import.meta.url));

let sim: Sim;
let app: ServedApp;
let page: Page;
const problems: string[] = [];

const account = () => page.getByRole('dialog', { name: 'Account' });
const pane = () => page.locator('section.pane').first();
const aldric = () => {
  const character = sim.game.character('Aldric');
  if (!character) throw new Error('The game has no Aldric.');
  return character;
};

async function logIn(scope: Locator, name: string, password: string): Promise<void> {
  await scope.getByText('By what name do you wish to be known?').waitFor();
  for (const text of [name, password]) {
    await scope.locator('.cmd').fill(text);
    await scope.locator('.cmd').press('Enter');
  }
  await scope.locator('.pane-class').waitFor();
}

/** Types each command into the game and waits until the game has run it. */
async function play(...commands: string[]): Promise<void> {
  const id = await sim.playing('Aldric');
  for (const command of commands) {
    const before = sim.recorded(id).lines.length;
    await pane().locator('.cmd').fill(command);
    await pane().locator('.cmd').press('Enter');
    await sim.until(() => sim.recorded(id).lines.length > before);
  }
}

const shot = (name: string) => account().screenshot({ path: `${artifacts}${name}.png` });

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
  app = await serveApp(sim.engineUrl, { build: inject('servedBuild') });
  page = await app.context.newPage();
  await page.setViewportSize({ width: 1440, height: 900 });
  collectPageErrors(page, problems);
  await page.goto(`${app.origin}/`);
  await logIn(pane(), 'Aldric', 'greatsword');
  await page.getByRole('dialog', { name: 'Save character' }).getByRole('button', { name: 'Not now' }).click();
});

afterAll(async () => {
  await app?.close();
  await sim?.stop();
});

describe('the Account window against the game', () => {
  it("deposits through the bank card and shows the game's new balance", async () => {
    // Coins for the vault key, the key itself, and on to the bank.
    await play('east', 'north', 'withdraw 200', 'south', 'east', 'buy key', 'west', 'north');
    expect(aldric().room.vnum).toBe(3010);
    // What a boss kill by another member left the account.
    sim.game.accounts.of('Harth').forgeShards += 1200;
    await page.getByRole('button', { name: 'Account', exact: true }).click();
    await expect.poll(() => account().textContent()).toContain('Shared bank');
    // The account's one bank: Aldric's 400 and Mirelle's 1,200, less the 200 Aldric took out.
    await expect.poll(() => account().textContent()).toContain('1,400 coins');
    await account().getByRole('textbox', { name: 'Bank amount' }).fill('50');
    await account().getByRole('button', { name: 'Deposit' }).click();
    await expect.poll(() => sim.game.accounts.of('Harth').bank).toBe(1450);
    await expect.poll(() => account().textContent()).toContain('1,450 coins');
    const shards = account().locator('article', { has: page.getByRole('heading', { name: 'Forge Shards' }) });
    expect(await shards.textContent()).toBe('Forge Shards1,200shared across this account');
    await shot('bank');
  });

  it('withdraws gear from the vault once the character stands in it, and reloads the list', async () => {
    const shield = sim.game.world.createItem(3024);
    sim.game.accounts.of('Harth').vault.push(shield);
    await play('unlock down', 'open down', 'down');
    await expect.poll(() => account().textContent()).toContain('1 of 1 items');
    await shot('vault');
    await account().getByRole('table').getByRole('button', { name: 'Withdraw' }).click();
    await expect.poll(() => sim.game.accounts.of('Harth').vault.length).toBe(0);
    await expect.poll(() => aldric().inventory.includes(shield)).toBe(true);
    await expect.poll(() => account().textContent()).toContain('The vault is empty.');
    await account().getByRole('tab', { name: 'Inventory' }).click();
    await expect.poll(() => account().textContent()).toContain(shield.name);
    await shot('inventory');
  });

  it('saves a prompt to the account, applies it, and the game draws it', async () => {
    await account().getByRole('tab', { name: 'Account prompt' }).click();
    await account().getByRole('button', { name: 'Simple health & mana' }).click();
    await expect.poll(() => account().textContent()).toContain('<245/300hp 170/200mp> {Fair(40%)}');
    await account().getByRole('button', { name: 'Save prompt to account' }).click();
    await expect.poll(() => sim.game.accounts.of('Harth').prompt).toBe('<%h/%Hhp %m/%Mmp> %o');
    await account().getByRole('button', { name: 'Apply saved prompt to Aldric' }).click();
    await expect.poll(() => account().textContent()).toContain('Saved account prompt applied to Aldric.');
    await shot('prompt');
    await account().getByRole('button', { name: 'Close' }).click();
    await play('look');
    const { hp, maxHp, mana, maxMana } = aldric();
    await expect.poll(() => pane().textContent()).toContain(`<${hp}/${maxHp}hp ${mana}/${maxMana}mp>`);
  });

  it("copies the character's own game aliases to the account once confirmed", async () => {
    await play('alias gts say group true sight', 'alias hi say hello $1');
    await page.getByRole('button', { name: 'Account', exact: true }).click();
    await account().getByRole('tab', { name: 'Account aliases' }).click();
    await account().getByRole('button', { name: "Use Aldric's aliases for the account" }).click();
    const confirm = account().getByRole('group', { name: 'Copy aliases' });
    await expect
      .poll(() => confirm.textContent())
      .toContain('Replace all 0 account aliases with these 2 aliases from Aldric?');
    await shot('aliases-copy');
    await confirm.getByRole('button', { name: 'Replace account aliases' }).click();
    await expect
      .poll(() => [...sim.game.accounts.of('Harth').aliases])
      .toEqual([
        ['gts', 'say group true sight'],
        ['hi', 'say hello $1'],
      ]);
    await expect.poll(() => account().textContent()).toContain("Copied Aldric's aliases to Harth.");
    await expect.poll(() => account().getByRole('button', { name: 'Delete hi' }).count()).toBe(1);
    await expect.poll(() => confirm.count()).toBe(0);
    await shot('aliases');
    await account().getByRole('button', { name: 'Close' }).click();
  });

  it('pages achievements and leaderboards from the game', async () => {
    sim.game.accounts.recordFind({
      item: 'a dented iron crown',
      kind: 'mythic',
      finder: 'Vorhal',
      at: Date.UTC(2026, 2, 14, 18) / 1000,
    });
    await page.getByRole('button', { name: 'Account', exact: true }).click();
    await account().getByRole('tab', { name: 'Achievements' }).click();
    const panel = account().getByRole('tabpanel', { name: 'Achievements' });
    await expect.poll(() => panel.textContent()).toContain('First Deposit');
    await panel.getByRole('combobox').selectOption({ label: 'Earned' });
    await expect.poll(() => panel.textContent()).not.toContain('Vault Keeper');
    await expect.poll(() => panel.textContent()).toContain('Seasoned');
    await panel.getByRole('searchbox', { name: 'Search achievements' }).fill('  DEPOSIT ');
    await expect.poll(() => panel.textContent()).not.toContain('Seasoned');
    await shot('achievements');
    await account().getByRole('tab', { name: 'Leaderboards' }).click();
    const boards = account().getByRole('tabpanel', { name: 'Leaderboards' });
    await expect.poll(() => boards.textContent()).toContain('Coins deposited');
    await expect
      .poll(() => boards.getByRole('listitem').filter({ hasText: 'dented iron crown' }).textContent())
      .toBe('a dented iron crown · Mythic · Vorhal · Mar 14, 2026');
    await boards.getByRole('button', { name: 'All Time' }).click();
    await expect.poll(() => boards.textContent()).toContain('Highest level');
    await expect.poll(() => boards.textContent()).toContain('More all-time records');
    await shot('leaderboards');
    expect(problems).toEqual([]);
  });
});
