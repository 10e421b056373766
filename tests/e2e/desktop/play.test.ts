// Playing in the desktop app (the test build under Xvfb, gnome-keyring on the client's private bus, the
// simulator on 127.0.0.1:4400 behind the loopback bridge): a new character logs in by typing and saves
// its name and password; after a restart with the same home the saved name logs in by itself with the
// stored password, and a command typed on the X keyboard (xdotool) is answered by the game.
//
// Screenshots are kept in test-artifacts/desktop-play/.

import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Sim } from '../../../sim/sim';
import { DesktopClient } from './driver';
import { chooseLoopbackGame, startGameOnLoopback } from './loopbackGame';
import { click, fill, gameText, pressEnter, texts } from './pageScripts';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/desktop-play/', import.meta.url));

let sim: Sim;
const clients: DesktopClient[] = [];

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
    await client.eval('main', pressEnter('section.pane .cmd'));
    await client.until('the password field', () =>
      client.eval<boolean>(
        'main',
        `return document.querySelector('section.pane input[type="password"].cmd') !== null;`,
      ),
    );
    await client.eval('main', fill('section.pane .cmd', 'greatsword'));
    await client.eval('main', pressEnter('section.pane .cmd'));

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
    await client.focusMainWindow();
    await client.until('the command line to have the focus', () =>
      client.eval<boolean>('main', `return document.activeElement?.classList.contains('cmd') === true;`),
    );
    await client.xdotool('type', '--delay', '30', 'look');
    await client.xdotool('key', 'Return');
    await sim.until(() => sim.recorded(id).lines.includes('look'));
    await client.until(
      'the answer to look',
      async () => (await client.eval<string>('main', gameText)).split('Varnholt Town Square').length > 2,
    );
    await client.snapshot('main', join(artifacts, '3-played.png'));

    // Every scrollbar has a gutter of its own, the game text's and the side panel's: the web view's own
    // scrollbar, laid over the content, fades in at every scroll or change of size and out over the seconds
    // after, painting all the while.
    sim.inject(id, {
      text: Array.from({ length: 120 }, (_, n) => `Scrolled line ${n + 1}.\n`).join(''),
    });
    await client.until('the last scrolled line', async () =>
      (await client.eval<string>('main', gameText)).includes('Scrolled line 120.'),
    );
    const gutter = await client.eval<{ gutter: number; below: number }>(
      'main',
      `const term = document.querySelector('section.pane .term');
      return { gutter: term.offsetWidth - term.clientWidth, below: term.scrollHeight - term.scrollTop - term.clientHeight };`,
    );
    expect(gutter.gutter).toBe(8);
    expect(gutter.below).toBeLessThan(24);
    const scrolling = await client.eval<string[]>(
      'main',
      `return [...document.querySelectorAll('*')]
        .filter((part) => ['auto', 'scroll'].includes(getComputedStyle(part).overflowY) && part.scrollHeight > part.clientHeight)
        .map((part) => {
          const style = getComputedStyle(part);
          const borders = parseFloat(style.borderLeftWidth) + parseFloat(style.borderRightWidth);
          return part.classList[0] + ' ' + (part.offsetWidth - part.clientWidth - borders);
        });`,
    );
    expect(scrolling).toEqual(expect.arrayContaining(['term 8', 'dock-body 8']));
    expect(scrolling.filter((part) => !part.endsWith(' 8'))).toEqual([]);
    await client.snapshot('main', join(artifacts, '4-scrolled.png'));
  });
});
