import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Monitor } from '../../host';
import { physicalPosition, physicalSize } from '../../host/dpi';
import { FakeHost, installFakeHost } from '../../host/fakeHost';
import { centredOnMonitor, usableGeometry } from './popoutGeometry';

const monitor: Monitor = {
  name: 'DP-1',
  position: physicalPosition(0, 0),
  size: physicalSize(1_920, 1_080),
  scaleFactor: 1,
};

interface Desktop {
  host: FakeHost;
  open: (key: string, title: string) => Promise<boolean>;
  /** Window commands after the first listing, as "command {args}". */
  calls(): string[];
}

let remove: (() => void) | undefined;

/** The module as the desktop app loads it: the host is there before the first import. */
async function desktop(
  windows: string[],
  options: { created?: boolean; frame?: [number, number]; framedLate?: boolean } = {},
) {
  vi.resetModules();
  const host = new FakeHost('main');
  remove = installFakeHost(host);
  const [frameWidth, frameHeight] = options.frame ?? [0, 0];
  let inner = { width: 720, height: 320 };
  let position = { x: 40, y: 30 };
  host.respond = (command, args) => {
    const given = args as Record<string, unknown>;
    switch (command) {
      case 'plugin:window|get_all_windows':
        return windows;
      case 'plugin:window|available_monitors':
        return [monitor];
      case 'plugin:webview|create_webview_window': {
        const { label } = given.options as { label: string };
        setTimeout(() =>
          options.created === false
            ? host.emit('window-error', { label, error: 'The window could not be made.' })
            : host.emit('window-created', { label }),
        );
        return null;
      }
      case 'plugin:window|outer_position':
        return position;
      // The main window is framed; a new one is framed at once, or (`framedLate`) not yet.
      case 'plugin:window|inner_size':
        return given.label === 'main' ? { width: 1_000, height: 700 } : inner;
      case 'plugin:window|outer_size':
        if (given.label === 'main') return { width: 1_000 + frameWidth, height: 700 + frameHeight };
        return options.framedLate
          ? inner
          : { width: inner.width + frameWidth, height: inner.height + frameHeight };
      case 'plugin:window|set_position':
        position = { x: given.x as number, y: given.y as number };
        return null;
      case 'plugin:window|set_size':
        inner = { width: given.width as number, height: given.height as number };
        return null;
      default:
        return null;
    }
  };
  const { openPopout } = await import('./openPopout');
  return {
    host,
    open: openPopout,
    calls: () =>
      host.log.flatMap((entry) => {
        if (entry.kind !== 'invoke' || entry.command.endsWith('get_all_windows')) return [];
        const { label: _label, ...rest } = entry.args as Record<string, unknown>;
        const name = entry.command.replace(/^plugin:\w+\|/, '');
        return [Object.keys(rest).length === 0 ? name : `${name} ${JSON.stringify(rest)}`];
      }),
  } satisfies Desktop;
}

beforeEach(() => localStorage.clear());

afterEach(() => {
  remove?.();
  remove = undefined;
});

describe('opening a pop-out in the desktop app', () => {
  it('raises an open pop-out instead of making a second one, leaving its size and place alone', async () => {
    const app = await desktop(['main', 'pop-chat']);
    await expect(app.open('chat', 'Chat')).resolves.toBe(true);
    expect(app.calls()).toEqual(['unminimize', 'show', 'set_focus']);
  });

  it('raises the map without taking the focus from the game, unless the player lets it', async () => {
    const app = await desktop(['main', 'pop-map']);
    await app.open('map', 'Map');
    localStorage.setItem('map.keep-game-focused.v1', 'false');
    await app.open('map', 'Map');
    expect(app.calls()).toEqual(['unminimize', 'show', 'unminimize', 'show', 'set_focus']);
  });

  it('creates a character window with its label, page, title, default size, minimum and stay-on-top state', async () => {
    const app = await desktop(['main']);
    localStorage.setItem('prefs.v1', JSON.stringify({ popoutsOnTop: false }));
    await expect(app.open('pane:s1', 'Character 1')).resolves.toBe(true);
    const creation = app.host.log.find(
      (entry) => entry.kind === 'invoke' && entry.command.endsWith('create_webview_window'),
    );
    expect(creation).toMatchObject({
      args: {
        options: {
          label: 'pop-pane-s1',
          url: 'index.html#pane=s1',
          title: 'Character 1',
          width: 760,
          height: 620,
          minWidth: 260,
          minHeight: 200,
          resizable: true,
          decorations: true,
          focus: true,
          alwaysOnTop: false,
        },
      },
    });
  });

  it.each([
    [
      'room map, pinned by default',
      'room-map',
      {},
      { width: 380, height: 460, alwaysOnTop: true, focus: true },
    ],
    ['room map, unpinned', 'room-map', { 'room-map.pinned.v1': 'false' }, { alwaysOnTop: false }],
    ['map, keeping the game focused', 'map', {}, { width: 1_180, height: 820, focus: false }],
    ['frames', 'frames', {}, { width: 300, height: 640, alwaysOnTop: true }],
    ['guide', 'guide', {}, { width: 1_000, height: 760 }],
    ['operations', 'operations', {}, { width: 1_000, height: 800 }],
  ])('creates the %s with its own options', async (_name, key, stored, expected) => {
    for (const [storedKey, value] of Object.entries(stored)) localStorage.setItem(storedKey, value);
    const app = await desktop(['main']);
    await app.open(key, 'Title');
    expect(app.calls()[1]).toMatch(/^create_webview_window /);
    const { options } = JSON.parse(app.calls()[1].slice('create_webview_window '.length)) as {
      options: Record<string, unknown>;
    };
    expect(options).toMatchObject(expected);
  });

  it.each([
    [
      'on a monitor',
      { x: 100, y: 100, width: 800, height: 600 },
      ['set_position {"x":100,"y":100}', 'set_size {"width":790,"height":570}'],
    ],
    ['with its centre off every monitor', { x: 5_000, y: 0, width: 800, height: 600 }, []],
    ['narrower than a pop-out may be', { x: 100, y: 100, width: 200, height: 600 }, []],
  ])('places a new pop-out at a saved geometry %s, else where it was made', async (_name, saved, placing) => {
    localStorage.setItem('popout.geometry.chat', JSON.stringify(saved));
    const app = await desktop(['main'], { frame: [10, 30] });
    await expect(app.open('chat', 'Chat')).resolves.toBe(true);
    const moves = app.calls().filter((call) => call.startsWith('set_'));
    expect(moves).toEqual(placing);
  });

  it('takes the frame of the window opening it off a pop-out the window manager has not framed yet', async () => {
    localStorage.setItem('popout.geometry.chat', JSON.stringify({ x: 100, y: 100, width: 800, height: 600 }));
    const app = await desktop(['main'], { frame: [10, 30], framedLate: true });
    await app.open('chat', 'Chat');
    expect(app.calls().filter((call) => call.startsWith('set_'))).toEqual([
      'set_position {"x":100,"y":100}',
      'set_size {"width":790,"height":570}',
    ]);
  });

  it('puts the window back where it was made when the frame leaves no room for the saved size', async () => {
    localStorage.setItem('popout.geometry.chat', JSON.stringify({ x: 100, y: 100, width: 300, height: 260 }));
    const app = await desktop(['main'], { frame: [400, 30] });
    await app.open('chat', 'Chat');
    expect(app.calls().filter((call) => call.startsWith('set_'))).toEqual([
      'set_position {"x":100,"y":100}',
      'set_position {"x":40,"y":30}',
      'set_size {"width":720,"height":320}',
    ]);
  });

  it('resolves false when the host cannot make the window, and for a kind it does not know', async () => {
    const app = await desktop(['main'], { created: false });
    await expect(app.open('chat', 'Chat')).resolves.toBe(false);
    await expect(app.open('pane', 'Character')).resolves.toBe(false);
    await expect(app.open('settings', 'Settings')).resolves.toBe(false);
  });
});

describe('opening a pop-out in a browser', () => {
  it.each([
    ['a window', {}, true],
    ['none (pop-ups blocked)', null, false],
    ['a failure', 'throw', false],
  ])('resolves by whether the browser gave %s', async (_name, outcome, expected) => {
    vi.resetModules();
    const open = vi.spyOn(window, 'open').mockImplementation(() => {
      if (outcome === 'throw') throw new Error('blocked');
      return outcome as Window | null;
    });
    const { openPopout } = await import('./openPopout');
    const { currentWindowId } = await import('../windowIdentity');
    await expect(openPopout('pane:s2', 'Character 2')).resolves.toBe(expected);
    expect(open).toHaveBeenCalledWith(
      `/?vh-window=${currentWindowId()}#pane=s2`,
      `pop-pane-s2-${currentWindowId()}`,
      'width=760,height=620',
    );
    open.mockRestore();
  });
});

describe('saved pop-out geometry', () => {
  it.each([
    [{ x: 0, y: 0, width: 260, height: 200 }, true],
    [{ x: -50, y: 10.5, width: 800, height: 600 }, true],
    [{ x: 0, y: 0, width: 259, height: 600 }, false],
    [{ x: 0, y: 0, width: 800, height: 199 }, false],
    [{ x: 'left', y: 0, width: 800, height: 600 }, false],
    [{ x: 0, y: 0, width: Infinity, height: 600 }, false],
    [{ x: 0, y: 0, width: 800 }, false],
    [null, false],
  ])('%j is usable: %s', (value, usable) => {
    expect(usableGeometry(value) !== null).toBe(usable);
  });

  it.each([
    [{ x: -400, y: -300, width: 800, height: 600 }, true],
    [{ x: 1_520, y: 0, width: 800, height: 600 }, false],
    [{ x: 1_519, y: 779, width: 800, height: 600 }, true],
    [{ x: 0, y: 780, width: 800, height: 600 }, false],
  ])('%j has its centre on a 1,920 by 1,080 monitor: %s', (geometry, on) => {
    expect(centredOnMonitor(geometry, [monitor])).toBe(on);
  });
});
