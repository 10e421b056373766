// What a key press on the command line makes the desktop app (the test build under Xvfb, the simulator on
// 127.0.0.1:4400 behind the loopback bridge) draw into its window, as the X server reports each drawing:
// the echo of a typed key, a space or a deleted character is drawn inside the command line's box and
// nowhere else, so typing never repaints the game text, the pane around it or the side panel.
//
// A screenshot is kept in test-artifacts/desktop-key-damage/.

import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, expect, it } from 'vitest';
import type { Sim } from '../../../sim/sim';
import { DamageWatch, outside, type Damage } from '../../../bench/screen/damageWatch';
import type { Area } from '../../../bench/screen/framebuffer';
import { DesktopOnScreen } from '../../../bench/screen/desktopOnScreen';
import { XTestKeyboard } from '../../../bench/screen/xtestKeyboard';
import type { DesktopClient } from './driver';
import { openNewCharacter, startGameOnLoopback } from './loopbackGame';
import { boxInWindow } from './pageScripts';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/desktop-key-damage/', import.meta.url));
const commandLine = 'section.pane .cmd';

const BACKSPACE = 0xff08;
/** The window is at rest once it has drawn nothing for this long. */
const AT_REST_MS = 1500;

/** Keys pressed in turn, each with the command line's text it leaves. */
const presses: { key: string; keysym: number; text: string }[] = [
  { key: 'a letter', keysym: 'n'.charCodeAt(0), text: 'xn' },
  { key: 'another letter', keysym: 'o'.charCodeAt(0), text: 'xno' },
  { key: 'a space', keysym: ' '.charCodeAt(0), text: 'xno ' },
  { key: 'a letter after the space', keysym: 'e'.charCodeAt(0), text: 'xno e' },
  { key: 'Backspace', keysym: BACKSPACE, text: 'xno ' },
];

let sim: Sim;

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  sim = await startGameOnLoopback();
});

afterAll(async () => {
  await sim?.stop();
});

/** The command line's box in the window's pixels. */
const commandLineBox = (client: DesktopClient) => client.eval<Area>('main', boxInWindow(commandLine));

const typed = (client: DesktopClient) =>
  client.eval<string>('main', `return document.querySelector(${JSON.stringify(commandLine)}).value;`);

it('draws a key press on the command line inside the command line’s box', async () => {
  const desktop = await DesktopOnScreen.launch();
  const { client } = desktop;
  let keyboard: XTestKeyboard | null = null;
  let watch: DamageWatch | null = null;
  try {
    await client.pageReady('main');
    await openNewCharacter(client);
    await client.focusMainWindow();
    await client.eval('main', `document.querySelector(${JSON.stringify(commandLine)}).focus(); return true;`);
    const [window] = (await client.xdotool('search', '--name', 'Varnholt New Client')).trim().split('\n');
    watch = await DamageWatch.open(client.display, Number(window));
    keyboard = await XTestKeyboard.open(client.display);
    // The first key fits the command line to its text; what it draws is not what typing draws.
    keyboard.press('x'.charCodeAt(0));
    await client.until('the first key’s echo', async () => (await typed(client)) === 'x');
    const box = await commandLineBox(client);
    // What start-up still draws (a scrollbar fading out) is done before the keys are counted.
    let lastDrawn = Date.now();
    await client.until('the window at rest', async () => {
      if (watch?.take().length !== 0) lastDrawn = Date.now();
      return Date.now() - lastDrawn >= AT_REST_MS;
    });

    const drawn: { key: string; text: string; rectangles: Damage[] }[] = [];
    for (const press of presses) {
      keyboard.press(press.keysym);
      const text = await client.until(`the echo of ${press.key}`, async () => {
        const now = await typed(client);
        return now === press.text ? now : undefined;
      });
      const rectangles = await client.until(`${press.key} drawn`, async () => {
        const taken = watch?.take() ?? [];
        return taken.length === 0 ? undefined : taken;
      });
      drawn.push({ key: press.key, text, rectangles });
    }
    await client.snapshot('main', join(artifacts, 'typed.png'));

    expect(await commandLineBox(client)).toEqual(box);
    expect(drawn.map(({ key, text }) => ({ key, text }))).toEqual(
      presses.map(({ key, text }) => ({ key, text })),
    );
    expect(drawn.map(({ key, rectangles }) => ({ key, outside: outside(rectangles, box) }))).toEqual(
      presses.map(({ key }) => ({ key, outside: [] })),
    );
  } finally {
    keyboard?.close();
    watch?.close();
    await desktop.stop();
  }
});
