import react from '@vitejs/plugin-react';
import { defineConfig } from 'vitest/config';

// Three kinds of tests: the web application's units in a simulated page, the engine simulator in Node,
// and end-to-end tests that drive a real browser or the real executable. End-to-end files share fixed
// ports and a display, so they run one file at a time and may take long.
export default defineConfig({
  test: {
    projects: [
      {
        plugins: [react()],
        test: {
          name: 'ui',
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
          name: 'e2e',
          environment: 'node',
          include: ['tests/e2e/**/*.test.ts'],
          fileParallelism: false,
          testTimeout: 120_000,
          hookTimeout: 180_000,
        },
      },
    ],
  },
});
