// The character window's profile line in a real browser against the simulator: a warrior logs in running
// the profile of its class, the player picks another profile from the window, and the game's text and the
// player's words are answered by the rules of the profile picked; "No profile" leaves only Everyone's.
// The choice is kept in the stored profiles. A screenshot of the line is kept in test-artifacts/profile-line/.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { describe, expect } from 'vitest';
import type { Sim } from '../../../sim/sim';
import { typeCommand } from './commandLine';
import { fenceTrigger, sentBeforeFence } from './fence';
import { playInBrowser } from './playing';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/profile-line/', import.meta.url));

const it = playInBrowser();

let sim: Sim;
let page: Page;
let aldric: string;

const profiles = [
  {
    id: 'everyone',
    name: 'Everyone',
    triggers: [fenceTrigger],
    aliases: [{ id: 'a-me', word: 'me', expansion: 'score' }],
  },
  { id: 'tank', name: 'Tank', classes: ['Warrior'] },
  {
    id: 'scholar',
    name: 'Scholar',
    triggers: [
      {
        id: 't-board',
        name: 'Read the notice board',
        enabled: true,
        scope: 'all',
        when: { kind: 'text', match: 'contains', pattern: 'a notice board stands' },
        actions: [{ type: 'send', command: 'read board', as: 'self' }],
      },
    ],
    aliases: [{ id: 'a-study', word: 'study', expansion: 'look board' }],
  },
];

const pane = () => page.locator('section.pane', { has: page.locator('.pane-name', { hasText: 'Aldric' }) });
const choice = () => pane().getByRole('combobox', { name: 'Profile for Aldric', exact: true });

/**
 * The commands the game received after typing `commands` one by one, once `last` has arrived, with all
 * the page's triggers send for the game's answers.
 */
async function sentFor(commands: readonly string[], last: string): Promise<string[]> {
  const before = sim.recorded(aldric).lines.length;
  for (const command of commands) await typeCommand(pane(), command);
  await sim.until(() => sim.recorded(aldric).lines.slice(before).includes(last));
  return sentBeforeFence(sim, aldric, before);
}

const storedAssignments = () =>
  page.evaluate(
    () => (JSON.parse(localStorage.getItem('profiles.v1') ?? '{}') as { assigned?: unknown }).assigned,
  );

it.beforeAll(async ({ app, sim: game, page: window, logInSaved }) => {
  sim = game;
  page = window;
  mkdirSync(artifacts, { recursive: true });
  await page.setViewportSize({ width: 1440, height: 880 });
  await page.goto(`${app.origin}/`);
  await page.evaluate((stored) => {
    localStorage.setItem('characters.names.v1', JSON.stringify(['Aldric']));
    localStorage.setItem('profiles.v1', JSON.stringify({ profiles: stored }));
  }, profiles);
  await page.reload();
  await logInSaved('Aldric', 'greatsword');
  aldric = await sim.playing('Aldric');
});

describe("the character window's profile line", () => {
  it('shows the class and the profile the class gives, named for the character', async () => {
    await expect(pane().locator('.pane-profile .class-tag').textContent()).resolves.toBe('Warrior');
    await expect(choice().inputValue()).resolves.toBe('tank');
    await expect(choice().locator('option:checked').textContent()).resolves.toBe('Tank (from class)');
    const offered = await choice()
      .locator('option')
      .evaluateAll((options) => options.map((option) => option.textContent));
    expect(offered.slice(0, 3)).toEqual(['No profile', 'Tank (from class)', 'Scholar']);
    expect(offered).not.toContain('Everyone');
    await pane().getByRole('button', { name: 'Autopilot for Aldric: OFF' }).waitFor();
    await pane()
      .locator('.pane-head')
      .screenshot({ path: join(artifacts, 'from-class.png') });
    // On a phone-sized screen the line takes a row of its own under the name, the bars and the tools.
    await page.setViewportSize({ width: 390, height: 844 });
    const line = await pane().locator('.pane-profile').boundingBox();
    const above = await pane().locator('.pane-tools').boundingBox();
    await pane()
      .locator('.pane-head')
      .screenshot({ path: join(artifacts, 'phone.png') });
    await page.setViewportSize({ width: 1440, height: 880 });
    if (!line || !above) throw new Error('The header has no profile line or tools.');
    expect(line.y).toBeGreaterThanOrEqual(above.y + above.height);
    expect(await sentFor(['look', 'study'], 'study')).toEqual(['look', 'study']);
  });

  it("runs the picked profile's trigger on the game's text and its alias on the player's words", async () => {
    await choice().selectOption({ label: 'Scholar' });
    await expect(choice().locator('option:checked').textContent()).resolves.toBe('Scholar');
    await expect(storedAssignments()).resolves.toEqual({ aldric: 'scholar' });
    await pane().screenshot({ path: join(artifacts, 'pane.png') });
    await page.screenshot({ path: join(artifacts, 'window.png') });

    expect(await sentFor(['look'], 'read board')).toEqual(['look', 'read board']);
    expect(await sentFor(['study'], 'look board')).toEqual(['look board']);
    // Everyone keeps running beside it.
    expect(await sentFor(['me'], 'score')).toEqual(['score']);
  });

  it('leaves only Everyone running with "No profile"', async ({ problems }) => {
    await choice().selectOption({ label: 'No profile' });
    await expect(storedAssignments()).resolves.toEqual({ aldric: 'none' });
    expect(await sentFor(['look', 'study', 'me'], 'score')).toEqual(['look', 'study', 'score']);
    expect(problems).toEqual([]);
  });
});
