import react from '@vitejs/plugin-react';
import { defineConfig } from 'vitest/config';

// Four kinds of tests: the web application's units in a simulated page, the engine simulator in Node,
// browser end-to-end files (each with its own simulator and browser on free ports, side by side, over one
// build of the application) and the other end-to-end files, which drive the real executable or share
// fixed ports and a display, so they run one file at a time and may take long.
export default defineConfig({
  test: {
    projects: [
      {
        plugins: [react()],
        test: {
          name: 'ui',
          // A file that needs no page says so in its first line (// @vitest-environment node) and skips
          // the simulated page's setup; a new file gets the page until it proves it can do without.
          environment: 'jsdom',
          include: ['ui/**/*.test.{ts,tsx}'],
          globalSetup: ['ui/testing/generatePictures.ts'],
          setupFiles: ['ui/session/turnsTesting.ts'],
          // Some units do real work (the regex analyser, the Lua engine) that a busy two-core machine
          // stretches well past the default five seconds; a test that hangs still fails.
          testTimeout: 15_000,
        },
      },
      {
        test: {
          name: 'sim',
          environment: 'node',
          include: ['sim/**/*.test.ts'],
        },
      },
      {
        test: {
          name: 'browser',
          environment: 'node',
          include: ['tests/e2e/browser/**/*.test.ts'],
          globalSetup: ['tests/e2e/browser/servedBuild.ts'],
          testTimeout: 120_000,
          hookTimeout: 180_000,
        },
      },
      {
        test: {
          name: 'e2e',
          environment: 'node',
          include: ['tests/e2e/**/*.test.ts'],
          exclude: ['tests/e2e/browser/**'],
          fileParallelism: false,
          testTimeout: 120_000,
          hookTimeout: 180_000,
        },
      },
    ],
  },
});
