// One vocabulary for the browser end-to-end files: the simulator, the served application in a fresh
// browser, its page and the page's errors, a character window by name, and logging a character in by the
// name question or from the chooser's saved names. Each is a file-scoped fixture: a file's tests share one
// game and one page, in order, as a player would, and the files run side by side, each with its own
// simulator and browser.
//
//   const test = playInBrowser();
//   test('…', async ({ page, pane, logIn }) => { … });
import type { Locator, Page } from 'playwright-core';
import { inject, test as vitestTest } from 'vitest';
import { startSim, type SimOptions } from '../../../sim/sim';
import { typeCommand } from './commandLine';
import { collectPageErrors, serveApp, type ServeOptions } from './servedApp';

export interface PlayOptions {
  /** More simulator options (its own audio folder, say); every port is picked free and rounds are instant. */
  readonly sim?: Omit<SimOptions, 'telnetPort' | 'enginePort' | 'roundMs'>;
  /** How the application is served (the host's content policy, more browser switches). */
  readonly serve?: Omit<ServeOptions, 'build'>;
}

export function playInBrowser(options: PlayOptions = {}) {
  return (
    vitestTest
      // Vitest reads a fixture's needs from the pattern of its first argument: the simulator needs none.
      // eslint-disable-next-line no-empty-pattern
      .extend('sim', { scope: 'file' }, async ({}, { onCleanup }) => {
        const sim = await startSim({ ...options.sim, telnetPort: 0, enginePort: 0, roundMs: 0 });
        onCleanup(() => sim.stop());
        return sim;
      })
      .extend('app', { scope: 'file' }, async ({ sim }, { onCleanup }) => {
        const app = await serveApp(sim.engineUrl, { ...options.serve, build: inject('servedBuild') });
        onCleanup(() => app.close());
        return app;
      })
      .extend('problems', { scope: 'file' }, (): string[] => [])
      .extend('page', { scope: 'file' }, async ({ app, problems }): Promise<Page> => {
        const page = await app.context.newPage();
        collectPageErrors(page, problems);
        return page;
      })
      .extend('pane', { scope: 'file' }, ({ page }) => {
        /** The character window showing `name`; the first one without a name. */
        return (name?: string): Locator =>
          name === undefined
            ? page.locator('section.pane').first()
            : page.locator('section.pane', { has: page.locator('.pane-name', { hasText: name }) });
      })
      .extend('logIn', { scope: 'file' }, ({ pane }) => {
        /**
         * Answers the game's name question and password prompt in the window `scope`, as a player types them,
         * and waits until the window shows the character's class.
         */
        return async (scope: Locator, name: string, password: string): Promise<void> => {
          await scope.getByText('By what name do you wish to be known?').waitFor();
          await typeCommand(scope, name);
          await scope.locator('input[type="password"].cmd').waitFor();
          await typeCommand(scope, password);
          await pane(name).locator('.pane-class').waitFor();
        };
      })
      .extend('logInSaved', { scope: 'file' }, ({ page, pane }) => {
        /**
         * Picks the saved `name` in the open character chooser, types the password the game asks for in the
         * window that opens, and waits until the window shows the character's class.
         */
        return async (name: string, password: string): Promise<void> => {
          const chooser = page.getByRole('dialog', { name: 'Choose character' });
          await chooser.getByRole('button', { name, exact: true }).click();
          const opened = page.locator('section.pane').last();
          await opened.locator('input[type="password"].cmd').waitFor();
          await typeCommand(opened, password);
          await pane(name).locator('.pane-class').waitFor();
        };
      })
  );
}
