// Item and ability cards in a real browser against the simulator on the engine interface: hovering an item
// in the game text opens its card after a short rest, a click pins it, Escape closes it; a third inspection
// while two answers are outstanding is asked to wait; a skill in the skill list opens its ability card.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Locator, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { startSim, type Sim } from '../../../sim/sim';
import { typeCommand } from './commandLine';
import { collectPageErrors, serveApp, type ServedApp } from './servedApp';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/inspection/', import.meta.url));

let sim: Sim;
let app: ServedApp;
let page: Page;
let window: Locator;
const problems: string[] = [];

const card = () => page.getByRole('dialog', { name: 'Inspection' });
const anchor = (text: string) => window.locator('.inspection-anchor', { hasText: text }).last();
const cardRequests = async () => {
  const id = await sim.playing('Mirelle');
  return sim.recorded(id).frames.filter(({ value }) => {
    const frame = value as { type?: unknown; method?: unknown } | null;
    return frame?.type === 'request' && String(frame.method).endsWith('.Inspect');
  }).length;
};

/** Sends a command and waits for the line that shows it was done. */
async function command(text: string, shown: string): Promise<void> {
  await typeCommand(window, text);
  await window.locator('.term').getByText(shown).last().waitFor();
}

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
  app = await serveApp(sim.engineUrl, { build: inject('servedBuild') });
  page = await app.context.newPage();
  // Tall enough that a card, kept where its greatest height would fit, opens below the line it describes.
  await page.setViewportSize({ width: 1280, height: 1500 });
  collectPageErrors(page, problems);
  await page.goto(`${app.origin}/`);
  window = page.locator('section.pane').first();
  await window.locator('.term').getByText('By what name do you wish to be known?').waitFor();
  await typeCommand(window, 'Mirelle');
  await window.locator('input[type="password"].cmd').waitFor();
  await typeCommand(window, 'sunlight');
  await window.locator('.pane-class').waitFor();
  const offer = page.getByRole('dialog', { name: 'Save character' });
  await offer.getByRole('button', { name: 'Not now' }).click();
  await offer.waitFor({ state: 'detached' });
});

afterAll(async () => {
  await app?.close();
  await sim?.stop();
});

describe('item and ability inspection', () => {
  it('opens an item card on hover, pins it with a click, and closes it with Escape', async () => {
    await command('remove cap', 'You stop using');
    await command('inventory', 'You are carrying:');
    await anchor('a leather cap').hover();
    await expect(card().locator('.inspection-header span').textContent()).resolves.toBe(
      'Inspection · click item to pin',
    );
    const body = card().locator('.inspection-body');
    await body.getByText('Replace · Head').waitFor();
    await expect(body.textContent()).resolves.toContain('Armor rating2');
    await expect(card().locator('footer').textContent()).resolves.toBe('Read only · Escape closes');
    await anchor('a leather cap').click();
    await card().getByText('Pinned inspection').waitFor();
    await page.screenshot({ path: join(artifacts, 'item-card.png') });
    await page.keyboard.press('Escape');
    await card().waitFor({ state: 'detached' });
  });

  it('offers the instances of a stack', async () => {
    await anchor('a small red potion').click();
    const choice = card().getByRole('combobox', { name: 'Stack instance' });
    await card().getByText('Grants: cure light').waitFor();
    await expect(choice.locator('option').allTextContents()).resolves.toEqual([
      'Instance 1 of 2',
      'Instance 2 of 2',
    ]);
    await choice.selectOption({ label: 'Instance 2 of 2' });
    await card().getByText('Grants: cure light').waitFor();
    await page.keyboard.press('Escape');
    await card().waitFor({ state: 'detached' });
  });

  it('asks a third inspection to wait while two answers are outstanding', async () => {
    // The game holds its answers to the two inspections that fill the loader until the test lets them go.
    sim.requests.add({ mode: 'hold', method: 'Item.Inspect', times: 2 });
    const before = await cardRequests();
    // From the keyboard: each card opens pinned below its line, over the lines after it.
    for (const text of ['a leather cap', 'a small red potion', 'a leather cap']) {
      await anchor(text).focus();
      await page.keyboard.press('Enter');
    }
    await expect(card().getByRole('alert').textContent()).resolves.toBe(
      'Please wait for the previous inspection request to finish.',
    );
    expect((await cardRequests()) - before).toBe(2);
    await page.keyboard.press('Escape');
    await card().waitFor({ state: 'detached' });
    // The late answers come in, and are dropped, before the game's answer to the next test's command.
    sim.requests.release();
  });

  it('opens an ability card from the skill list', async () => {
    await command('skills', 'You know:');
    await anchor('bless').hover();
    const body = card().locator('.inspection-body');
    await body.getByText('Cleric · Level 10').waitFor();
    await expect(body.locator('dl').textContent()).resolves.toBe(
      'Required level5Proficiency75%Mana5PositionStandingTargetsyourself, an ally',
    );
    await page.screenshot({ path: join(artifacts, 'ability-card.png') });
    expect(problems).toEqual([]);
  });
});
