// Automation in a real browser against the simulator: triggers on a game line send commands (a regex
// trigger once the verdict worker has judged its pattern), an alias
// with the separator and "#wait" sends its parts in order, and a request "#all <command>" typed in one
// character window is sent by every window.
import type { Locator, Page } from 'playwright-core';
import { describe, expect } from 'vitest';
import type { Sim } from '../../../sim/sim';
import { typeCommand } from './commandLine';
import { fenceTrigger, sentBeforeFence } from './fence';
import { playInBrowser } from './playing';

const it = playInBrowser();

let sim: Sim;
let page: Page;
/** The character window showing `name`. */
let pane: (name: string) => Locator;

const everyone = {
  id: 'everyone',
  name: 'Everyone',
  triggers: [
    {
      id: 't-board',
      name: 'Read the notice board',
      enabled: true,
      scope: 'all',
      when: { kind: 'text', match: 'contains', pattern: 'a notice board stands' },
      actions: [{ type: 'send', command: 'read board', as: 'self' }],
    },
    {
      id: 't-fountain',
      name: 'Admire the fountain',
      enabled: true,
      scope: 'all',
      when: { kind: 'text', match: 'regex', pattern: 'leaping (\\w+)\\.' },
      actions: [{ type: 'send', command: 'admire %1', as: 'self' }],
    },
    fenceTrigger,
  ],
  aliases: [{ id: 'a-tour', word: 'tour', expansion: 'north;#wait 300;south' }],
};

it.beforeAll(async ({ app, sim: game, page: window, pane: paneOf, logInSaved }) => {
  sim = game;
  page = window;
  pane = paneOf;
  await page.goto(`${app.origin}/`);
  await page.evaluate((profile) => {
    localStorage.setItem('characters.names.v1', JSON.stringify(['Aldric', 'Mirelle']));
    localStorage.setItem('profiles.v1', JSON.stringify({ profiles: [profile] }));
  }, everyone);
  await page.reload();
  await logInSaved('Aldric', 'greatsword');
  await page.getByRole('button', { name: 'Add or connect character' }).click();
  await logInSaved('Mirelle', 'sunlight');
});

describe('automation against the game', () => {
  it('answers a game line with the triggers’ commands, a regex trigger once its pattern is judged', async () => {
    const id = await sim.playing('Aldric');
    // The verdict on the regex comes from the worker a moment after the page starts, however long a busy
    // machine takes: until then the line sets off the other trigger only.
    let answers: string[] = [];
    while (!answers.includes('admire salmon')) {
      const before = sim.recorded(id).lines.length;
      await typeCommand(pane('Aldric'), 'look');
      await sim.until(() => sim.recorded(id).lines.slice(before).includes('read board'));
      answers = await sentBeforeFence(sim, id, before);
    }
    expect(answers).toEqual(['look', 'read board', 'admire salmon']);
  });

  it('sends an alias’s commands in order, pausing at "#wait"', async () => {
    const id = await sim.playing('Mirelle');
    const before = sim.recorded(id).lines.length;
    await typeCommand(pane('Mirelle'), 'tour');
    await sim.until(() => sim.recorded(id).lines.slice(before).includes('south'));
    expect(
      sim
        .recorded(id)
        .lines.slice(before)
        .filter((line) => line !== 'read board' && line !== 'admire salmon'),
    ).toEqual(['north', 'south']);
  });

  it('sends a request to every window with "#all"', async ({ problems }) => {
    const aldric = await sim.playing('Aldric');
    const mirelle = await sim.playing('Mirelle');
    const before = [sim.recorded(aldric).lines.length, sim.recorded(mirelle).lines.length];
    await typeCommand(pane('Aldric'), '#all wave');
    await sim.until(
      () =>
        sim.recorded(aldric).lines.slice(before[0]).includes('wave') &&
        sim.recorded(mirelle).lines.slice(before[1]).includes('wave'),
    );
    // The window that typed it sends nothing else: no "#all" reaches the game.
    expect(sim.recorded(aldric).lines.slice(before[0])).toEqual(['wave']);
    expect(problems).toEqual([]);
  });
});
