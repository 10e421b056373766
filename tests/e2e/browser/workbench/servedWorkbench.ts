// Builds the workbench page (one piece of the interface at a time, with the application's styles) the way
// the application is built, once per run, and opens it for a served test.
import { fileURLToPath } from 'node:url';
import type { BrowserContext, Page } from 'playwright-core';
import { inject } from 'vitest';
import type { Theme } from '../axeAudit';
import { collectPageErrors, serveApp, type ServedApp } from '../servedApp';

const workbenchFolder = fileURLToPath(new URL('.', import.meta.url));

export async function buildWorkbench(outFolder: string): Promise<void> {
  // Vite and its React plugin only where the build is made, not in every test file that opens the page.
  const [{ build }, { default: react }] = await Promise.all([import('vite'), import('@vitejs/plugin-react')]);
  await build({
    configFile: false,
    root: workbenchFolder,
    base: '/',
    plugins: [react()],
    mode: 'production',
    build: { outDir: outFolder, emptyOutDir: true, assetsInlineLimit: 0, modulePreload: { polyfill: false } },
    logLevel: 'warn',
  });
}

/** Serves this run's workbench build. Nothing here talks to a game: the address only fills the shell. */
export function serveWorkbench(): Promise<ServedApp> {
  return serveApp('ws://127.0.0.1:9/', { build: inject('workbenchBuild') });
}

/** Opens a page in `browser` at the size given; the page's errors and warnings are collected into `problems`. */
export async function openWorkbenchPage(
  browser: BrowserContext,
  viewport: { width: number; height: number },
  problems: string[],
): Promise<Page> {
  const page = await browser.newPage();
  await page.setViewportSize(viewport);
  collectPageErrors(page, problems);
  return page;
}

/** Serves this run's workbench build and opens a page of it, as `openWorkbenchPage` does. */
export async function openWorkbench(
  viewport: { width: number; height: number },
  problems: string[],
): Promise<{ app: ServedApp; page: Page }> {
  const app = await serveWorkbench();
  return { app, page: await openWorkbenchPage(app.context, viewport, problems) };
}

/**
 * Gives the shown piece the colours of `theme` the way the workbench page does at its start, by the root's
 * theme attribute, without loading the page again: the styles follow the attribute at once, and what draws
 * its colours itself redraws on the next frames. Colours that fade from one theme to the next are measured
 * once they have arrived.
 */
export async function showTheme(page: Page, theme: Theme): Promise<void> {
  await page.evaluate(
    (chosen) =>
      new Promise<void>((drawn) => {
        document.documentElement.setAttribute('data-theme', chosen);
        requestAnimationFrame(() => requestAnimationFrame(() => drawn()));
      }),
    theme,
  );
  await page.waitForFunction(() =>
    document.getAnimations().every((animation) => !(animation instanceof CSSTransition)),
  );
}
