// Lua scripts in a real browser against the simulator, under the desktop host's content security policy:
// a trigger whose step is Lua sends a command the game records, and a script that never ends is stopped
// after five seconds while the game's text keeps arriving.
import type { Locator, Page } from 'playwright-core';
import { describe, expect } from 'vitest';
import type { Sim } from '../../../sim/sim';
import { hostPagePolicy } from './servedApp';
import { typeCommand } from './commandLine';
import { playInBrowser } from './playing';

const it = playInBrowser({ serve: { pagePolicy: hostPagePolicy } });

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
      name: 'Board reader',
      enabled: true,
      scope: 'all',
      when: { kind: 'text', match: 'contains', pattern: 'a notice board stands' },
      actions: [{ type: 'lua', code: 'send("read " .. string.lower("BOARD") .. " " .. name)' }],
    },
  ],
  scripts: [{ id: 's-spin', name: 'spin', code: 'echo("spinning") while true do end' }],
};

it.beforeAll(async ({ app, sim: game, page: window, pane: paneOf, logInSaved }) => {
  sim = game;
  page = window;
  pane = paneOf;
  await page.goto(`${app.origin}/`);
  await page.evaluate((profile) => {
    document.addEventListener('securitypolicyviolation', (event) =>
      console.error(`refused ${event.blockedURI}`),
    );
    localStorage.setItem('characters.names.v1', JSON.stringify(['Aldric']));
    localStorage.setItem('profiles.v1', JSON.stringify({ profiles: [profile] }));
  }, everyone);
  await page.reload();
  await logInSaved('Aldric', 'greatsword');
  // The room the character wakes in has the board: its answer comes once the Lua worker has started, and
  // must not be taken for the answer to the test's own look.
  const id = await sim.playing('Aldric');
  await sim.until(() => sim.recorded(id).lines.includes('read board Aldric'));
});

describe('Lua scripts against the game', () => {
  it('sends the command of a trigger’s Lua step', async ({ app, problems }) => {
    const id = await sim.playing('Aldric');
    const before = sim.recorded(id).lines.length;
    await typeCommand(pane('Aldric'), 'look');
    await sim.until(() => sim.recorded(id).lines.slice(before).includes('read board Aldric'));
    expect(sim.recorded(id).lines.slice(before)).toEqual(['look', 'read board Aldric']);
    // The worker and the run-time's WebAssembly came from our own origin, as files of their own.
    const assets = app.served.filter(({ path }) =>
      /^\/assets\/(lua\.worker-.*\.js|glue-.*\.wasm)$/.test(path),
    );
    expect([...new Set(assets.map(({ path }) => path.replace(/-[a-z0-9]{8}\./, '-<hash>.')))].sort()).toEqual(
      ['/assets/glue-<hash>.wasm', '/assets/lua.worker-<hash>.js'],
    );
    expect(assets.every(({ fallback }) => !fallback)).toBe(true);
    expect(problems).toEqual([]);
  });

  it('stops a script that never ends after 5 seconds while the game text keeps flowing', async ({
    problems,
  }) => {
    const id = await sim.playing('Aldric');
    const toasts = page.getByRole('status');
    const stopScripts = page.getByRole('button', { name: 'Stop scripts' });
    const stopped = 'Lua spin: Stopped after 5 seconds.';
    // The page stamps the moment the stop is shown, so the order of events is checked, not how fast a busy
    // machine got through them: the five seconds count from the run's start, worker load included.
    await page.evaluate((text) => {
      const seen = new MutationObserver(() => {
        if (!document.body.textContent?.includes(text)) return;
        seen.disconnect();
        document.body.dataset.stoppedAt = String(Date.now());
      });
      seen.observe(document.body, { childList: true, subtree: true, characterData: true });
    }, stopped);
    const started = Date.now();
    await typeCommand(pane('Aldric'), '#script spin');
    await toasts.getByText('spinning').waitFor();
    await stopScripts.waitFor();

    // The window keeps taking the game's text and the user's commands while the script spins.
    const gusts = ['first', 'second', 'third'].map((word) => `A ${word} gust of wind rattles the shutters.`);
    for (const line of gusts) sim.inject(id, { line });
    for (const line of gusts) await pane('Aldric').getByText(line).waitFor();
    const shownAt = Date.now();
    const before = sim.recorded(id).lines.length;
    await typeCommand(pane('Aldric'), 'look');
    await sim.until(() => sim.recorded(id).lines.slice(before).includes('look'));
    const sentAt = Date.now();

    await toasts.getByText(stopped).waitFor({ timeout: 8_000 });
    expect(Date.now() - started).toBeGreaterThanOrEqual(5_000);
    const stoppedAt = Number(await page.evaluate(() => document.body.dataset.stoppedAt));
    expect({ shown: shownAt <= stoppedAt, sent: sentAt <= stoppedAt }).toEqual({ shown: true, sent: true });
    await stopScripts.waitFor({ state: 'detached' });
    await page.screenshot({ path: 'test-artifacts/lua-script-stopped.png' });
    expect(problems).toEqual([]);
  });
});
