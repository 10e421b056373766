// Builds the workbench page (one piece of the interface at a time, with the application's styles) the way
// the application is built, for a served test to open.
import react from '@vitejs/plugin-react';
import { fileURLToPath } from 'node:url';
import { build } from 'vite';

const workbenchFolder = fileURLToPath(new URL('.', import.meta.url));

export async function buildWorkbench(outFolder: string): Promise<void> {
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
