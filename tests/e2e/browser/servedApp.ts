// The built web application in a real browser: a Vite build that takes its engine address from the page
// shell, served from 127.0.0.1 the way the desktop host serves it (exact files, the page shell for any
// other path) with a local simulator's address in the shell, and Debian's Chromium with a fresh profile to
// open it. One build serves any number of simulators at once.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { tmpdir } from 'node:os';
import { extname, join, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium, type BrowserContext, type Locator, type Page } from 'playwright-core';

const repositoryRoot = fileURLToPath(new URL('../../..', import.meta.url));

const contentTypes: Record<string, string> = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.wasm': 'application/wasm',
};

export interface ServedApp {
  /** "http://127.0.0.1:<port>". */
  readonly origin: string;
  readonly context: BrowserContext;
  /**
   * Opens one more browser with a profile of its own (empty storage), as a second computer would; it is
   * closed with the app.
   */
  openAnotherBrowser(): Promise<BrowserContext>;
  /** The build output the server answers from. */
  readonly outFolder: string;
  /** Every path the server was asked for, and whether it answered with the page shell in its place. */
  readonly served: { path: string; fallback: boolean }[];
  close(): Promise<void>;
}

/**
 * The simulator serves the game's audio folder on its engine port. A build pointed there takes only cues
 * that name it, so a simulator that names the game web site is heard by nobody and nothing leaves the
 * machine.
 */
function simulatorMediaBase(engineUrl: string): string {
  return `${new URL(engineUrl).origin.replace(/^ws:/, 'http:')}/assets/audio/varnholt-v1/`;
}

/**
 * Builds the application as the shipped build, except that it takes its engine address and audio folder
 * from the page shell it is served with (still only loopback addresses), into `outFolder`.
 */
export async function buildServedApp(outFolder: string): Promise<void> {
  execFileSync(process.execPath, [join(repositoryRoot, 'app-context/generate-pictures.mjs')], {
    stdio: 'inherit',
  });
  const configured = {
    VITE_ENGINE_URL: process.env.VITE_ENGINE_URL,
    VITE_MEDIA_BASE: process.env.VITE_MEDIA_BASE,
    NODE_ENV: process.env.NODE_ENV,
  };
  process.env.VITE_ENGINE_URL = 'served';
  process.env.VITE_MEDIA_BASE = 'served';
  // The test runner sets NODE_ENV to "test", which would make this a development build with code the
  // shipped build leaves out; the pages under test are built as they ship.
  process.env.NODE_ENV = 'production';
  try {
    // Vite only where a build is made: a test file that serves the run's build need not load it.
    const { build } = await import('vite');
    await build({
      configFile: join(repositoryRoot, 'vite.config.ts'),
      build: { outDir: outFolder },
      logLevel: 'warn',
    });
  } finally {
    for (const [name, value] of Object.entries(configured)) {
      if (value === undefined) Reflect.deleteProperty(process.env, name);
      else process.env[name] = value;
    }
  }
}

/** The page shell with the simulator's engine address and audio folder named in its head. */
function shellServing(shell: string, engineUrl: string): string {
  const settings = [
    ['engine', engineUrl],
    ['media', simulatorMediaBase(engineUrl)],
  ].map(([name, content]) => `<meta name="varnholt-${name}" content="${content}" />`);
  return shell.replace('<head>', `<head>${settings.join('')}`);
}

/**
 * The desktop host's content security policy for the page shell, as far as a page on 127.0.0.1 meets it:
 * scripts, workers and WebAssembly only from our own origin, the engine on the loopback interface.
 */
export const hostPagePolicy = [
  "default-src 'self'",
  "script-src 'self' 'wasm-unsafe-eval'",
  "style-src 'self' 'unsafe-inline'",
  "img-src 'self' data: blob:",
  "font-src 'self' data:",
  "connect-src 'self' ws://127.0.0.1:*",
  "media-src 'self'",
  "worker-src 'self' blob:",
].join('; ');

export interface ServeOptions {
  /** A Content-Security-Policy header for the page shell, as the desktop host sends one; none by default. */
  readonly pagePolicy?: string;
  /** More Chromium switches (an autoplay policy, say). */
  readonly browserArgs?: readonly string[];
  /** A folder `buildServedApp` made; without it the application is built for this server alone. */
  readonly build?: string;
}

/** Debian's Chromium with a fresh profile in `profileFolder`, kept from reaching past this machine. */
async function launchBrowser(profileFolder: string, options: ServeOptions): Promise<BrowserContext> {
  const context = await chromium.launchPersistentContext(profileFolder, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    viewport: { width: 1280, height: 800 },
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      ...(options.browserArgs ?? []),
    ],
  });
  // A link the game sends must not be followed for real.
  await context.route(/^(?!(?:http|ws):\/\/127\.0\.0\.1[:/])/, (route) => route.abort());
  return context;
}

/**
 * Serves the application with its engine and audio folder at `engineUrl` (a loopback address) and opens a
 * browser with a fresh profile. Nothing the page asks for may leave the machine.
 */
export async function serveApp(engineUrl: string, options: ServeOptions = {}): Promise<ServedApp> {
  const workFolder = mkdtempSync(join(tmpdir(), 'varnholt-browser-'));
  const outFolder = options.build ?? join(workFolder, 'dist');
  if (options.build === undefined) await buildServedApp(outFolder);

  const served: ServedApp['served'] = [];
  const server: Server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url ?? '/', 'http://localhost').pathname);
    let file = join(outFolder, path);
    const fallback =
      !file.startsWith(outFolder + sep) || !statSync(file, { throwIfNoEntry: false })?.isFile();
    if (fallback) file = join(outFolder, 'index.html');
    served.push({ path, fallback });
    const type = extname(file);
    response.writeHead(200, {
      'Content-Type': contentTypes[type] ?? 'application/octet-stream',
      ...(type === '.html' &&
        options.pagePolicy !== undefined && { 'Content-Security-Policy': options.pagePolicy }),
    });
    response.end(type === '.html' ? shellServing(readFileSync(file, 'utf8'), engineUrl) : readFileSync(file));
  });
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;

  const contexts: BrowserContext[] = [];
  const openBrowser = async (profile: string) => {
    const opened = await launchBrowser(join(workFolder, profile), options);
    contexts.push(opened);
    return opened;
  };
  const context = await openBrowser('profile');

  return {
    origin,
    context,
    outFolder,
    served,
    openAnotherBrowser: () => openBrowser(`profile-${contexts.length + 1}`),
    async close() {
      await Promise.all(contexts.map((opened) => opened.close()));
      await new Promise((resolve) => server.close(resolve));
      rmSync(workFolder, { recursive: true, force: true });
    },
  };
}

/** Collects the page's uncaught errors and console errors into `problems`, for a test to expect none. */
export function collectPageErrors(page: Page, problems: string[]): void {
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
  });
}

/**
 * Clicks a control that closes its own window and waits for the window to go. The window may close before
 * Playwright hears the click was delivered, which it reports as "Target page ... has been closed"; that is
 * the expected outcome here; any other error fails the test, and so does a window that stays open.
 */
export async function clickClosingWindow(window: Page, control: Locator): Promise<void> {
  const closed = window.waitForEvent('close');
  await control.click().catch((error: unknown) => {
    if (!(error instanceof Error && /has been closed/.test(error.message))) throw error;
  });
  await closed;
}
