// The stacking layers as the shipped stylesheet sets them, in a browser (Debian's Chromium, the production
// build): over a tool window (Settings) and the character chooser's real backdrop, item and ability cards,
// help tips and confirmations each sit on a layer of their own, in that order. A minifier that rounds the
// layers' large numbers puts all four on one layer, where the order of the page's elements decides instead.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Locator, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { startSim, type Sim } from '../../../sim/sim';
import { collectPageErrors, serveApp, type ServedApp } from './servedApp';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/stacking/', import.meta.url));

/** The layers from the lowest up, with the z-index each must compute to. */
const layers = [
  ['--layer-modal', '2147483000'],
  ['--layer-inspection', '2147483200'],
  ['--layer-help', '2147483400'],
  ['--layer-confirm', '2147483600'],
] as const;
/** The layers above the modal one, which the test places over the chooser. */
const upperLayers = layers.slice(1).map(([name]) => name);

let sim: Sim;
let app: ServedApp;
let page: Page;
let chooser: Locator;
const problems: string[] = [];

/** The z-index the browser computes for an element, or for the nearest of its ancestors that has one. */
const stackedAt = (element: Locator) =>
  element.evaluate((start) => {
    for (let at: Element | null = start; at !== null; at = at.parentElement) {
      const value = getComputedStyle(at).zIndex;
      if (value !== 'auto') return value;
    }
    return 'auto';
  });

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
  app = await serveApp(sim.engineUrl, { build: inject('servedBuild') });
  page = await app.context.newPage();
  collectPageErrors(page, problems);
  await page.goto(`${app.origin}/`);
  await page.locator('.toolbar').getByRole('button', { name: 'Settings' }).click();
  await page.getByRole('dialog', { name: 'Settings' }).waitFor();
  await page.getByRole('button', { name: 'Add or connect character' }).click();
  chooser = page.getByRole('dialog', { name: 'Choose character' });
  await chooser.waitFor();
});

afterAll(async () => {
  await app?.close();
  await sim?.stop();
});

describe('the stacking layers of the built stylesheet', () => {
  it('computes every layer to its own value, the chooser on the modal layer above tool windows', async () => {
    const computed = await page.evaluate(
      (names) =>
        names.map((name) => {
          const probe = document.body.appendChild(document.createElement('div'));
          probe.style.position = 'fixed';
          probe.style.zIndex = `var(${name})`;
          const value = getComputedStyle(probe).zIndex;
          probe.remove();
          return value;
        }),
      layers.map(([name]) => name),
    );
    expect(computed).toEqual(layers.map(([, value]) => value));
    expect(await stackedAt(chooser)).toBe('2147483000');
    const settingsLayer = Number(await stackedAt(page.getByRole('dialog', { name: 'Settings' })));
    expect(settingsLayer).toBeGreaterThanOrEqual(1100);
    expect(settingsLayer).toBeLessThan(2147483000);
  });

  it('puts each higher layer over the lower ones and over the open chooser', async () => {
    const box = await chooser.boundingBox();
    if (box === null) throw new Error('The chooser has no box on the page.');
    const point = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    // The highest layer goes into the page first: on one shared layer the last one placed would cover
    // the rest.
    await page.evaluate(
      ({ names, point }) => {
        [...names].reverse().forEach((name, index) => {
          const probe = document.body.appendChild(document.createElement('div'));
          probe.dataset.layer = name;
          Object.assign(probe.style, {
            position: 'fixed',
            left: `${point.x - 60 + index * 30}px`,
            top: `${point.y - 60 + index * 30}px`,
            width: '90px',
            height: '90px',
            background: ['#c03030', '#3060c0', '#30a040'][index],
            zIndex: `var(${name})`,
          });
        });
      },
      { names: upperLayers, point },
    );
    await page.screenshot({ path: join(artifacts, 'layers-over-the-chooser.png') });
    // What lies uppermost at the shared point, taking the probes away from the top one at a time.
    const uppermost = await page.evaluate((point) => {
      const seen: string[] = [];
      for (;;) {
        const top = document.elementFromPoint(point.x, point.y);
        if (!(top instanceof HTMLElement) || top.dataset.layer === undefined) {
          seen.push(top?.closest('[role="dialog"]')?.getAttribute('aria-label') ?? String(top?.tagName));
          return seen;
        }
        seen.push(top.dataset.layer);
        top.remove();
      }
    }, point);
    expect(uppermost).toEqual([...[...upperLayers].reverse(), 'Choose character']);
    expect(problems).toEqual([]);
  });
});
