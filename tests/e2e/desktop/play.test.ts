// Playing in the desktop app (the test build under Xvfb, gnome-keyring on the client's private bus, the
// simulator on 127.0.0.1:4400 behind the loopback bridge): a new character logs in by typing and saves
// its name and password; after a restart with the same home the saved name logs in by itself with the
// stored password, and a command typed on the X keyboard (xdotool) is answered by the game.
//
// Screenshots are kept in test-artifacts/desktop-play/.

import { execFile } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Sim } from '../../../sim/sim';
import { DesktopClient } from './driver';
import { chooseLoopbackGame, startGameOnLoopback } from './loopbackGame';

const run = promisify(execFile);
const artifacts = fileURLToPath(new URL('../../../test-artifacts/desktop-play/', import.meta.url));

let sim: Sim;
const clients: DesktopClient[] = [];

/** Page script: clicks the first button whose text (or accessible name) is `name`, inside `scope`. */
const click = (name: string, scope = 'document') =>
  `const found = Array.from((${scope}).querySelectorAll('button')).find((b) => b.textContent === ${JSON.stringify(name)} || b.getAttribute('aria-label') === ${JSON.stringify(name)});
  if (!found) return false;
  found.click();
  return true;`;

/** Page script: the text of every element matching `selector`. */
const texts = (selector: string) =>
  `return Array.from(document.querySelectorAll(${JSON.stringify(selector)}), (e) => e.textContent);`;

/** Page script: the game text of the first character window. */
const gameText = `return document.querySelector('section.pane .term')?.textContent ?? '';`;

/** Page script: sets a React-controlled field to `value` the way typing does. */
const fill = (selector: string, value: string) =>
  `const field = document.querySelector(${JSON.stringify(selector)});
  if (!field) return false;
  const setter = Object.getOwnPropertyDescriptor(Object.getPrototypeOf(field), 'value').set;
  setter.call(field, ${JSON.stringify(value)});
  field.dispatchEvent(new Event('input', { bubbles: true }));
  return true;`;

/** Types on the X keyboard of the client's display, into the window that has the input focus. */
async function xdotool(client: DesktopClient, ...args: string[]): Promise<void> {
  await run('xdotool', args, { env: { ...process.env, DISPLAY: client.display } });
}

async function launch(home?: string): Promise<DesktopClient> {
  const client = await DesktopClient.launch({ keyring: true, home });
  clients.push(client);
  await client.pageReady('main');
  return client;
}

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  sim = await startGameOnLoopback();
});

afterAll(async () => {
  // The first run made the home folder and removes it, so it stops last.
  for (const client of clients.reverse()) await client.stop();
  await sim?.stop();
});

describe('playing in the desktop app', () => {
  it('saves a new character’s name and password in the credential store after it logs in', async () => {
    const client = await launch();
    // The loopback telnet game becomes the target for new characters.
    await chooseLoopbackGame(client);
    expect(await client.eval('main', `return localStorage.getItem('target');`)).toBe('"telnet"');
    await client.until('the main application', () => client.eval('main', click('Add or connect character')));
    await client.until('the chooser', () =>
      client.eval(
        'main',
        click('New character with save option', `document.querySelector('[role="dialog"]')`),
      ),
    );

    await client.until('the name question', async () =>
      (await client.eval<string>('main', gameText)).includes('By what name do you wish to be known?'),
    );
    await client.eval('main', fill('section.pane .cmd', 'Aldric'));
    await client.eval(
      'main',
      `document.querySelector('section.pane .cmd').dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true })); return true;`,
    );
    await client.until('the password field', () =>
      client.eval<boolean>(
        'main',
        `return document.querySelector('section.pane input[type="password"].cmd') !== null;`,
      ),
    );
    await client.eval('main', fill('section.pane .cmd', 'greatsword'));
    await client.eval(
      'main',
      `document.querySelector('section.pane .cmd').dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true })); return true;`,
    );

    const offer = `document.querySelector('[role="dialog"][aria-label="Save character"]')`;
    await client.until('the remember offer', () => client.eval('main', `return ${offer} !== null;`));
    expect(await client.eval('main', `return ${offer}.querySelector('h2').textContent;`)).toBe(
      'Remember Aldric?',
    );
    // The first press shows the password field, the second saves.
    expect(await client.eval('main', click('Save name and password', offer))).toBe(true);
    await client.until('the password field of the offer', () =>
      client.eval('main', fill('[aria-label="Password to save"]', 'greatsword')),
    );
    expect(await client.eval('main', click('Save name and password', offer))).toBe(true);
    await client.until('the saved notice', async () =>
      (await client.eval<string[]>('main', texts('.toast'))).includes(
        "Name saved. Password kept in this computer's credential store, not in settings backups.",
      ),
    );
    await client.snapshot('main', join(artifacts, '1-saved.png'));

    expect(await client.eval('main', `return localStorage.getItem('characters.names.v1');`)).toBe(
      '["Aldric"]',
    );
    // The password went to the credential store, never into browser storage.
    const stored = await client.eval<string>(
      'main',
      `return Array.from({ length: localStorage.length }, (_, i) => localStorage.getItem(localStorage.key(i))).join(' ');`,
    );
    expect(stored).not.toContain('greatsword');
    expect(
      await client.eval(
        'main',
        `return window.__VARNHOLT_HOST__.invoke('credential_get', { name: 'Aldric', target: 'telnet' });`,
      ),
    ).toBe('greatsword');

    await client.close('main');
    expect(await client.exited).toBe(0);
  });

  it('logs the saved character in with its stored password after a restart, and plays from the keyboard', async () => {
    const [first] = clients;
    const client = await launch(first.home);
    const before = sim.clients().length;

    await client.until('the main application', () => client.eval('main', click('Add or connect character')));
    const chooser = `document.querySelector('[role="dialog"][aria-label="Choose character"]')`;
    // The chooser asks the credential store, and marks the name as having a password.
    await client.until('the stored-password mark', () =>
      client.eval('main', `return ${chooser}?.textContent.includes('Connect and update password') === true;`),
    );
    await client.snapshot('main', join(artifacts, '2-chooser.png'));
    expect(await client.eval('main', click('Aldric', chooser))).toBe(true);

    await client.until('the character to be in the game', async () =>
      (await client.eval<string[]>('main', texts('section.pane .pane-class'))).includes('Warrior 6'),
    );
    await sim.until(() => sim.clients().length > before);
    const id = await sim.playing('Aldric');
    expect(sim.recorded(id).lines).toEqual(['Aldric', 'greatsword']);
    // Nothing offers to save again: the password was stored.
    expect(await client.eval('main', `return document.querySelector('[aria-label="Save character"]');`)).toBe(
      null,
    );

    // A command typed on the keyboard: the command line has the focus once the character is in.
    const [main] = (
      await run('xdotool', ['search', '--name', 'Varnholt New Client'], {
        env: { ...process.env, DISPLAY: client.display },
      })
    ).stdout
      .trim()
      .split('\n');
    await xdotool(client, 'windowfocus', '--sync', main);
    await client.until('the command line to have the focus', () =>
      client.eval<boolean>('main', `return document.activeElement?.classList.contains('cmd') === true;`),
    );
    await xdotool(client, 'type', '--delay', '30', 'look');
    await xdotool(client, 'key', 'Return');
    await sim.until(() => sim.recorded(id).lines.includes('look'));
    await client.until(
      'the answer to look',
      async () => (await client.eval<string>('main', gameText)).split('Varnholt Town Square').length > 2,
    );
    await client.snapshot('main', join(artifacts, '3-played.png'));
  });
});
