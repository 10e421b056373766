import type { Root } from 'react-dom/client';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeHost, installFakeHost } from './host/fakeHost';

// The roots the entry module mounts, so that each test's page is unmounted before the next: a page left
// mounted would go on rendering (timers, channel messages) after its test, even after the simulated
// window is gone.
const mounted = vi.hoisted(() => [] as Root[]);
vi.mock('react-dom/client', async (importOriginal) => {
  const client = await importOriginal<typeof import('react-dom/client')>();
  return {
    ...client,
    createRoot: (...args: Parameters<typeof client.createRoot>) => {
      const root = client.createRoot(...args);
      mounted.push(root);
      return root;
    },
  };
});

// Loads the page's entry module the way the page does: with the mount element present and, in the
// desktop app, the host's interface already injected.
async function startPage(hash = '') {
  window.location.hash = hash;
  document.body.innerHTML = '<div id="root"></div>';
  vi.resetModules();
  await import('./main');
  await vi.waitFor(() => expect(document.querySelector('#root main, #root h1')).not.toBeNull());
}

/** The main window shows the main application: its toolbar and, with no character yet, the empty stage. */
const isMainApplication = () => document.querySelector('#root #client-toolbar') !== null;

const pageText = () => document.getElementById('root')?.textContent ?? '';
const heading = () => document.querySelector('#root h1')?.textContent;

let removeHost: () => void = () => undefined;

// The first load of the application's modules transforms all of them, which takes seconds on a busy
// machine; that is not what these tests time. Each test still evaluates the entry module afresh. The
// pop-outs and the console are loaded on first use, so they are transformed here too.
beforeAll(async () => {
  await Promise.all([
    import('./shell/Root'),
    import('./shell/popouts/PopoutRoot'),
    import('./shell/OperationsConsole'),
  ]);
}, 60_000);

beforeEach(() => {
  removeHost = () => undefined;
  localStorage.clear();
  // A browser's main window logs a character in by itself unless names are saved; none of these tests plays.
  localStorage.setItem('characters.names.v1', '["Aldric"]');
  vi.stubGlobal('WebSocket', undefined);
  // Each page here stands alone: no window hears the windows of earlier tests.
  vi.stubGlobal('BroadcastChannel', undefined);
});

afterEach(() => {
  for (const root of mounted.splice(0)) root.unmount();
  vi.unstubAllGlobals();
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

    expect(isMainApplication()).toBe(true);
    expect(document.querySelector('#root h1')?.getAttribute('title')).toBe('Varnholt New Client 0.2.62');
    // The desktop app opens nothing by itself.
    expect(pageText()).toContain('No characters connected');
    expect(document.querySelector('[role="dialog"]')).toBeNull();
    expect(host.commands().filter((command) => command === 'net_close_all')).toEqual(['net_close_all']);
    expect(host.log[0]).toEqual({ kind: 'invoke', command: 'net_close_all', args: {} });
  });

  it.each([
    ['#chat', 'pop-chat', 'Chat · Varnholt'],
    ['#frames', 'pop-frames', 'Party and enemies · Varnholt'],
    ['#guide', 'pop-guide', 'Guide · Varnholt'],
    ['#map', 'pop-map', 'Map · Varnholt'],
    ['#room-map', 'pop-room-map', 'Room map · Varnholt'],
    ['#pane=s1', 'pop-pane-s1', 'Character · Varnholt'],
  ])(
    'routes %s to a pop-out that waits for its main window and never closes connections',
    async (hash, label, title) => {
      const host = desktopHost(label);
      await startPage(hash);
      expect(pageText()).toBe('Waiting for the main window…');
      await vi.waitFor(() => expect(document.title).toBe(title));
      expect(host.commands()).not.toContain('net_close_all');
    },
  );

  it('routes #operations to the deployment console and never closes connections from it', async () => {
    const host = desktopHost('pop-operations');
    await startPage('#operations');
    expect(heading()).toBe('Server deployment');
    expect(host.commands()).not.toContain('net_close_all');
  });

  it('treats a fragment that differs only in letter case as the main window', async () => {
    const host = desktopHost();
    await startPage('#Chat');
    expect(isMainApplication()).toBe(true);
    expect(host.commands()).toContain('net_close_all');
  });

  it('keeps a pop-out waiting when every host call fails', async () => {
    const host = desktopHost('pop-chat');
    host.respond = () => Promise.reject('The app is shutting down.');
    await startPage('#chat');
    await vi.waitFor(() => expect(host.commands()).toContain('plugin:window|set_always_on_top'));
    expect(pageText()).toBe('Waiting for the main window…');
  });
});

describe('the page in a browser', () => {
  it('shows the main application with the desktop features off, and the artwork', async () => {
    await startPage();
    expect(isMainApplication()).toBe(true);
    const games = Array.from(
      document.querySelectorAll('#client-toolbar option'),
      (option) => option.textContent,
    );
    expect(games).toEqual(['Live Game', 'Dev/Test']);
    const artwork = document.querySelector<HTMLImageElement>('#root img');
    expect(artwork?.getAttribute('src')).toMatch(/overworld\.png$/);
    // With a saved name the browser opens the chooser at start instead of connecting.
    await vi.waitFor(() => expect(document.querySelector('[aria-label="Choose character"]')).not.toBeNull());
  });

  it.each([
    ['', 'Varnholt 0.2.62'],
    ['#operations', 'Server deployment'],
  ])('applies the stored theme in the window %j', async (hash, title) => {
    localStorage.setItem('theme', '"forgebound"');
    await startPage(hash);
    expect(heading()?.replace('VH', '')).toBe(title);
    expect(document.documentElement.getAttribute('data-theme')).toBe('forgebound');
  });

  it('applies the stored theme in a pop-out', async () => {
    localStorage.setItem('theme', '"forgebound"');
    await startPage('#room-map');
    expect(document.documentElement.getAttribute('data-theme')).toBe('forgebound');
  });

  it.each([
    ['the main window', '', {}, '16px'],
    ['a pop-out without a size of its own', '#chat', {}, '16px'],
    ['a pop-out with its own size', '#chat', { 'popout.size.chat': '20' }, '20px'],
    ['a character pop-out', '#pane=s1', { 'popout.size.pane': '11', 'popout.size.chat': '20' }, '11px'],
  ])('sets the game text size of %s', async (_name, hash, stored, size) => {
    localStorage.setItem('prefs.v1', '{"fontSize":16}');
    for (const [key, value] of Object.entries(stored)) localStorage.setItem(key, value);
    await startPage(hash);
    expect(document.documentElement.style.getPropertyValue('--term-size')).toBe(size);
  });
});
