// Settings kept on the game account, between two browsers with storage of their own (two computers) and
// the simulator on the engine interface, driven through the Settings dialog's accessible names: a trigger
// and a theme synced to the account by one client arrive in the other, whose earlier setup comes back with
// "Undo last settings load"; a copy that changes or a character that leaves between the review and the
// confirmation loads nothing; a document over the account's limit is never sent. Screenshots of the sync
// tab are kept in test-artifacts/settings/.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { startSim, type Sim } from '../../../sim/sim';
import { accountSyncTexts } from '../../../ui/shell/backup/AccountSyncPanel';
import { collectPageErrors, serveApp, type ServedApp } from './servedApp';
import { typeCommand } from './commandLine';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/settings/', import.meta.url));

let sim: Sim;
let app: ServedApp;
/** The first computer, where Aldric plays, and the second, where Mirelle of the same account plays. */
let first: Page;
let second: Page;
const problems: string[] = [];

const pane = (page: Page) => page.locator('section.pane').first();
const settings = (page: Page) => page.getByRole('dialog', { name: 'Settings' });
const syncGroup = (page: Page) =>
  settings(page).getByRole('group', { name: 'Sync settings with your game account' });
const theme = (page: Page) => page.evaluate(() => document.documentElement.getAttribute('data-theme'));
/** The account's stored copy, as the game keeps it. */
const storedCopy = () => sim.game.accountSettings.get('Harth');

async function logIn(page: Page, name: string, password: string): Promise<string> {
  await page.goto(`${app.origin}/`);
  await pane(page).getByText('By what name do you wish to be known?').waitFor();
  await typeCommand(pane(page), name);
  await pane(page).locator('input[type="password"].cmd').waitFor();
  await typeCommand(pane(page), password);
  await page.getByRole('dialog', { name: 'Save character' }).getByRole('button', { name: 'Not now' }).click();
  return sim.playing(name);
}

async function openSettings(page: Page, tab: string): Promise<void> {
  if (!(await settings(page).isVisible()))
    await page.locator('.toolbar').getByRole('button', { name: 'Settings' }).click();
  await settings(page).getByRole('tab', { name: tab }).click();
}

const profilesWindow = (page: Page) => page.getByRole('dialog', { name: 'Triggers, aliases and keys' });

async function openProfiles(page: Page) {
  await page.locator('.toolbar').getByRole('button', { name: 'Profiles' }).click();
  return profilesWindow(page);
}

async function closeProfiles(page: Page): Promise<void> {
  await profilesWindow(page).getByRole('button', { name: 'Close', exact: true }).click();
  await profilesWindow(page).waitFor({ state: 'detached' });
}

async function chooseTheme(page: Page, label: string): Promise<void> {
  await openSettings(page, 'Display');
  await settings(page).getByRole('tabpanel').getByLabel('Theme').selectOption({ label });
}

/** Opens the sync tab and waits until the panel has read the account's copy. */
async function openSync(page: Page, shown: string): Promise<void> {
  await openSettings(page, 'Account sync & backup');
  await syncGroup(page).getByText(shown).waitFor();
}

async function closeSettings(page: Page): Promise<void> {
  await settings(page).getByRole('button', { name: 'Done' }).click();
  await settings(page).waitFor({ state: 'detached' });
}

const statusText = (page: Page, text: string) =>
  syncGroup(page).getByRole('status').filter({ hasText: text }).waitFor();
const alertText = (page: Page) => syncGroup(page).getByRole('alert').textContent();

/** Whether Mirelle's look at the temple, where she stands, sets off a "pray" from the second client. */
async function praysAtTheTemple(mirelle: string): Promise<boolean> {
  const before = sim.recorded(mirelle).lines.length;
  await typeCommand(pane(second), 'look');
  await sim.received(mirelle, 'look');
  await pane(second).getByText('Morning light falls').last().waitFor();
  // The trigger answers the line as it arrives; a marker sent after it has been shown comes after any answer.
  await typeCommand(pane(second), 'say checked');
  await sim.until(() => sim.recorded(mirelle).lines.slice(before).includes('say checked'));
  return sim.recorded(mirelle).lines.slice(before).includes('pray');
}

/** A Varnholt profile export holding `count` triggers, each with a long pattern. */
function bulkyProfile(count: number): string {
  const triggers = Array.from({ length: count }, (_, index) => ({
    id: `bulk${index}`,
    name: `Bulk ${index}`,
    enabled: true,
    scope: 'all',
    when: { kind: 'text', match: 'contains', pattern: `${'the tide rolls in '.repeat(20)}${index}` },
    actions: [{ type: 'send', command: `listen ${index}`, as: 'self' }],
  }));
  return JSON.stringify({ varnholtProfile: 1, profile: { name: 'Bulk', triggers } });
}

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
  app = await serveApp(sim.engineUrl, { build: inject('servedBuild') });
  first = await app.context.newPage();
  second = await (await app.openAnotherBrowser()).newPage();
  for (const page of [first, second]) {
    await page.setViewportSize({ width: 1440, height: 880 });
    collectPageErrors(page, problems);
  }
});

afterAll(async () => {
  await app?.close();
  await sim?.stop();
});

describe('settings synced through the game account', () => {
  let mirelle: string;

  it('go from one computer to the other, and the load can be undone', async () => {
    const aldric = await logIn(first, 'Aldric', 'greatsword');
    // In the profile every character runs, so that Mirelle, a cleric, runs it on the other computer.
    const profiles = await openProfiles(first);
    await profiles
      .getByRole('combobox', { name: 'Profile', exact: true })
      .selectOption({ label: 'Everyone' });
    await profiles.getByRole('tab', { name: 'Triggers' }).click();
    await profiles.getByRole('button', { name: 'New trigger' }).click();
    await profiles.getByRole('textbox', { name: 'Trigger name' }).fill('Pray at the altar');
    await profiles.getByRole('textbox', { name: 'Text to look for' }).fill('Morning light falls');
    await profiles.getByRole('textbox', { name: 'Command' }).fill('pray');
    await profiles.getByRole('button', { name: 'Done' }).click();
    await closeProfiles(first);
    await chooseTheme(first, 'Forgebound');

    await openSync(first, 'no settings stored yet');
    await expect(syncGroup(first).getByText('Account:').textContent()).resolves.toContain('Harth');
    await first.screenshot({ path: join(artifacts, 'sync-before.png') });
    await syncGroup(first).getByRole('button', { name: 'Sync settings to account' }).click();
    const replace = first.getByRole('alertdialog', { name: 'Replace settings stored on Harth?' });
    await expect(replace.textContent()).resolves.toContain(
      "This replaces the account's stored client setup. Your current client keeps running.",
    );
    await replace.getByRole('button', { name: 'Sync to account' }).click();
    await statusText(first, accountSyncTexts.synced('Harth'));
    await syncGroup(first).getByText('last synced').waitFor();
    await first.screenshot({ path: join(artifacts, 'sync-after-sending.png') });
    const sent = JSON.parse(storedCopy().settings) as {
      profiles: { profiles: { triggers: { name: string }[] }[] };
      client: { theme: string };
    };
    expect(sent.profiles.profiles.flatMap((profile) => profile.triggers.map(({ name }) => name))).toContain(
      'Pray at the altar',
    );
    expect(sent.client.theme).toBe('forgebound');
    expect(sim.recorded(aldric).lines).not.toContain('pray');

    // The second computer has a setup of its own, which the load replaces and the undo brings back.
    mirelle = await logIn(second, 'Mirelle', 'sunlight');
    expect(await praysAtTheTemple(mirelle)).toBe(false);
    await chooseTheme(second, 'Gilded Parchment');
    await expect.poll(() => theme(second)).toBe('gilded-parchment');
    await openSync(second, 'last synced');
    await syncGroup(second).getByRole('button', { name: 'Sync settings from account' }).click();
    const load = second.getByRole('alertdialog', { name: 'Load settings from Harth?' });
    await expect(load.textContent()).resolves.toMatch(
      /^Load settings from Harth\?\d+ profiles?, [1-9]\d* trigger/,
    );
    await load.getByRole('button', { name: 'Load account settings' }).click();
    await statusText(second, accountSyncTexts.loaded('Harth'));
    await expect.poll(() => theme(second)).toBe('forgebound');
    await second.screenshot({ path: join(artifacts, 'sync-after-loading.png') });
    expect(await praysAtTheTemple(mirelle)).toBe(true);

    await syncGroup(second).getByRole('button', { name: 'Undo last settings load' }).click();
    await statusText(second, accountSyncTexts.undone);
    await expect.poll(() => theme(second)).toBe('gilded-parchment');
    await expect(
      syncGroup(second).getByRole('button', { name: 'Undo last settings load' }).count(),
    ).resolves.toBe(0);
    await second.screenshot({ path: join(artifacts, 'sync-after-undo.png') });
    expect(await praysAtTheTemple(mirelle)).toBe(false);
    expect(problems).toEqual([]);
  });

  it('loads nothing when the account copy changed between the review and the confirmation', async () => {
    await syncGroup(second).getByRole('button', { name: 'Sync settings from account' }).click();
    const load = second.getByRole('alertdialog', { name: 'Load settings from Harth?' });
    await load.waitFor();

    // Meanwhile the first computer stores a newer copy, with the light theme.
    await chooseTheme(first, 'Light');
    await openSync(first, 'last synced');
    await syncGroup(first).getByRole('button', { name: 'Sync settings to account' }).click();
    await first
      .getByRole('alertdialog', { name: 'Replace settings stored on Harth?' })
      .getByRole('button', { name: 'Sync to account' })
      .click();
    await statusText(first, accountSyncTexts.synced('Harth'));

    await load.getByRole('button', { name: 'Load account settings' }).click();
    await expect.poll(() => alertText(second)).toBe(accountSyncTexts.changedSettings);
    expect(await theme(second)).toBe('gilded-parchment');
    expect(await praysAtTheTemple(mirelle)).toBe(false);
  });

  it('loads nothing when the character changed between the review and the confirmation', async () => {
    await syncGroup(second).getByRole('button', { name: 'Sync settings from account' }).click();
    const load = second.getByRole('alertdialog', { name: 'Load settings from Harth?' });
    await load.waitFor();
    await sim.misbehave(mirelle, 'drop');
    await load.waitFor({ state: 'detached' });
    await expect.poll(() => alertText(second)).toBe(accountSyncTexts.changedCharacter);
    await second.screenshot({ path: join(artifacts, 'sync-character-left.png') });
    expect(await theme(second)).toBe('gilded-parchment');
  });

  it('never sends a document over the account limit', async () => {
    const before = storedCopy();
    await closeSettings(first);
    const profiles = await openProfiles(first);
    await profiles.getByRole('button', { name: 'Import', exact: true }).click();
    await profiles.getByRole('textbox', { name: 'Profile to import' }).fill(bulkyProfile(3000));
    await profiles.getByRole('button', { name: 'Add this profile' }).click();
    await expect(profiles.getByRole('textbox', { name: 'Profile name' }).inputValue()).resolves.toBe('Bulk');
    await closeProfiles(first);

    const aldric = await sim.playing('Aldric');
    const setRequests = () =>
      sim.recorded(aldric).frames.filter(({ value }) => {
        const frame = value as { type?: unknown; method?: unknown } | null;
        return frame?.type === 'request' && frame.method === 'Account.ClientSettings.Set';
      }).length;
    const setsBefore = setRequests();
    await openSync(first, 'last synced');
    await syncGroup(first).getByRole('button', { name: 'Sync settings to account' }).click();
    await expect.poll(() => alertText(first)).toBe(accountSyncTexts.tooLarge);
    await first.screenshot({ path: join(artifacts, 'sync-too-large.png') });
    expect(await first.getByRole('alertdialog', { name: 'Replace settings stored on Harth?' }).count()).toBe(
      0,
    );
    expect(setRequests()).toBe(setsBefore);
    expect(storedCopy()).toEqual(before);
    expect(problems).toEqual([]);
  });
});
