/**
 * One frame of the world view while panning a world of 300 zones, in Debian's Chromium: the page
 * (bench/map/worldMapFrame/) is built as production code and draws `WorldMapView` in a 1280 × 800 window,
 * the whole world in view; each step moves the pointer of a pan by 3 pixels, back and forth within 90. Per step it measures React's render and commit of the
 * view (the new transform, the labels placed again) and then the browser's style and layout of the result.
 *
 *   npx tsx bench/map/worldMapFrame.ts
 *
 * Prints world_map_pan_commit_ms and world_map_pan_frame_ms (render, commit, style and layout): medians
 * over WORLD_MAP_STEPS steps (200 by default, after 10 to warm up), each with its 95th percentile.
 * Left out: painting and compositing (the GPU is off in the benchmark's browser), and the world layout,
 * which is made by hand here and computed once per world elsewhere.
 */
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import type { AddressInfo } from 'node:net';
import { tmpdir } from 'node:os';
import { extname, join, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import react from '@vitejs/plugin-react';
import { chromium } from 'playwright-core';
import { build } from 'vite';
import { median, percentile } from '../median';

const repositoryRoot = fileURLToPath(new URL('../..', import.meta.url));
const pageFolder = fileURLToPath(new URL('./worldMapFrame/', import.meta.url));
const steps = Number(process.env.WORLD_MAP_STEPS ?? 200);
const WARM_UP = 10;
const types: Record<string, string> = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.png': 'image/png',
};

const workFolder = mkdtempSync(join(tmpdir(), 'varnholt-world-map-'));
const outFolder = join(workFolder, 'dist');
execFileSync(process.execPath, [join(repositoryRoot, 'app-context/generate-pictures.mjs')], {
  stdio: 'inherit',
});
await build({
  configFile: false,
  root: pageFolder,
  base: './',
  mode: 'production',
  plugins: [react()],
  logLevel: 'warn',
  build: { outDir: outFolder, emptyOutDir: true, assetsInlineLimit: 0 },
});

const server = createServer((request, response) => {
  const path = decodeURIComponent(new URL(request.url ?? '/', 'http://localhost').pathname);
  const file = join(outFolder, path === '/' ? 'index.html' : path);
  if (!file.startsWith(outFolder + sep) || !statSync(file, { throwIfNoEntry: false })?.isFile()) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
  response.end(readFileSync(file));
});
await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu'],
});
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  const problems: string[] = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(`http://127.0.0.1:${(server.address() as AddressInfo).port}/`);
  await page.waitForSelector('.wm-zone');
  const drawn = await page.locator('.wm-zone').count();
  if (drawn !== 300) throw new Error(`The page drew ${drawn} zones instead of 300. ${problems.join(' ')}`);
  const transform = () => page.locator('.wm-canvas > g').first().getAttribute('transform');
  const before = await transform();
  const figures = await page.evaluate(
    ({ steps: count, warmUp }) => {
      window.startPan();
      const taken: { commit: number; layout: number }[] = [];
      for (let step = 0; step < warmUp + count; step++) {
        const figure = window.panStep();
        if (step >= warmUp) taken.push(figure);
      }
      return taken;
    },
    { steps, warmUp: WARM_UP },
  );
  if ((await transform()) === before) throw new Error('The pointer moves did not pan the view.');
  const p95 = (values: number[]) => percentile(values, 0.95);
  const commits = figures.map((f) => f.commit);
  const frames = figures.map(({ commit, layout }) => commit + layout);
  console.log(`world_map_pan_commit_ms: ${median(commits).toFixed(2)} ms`);
  console.log(`world_map_pan_commit_p95_ms: ${p95(commits).toFixed(2)} ms`);
  console.log(`world_map_pan_frame_ms: ${median(frames).toFixed(2)} ms`);
  console.log(`world_map_pan_frame_p95_ms: ${p95(frames).toFixed(2)} ms`);
} finally {
  await browser.close();
  server.close();
  rmSync(workFolder, { recursive: true, force: true });
}
