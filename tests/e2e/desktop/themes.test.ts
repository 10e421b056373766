// Themes in the desktop app (the test build under Xvfb, the simulator on 127.0.0.1:4400 behind the
// loopback bridge): with the theme stored as a player's Settings store it, the toolbar and a character
// window's game text take that theme's colours in WebKitGTK, and "system" follows GTK's dark preference
// while "light" keeps its light colours under it.
//
// Screenshots are kept in test-artifacts/desktop-themes/.

import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Sim } from '../../../sim/sim';
import { DesktopClient } from './driver';
import { openNewCharacter, startGameOnLoopback } from './loopbackGame';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/desktop-themes/', import.meta.url));

interface Colours {
  readonly toolbar: string;
  readonly text: string;
  readonly textBackground: string;
}

/** The light and dark values of "--panel", "--term-ink" and "--term-bg". */
const light: Colours = {
  toolbar: 'rgb(255, 255, 255)',
  text: 'rgb(26, 31, 41)',
  textBackground: 'rgb(251, 251, 253)',
};
const dark: Colours = {
  toolbar: 'rgb(22, 26, 33)',
  text: 'rgb(215, 220, 228)',
  textBackground: 'rgb(11, 13, 17)',
};

const readColours = `
  const toolbar = document.getElementById('client-toolbar');
  const text = document.querySelector('section.pane .term');
  if (!toolbar || !text) return undefined;
  return {
    toolbar: getComputedStyle(toolbar).backgroundColor,
    text: getComputedStyle(text).color,
    textBackground: getComputedStyle(text).backgroundColor,
  };`;

let sim: Sim;

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  sim = await startGameOnLoopback();
});

afterAll(async () => {
  await sim?.stop();
});

/** Stores the theme and starts the page again, which reads it as every window does when it opens. */
async function startWithTheme(client: DesktopClient, theme: string): Promise<void> {
  await client.eval(
    'main',
    `localStorage.setItem('theme', ${JSON.stringify(JSON.stringify(theme))});
    window.__themeNotYetApplied = true;
    setTimeout(() => location.reload(), 0);
    return true;`,
  );
  await client.until('the page started again', () =>
    client.eval<boolean>(
      'main',
      "return window.__themeNotYetApplied === undefined && document.readyState === 'complete';",
    ),
  );
  await client.pageReady('main');
}

describe.each([
  {
    desktop: 'light',
    gtkTheme: undefined,
    cases: [
      { theme: 'dark', colours: dark, attribute: 'dark' },
      { theme: 'light', colours: light, attribute: 'light' },
      { theme: 'system', colours: light, attribute: null },
    ],
  },
  {
    desktop: 'dark',
    gtkTheme: 'Adwaita:dark',
    cases: [
      { theme: 'system', colours: dark, attribute: null },
      { theme: 'light', colours: light, attribute: 'light' },
    ],
  },
])('on a $desktop GTK desktop', ({ desktop, gtkTheme, cases }) => {
  let client: DesktopClient;

  beforeAll(async () => {
    // GTK takes a dark variant from GTK_THEME, and WebKit passes that on as the preferred colour scheme.
    client = await DesktopClient.launch(gtkTheme === undefined ? {} : { env: { GTK_THEME: gtkTheme } });
    await client.pageReady('main');
    await client.resize('main', 1440, 880);
  });

  afterAll(async () => {
    await client?.stop();
  });

  it.each(cases)(
    'colours the toolbar and the game text for the theme $theme',
    async ({ theme, colours, attribute }) => {
      await startWithTheme(client, theme);
      await openNewCharacter(client);
      expect(await client.eval('main', `return document.documentElement.getAttribute('data-theme');`)).toBe(
        attribute,
      );
      expect(
        await client.until('the colours', () => client.eval<Colours | undefined>('main', readColours)),
      ).toEqual(colours);
      await client.snapshot('main', join(artifacts, `${desktop}-desktop-${theme}.png`));
    },
  );
});
