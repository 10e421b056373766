// The main window of the desktop app (the test build under Xvfb) at its smallest size and at its default
// size: the wide layout holds at both, with the toolbar's items shortened by width and nothing overlapping
// or cut off; at the default size every side panel section of the first screen holds its content whole
// (a section that scrolls makes WebKit flash its scrollbar on a screen that should be at rest; at the
// smallest size the panel has no room for the sections' least content and they scroll). Screenshots are
// kept in test-artifacts/desktop-layout/.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { layoutFaultsScript, scrollingSectionsScript } from '../layoutFaults';
import { DesktopClient } from './driver';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/desktop-layout/', import.meta.url));

let client: DesktopClient;

interface ToolbarFacts {
  readonly innerWidth: number;
  readonly mobile: boolean;
  readonly visible: string[];
  readonly faults: string[];
}

/** The window's width, whether it went narrow, the names of the toolbar's visible controls, and the faults. */
const toolbarFacts = `
  const toolbar = document.getElementById('client-toolbar');
  if (!toolbar) return undefined;
  const visible = [...toolbar.querySelectorAll('button, select')]
    .filter((control) => control.getClientRects().length > 0)
    .map((control) => control.getAttribute('aria-label') ?? control.innerText);
  const faults = (() => {${layoutFaultsScript}})();
  return { innerWidth, mobile: document.querySelector('.app.mobile') !== null, visible, faults };`;

async function factsAt(width: number): Promise<ToolbarFacts> {
  return client.until(`the main window at ${width} px`, async () => {
    const facts = await client.eval<ToolbarFacts | undefined>('main', toolbarFacts);
    return facts?.innerWidth === width ? facts : undefined;
  });
}

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  client = await DesktopClient.launch();
  await client.pageReady('main');
});

afterAll(async () => {
  await client?.stop();
});

describe('the main window of the desktop app', () => {
  it('fits every side panel section of the first screen at the default size', async () => {
    await factsAt(1440);
    await client.until('the Meters section with its note', () =>
      client.eval<boolean>('main', `return document.querySelector('.dock-meters .meters-empty') !== null;`),
    );
    const scrolling = await client.eval<string[]>('main', scrollingSectionsScript);
    await client.snapshot('main', join(artifacts, '1440x880-first-screen.png'));
    expect(scrolling).toEqual([]);
  });

  it.each([
    [
      1440,
      880,
      [
        'Add or connect character',
        'Game to connect to',
        'Map',
        'Library',
        'Account',
        'Profiles',
        'Settings',
        'Tools ⌄',
      ],
    ],
    [720, 480, ['Add or connect character', 'Account', 'Profiles', 'Settings', 'Tools ⌄']],
  ])(
    'keeps the wide layout at %d x %d with nothing overlapping or cut off',
    async (width, height, visible) => {
      await client.resize('main', width, height);
      const facts = await factsAt(width);
      expect(facts.mobile).toBe(false);
      expect(facts.visible).toEqual(visible);
      expect(facts.faults).toEqual([]);
      await client.snapshot('main', join(artifacts, `${width}x${height}-empty.png`));
    },
  );
});
