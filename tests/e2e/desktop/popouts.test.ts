// Pop-out windows in the real desktop app (the test build under Xvfb with Openbox as window manager): the
// main window reopens the pop-outs its layout lists, each with its label, title, default size and minimum;
// a saved geometry off every monitor is ignored; one moved and resized comes back where it was after the
// client starts again; and the "pop-…" windows close with the main window.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { DesktopClient, type WindowInfo } from './driver';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/desktop-popouts/', import.meta.url));

const kinds = [
  { key: 'chat', label: 'pop-chat', title: 'Chat', width: 720, height: 320 },
  { key: 'frames', label: 'pop-frames', title: 'Party and enemies', width: 300, height: 640 },
  { key: 'guide', label: 'pop-guide', title: 'Guide', width: 1_000, height: 760 },
  { key: 'map', label: 'pop-map', title: 'Map', width: 1_180, height: 820 },
  { key: 'room-map', label: 'pop-room-map', title: 'Room map', width: 380, height: 460 },
] as const;

/** Page script: stores the layout's pop-outs and saved geometries, then loads the main window again. */
const restartWith = (entries: Record<string, unknown>) => `
  for (const [key, value] of Object.entries(${JSON.stringify(entries)})) localStorage.setItem(key, JSON.stringify(value));
  setTimeout(() => location.reload(), 0);
  return true;`;

const allPopouts = { 'layout.v1': { popouts: kinds.map((kind) => kind.key) } };

describe('pop-out windows in the desktop app', () => {
  let client: DesktopClient;

  const windowOf = async (label: string): Promise<WindowInfo | undefined> =>
    (await client.windows()).find((window) => window.label === label);

  /** Waits until every pop-out is open and shows its view. */
  async function allOpen(): Promise<void> {
    for (const { label, title } of kinds) {
      await client.until(`${label} to show its view`, async () => {
        const shown = await client.eval<string>(label, 'return document.title').catch(() => '');
        return shown === `${title} · Varnholt`;
      });
    }
  }

  beforeAll(async () => {
    mkdirSync(artifacts, { recursive: true });
    client = await DesktopClient.launch({ windowManager: true });
    await client.pageReady('main');
  });

  afterAll(async () => {
    await client?.stop();
  });

  it('reopens each pop-out the layout lists with its label, title and default size', async () => {
    await client.eval(
      'main',
      restartWith({
        ...allPopouts,
        // Off every monitor: ignored.
        'popout.geometry.chat': { x: 5_000, y: 0, width: 800, height: 600 },
      }),
    );
    await allOpen();
    // The window manager places and sizes a window a while after it shows its view: the windows as they
    // stand once every one has its size, or as they stand when that never comes.
    const sized = (all: WindowInfo[]) =>
      kinds.every(({ label, width, height }) =>
        all.some((window) => window.label === label && window.width === width && window.height === height),
      );
    const standing = await client
      .until('every pop-out at its size', async () => {
        const all = await client.windows();
        return sized(all) && all;
      })
      .catch(() => client.windows());
    const windows = new Map(standing.map((window) => [window.label, window]));
    for (const { label, width, height, title } of kinds) {
      const window = windows.get(label);
      expect({ label, width: window?.width, height: window?.height }).toEqual({ label, width, height });
      expect(window?.uri).toMatch(new RegExp(`#${label.slice('pop-'.length)}$`));
      // The window names itself while it waits for the main window, and draws its heading once served.
      const heading = await client.until(`${label} to draw its heading`, () =>
        client.eval<string | false>(label, "return document.querySelector('h1')?.textContent ?? false"),
      );
      expect(heading).toBe(title);
    }
    const chat = windows.get('pop-chat');
    expect(chat && chat.x < 1_920).toBe(true);
    await client.snapshot('pop-room-map', join(artifacts, 'room-map.png'));
  });

  it('keeps every pop-out at least 260 by 200', async () => {
    await client.resize('pop-room-map', 100, 80);
    await client.until('the room map to take its smallest size', async () => {
      const window = await windowOf('pop-room-map');
      return window?.width === 260 && window.height === 200;
    });
  });

  it('brings a moved and resized pop-out back where it was when the client starts again', async () => {
    await client.resize('pop-guide', 900, 640);
    await client.eval(
      'main',
      `return window.__VARNHOLT_HOST__.invoke('plugin:window|set_position', { label: 'pop-guide', x: 260, y: 140 });`,
    );
    // The window manager frames and places the window a while after these calls, and the page saves each
    // geometry it is told of on the way: wait until what is saved is where the window now stands.
    const { saved, before } = await client.until('the guide to save where it stands', async () => {
      const window = await windowOf('pop-guide');
      const text = await client.eval<string | null>(
        'pop-guide',
        "return localStorage.getItem('popout.geometry.guide')",
      );
      const geometry =
        text === null ? null : (JSON.parse(text) as { x: number; y: number; width: number; height: number });
      const settled =
        window !== undefined &&
        geometry !== null &&
        geometry.x === 260 &&
        geometry.width > 900 &&
        geometry.x === window.x &&
        geometry.width === window.outerWidth &&
        geometry.height === window.outerHeight;
      return settled ? { saved: geometry, before: window } : undefined;
    });

    await client.eval('main', restartWith(allPopouts));
    await client.until(
      'the pop-outs to close with the old page',
      async () => (await windowOf('pop-guide')) === undefined,
    );
    await allOpen();
    // The window manager frames a new window when it gets to it: on a busy machine the outer size reaches
    // the saved one a while after the window shows its view.
    const { width, height } = saved;
    const guide = await client.until('the guide framed at its saved size', async () => {
      const window = await windowOf('pop-guide');
      return window?.outerWidth === width && window.outerHeight === height ? window : undefined;
    });
    expect([guide.x, guide.y, guide.width, guide.height]).toEqual([
      before.x,
      before.y,
      before.width,
      before.height,
    ]);
    expect(guide.x).toBe(saved.x);
  });

  it('closes the pop-outs with the main window, and the client ends', async () => {
    await client.close('main');
    await expect(client.exited).resolves.toBe(0);
  });
});
