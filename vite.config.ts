import react from '@vitejs/plugin-react';
import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vite';

const uiFolder = fileURLToPath(new URL('./ui', import.meta.url));
const distFolder = fileURLToPath(new URL('./dist', import.meta.url));

// Output names carry an eight-character content hash (lower-case letters and digits), so a name never
// stands for two contents and a file of an earlier build is told apart from the current one.
const hashed = '[name]-[hash:8]';
const hashedOutput = {
  hashCharacters: 'base36',
  entryFileNames: `assets/${hashed}.js`,
  chunkFileNames: `assets/${hashed}.js`,
  assetFileNames: `assets/${hashed}[extname]`,
} as const;

export default defineConfig({
  root: uiFolder,
  base: '/',
  plugins: [react()],
  build: {
    outDir: distFolder,
    emptyOutDir: true,
    // The desktop packer embeds exactly the files .vite/manifest.json names (workers and their own chunks
    // and assets included), so a new chunk or worker needs no change there.
    manifest: true,
    // Every picture stays a file of its own: the asset table expects one entry per artwork kind.
    assetsInlineLimit: 0,
    // The desktop web view and current browsers load module preloads natively.
    modulePreload: { polyfill: false },
    sourcemap: false,
    // Lightning CSS keeps numbers as 32-bit floats and prints six digits, so the stacking layers
    // (2147483000 to 2147483600) would all come out as 2147480000; esbuild keeps every number as written.
    cssMinify: 'esbuild',
    rolldownOptions: { output: hashedOutput },
  },
  // Workers (the regex verdict worker) are modules of their own, named like every other script.
  worker: {
    format: 'es',
    rolldownOptions: { output: hashedOutput },
  },
  server: { host: '127.0.0.1', port: 5173, strictPort: true },
  preview: { host: '127.0.0.1' },
});
