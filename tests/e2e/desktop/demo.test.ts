// The demo client that scripts/run builds (its test build here, with the test driver compiled in) against the
// simulator as scripts/run starts it: a newcomer who keeps the default game ("Live Game") and presses
// "Connect character" logs in at once, and the mini map, the Map window, the Library and item cards all
// read the simulator's engine interface. Nothing in the page is redirected: the demo's own addresses are
// the simulator's. Screenshots are kept in test-artifacts/desktop-demo/.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Sim } from '../../../sim/sim';
import { DesktopClient } from './driver';
import { startGameOnLoopback } from './loopbackGame';
import { click, fill, gameText, pressEnter, texts } from './pageScripts';

const repositoryRoot = fileURLToPath(new URL('../../../', import.meta.url));
const artifacts = join(repositoryRoot, 'test-artifacts', 'desktop-demo');
/** The demo client with the test driver compiled in, built beside the test build's client. */
const demoExecutable = join(repositoryRoot, 'build', 'varnholt-new-client-demo-test');

const commandLine = 'section.pane .cmd';
const mapWindow = `document.querySelector('[role="dialog"][aria-label="Map"]')`;
const libraryWindow = `document.querySelector('[role="dialog"][aria-label="Library"]')`;

let sim: Sim;
let client: DesktopClient;

/** Sends a command from the first character window and waits for `shown` in its game text. */
async function command(text: string, shown: string): Promise<void> {
  await client.eval('main', fill(commandLine, text));
  await client.eval('main', pressEnter(commandLine));
  await client.until(`"${shown}" after "${text}"`, async () =>
    (await client.eval<string>('main', gameText)).includes(shown),
  );
}

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  // As scripts/run starts it: telnet on 4400, the engine interface on 4401, its own audio folder.
  sim = await startGameOnLoopback({ engine: true });
  client = await DesktopClient.launch({ executable: demoExecutable });
  await client.pageReady('main');
  await client.resize('main', 1440, 900);
});

afterAll(async () => {
  await client?.stop();
  await sim?.stop();
});

describe('the demo client against the simulator', () => {
  it('logs a character in on the default game at the first try', async () => {
    const target = await client.until('the game choice', () =>
      client.eval<string | false>(
        'main',
        `const choice = document.querySelector('select[aria-label="Game to connect to"]');
        return choice ? choice.value + ' ' + choice.selectedOptions[0].textContent : false;`,
      ),
    );
    expect(target).toBe('direct Live Game');
    await client.until('the chooser', () => client.eval('main', click('Add or connect character')));
    await client.until('a new character', () =>
      client.eval('main', click('New character', `document.querySelector('[role="dialog"]')`)),
    );
    await client.until('the name question', async () =>
      (await client.eval<string>('main', gameText)).includes('By what name do you wish to be known?'),
    );
    await client.eval('main', fill(commandLine, 'Mirelle'));
    await client.eval('main', pressEnter(commandLine));
    await client.until('the password field', () =>
      client.eval<boolean>(
        'main',
        `return document.querySelector('section.pane input[type="password"].cmd') !== null;`,
      ),
    );
    await client.eval('main', fill(commandLine, 'sunlight'));
    await client.eval('main', pressEnter(commandLine));
    await client.until('the character in the game', async () =>
      (await client.eval<string[]>('main', texts('section.pane .pane-class'))).includes('Cleric 10'),
    );
    // The session plays on the engine interface, not the loopback telnet game.
    expect(sim.recorded(await sim.playing('Mirelle')).kind).toBe('engine');
  });

  it('draws the character’s room on the mini map and in the Map window', async () => {
    await client.until('the mini map at the start room', () =>
      client.eval<boolean>(
        'main',
        `return document.querySelector('.dock-map .mini-map .room.here[data-vnum="${sim.game.character('Mirelle')?.room.vnum}"]') !== null;`,
      ),
    );
    await client.until('the Map window', () =>
      client.eval('main', click('Map', `document.getElementById('client-toolbar')`)),
    );
    const map = await client.until('the zone in the Map window', () =>
      client.eval<{ rooms: number; text: string } | false>(
        'main',
        `const map = ${mapWindow};
        if (!map || !map.querySelector('.zone-map .room')) return false;
        return { rooms: map.querySelectorAll('.zone-map .room').length, text: map.textContent };`,
      ),
    );
    expect(map.rooms).toBeGreaterThan(5);
    expect(map.text).toContain('You are here');
    expect(map.text).not.toMatch(/unavailable/i);
    await client.snapshot('main', join(artifacts, 'map.png'));
    await client.eval('main', click('Close', mapWindow));
  });

  it('finds an item in the Library', async () => {
    await client.until('the Library', () =>
      client.eval('main', click('Library', `document.getElementById('client-toolbar')`)),
    );
    await client.until('the item search', () =>
      client.eval('main', fill(`[role="dialog"][aria-label="Library"] input[type="search"]`, 'signet ring')),
    );
    const rows = await client.until('the search result', async () => {
      const found = await client.eval<string[]>(
        'main',
        `return Array.from(${libraryWindow}.querySelectorAll('.library-row-name'), (row) => row.textContent);`,
      );
      return found.length === 1 ? found : false;
    });
    expect(rows).toEqual(['a goblin signet ring']);
    await client.snapshot('main', join(artifacts, 'library.png'));
    await client.eval('main', click('Close', libraryWindow));
  });

  it('opens an item card from the game text', async () => {
    await command('inventory', 'You are carrying:');
    await client.eval(
      'main',
      `const anchor = Array.from(document.querySelectorAll('section.pane .inspection-anchor')).filter((a) => a.textContent.includes('a small red potion')).pop();
      anchor.focus();
      anchor.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true }));
      return true;`,
    );
    const card = await client.until('the item card', () =>
      client.eval<string | false>(
        'main',
        `const body = document.querySelector('[role="dialog"][aria-label="Inspection"] .inspection-body');
        return body && body.textContent.includes('Grants') ? body.textContent : false;`,
      ),
    );
    expect(card).toContain('Grants: cure light');
    await client.snapshot('main', join(artifacts, 'item-card.png'));
  });
});
