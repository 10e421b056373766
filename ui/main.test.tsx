import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeHost, installFakeHost } from './host/fakeHost';

// Loads the page's entry module the way the page does: with the mount element present and, in the
// desktop app, the host's interface already injected.
async function startPage(hash = '') {
  window.location.hash = hash;
  document.body.innerHTML = '<div id="root"></div>';
  vi.resetModules();
  await import('./main');
  await vi.waitFor(() => expect(document.querySelector('#root h1')).not.toBeNull());
}

const pageText = () => document.getElementById('root')?.textContent ?? '';
const heading = () => document.querySelector('#root h1')?.textContent;

let removeHost: () => void = () => undefined;

beforeEach(() => {
  removeHost = () => undefined;
  localStorage.clear();
});

afterEach(() => {
  removeHost();
  document.body.innerHTML = '';
  window.location.hash = '';
  localStorage.clear();
  document.documentElement.removeAttribute('data-theme');
  document.documentElement.style.removeProperty('--term-size');
});

function desktopHost(label = 'main'): FakeHost {
  const host = new FakeHost(label);
  host.respond = (command) =>
    ({
      'plugin:app|version': '0.2.62',
      'plugin:window|inner_size': { width: 1440, height: 880 },
      'plugin:window|get_all_windows': ['main', label],
    })[command] ?? null;
  removeHost = installFakeHost(host);
  return host;
}

describe('the page in the desktop app', () => {
  it('closes leftover loopback connections once from the main window, before anything else', async () => {
    const host = desktopHost();
    await startPage();

    await vi.waitFor(() => expect(pageText()).toContain('Desktop host version 0.2.62.'));
    await vi.waitFor(() => expect(pageText()).toContain('This window: main, 1440 × 880 pixels.'));
    expect(heading()).toBe('Varnholt New Client');
    expect(pageText()).toContain('This is the main window.');
    expect(host.commands().filter((command) => command === 'net_close_all')).toEqual(['net_close_all']);
    expect(host.log[0]).toEqual({ kind: 'invoke', command: 'net_close_all', args: {} });

    host.emit('window-resized', { label: 'pop-chat', width: 300, height: 200 });
    host.emit('window-resized', { label: 'main', width: 1000, height: 700 });
    await vi.waitFor(() => expect(pageText()).toContain('This window: main, 1000 × 700 pixels.'));
  });

  it.each([
    ['#chat', 'pop-chat', 'Chat'],
    ['#frames', 'pop-frames', 'Party and enemy frames'],
    ['#guide', 'pop-guide', 'Guide'],
    ['#map', 'pop-map', 'World map'],
    ['#room-map', 'pop-room-map', 'Room map'],
    ['#pane=s1', 'pop-pane-s1', 'Character window s1'],
    ['#pane=', 'pop-pane-', 'Character window'],
    ['#operations', 'pop-operations', 'Server deployment'],
  ])('routes %s to its own view and never closes connections from it', async (hash, label, title) => {
    const host = desktopHost(label);
    await startPage(hash);
    expect(heading()).toBe(title);
    if (hash !== '#operations') {
      await vi.waitFor(() => expect(pageText()).toContain(`This window: ${label}, 1440 × 880 pixels.`));
    }
    expect(host.commands()).not.toContain('net_close_all');
  });

  it('treats a fragment that differs only in letter case as the main window', async () => {
    const host = desktopHost();
    await startPage('#Chat');
    expect(pageText()).toContain('This is the main window.');
    expect(host.commands()).toContain('net_close_all');
  });

  it('goes on when the host fails, and shows why', async () => {
    const host = desktopHost();
    host.respond = (command) =>
      Promise.reject(
        command === 'net_close_all' ? 'connection table is unavailable' : 'The app is shutting down.',
      );
    await startPage();

    await vi.waitFor(() =>
      expect(pageText()).toContain('The desktop host did not answer: The app is shutting down.'),
    );
    await vi.waitFor(() =>
      expect(pageText()).toContain('The window details could not be read: The app is shutting down.'),
    );
  });
});

describe('the page in a browser', () => {
  it('shows the main application with the desktop features off, and the artwork', async () => {
    await startPage();
    await vi.waitFor(() =>
      expect(pageText()).toContain('Running in a browser: the desktop features are off.'),
    );
    expect(pageText()).not.toContain('This window:');
    const artwork = document.querySelector<HTMLImageElement>('#root img');
    expect(artwork?.getAttribute('src')).toMatch(/overworld\.png$/);
  });

  it.each([
    ['', 'Varnholt New Client'],
    ['#room-map', 'Room map'],
    ['#operations', 'Server deployment'],
  ])('applies the stored theme in the window %j', async (hash, title) => {
    localStorage.setItem('theme', '"forgebound"');
    await startPage(hash);
    expect(heading()).toBe(title);
    expect(document.documentElement.getAttribute('data-theme')).toBe('forgebound');
  });

  it('sets the game text size from the preferences in the main window only', async () => {
    localStorage.setItem('prefs.v1', '{"fontSize":16}');
    await startPage('#chat');
    expect(document.documentElement.style.getPropertyValue('--term-size')).toBe('');
    await startPage();
    expect(document.documentElement.style.getPropertyValue('--term-size')).toBe('16px');
  });
});
