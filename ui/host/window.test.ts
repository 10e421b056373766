import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import {
  logicalPosition,
  logicalSize,
  physicalPosition,
  physicalSize,
  toLogicalPosition,
  toLogicalSize,
  toPhysicalPosition,
  toPhysicalSize,
} from './dpi';
import { FakeHost, installFakeHost } from './fakeHost';
import { allWindows, availableMonitors, HostWindow, windowByLabel } from './window';

let host: FakeHost;
let removeHost: () => void;

beforeEach(() => {
  host = new FakeHost();
  removeHost = installFakeHost(host);
});

afterEach(() => removeHost());

describe('pixel units', () => {
  it('rounds to whole device pixels going physical and keeps fractions going logical', () => {
    expect(toPhysicalSize(logicalSize(720, 320), 1.5)).toEqual(physicalSize(1080, 480));
    expect(toPhysicalSize(logicalSize(100.4, 100.5), 1)).toEqual(physicalSize(100, 101));
    expect(toPhysicalPosition(logicalPosition(-10.2, 33.3), 2)).toEqual(physicalPosition(-20, 67));
    expect(toLogicalSize(physicalSize(1001, 880), 2)).toEqual(logicalSize(500.5, 440));
    expect(toLogicalPosition(physicalPosition(1920, -30), 1.25)).toEqual(logicalPosition(1536, -24));
  });

  it.each([0, -2, Number.NaN, Number.POSITIVE_INFINITY])(
    'treats the unusable scale factor %s as 1 instead of producing broken geometry',
    (scale) => {
      expect(toPhysicalSize(logicalSize(760, 620), scale)).toEqual(physicalSize(760, 620));
      expect(toLogicalPosition(physicalPosition(5, 7), scale)).toEqual(logicalPosition(5, 7));
    },
  );
});

describe('window operations', () => {
  it('address the window by its label with the argument names the host expects', async () => {
    const chat = new HostWindow('pop-chat');
    await chat.setPosition(physicalPosition(100, 200));
    await chat.setSize(physicalSize(720, 320));
    await chat.show();
    await chat.unminimize();
    await chat.setFocus();
    await chat.setAlwaysOnTop(false);
    await chat.setTitle('Chat · Varnholt');
    await chat.close();

    expect(host.log).toEqual([
      { kind: 'invoke', command: 'plugin:window|set_position', args: { label: 'pop-chat', x: 100, y: 200 } },
      {
        kind: 'invoke',
        command: 'plugin:window|set_size',
        args: { label: 'pop-chat', width: 720, height: 320 },
      },
      { kind: 'invoke', command: 'plugin:window|show', args: { label: 'pop-chat' } },
      { kind: 'invoke', command: 'plugin:window|unminimize', args: { label: 'pop-chat' } },
      { kind: 'invoke', command: 'plugin:window|set_focus', args: { label: 'pop-chat' } },
      {
        kind: 'invoke',
        command: 'plugin:window|set_always_on_top',
        args: { label: 'pop-chat', value: false },
      },
      {
        kind: 'invoke',
        command: 'plugin:window|set_title',
        args: { label: 'pop-chat', value: 'Chat · Varnholt' },
      },
      { kind: 'invoke', command: 'plugin:window|close', args: { label: 'pop-chat' } },
    ]);
  });

  it('reads positions and sizes as physical pixels', async () => {
    host.respond = (command) =>
      ({
        'plugin:window|outer_position': { x: -8, y: 40 },
        'plugin:window|outer_size': { width: 740, height: 372 },
        'plugin:window|inner_size': { width: 720, height: 320 },
      })[command];
    const map = new HostWindow('pop-map');
    expect(await map.outerPosition()).toEqual(physicalPosition(-8, 40));
    expect(await map.outerSize()).toEqual(physicalSize(740, 372));
    expect(await map.innerSize()).toEqual(physicalSize(720, 320));
  });

  it.each([
    ['outerPosition', null, 'The desktop host sent an unreadable window position.'],
    ['outerPosition', { x: '10', y: 0 }, 'The desktop host sent an unreadable window position.'],
    ['outerSize', { width: 10 }, 'The desktop host sent an unreadable window size.'],
    ['innerSize', { width: -1, height: 5 }, 'The desktop host sent an unreadable window size.'],
    ['innerSize', [720, 320], 'The desktop host sent an unreadable window size.'],
  ] as const)('%s rejects with a sentence when the host answers %j', async (operation, answer, text) => {
    host.respond = () => answer;
    await expect(new HostWindow('main')[operation]()).rejects.toBe(text);
  });

  it("passes on the host's refusal as its sentence", async () => {
    host.respond = () => Promise.reject('This window is not allowed to use plugin:window|set_focus.');
    await expect(new HostWindow('other').setFocus()).rejects.toBe(
      'This window is not allowed to use plugin:window|set_focus.',
    );
  });

  it('reports moves and resizes of its own window only, and drops malformed reports', async () => {
    const chat = new HostWindow('pop-chat');
    const moves: unknown[] = [];
    const sizes: unknown[] = [];
    const stopMoves = await chat.onMoved((position) => moves.push(position));
    const stopSizes = await chat.onResized((size) => sizes.push(size));

    host.emit('window-moved', { label: 'pop-chat', x: 10, y: 20 });
    host.emit('window-moved', { label: 'main', x: 1, y: 2 });
    host.emit('window-moved', { label: 'pop-chat', x: 'left', y: 2 });
    host.emit('window-moved', null);
    host.emit('window-resized', { label: 'pop-chat', width: 800, height: 600 });
    host.emit('window-resized', { label: 'pop-chat-2', width: 1, height: 1 });
    stopMoves();
    stopSizes();
    host.emit('window-moved', { label: 'pop-chat', x: 30, y: 40 });

    expect(moves).toEqual([physicalPosition(10, 20)]);
    expect(sizes).toEqual([physicalSize(800, 600)]);
  });
});

describe('windows of the app', () => {
  it('lists the open windows and finds one by its label', async () => {
    host.respond = () => ['main', 'pop-chat', 7];
    expect((await allWindows()).map((window) => window.label)).toEqual(['main', 'pop-chat']);
    expect((await windowByLabel('pop-chat'))?.label).toBe('pop-chat');
    expect(await windowByLabel('pop-map')).toBeNull();
    expect(host.commands()).toEqual([
      'plugin:window|get_all_windows',
      'plugin:window|get_all_windows',
      'plugin:window|get_all_windows',
    ]);
  });

  it('rejects an answer that is not a list', async () => {
    host.respond = () => ({ main: true });
    await expect(allWindows()).rejects.toBe('The desktop host sent an unreadable list of windows.');
  });

  it('lists the monitors, leaving out any the host describes incompletely', async () => {
    const good = {
      name: 'Xvfb',
      position: { x: 0, y: 0 },
      size: { width: 1920, height: 1080 },
      scaleFactor: 1,
    };
    host.respond = () => [
      good,
      { ...good, name: 'no scale', scaleFactor: 0 },
      { ...good, name: 'no size', size: null },
      { ...good, name: undefined },
      'HDMI-1',
    ];
    expect(await availableMonitors()).toEqual([
      { name: 'Xvfb', position: physicalPosition(0, 0), size: physicalSize(1920, 1080), scaleFactor: 1 },
    ]);
  });
});
