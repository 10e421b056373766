// The world-layout worker as the built application ships it, in a real browser under the desktop host's
// content security policy: the layout it answers is the one the window's thread (here, Node) computes,
// to the last digit, so a layout cached from either is the same.
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { startSim, type Sim } from '../../../sim/sim';
import { generatedLayoutWorld, layoutText } from '../../../ui/testing/layoutTesting';
import { layoutWorld } from '../../../ui/map/layout/worldLayout';
import type { World } from '../../../ui/map/world';
import { collectPageErrors, hostPagePolicy, serveApp, type ServedApp } from './servedApp';

let sim: Sim;
let app: ServedApp;
let page: Page;
let workerPath: string;
const problems: string[] = [];

/** A world as plain data a page can take: its maps as lists of entries. */
const plainWorld = (world: World) => ({ ...world, rooms: [...world.rooms], byZone: [...world.byZone] });

/** The worker's answer for the world, as the exact text of its layout or its error. */
function layoutInPage(world: World): Promise<string> {
  return page.evaluate(
    ({ path, plain }) =>
      new Promise<string>((resolve, reject) => {
        const worker = new Worker(path, { type: 'module' });
        worker.onerror = (event) => reject(new Error(`the layout worker failed: ${event.message}`));
        worker.onmessage = ({ data }: MessageEvent<{ layout?: unknown; error?: string }>) => {
          worker.terminate();
          resolve(
            data.layout === undefined
              ? `error: ${data.error}`
              : JSON.stringify(data.layout, (_key, value: unknown) =>
                  value instanceof Map ? [...value] : value,
                ),
          );
        };
        worker.postMessage({ ...plain, rooms: new Map(plain.rooms), byZone: new Map(plain.byZone) });
      }),
    { path: workerPath, plain: plainWorld(world) },
  );
}

beforeAll(async () => {
  sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
  app = await serveApp(sim.engineUrl, { build: inject('servedBuild'), pagePolicy: hostPagePolicy });
  const [file] = readdirSync(join(app.outFolder, 'assets')).filter((name) =>
    /^worldLayout\.worker-[\w-]+\.js$/.test(name),
  );
  workerPath = `/assets/${file}`;
  page = await app.context.newPage();
  collectPageErrors(page, problems);
  await page.goto(`${app.origin}/`);
  await page.evaluate(() =>
    document.addEventListener('securitypolicyviolation', (event) =>
      console.error(`refused ${event.blockedURI}`),
    ),
  );
});

afterAll(async () => {
  await app?.close();
  await sim?.stop();
});

describe('the world-layout worker in a browser', () => {
  it.each([1, 2, 3])('lays out generated world %i exactly as the window thread does', async (seed) => {
    const world = generatedLayoutWorld(seed, 60);
    const expected = layoutText(layoutWorld(world));
    await expect(layoutInPage(world)).resolves.toBe(expected);
  });

  it('answers a world it cannot lay out with the error text', async () => {
    const empty = generatedLayoutWorld(1, 0);
    await expect(layoutInPage(empty)).resolves.toBe('error: The world map has no rooms to lay out.');
    expect(problems).toEqual([]);
  });
});
