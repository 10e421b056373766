// The page's context menu in the desktop app (the test build under Xvfb, the simulator on 127.0.0.1:4400
// behind the loopback bridge): a right-click on game text, on selected game text and in the command line
// offers the editing entries only, never Back, Forward, Stop, Reload, developer tools or character
// insertion. The clicks are real X button presses (xdotool); the test driver reports the menu the view
// would show.
//
// A screenshot is kept in test-artifacts/desktop-context-menu/.

import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Sim } from '../../../sim/sim';
import { DesktopClient } from './driver';
import { openNewCharacter, startGameOnLoopback } from './loopbackGame';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/desktop-context-menu/', import.meta.url));

/** Entries WebKit offers by default that a player must never meet in the client. */
const forbidden = [
  'go-back',
  'go-forward',
  'stop',
  'reload',
  'inspect-element',
  'insert-emoji',
  'unicode',
  'input-methods',
  'open-link-in-new-window',
];

const gameText = 'section.pane .term';
const commandLine = 'section.pane .cmd';

let sim: Sim;
let client: DesktopClient;

/** Right-clicks the middle of the element `selector` in the main window; the menu the view would show. */
async function rightClick(selector: string): Promise<string[]> {
  const [main] = (await client.windows()).filter((w) => w.label === 'main');
  const box = await client.eval<{ x: number; y: number } | null>(
    'main',
    `const r = document.querySelector(${JSON.stringify(selector)})?.getBoundingClientRect();
    return r ? { x: Math.round((r.left + r.right) / 2), y: Math.round(r.top + Math.min(r.height / 2, 20)) } : null;`,
  );
  expect(box).not.toBeNull();
  const menu = client.contextMenu('main');
  // The driver answers in order, so once this answer is here the menu is being watched.
  await client.windows();
  // Without a window manager the window has no frame: its outer position is where the view begins.
  const x = String(main.x + (box?.x ?? 0));
  const y = String(main.y + (box?.y ?? 0));
  // No --sync: it waits for the pointer to move, which it does not when it already is there. XTest input
  // reaches the server in order, so the press still lands where the pointer went.
  await client.xdotool('mousemove', x, y, 'click', '3');
  return menu;
}

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  sim = await startGameOnLoopback();
  client = await DesktopClient.launch();
  await client.pageReady('main');
  await openNewCharacter(client);
});

afterAll(async () => {
  await client?.stop();
  await sim?.stop();
});

describe('the page context menu in the desktop app', () => {
  it('offers nothing on game text without a selection: no Back, Forward, Stop or Reload', async () => {
    const entries = await rightClick(gameText);
    for (const entry of forbidden) expect(entries).not.toContain(entry);
    expect(entries).toEqual([]);
    // The page is still the one that was loaded: nothing navigated.
    expect(await client.eval('main', `return document.querySelector('${gameText}') !== null;`)).toBe(true);
  });

  it('offers Copy on selected game text', async () => {
    await client.eval(
      'main',
      `const text = document.querySelector('${gameText}');
      window.getSelection().selectAllChildren(text);
      return window.getSelection().toString().length > 0;`,
    );
    const entries = await rightClick(gameText);
    expect(entries).toContain('copy');
    for (const entry of forbidden) expect(entries).not.toContain(entry);
    await client.snapshot('main', join(artifacts, 'selected-game-text.png'));
  });

  it('keeps the editing entries in the command line and drops character insertion', async () => {
    await client.eval('main', `document.querySelector('${commandLine}').focus(); return true;`);
    const entries = await rightClick(commandLine);
    expect(entries).toEqual(expect.arrayContaining(['paste', 'select-all']));
    for (const entry of forbidden) expect(entries).not.toContain(entry);
    expect(entries[0]).not.toBe('separator');
    expect(entries.at(-1)).not.toBe('separator');
  });
});
