// The built web application in a real browser (Debian's Chromium, headless): what the build emits, the
// page shell, the storage namespace, that a plain browser never tries to reach the desktop host, how each
// window is routed by its address, and how settings and the theme follow from one window to another.
import { readdirSync } from 'node:fs';
import { join, relative, sep } from 'node:path';
import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { startSim, type Sim } from '../../../sim/sim';
import { serveApp, type ServedApp } from './servedApp';

const prefix = 'varnholt-new-client:';

let sim: Sim;
let app: ServedApp;
let origin: string;
let context: BrowserContext;

function filesOf(folder: string): string[] {
  return readdirSync(folder, { recursive: true, withFileTypes: true })
    .filter((entry) => entry.isFile())
    .map((entry) => '/' + relative(folder, join(entry.parentPath, entry.name)).split(sep).join('/'))
    .sort();
}

/** Opens the page at `address` (relative to the server) and waits until its root has rendered. */
async function openPage(address = '/'): Promise<{ page: Page; problems: string[] }> {
  const page = await context.newPage();
  const problems: string[] = [];
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') problems.push(message.text());
  });
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(`${origin}${address}`);
  await page.locator('#root main, #root h1').first().waitFor();
  return { page, problems };
}

const pageBackground = (page: Page) => page.evaluate(() => getComputedStyle(document.body).backgroundColor);

// A browser's main window opens a character window at the first visit; the simulator is its game.
beforeAll(async () => {
  sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
  app = await serveApp(sim.engineUrl, { build: inject('servedBuild') });
  ({ origin, context } = app);
});

afterAll(async () => {
  await app?.close();
  await sim?.stop();
});

/** The windows and pages the main window loads the first time they open, each a chunk of its own. */
const firstUseParts = [
  'GuidePanel',
  'MapWindow',
  'LibraryWindow',
  'ProfilesTool',
  'AccountWindow',
  'ForgedLootHistory',
  'ReviewDesk',
  'BuildTool',
  'TestCompanionsWindow',
  'PlayerEditor',
  'SettingsDialog',
  'AccountSyncPanel',
  'BackupPanel',
  'OperationsConsole',
  'PopoutRoot',
];

describe('the build', () => {
  it('emits the page shell, the namespace script, the bundle, the three window modules, the parts loaded on first use, the workers, every picture and the manifest naming them', () => {
    const files = filesOf(app.outFolder);
    const hash = '[a-z0-9]{8}';
    const patterns = [
      '/index\\.html',
      '/storage-namespace\\.js',
      `/assets/index-${hash}\\.js`,
      `/assets/index-${hash}\\.css`,
      `/assets/window-${hash}\\.js`,
      `/assets/webviewWindow-${hash}\\.js`,
      `/assets/dpi-${hash}\\.js`,
      `/assets/(${firstUseParts.join('|')})-${hash}\\.js`,
      // What those parts share with each other, and their styles, in chunks the bundler names.
      `/assets/[A-Za-z]\\w*-${hash}\\.(js|css)`,
      `/assets/regexVerdicts\\.worker-${hash}\\.js`,
      `/assets/lua\\.worker-${hash}\\.js`,
      `/assets/worldLayout\\.worker-${hash}\\.js`,
      `/assets/worldExport\\.worker-${hash}\\.js`,
      `/assets/glue-${hash}\\.wasm`,
      `/assets/[a-z_]+-${hash}\\.png`,
      '/guide/(main|settings|map|profiles|library)\\.jpg',
      '/\\.vite/manifest\\.json',
    ].map((pattern) => new RegExp(`^${pattern}$`));
    const counts = patterns.map((pattern) => files.filter((file) => pattern.test(file)).length);

    expect(counts).toEqual([
      1,
      1,
      1,
      1,
      1,
      1,
      1,
      firstUseParts.length,
      expect.any(Number),
      1,
      1,
      1,
      1,
      1,
      40,
      5,
      1,
    ]);
    expect(files.filter((file) => !patterns.some((pattern) => pattern.test(file)))).toEqual([]);
  });
});

describe('the page in a browser', () => {
  it('loads the shell, installs the namespace before the bundle, and shows the main window', async () => {
    const { page, problems } = await openPage();

    const shell = await page.evaluate(() => ({
      title: document.title,
      language: document.documentElement.lang,
      viewport: document.querySelector('meta[name="viewport"]')?.getAttribute('content'),
      headScript: document.head.querySelector('script')?.getAttribute('type'),
      bodyOrder: Array.from(document.body.children, (element) =>
        element.tagName === 'SCRIPT'
          ? `script ${element.getAttribute('src')} ${element.getAttribute('type')}`
          : element.id,
      ),
      namespaced: !Storage.prototype.getItem.toString().includes('[native code]'),
      font: getComputedStyle(document.body).fontFamily,
    }));
    expect(shell).toEqual({
      title: 'Varnholt New Client',
      language: 'en',
      viewport: 'width=device-width, initial-scale=1',
      headScript: 'module',
      bodyOrder: ['script /storage-namespace.js null', 'root'],
      namespaced: true,
      // Each platform's interface font, where the desktop client names only sans-serif.
      font: '-apple-system, BlinkMacSystemFont, "Segoe UI", Roboto, "Helvetica Neue", sans-serif',
    });

    await expect(page.locator('h1').getAttribute('title')).resolves.toBe('Varnholt New Client 0.2.62');
    // The first visit opens a character window, which the game greets.
    await page.locator('section.pane .term').getByText('By what name do you wish to be known?').waitFor();
    expect(problems).toEqual([]);
    await page.close();
  });

  it('keeps storage keys under the prefix, also in the change event another window receives', async () => {
    const { page: writer } = await openPage();
    const { page: reader } = await openPage();
    // The reader listens before the writer writes: an event that fires before the listener is lost.
    await reader.evaluate(
      "window.nextStorageKey = new Promise((resolve) => window.addEventListener('storage', (event) => resolve(event.key), { once: true })); undefined",
    );

    const stored = await writer.evaluate(() => {
      localStorage.setItem('prefs.v1', '{"fontSize":15}');
      return {
        keys: Array.from({ length: localStorage.length }, (_, index) => localStorage.key(index)).sort(),
        value: localStorage.getItem('prefs.v1'),
      };
    });

    // The theme, and in the main window the game for new characters, are in storage once a window started.
    expect(stored).toEqual({
      keys: [`${prefix}prefs.v1`, `${prefix}target`, `${prefix}theme`],
      value: '{"fontSize":15}',
    });
    await expect(reader.evaluate('window.nextStorageKey')).resolves.toBe(`${prefix}prefs.v1`);
    await Promise.all([writer.close(), reader.close()]);
  });

  it('never reaches for the desktop host: every request stays with the page, and no host interface exists', async () => {
    const requests: string[] = [];
    context.on('request', (request) => requests.push(request.url()));
    app.served.length = 0;
    const { page, problems } = await openPage();

    expect(await page.evaluate(() => '__VARNHOLT_HOST__' in window)).toBe(false);
    expect(requests.length).toBeGreaterThan(0);
    expect(requests.filter((url) => !url.startsWith(`${origin}/`))).toEqual([]);
    // The browser asks for a favicon by itself; the app has none and gets the page shell, as from the host.
    const ownRequests = app.served.filter((entry) => entry.path !== '/favicon.ico');
    expect(ownRequests.filter((entry) => entry.fallback && entry.path !== '/')).toEqual([]);
    expect(page.url()).toBe(`${origin}/`);
    expect(problems).toEqual([]);
    await page.close();
  });

  it('serves the guide pictures at their fixed names', async () => {
    const { page } = await openPage();
    const sizes = await page.evaluate(async () =>
      Promise.all(
        ['main', 'settings', 'map', 'profiles', 'library'].map(async (key) => {
          const image = new Image();
          image.src = `/guide/${key}.jpg`;
          await image.decode();
          return [image.naturalWidth, image.naturalHeight];
        }),
      ),
    );
    for (const [width, height] of sizes) {
      expect(width).toBeGreaterThanOrEqual(1140);
      expect(width).toBeLessThanOrEqual(1200);
      expect(height).toBeGreaterThanOrEqual(720);
      expect(height).toBeLessThanOrEqual(800);
    }
    await page.close();
  });
});

describe('window routing', () => {
  const familyId = '0123456789abcdef0123456789abcdef';

  // The main window's heading is the toolbar's short title, with the full one as its tooltip.
  const mainWindow = 'Varnholt 0.2.62';
  it.each([
    ['/', mainWindow, 'Connect character'],
    ['/#Chat', mainWindow, 'Connect character'],
    [`/?vh-window=${familyId}`, mainWindow, 'Connect character'],
    [
      '/#operations',
      'Server deployment',
      'Only approved level 40 IMP characters with trusted status can authorize actions.',
    ],
  ])('shows %s as %s', async (address, title, text) => {
    const { page, problems } = await openPage(address);
    await expect(page.locator('#root h1').innerText()).resolves.toBe(title);
    await expect(page.locator('#root').textContent()).resolves.toContain(text);
    expect(problems).toEqual([]);
    await page.close();
  });

  // No main window of these families is open, so each pop-out names itself and waits for one.
  it.each([
    ['/#chat', 'Chat · Varnholt'],
    ['/#room-map', 'Room map · Varnholt'],
    [`/?vh-window=${familyId}#pane=s2`, 'Character · Varnholt'],
  ])('shows %s as a pop-out titled %s that waits for its main window', async (address, title) => {
    const { page, problems } = await openPage(address);
    await expect(page.locator('#root').textContent()).resolves.toBe('Waiting for the main window…');
    await page.waitForFunction((expected) => document.title === expected, title);
    expect(problems).toEqual([]);
    await page.close();
  });
});

describe('settings across windows', () => {
  it("keeps the app's own entries under the prefix", async () => {
    const { page } = await openPage('/#map');
    const keys = await page.evaluate(() =>
      Array.from({ length: localStorage.length }, (_, index) => localStorage.key(index) ?? ''),
    );
    expect(keys).toContain(`${prefix}theme`);
    expect(keys.filter((key) => !key.startsWith(prefix))).toEqual([]);
    await page.close();
  });

  it('carries a theme and a text size chosen in one window to the main window in another tab', async () => {
    const { page: main } = await openPage('/');
    const { page: popout } = await openPage('/#chat');

    await popout.evaluate(() => {
      localStorage.setItem('theme', JSON.stringify('forgebound'));
      localStorage.setItem('prefs.v1', JSON.stringify({ fontSize: 16 }));
    });

    await main.waitForFunction(() => document.documentElement.dataset.theme === 'forgebound');
    await expect(pageBackground(main)).resolves.toBe('rgb(20, 15, 13)');
    await main.waitForFunction(
      () => document.documentElement.style.getPropertyValue('--term-size') === '16px',
    );

    await popout.evaluate(() => localStorage.setItem('theme', JSON.stringify('Light')));
    await main.waitForFunction(() => !document.documentElement.hasAttribute('data-theme'));
    await expect(main.evaluate(() => localStorage.getItem('theme'))).resolves.toBe('"system"');
    await Promise.all([main.close(), popout.close()]);
  });

  it.each([
    ['system', 'rgb(14, 17, 22)'],
    ['dark', 'rgb(14, 17, 22)'],
    ['light', 'rgb(238, 240, 243)'],
    ['gilded-parchment', 'rgb(238, 228, 210)'],
  ])('shows the theme %s with its colours where the platform prefers dark', async (theme, background) => {
    const page = await context.newPage();
    await page.emulateMedia({ colorScheme: 'dark' });
    await page.goto(`${origin}/#guide`);
    await page.evaluate((name) => localStorage.setItem('theme', JSON.stringify(name)), theme);
    await page.reload();
    await page.locator('#root main').waitFor();
    await expect(pageBackground(page)).resolves.toBe(background);
    await page.close();
  });
});
