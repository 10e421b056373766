// The command line's caret in the desktop app (the test build under Xvfb, the simulator on 127.0.0.1:4400
// behind the loopback bridge) on a desktop that asks for a caret that does not blink: the caret is drawn
// when the command line has the focus, and the screen under it stays the same from one reading to the
// next, as it does on the desktop's own text fields. Read from Xvfb's screen, which the client is not asked
// about. On a desktop whose caret blinks and stops after a timeout without input, the caret blinks, then
// rests drawn once the timeout has passed, and blinks again at the next key; resting leaves the text, the
// selection and the scroll of the command line as they were, and an empty one's rest and wake draw nothing
// outside it; while the desktop's
// accessibility bus says a screen reader runs, the caret keeps blinking past the timeout; and while an input
// method composes text in the command line, its selection is never moved.
//
// Screenshots are kept in test-artifacts/desktop-caret/.

import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, expect, it } from 'vitest';
import type { Sim } from '../../../sim/sim';
import { DamageWatch, outside } from '../../../bench/screen/damageWatch';
import { Framebuffer, type Area } from '../../../bench/screen/framebuffer';
import { DesktopClient, type LaunchOptions } from './driver';
import { openNewCharacter, startGameOnLoopback } from './loopbackGame';
import { boxInWindow, fill } from './pageScripts';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/desktop-caret/', import.meta.url));
const READINGS = 25;
const APART_MS = 80;

const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/** A blink of 400 ms (the caret toggles every 200 ms) that stops after 2 s without input. */
const BLINK_WITH_TIMEOUT = 'gtk-cursor-blink=true\ngtk-cursor-blink-time=400\ngtk-cursor-blink-timeout=2\n';
/** Past the timeout, and the last toggle the former pace had scheduled. */
const PAST_TIMEOUT_MS = 3000;

let sim: Sim;
let folder: string;

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  folder = mkdtempSync(join(tmpdir(), 'varnholt-caret-'));
  sim = await startGameOnLoopback();
});

afterAll(async () => {
  await sim?.stop();
  rmSync(folder, { recursive: true, force: true });
});

/** Where the command line is on the screen. */
async function commandLineArea(client: DesktopClient): Promise<Area> {
  const [main] = (await client.windows()).filter((window) => window.label === 'main');
  const rect = await client.eval<{ left: number; top: number; right: number; bottom: number }>(
    'main',
    `const r = document.querySelector('section.pane .cmd').getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };`,
  );
  return {
    left: main.x + Math.ceil(rect.left),
    top: main.y + Math.ceil(rect.top),
    right: main.x + Math.floor(rect.right),
    bottom: main.y + Math.floor(rect.bottom),
  };
}

/** `count` readings of `area`'s rows: the first, and how many of the others differ from it in `area`. */
async function readings(
  screen: Framebuffer,
  area: Area,
  count = READINGS,
): Promise<{ first: Buffer; changed: number }> {
  const first = Buffer.from(screen.readRows(area, screen.bufferFor(area)));
  let changed = 0;
  for (let reading = 1; reading < count; reading += 1) {
    await sleep(APART_MS);
    if (screen.differ(area, first, screen.readRows(area, screen.bufferFor(area)))) changed += 1;
  }
  return { first, changed };
}

/**
 * Runs `use` with the client started on a desktop whose GTK settings are `settings` (settings.ini lines),
 * its screen read from Xvfb, and a new character's pane open.
 */
async function onDesktop(
  name: string,
  settings: string,
  use: (client: DesktopClient, screen: Framebuffer) => Promise<void>,
  launch: Pick<LaunchOptions, 'accessibilityBus'> = {},
): Promise<void> {
  const home = join(folder, `home-${name}`);
  const screenFolder = join(folder, `screen-${name}`);
  mkdirSync(join(home, 'config', 'gtk-3.0'), { recursive: true });
  mkdirSync(screenFolder);
  writeFileSync(join(home, 'config', 'gtk-3.0', 'settings.ini'), `[Settings]\n${settings}`);
  const client = await DesktopClient.launch({ ...launch, home, framebufferDir: screenFolder });
  const screen = new Framebuffer(screenFolder);
  try {
    await client.pageReady('main');
    await openNewCharacter(client);
    await use(client, screen);
  } finally {
    screen.close();
    await client.stop();
  }
}

it('keeps the focused command line’s caret drawn and still when the desktop asks for no blinking', async () => {
  await onDesktop('steady', 'gtk-cursor-blink=false\n', async (client, screen) => {
    await client.eval('main', `document.querySelector('section.pane .cmd').focus(); return true;`);
    await sleep(500);
    const area = await commandLineArea(client);
    const focused = await readings(screen, area);
    await client.snapshot('main', join(artifacts, 'focused-command-line.png'));
    await client.eval('main', `document.activeElement.blur(); return true;`);
    await sleep(500);
    const blurred = await readings(screen, area);

    expect(focused.changed).toBe(0);
    expect(blurred.changed).toBe(0);
    // The caret is there while the command line has the focus, and gone without it.
    expect(screen.differ(area, focused.first, blurred.first)).toBe(true);
  });
});

it('lets a blinking caret rest drawn after the desktop’s blink timeout and blink again at the next key', async () => {
  await onDesktop('timeout', BLINK_WITH_TIMEOUT, async (client, screen) => {
    await client.focusMainWindow();
    await client.eval('main', `document.querySelector('section.pane .cmd').focus(); return true;`);
    const area = await commandLineArea(client);
    await client.xdotool('key', 'x');
    const blinking = await readings(screen, area, 10);
    await sleep(PAST_TIMEOUT_MS);
    const resting = await readings(screen, area);
    await client.snapshot('main', join(artifacts, 'resting-caret.png'));
    await client.xdotool('key', 'Left');
    const again = await readings(screen, area, 10);
    await client.eval('main', `document.activeElement.blur(); return true;`);
    await sleep(500);
    const blurred = await readings(screen, area, 2);

    expect(blinking.changed).toBeGreaterThan(0);
    expect(resting.changed).toBe(0);
    expect(again.changed).toBeGreaterThan(0);
    // It rests shown: the same text without the focus, and so without a caret, reads differently.
    expect(screen.differ(area, resting.first, blurred.first)).toBe(true);
  });
});

it('draws nothing outside an empty command line when its caret rests and when a key wakes it', async () => {
  await onDesktop('empty', BLINK_WITH_TIMEOUT, async (client) => {
    await client.focusMainWindow();
    await client.eval('main', `document.querySelector('section.pane .cmd').focus(); return true;`);
    const [window] = (await client.xdotool('search', '--name', 'Varnholt New Client')).trim().split('\n');
    const watch = await DamageWatch.open(client.display, Number(window));
    try {
      const box = await client.eval<Area>('main', boxInWindow('section.pane .cmd'));
      // What start-up and the game's greeting still draw is done before anything is counted; the caret
      // blinks inside the box meanwhile.
      let lastOutside = Date.now();
      await client.until('the window at rest around the command line', async () => {
        if (outside(watch.take(), box).length > 0) lastOutside = Date.now();
        return Date.now() - lastOutside >= 1500;
      });
      // A key the page ignores: the caret blinks again and the timeout starts over.
      await client.xdotool('key', 'shift');
      await sleep(PAST_TIMEOUT_MS);
      const resting = watch.take();
      await client.xdotool('key', 'shift');
      await sleep(500);
      const woken = watch.take();

      expect(
        await client.eval<string>('main', `return document.querySelector('section.pane .cmd').value;`),
      ).toBe('');
      expect(resting.length).toBeGreaterThan(0);
      expect({ resting: outside(resting, box), woken: outside(woken, box) }).toEqual({
        resting: [],
        woken: [],
      });
    } finally {
      watch.close();
    }
  });
});

it('keeps the caret blinking past the timeout while the desktop says a screen reader runs', async () => {
  await onDesktop(
    'reader',
    BLINK_WITH_TIMEOUT,
    async (client, screen) => {
      await client.focusMainWindow();
      await client.eval('main', `document.querySelector('section.pane .cmd').focus(); return true;`);
      const area = await commandLineArea(client);
      const stillAfterTimeout = async (key: string) => {
        await client.xdotool('key', key);
        await sleep(PAST_TIMEOUT_MS);
        return (await readings(screen, area)).changed === 0;
      };

      const noReader = await stillAfterTimeout('x');
      await client.setScreenReader(true);
      const reader = await stillAfterTimeout('Left');
      await client.snapshot('main', join(artifacts, 'caret-with-screen-reader.png'));
      await client.setScreenReader(false);
      const readerGone = await stillAfterTimeout('Right');

      expect({ noReader, reader, readerGone }).toEqual({
        noReader: true,
        reader: false,
        readerGone: true,
      });
    },
    { accessibilityBus: true },
  );
});

/** What the player sees and has typed in the command line, read in the page. */
interface FieldState {
  value: string;
  start: number;
  end: number;
  direction: string;
  scrollTop: number;
  scrollLeft: number;
}

const readField = `const field = document.querySelector('section.pane .cmd');
  return { value: field.value, start: field.selectionStart, end: field.selectionEnd,
    direction: field.selectionDirection, scrollTop: field.scrollTop, scrollLeft: field.scrollLeft };`;

/**
 * A command line as the player left it: its text, then what to do to it in the page (as `field`), and
 * whether its caret shows, which then rests still.
 */
interface LeftField {
  name: string;
  typed: string;
  arrange: string;
  caretShows: boolean;
}

const longLine = Array.from({ length: 80 }, (_, row) => `line ${row} of a long alias body`).join(' ');

const leftFields: LeftField[] = [
  { name: 'empty', typed: '', arrange: '', caretShows: true },
  {
    name: 'text after the caret',
    typed: 'look north',
    arrange: 'field.setSelectionRange(4, 4);',
    caretShows: true,
  },
  {
    name: 'the caret first',
    typed: 'look north',
    arrange: 'field.setSelectionRange(0, 0);',
    caretShows: true,
  },
  {
    name: 'a backward selection',
    typed: 'look north',
    arrange: "field.setSelectionRange(5, 10, 'backward');",
    caretShows: false,
  },
  {
    name: 'a read-only field',
    typed: 'look north',
    arrange: 'field.readOnly = true; field.setSelectionRange(2, 2);',
    caretShows: false,
  },
  {
    name: 'scrolled away from the caret',
    typed: longLine,
    arrange: 'field.setSelectionRange(0, 0); field.scrollTop = field.scrollHeight;',
    caretShows: false,
  },
];

/**
 * Whether the command line's caret stays still and drawn: the line reads the same from one reading to the
 * next, and differently once it has lost the focus (and so its caret). It has the focus again after.
 */
async function caretRestsShown(client: DesktopClient, screen: Framebuffer): Promise<boolean> {
  const area = await commandLineArea(client);
  const resting = await readings(screen, area, 10);
  await client.eval('main', `document.activeElement.blur(); return true;`);
  await sleep(500);
  const blurred = await readings(screen, area, 2);
  await client.eval('main', `document.querySelector('section.pane .cmd').focus(); return true;`);
  return resting.changed === 0 && screen.differ(area, resting.first, blurred.first);
}

it('leaves what the player typed, selected and scrolled as it was when the caret rests', async () => {
  await onDesktop('fields', BLINK_WITH_TIMEOUT, async (client, screen) => {
    await client.focusMainWindow();
    await client.eval('main', `document.querySelector('section.pane .cmd').focus(); return true;`);
    const seen: Record<string, { before: FieldState; after: FieldState; restsShown: boolean | null }> = {};
    for (const left of leftFields) {
      // A key the page ignores: the caret blinks again and the timeout starts over.
      await client.xdotool('key', 'shift');
      await client.eval('main', fill('section.pane .cmd', left.typed));
      await client.eval(
        'main',
        `const field = document.querySelector('section.pane .cmd'); field.readOnly = false; ${left.arrange} return true;`,
      );
      const before = await client.eval<FieldState>('main', readField);
      await sleep(PAST_TIMEOUT_MS);
      const after = await client.eval<FieldState>('main', readField);
      // Where no caret shows there is nothing to rest; the field may still change on the screen (its
      // scroll bar fading out) without the rest touching it.
      const restsShown = left.caretShows ? await caretRestsShown(client, screen) : null;
      seen[left.name] = { before, after, restsShown };
    }
    await client.eval('main', `document.querySelector('section.pane .cmd').readOnly = false; return true;`);
    await client.snapshot('main', join(artifacts, 'resting-field-states.png'));

    for (const left of leftFields) {
      const { before, after, restsShown } = seen[left.name];
      expect({ field: left.name, ...after, restsShown }).toEqual({
        field: left.name,
        ...before,
        restsShown: left.caretShows ? true : null,
      });
    }
    // The states differ from one another, so an unchanged reading is not the same reading every time.
    expect(new Set(Object.values(seen).map(({ before }) => JSON.stringify(before))).size).toBe(
      leftFields.length,
    );
  });
});

it('leaves a command line alone while an input method composes text in it', async () => {
  await onDesktop('composing', BLINK_WITH_TIMEOUT, async (client) => {
    await client.focusMainWindow();
    await client.eval(
      'main',
      `const field = document.querySelector('section.pane .cmd');
      field.focus();
      window.selectionMoves = 0;
      const count = () => { window.selectionMoves += 1; };
      document.addEventListener('selectionchange', count);
      field.addEventListener('selectionchange', count);
      return true;`,
    );
    await client.eval('main', fill('section.pane .cmd', 'say hello'));
    /** How often the selection moved over one timeout after `compose` ran in the page. */
    const movesAfter = async (compose: string) => {
      await client.eval('main', `${compose} window.selectionMoves = 0; return true;`);
      // A key the page ignores: the caret blinks again and the timeout starts over.
      await client.xdotool('key', 'shift');
      await sleep(PAST_TIMEOUT_MS);
      return client.eval<number>('main', 'return window.selectionMoves;');
    };
    const event = (type: string) =>
      `document.querySelector('section.pane .cmd').dispatchEvent(new CompositionEvent('${type}', { bubbles: true }));`;

    const idle = await movesAfter('');
    const composing = await movesAfter(event('compositionstart'));
    const composed = await movesAfter(event('compositionend'));

    expect({ idle: idle > 0, composing, composed: composed > 0 }).toEqual({
      idle: true,
      composing: 0,
      composed: true,
    });
  });
});
