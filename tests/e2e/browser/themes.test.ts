// The five themes in a browser (Debian's Chromium, the built application, the simulator on the engine
// interface): the main window with a character in a fight, its side panel and chat, and each tool window
// (Profiles, Library, Map in its zone and world views, Settings on its frame settings) photographed in every theme under
// test-artifacts/themes/; the theme chosen in another window is followed at once; every visible block
// takes its colours from the theme; and reduced motion leaves nothing animating.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Locator, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it, onTestFinished } from 'vitest';
import { startSim, type Sim } from '../../../sim/sim';
import { collectPageErrors, serveApp, type ServedApp } from './servedApp';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/themes/', import.meta.url));
const themes = ['system', 'dark', 'light', 'forgebound', 'gilded-parchment'] as const;
type Theme = (typeof themes)[number];

let sim: Sim;
let app: ServedApp;
let page: Page;
/** A second window of the same client, where the theme is changed as a player would in Settings. */
let other: Page;
const problems: string[] = [];

const pane = () => page.locator('section.pane').first();
const roomOf = (name: string) => sim.game.character(name)?.room.vnum;

/**
 * Fights the rabbit in Aldric's room round by round, healing it so that it lasts, until a combat number
 * shows (both sides may miss a round); how many show once the page has taken the round. The count is read
 * once: a number goes after a few seconds, so a second look on a busy machine can find it gone.
 */
async function roundsUntilANumber(label: string): Promise<number> {
  const rabbit = sim.game.character('Aldric')?.room.mobs[0];
  if (!rabbit) throw new Error('The rabbit is not in Aldric’s room.');
  const aldric = await sim.playing('Aldric');
  const numbers = page.locator('.combat-number');
  let shown = 0;
  for (let round = 0; round < 10 && shown === 0; round += 1) {
    rabbit.hp = rabbit.maxHp;
    sim.advance(1);
    // The game's next line comes after the round's news: once it shows, the page has taken the round.
    const after = `The rabbit's ears twitch (${label}, round ${round + 1}).`;
    sim.inject(aldric, { line: after });
    await numbers.or(pane().getByText(after)).first().waitFor();
    shown = await numbers.count();
  }
  return shown;
}

async function typeCommand(text: string): Promise<void> {
  const input = pane().locator('.cmd');
  await input.fill(text);
  await input.press('Enter');
}

/** Chooses the theme in the other window; this window follows it through the storage-change event. */
async function useTheme(theme: Theme): Promise<void> {
  await other.evaluate((name) => localStorage.setItem('theme', JSON.stringify(name)), theme);
  await expect
    .poll(() => page.evaluate(() => document.documentElement.getAttribute('data-theme')))
    .toBe(theme === 'system' ? null : theme);
}

async function photograph(name: string, theme: Theme, scope?: Locator): Promise<void> {
  const path = join(artifacts, `${name}-${theme}.png`);
  await (scope ?? page).screenshot({ path });
}

/**
 * Every visible element's own text and background colours, keyed by a path that is stable across themes.
 * Left out: transparent backgrounds (they show what lies behind them) and colours set on the element
 * itself other than through a variable (the game's own true colours in its text).
 */
function visibleColours(root: Locator): Promise<Record<string, string>> {
  return root.evaluate((top) => {
    const colours: Record<string, string> = {};
    const fixed = (value: string | undefined) =>
      value !== undefined && value !== '' && !value.includes('var(');
    const walk = (element: Element, path: string) => {
      const style = getComputedStyle(element);
      const box = element.getBoundingClientRect();
      if (style.display === 'none' || style.visibility === 'hidden' || box.width * box.height === 0) return;
      const inline = element instanceof HTMLElement ? element.style : undefined;
      const ownText = [...element.childNodes].some(
        (node) => node.nodeType === Node.TEXT_NODE && (node.textContent ?? '').trim() !== '',
      );
      if (ownText && !fixed(inline?.color)) colours[`${path} color`] = style.color;
      if (style.backgroundColor !== 'rgba(0, 0, 0, 0)' && !fixed(inline?.background))
        colours[`${path} background`] = style.backgroundColor;
      [...element.children].forEach((child, index) =>
        walk(child, `${path}>${child.tagName.toLowerCase()}.${child.getAttribute('class') ?? ''}[${index}]`),
      );
    };
    walk(top, top.tagName.toLowerCase());
    return colours;
  });
}

/** The names of the animations still running on the page. */
const runningAnimations = () =>
  page.evaluate(() =>
    document
      .getAnimations()
      .filter((animation) => animation.playState === 'running')
      .map((animation) => (animation instanceof CSSAnimation ? animation.animationName : 'transition')),
  );

/**
 * Presses a toolbar button, or on a screen too narrow for it the same item in the tools menu (where the
 * narrow toolbar moves Map and Library).
 */
async function pressToolbarItem(name: string): Promise<void> {
  const toolbar = page.locator('.toolbar');
  const button = toolbar.getByRole('button', { name, exact: true });
  if (await button.isVisible()) return button.click();
  await toolbar.getByRole('button', { name: 'Tools' }).click();
  await page
    .getByRole('dialog', { name: 'Tools' })
    .getByRole('group', { name: 'Toolbar items' })
    .getByRole('button', { name, exact: true })
    .click();
}

/** The tool windows built so far, each opened from the toolbar on a view worth seeing. */
/** Each closes with its "Close" button, or the button named by `close`. */
const toolWindows: { name: string; open: () => Promise<Locator>; close?: string }[] = [
  {
    name: 'profiles',
    open: async () => {
      await page.getByRole('button', { name: 'Profiles' }).click();
      return page.getByRole('dialog', { name: 'Triggers, aliases and keys' });
    },
  },
  {
    name: 'library',
    open: async () => {
      await pressToolbarItem('Library');
      const library = page.getByRole('dialog', { name: 'Library' });
      await library.getByRole('searchbox', { name: 'Search items by name' }).fill('signet');
      await library.getByRole('button', { name: /^a goblin signet ring/ }).click();
      return library;
    },
  },
  {
    name: 'map-zone',
    open: async () => {
      await pressToolbarItem('Map');
      const map = page.getByRole('dialog', { name: 'Map' });
      await map.locator('.room[data-vnum="3101"]').waitFor();
      return map;
    },
  },
  {
    name: 'settings',
    open: async () => {
      await page.locator('.toolbar').getByRole('button', { name: 'Settings' }).click();
      const settings = page.getByRole('dialog', { name: 'Settings' });
      await settings.getByRole('tab', { name: 'Frame settings' }).click();
      return settings;
    },
    close: 'Done',
  },
  {
    name: 'map-world',
    open: async () => {
      await pressToolbarItem('Map');
      const map = page.getByRole('dialog', { name: 'Map' });
      await map.getByRole('group', { name: 'Map view' }).getByRole('button', { name: 'World' }).click();
      await map.locator('.world-map .wm-zone').first().waitFor();
      return map;
    },
  },
];

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
  app = await serveApp(sim.engineUrl, { build: inject('servedBuild') });
  page = await app.context.newPage();
  await page.setViewportSize({ width: 1440, height: 880 });
  collectPageErrors(page, problems);
  await page.goto(`${app.origin}/`);
  await page.evaluate(() =>
    localStorage.setItem(
      'prefs.v1',
      JSON.stringify({ chatInput: true, combatHud: { enabled: true, scrolling: true } }),
    ),
  );
  await page.reload();
  await pane().getByText('By what name do you wish to be known?').waitFor();
  await typeCommand('Aldric');
  await pane().locator('input[type="password"].cmd').waitFor();
  await typeCommand('greatsword');
  await page.getByRole('dialog', { name: 'Save character' }).getByRole('button', { name: 'Not now' }).click();
  await pane().locator('.pane-class').waitFor();
  other = await app.context.newPage();
  await other.goto(`${app.origin}/`);
  // A page behind another tab gets no animation frames.
  await page.bringToFront();
}, 240_000);

afterAll(async () => {
  await app?.close();
  await sim?.stop();
});

describe('the five themes', () => {
  it('shows a fight with the side panel and chat in every theme', async () => {
    await typeCommand('north;north;north');
    await sim.until(() => roomOf('Aldric') === 3101);
    await typeCommand('gossip the rabbit is mine');
    await typeCommand('say to arms');
    await page.locator('section.chat p.ch-say').waitFor();
    await typeCommand('kill rabbit');
    for (const theme of themes) {
      await useTheme(theme);
      // Fresh numbers for each picture, taken at once, before they rise and go.
      await page.locator('.combat-number').first().waitFor({ state: 'detached' });
      expect(await roundsUntilANumber(theme)).toBeGreaterThan(0);
      await photograph('fight', theme);
      await photograph('side-panel', theme, page.locator('.side-panel'));
      await photograph('chat', theme, page.locator('.docked-chat'));
    }
    const room = sim.game.world.room(3101);
    for (let round = 0; round < 60 && (room?.mobs.length ?? 0) > 0; round += 1) sim.advance(1);
    expect(room?.mobs.length).toBe(0);
    expect(problems).toEqual([]);
  });

  it('shows each tool window in every theme', async () => {
    for (const { name, open, close } of toolWindows) {
      const window = await open();
      await window.waitFor();
      for (const theme of themes) {
        await useTheme(theme);
        await photograph(name, theme);
      }
      await window.getByRole('button', { name: close ?? 'Close', exact: true }).click();
      await window.waitFor({ state: 'detached' });
    }
    expect(problems).toEqual([]);
  });
});

describe('colours from the theme', () => {
  // Each case: a view, and how to show it. Its visible colours must all change between a light and a dark
  // theme: a colour that stays put was written into a view instead of taken from the theme.
  const views: { name: string; show: () => Promise<Locator>; hide?: (view: Locator) => Promise<void> }[] = [
    { name: 'the main window', show: async () => page.locator('.app') },
    ...toolWindows.map(({ name, open, close }) => ({
      name,
      show: open,
      hide: (window: Locator) => window.getByRole('button', { name: close ?? 'Close', exact: true }).click(),
    })),
  ];

  it.each(views)('$name has no colour of its own in any theme pair', async ({ show, hide }) => {
    const view = await show();
    const seen = new Map<Theme, Record<string, string>>();
    for (const theme of ['light', 'dark', 'forgebound', 'gilded-parchment'] as const) {
      await useTheme(theme);
      seen.set(theme, await visibleColours(view));
    }
    const light = seen.get('light') ?? {};
    expect(Object.keys(light).length).toBeGreaterThan(30);
    for (const [lighter, darker] of [
      ['light', 'dark'],
      ['gilded-parchment', 'forgebound'],
    ] as const) {
      const a = seen.get(lighter) ?? {};
      const b = seen.get(darker) ?? {};
      const fixed = Object.keys(a).filter((key) => key in b && a[key] === b[key]);
      expect(
        fixed.map((key) => `${key}: ${a[key]}`),
        `${lighter} against ${darker}`,
      ).toEqual([]);
    }
    if (hide) {
      await hide(view);
      await view.waitFor({ state: 'detached' });
    }
  });

  it('keeps the light colours for "light" when the platform prefers dark, and follows it for "system"', async () => {
    await page.emulateMedia({ colorScheme: 'dark' });
    const background = () => page.evaluate(() => getComputedStyle(document.body).backgroundColor);
    await useTheme('light');
    await expect(background()).resolves.toBe('rgb(238, 240, 243)');
    await useTheme('system');
    await expect(background()).resolves.toBe('rgb(14, 17, 22)');
    await page.emulateMedia({ colorScheme: 'light' });
    await expect(background()).resolves.toBe('rgb(238, 240, 243)');
  });
});

describe('the character window at the main window’s sizes', () => {
  // Each size: the header on top, the command line at the bottom, and the game text filling every pixel
  // between them, whatever the header holds.
  it.each([
    { width: 1440, height: 880 },
    { width: 720, height: 480 },
    { width: 390, height: 844 },
  ])('gives the game text all the room between header and command line at $width x $height', async (size) => {
    // The tests after this one expect the usual size, also when this one fails.
    onTestFinished(() => page.setViewportSize({ width: 1440, height: 880 }));
    await page.setViewportSize(size);
    await useTheme('dark');
    await expect.poll(async () => (await pane().locator('.term').boundingBox())?.height).toBeGreaterThan(30);
    // A new size can take the page more than one frame to lay out (the frame follows the width it was
    // given): the parts are measured together, once the same boxes come back three frames in a row.
    const [window, head, text, command] = await pane().evaluate(
      async (root, selectors) => {
        const read = () =>
          JSON.stringify(
            selectors.map((selector) => {
              const part = selector === ':scope' ? root : root.querySelector(selector);
              if (!part) throw new Error(`The character window shows no ${selector}.`);
              const { x, y, width, height } = part.getBoundingClientRect();
              return { x, y, width, height };
            }),
          );
        const nextFrame = () => new Promise((resolve) => requestAnimationFrame(resolve));
        let last = read();
        for (let agreeing = 1; agreeing < 3;) {
          await nextFrame();
          const now = read();
          agreeing = now === last ? agreeing + 1 : 1;
          last = now;
        }
        return JSON.parse(last) as { x: number; y: number; width: number; height: number }[];
      },
      [':scope', '.pane-head', '.term', '.input-row'],
    );
    const border = 1;
    expect(head.y).toBeCloseTo(window.y + border, 0);
    expect(text.y).toBeCloseTo(head.y + head.height, 0);
    expect(command.y).toBeCloseTo(text.y + text.height, 0);
    expect(command.y + command.height).toBeCloseTo(window.y + window.height - border, 0);
    expect(text.width).toBeCloseTo(window.width - 2 * border, 0);
    await photograph(`window-${size.width}x${size.height}`, 'dark');
  });
});

describe('reduced motion', () => {
  it('leaves no animation running in a fight or on the world map', async () => {
    await page.locator('.toolbar').getByRole('button', { name: 'Map' }).click();
    const map = page.getByRole('dialog', { name: 'Map' });
    await map.getByRole('group', { name: 'Map view' }).getByRole('button', { name: 'World' }).click();
    await map.locator('.wm-here-pulse').waitFor();
    await expect.poll(runningAnimations).toContain('wm-pulse');

    await page.emulateMedia({ reducedMotion: 'reduce' });
    await typeCommand('east');
    await sim.until(() => roomOf('Aldric') === 3104);
    await typeCommand('kill rabbit');
    expect(await roundsUntilANumber('reduced motion')).toBeGreaterThan(0);
    await expect.poll(runningAnimations).toEqual([]);
    await page.emulateMedia({ reducedMotion: 'no-preference' });
    await expect.poll(runningAnimations).toContain('wm-pulse');
    await map.getByRole('button', { name: 'Close', exact: true }).click();
    expect(problems).toEqual([]);
  });
});

describe('a phone-sized screen in a browser', () => {
  it('stacks the narrow character window’s header and fills the screen with a dialog or tool window', async () => {
    await page.setViewportSize({ width: 390, height: 844 });
    await expect.poll(() => page.evaluate(() => document.documentElement.dataset.mobileClient)).toBe('true');
    const head = pane().locator('.pane-head');
    await expect(head.evaluate((element) => getComputedStyle(element).display)).resolves.toBe('grid');
    const name = await pane().locator('.pane-title').boundingBox();
    const vitals = await pane().locator('.vitals').boundingBox();
    const tools = await pane().locator('.pane-tools').boundingBox();
    if (!name || !vitals || !tools) throw new Error('The header has no name, vital bars or tools.');
    expect(vitals.y).toBeGreaterThanOrEqual(name.y + name.height);
    // The tools stand to the right of both, never over the name or a bar's figures.
    const rightmost = await pane().evaluate((section) =>
      Math.max(
        ...[...section.querySelectorAll('.pane-title *, .vitals *')].map(
          (element) => element.getBoundingClientRect().right,
        ),
      ),
    );
    expect(tools.x).toBeGreaterThanOrEqual(rightmost);

    await page.getByRole('button', { name: 'Add or connect character' }).click();
    const chooser = page.getByRole('dialog', { name: 'Choose character' });
    await expect(chooser.boundingBox()).resolves.toMatchObject({ x: 0, width: 390 });
    await useTheme('gilded-parchment');
    await photograph('phone', 'gilded-parchment');
    await page.keyboard.press('Escape');
    await chooser.waitFor({ state: 'detached' });

    // Every tool window fills the screen too, and floats at its own place again on a wide screen.
    for (const { name, open, close = 'Close' } of toolWindows) {
      const window = await open();
      await expect(window.boundingBox()).resolves.toEqual({ x: 0, y: 0, width: 390, height: 844 });
      await expect(window.locator('.tool-resize').count()).resolves.toBe(0);
      await photograph(`phone-${name}`, 'gilded-parchment');
      if (name === 'map-world') {
        await page.setViewportSize({ width: 1440, height: 880 });
        await expect.poll(async () => (await window.boundingBox())?.width).toBeLessThanOrEqual(1440 - 16);
        expect((await window.boundingBox())?.x).toBeGreaterThanOrEqual(8);
      }
      await window.getByRole('button', { name: close, exact: true }).click();
      await window.waitFor({ state: 'detached' });
    }
    await page.setViewportSize({ width: 1440, height: 880 });
  });
});
