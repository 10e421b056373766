import react from '@vitejs/plugin-react';
import { readdirSync, readFileSync } from 'node:fs';
import { availableParallelism } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { defineConfig, type TestProjectInlineConfiguration } from 'vitest/config';
import { LongestFirst } from './tests/longestFirst';

// The kinds of tests: the web application's units in a simulated page, the engine simulator in Node, the
// client's game session in Node against a simulator of its own, browser end-to-end files (each with its
// own simulator and browser on free ports, side by side, over one build of the application) and the
// desktop files, which drive the real executable and may take long: side by side where each has its own
// display and ports, one file at a time where they share the loopback bridge's fixed port.

// The units and the simulator's files run in worker threads rather than child processes: a file's worker
// starts and loads its modules in about a quarter less CPU time, and none of them needs a process of its own.

// A browser file spends most of its time waiting for the page and the game, not computing: on a machine
// with few cores it still runs beside a few others, where the units get one worker fewer than the cores.
const browserWorkers = Math.max(availableParallelism() - 1, 3);

// Desktop files that start the executable under an Xvfb, a bus and folders of their own and play on no fixed
// port: they run side by side. Every other desktop file takes the loopback bridge's port or the local
// engine port, or (the host's) waits on a pop-out's page in a way a full machine stretches past its limit,
// and runs alone.
const sideBySideDesktopFiles = ['backup', 'layout', 'popouts', 'update'].map(
  (name) => `tests/e2e/desktop/${name}.test.ts`,
);

/** Desktop files on the fixed ports: one at a time, each test given the time a full machine may take. */
const oneAtATime = {
  environment: 'node',
  fileParallelism: false,
  testTimeout: 120_000,
  hookTimeout: 180_000,
} as const;

/** What a project's `test` holds. */
type ProjectTest = NonNullable<TestProjectInlineConfiguration['test']>;

/**
 * The web application's units. A file that needs no page says so in its first line (// @vitest-environment
 * node) and skips the simulated page's setup; a new file gets the page until it proves it can do without.
 */
const units: ProjectTest = {
  pool: 'threads',
  environment: 'jsdom',
  include: ['ui/**/*.test.{ts,tsx}'],
  globalSetup: ['ui/testing/generatePictures.ts'],
  setupFiles: ['ui/session/turnsTesting.ts'],
  // Some units do real work (the regex analyser, the Lua engine) that a busy two-core machine stretches
  // well past the default five seconds; a test that hangs still fails.
  testTimeout: 15_000,
};

/**
 * The units share their workers' modules and page from one file to the next: loading the modules and a
 * page afresh for each file took five times the processor time of the tests themselves. A file that
 * replaces modules with mocks, stubs or spies on the page's globals, or fakes the clock, gets a page of
 * its own: a mock or a stub would stay for the files after it (a stubbed Worker in the pattern verdicts'
 * shared judge, say), and a timer a shared module set while the clock was fake is lost when the file puts
 * the real clock back, leaving whatever waits on it waiting for good. A file that needs a module's state
 * as the page starts it (a cache still empty) says so in a line of its own beginning "// Own page:".
 */
const ownPage =
  /^\/\/ Own page:|\bvi\.mock\(|\buseFakeTimers\(|\bvi\.stubGlobal\(|\bvi\.spyOn\((Math|globalThis|window|performance|Date|console|Object|Array|JSON|crypto|navigator|document)\b/m;
const root = fileURLToPath(new URL('.', import.meta.url));
const freshPageFiles = readdirSync(join(root, 'ui'), { recursive: true, encoding: 'utf8' })
  .filter((file) => /\.test\.tsx?$/.test(file))
  .map((file) => join('ui', file))
  .filter((file) => ownPage.test(readFileSync(join(root, file), 'utf8')))
  .sort();

export default defineConfig({
  test: {
    sequence: { sequencer: LongestFirst },
    projects: [
      {
        plugins: [react()],
        test: { name: 'ui', ...units, isolate: false, exclude: freshPageFiles },
      },
      {
        plugins: [react()],
        test: { name: 'ui-fresh-page', ...units, include: freshPageFiles },
      },
      {
        test: {
          name: 'sim',
          environment: 'node',
          pool: 'threads',
          include: ['sim/**/*.test.ts'],
          // The game's files talk to it over real sockets, some with a mebibyte per request, which a busy
          // machine stretches past the default five seconds; a test that hangs still fails.
          testTimeout: 15_000,
        },
      },
      {
        test: {
          name: 'session',
          environment: 'node',
          include: ['tests/e2e/session/**/*.test.ts'],
          // Some push tens of megabytes through the session within a time limit: they run side by side with
          // each other, after the units and the browser files rather than among them.
          sequence: { groupOrder: 2 },
          testTimeout: 120_000,
          hookTimeout: 180_000,
        },
      },
      {
        test: {
          name: 'browser',
          environment: 'node',
          include: ['tests/e2e/browser/**/*.test.ts'],
          globalSetup: ['tests/e2e/browser/servedBuild.ts'],
          maxWorkers: browserWorkers,
          // Loading Playwright, the simulator and their modules took a file's process a few seconds of
          // processor time before its first test: the files that follow one another in a worker share them.
          // None replaces a module or changes the process's globals, and each starts its own simulator,
          // server and browsers.
          isolate: false,
          // Projects with a worker count of their own run as a group of their own, after the units.
          sequence: { groupOrder: 1 },
          // Beside the host builds a long walk through several windows can pass two minutes; a hung one still fails.
          testTimeout: 240_000,
          // What the page shows after a few exchanges with the game (a list reloaded after a withdrawal, say)
          // can take the page of a full machine more than the second a poll waits by default; a page that
          // never gets there still fails, only later.
          expect: { poll: { timeout: 10_000 } },
          hookTimeout: 180_000,
        },
      },
      {
        test: {
          name: 'desktop',
          environment: 'node',
          include: sideBySideDesktopFiles,
          testTimeout: 120_000,
          hookTimeout: 180_000,
        },
      },
      {
        test: {
          name: 'e2e',
          ...oneAtATime,
          include: ['tests/e2e/desktop/**/*.test.ts'],
          exclude: sideBySideDesktopFiles,
        },
      },
    ],
  },
});
