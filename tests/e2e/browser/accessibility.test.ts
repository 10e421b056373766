// An accessibility audit of every window and dialog a player can open, in a browser (Debian's Chromium, the
// built application, the simulator on the engine interface). axe-core checks each one in full in the dark
// theme, and its colours again in every other theme; a serious or critical finding fails the window's test,
// a moderate one is printed. A window joins the audit with one row in the table of scans below.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Locator, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { startSim, type Sim } from '../../../sim/sim';
import { auditInThemes, fileName, type Theme } from './axeAudit';
import { collectPageErrors, serveApp, type ServedApp } from './servedApp';
import { typeCommand } from './commandLine';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/accessibility/', import.meta.url));

let sim: Sim;
let app: ServedApp;
let page: Page;
/** A second window of the same client, where the theme is chosen as a player would in Settings. */
let other: Page;
const problems: string[] = [];
/** Lets the guide's script through to the window that waits for it. */
let releaseGuideScript: () => void = () => undefined;

const pane = (name: string) =>
  page.locator('section.pane', { has: page.locator('.pane-name', { hasText: name }) });
const dialog = (name: string) => page.getByRole('dialog', { name, exact: true });

/** Chooses the theme in the other window; every window of the client follows it. */
async function useTheme(theme: Theme, scanned: Page): Promise<void> {
  await other.evaluate((name) => localStorage.setItem('theme', JSON.stringify(name)), theme);
  await expect
    .poll(() => scanned.evaluate(() => document.documentElement.getAttribute('data-theme')))
    .toBe(theme);
  // Colours that fade from one theme to the next are measured once they have arrived.
  await scanned.waitForFunction(() =>
    document.getAnimations().every((animation) => !(animation instanceof CSSTransition)),
  );
}

/** Audits a window in every theme, choosing each in the other window. */
const auditWindow = (name: string, scanned: Page, photographed: boolean) =>
  auditInThemes(name, scanned, (theme) => useTheme(theme, scanned), photographed ? artifacts : undefined);

async function logIn(window: Locator, name: string, password: string): Promise<void> {
  await window.locator('.term').getByText('By what name do you wish to be known?').waitFor();
  await typeCommand(window, name);
  await window.locator('input[type="password"].cmd').waitFor();
  await typeCommand(window, password);
}

/** Opens another character window from the chooser and logs it in. */
async function addCharacter(name: string, password: string): Promise<void> {
  await page.getByRole('button', { name: 'Add or connect character' }).click();
  await dialog('Choose character').getByRole('button', { name: 'New character', exact: true }).click();
  await logIn(page.locator('section.pane').last(), name, password);
  await pane(name).locator('.pane-class').waitFor();
}

/** Opens a window of the client from a button in the main window and waits for it to draw. */
async function popOut(button: Locator, shows: (popout: Page) => Locator): Promise<Page> {
  const [popout] = await Promise.all([app.context.waitForEvent('page'), button.click()]);
  collectPageErrors(popout, problems);
  await shows(popout).first().waitFor();
  return popout;
}

/** Opens the Settings dialog on one of its tabs. */
async function openSettings(tab: string): Promise<Page> {
  if (!(await dialog('Settings').isVisible()))
    await page.locator('.toolbar').getByRole('button', { name: 'Settings' }).click();
  await dialog('Settings').getByRole('tab', { name: tab, exact: true }).click();
  return page;
}

async function closeWith(window: Locator, button: string): Promise<void> {
  await window.getByRole('button', { name: button, exact: true }).click();
  await window.waitFor({ state: 'detached' });
}

async function openTool(button: string, name: string, tab?: string): Promise<Page> {
  if (!(await dialog(name).isVisible()))
    await page.locator('.toolbar').getByRole('button', { name: button }).click();
  if (tab) await dialog(name).getByRole('tab', { name: tab }).click();
  return page;
}

async function openFromToolsMenu(button: string): Promise<void> {
  await page.locator('.toolbar').getByRole('button', { name: 'Tools', exact: true }).click();
  await page
    .getByRole('dialog', { name: 'Tools' })
    .getByRole('button', { name: button, exact: true })
    .click();
}

/** Shows an inspection card for the first thing a command lists, by pointing at it. */
async function inspectFirst(command: string, shown: string): Promise<Page> {
  const window = pane('Mirelle');
  await typeCommand(window, command);
  await window.locator('.term').getByText(shown).last().waitFor();
  await window.locator('.term .inspection-anchor').last().hover();
  await dialog('Inspection').locator('.inspection-body').waitFor();
  return page;
}

async function setScreenReaderMode(on: boolean): Promise<void> {
  await openSettings('Accessibility');
  const mode = dialog('Settings').getByRole('checkbox', { name: 'Use screen reader play mode' });
  await mode.setChecked(on);
  await closeWith(dialog('Settings'), 'Done');
}

const settingsTabs = [
  'General',
  'Music & sounds',
  'Display',
  'Accessibility',
  'Windows',
  'Frame settings',
  'Automation',
  'Account sync & backup',
  'Builder',
  "What's new",
];
const profileTabs = ['Triggers', 'Aliases', 'Variables', 'Requests', 'Autopilot', 'Keys'];
const accountTabs = [
  'Vault',
  'Inventory',
  'Account aliases',
  'Account prompt',
  'Achievements',
  'Leaderboards',
];

interface Scan {
  readonly name: string;
  /** Brings the window up and returns the page it is in. */
  readonly show: () => Promise<Page>;
  /** Takes it down again, leaving the main window as it was before `show`. */
  readonly hide?: (shown: Page) => Promise<void>;
  /** Kept as a picture in every theme, not only in the first. */
  readonly photographed?: boolean;
}

/**
 * Every window and dialog, in the order a player meets them. Each row starts from the main window as the
 * rows before it left it.
 */
const scans: Scan[] = [
  { name: 'the first screen', show: async () => page },
  {
    name: 'a window whose script is still on its way',
    show: async () => {
      const held = await app.context.newPage();
      collectPageErrors(held, problems);
      const arrived = new Promise<void>((resolve) => (releaseGuideScript = resolve));
      await held.route(/\/assets\/GuidePanel-[a-z0-9]{8}\.js$/, async (route) => {
        await arrived;
        await route.continue();
      });
      await held.setViewportSize({ width: 1440, height: 880 });
      await held.goto(`${app.origin}/`);
      await held.locator('.toolbar').getByRole('button', { name: 'Tools', exact: true }).click();
      await held
        .getByRole('dialog', { name: 'Tools' })
        .getByRole('button', { name: 'Guide', exact: true })
        .click();
      await held.getByRole('status').filter({ hasText: 'Loading the guide…' }).waitFor();
      return held;
    },
    hide: async (held) => {
      releaseGuideScript();
      await held.getByRole('dialog', { name: 'Guide', exact: true }).waitFor();
      await expect(held.getByText('Loading the guide…').count()).resolves.toBe(0);
      await held.close();
    },
  },
  {
    name: 'the character chooser',
    show: async () => {
      await page.getByRole('button', { name: 'Add or connect character' }).click();
      await dialog('Choose character').waitFor();
      return page;
    },
    hide: () => closeWith(dialog('Choose character'), 'Close'),
  },
  {
    name: 'the offer to remember a character',
    show: async () => {
      await logIn(page.locator('section.pane').first(), 'Mirelle', 'sunlight');
      await dialog('Save character').waitFor();
      return page;
    },
    hide: () => closeWith(dialog('Save character'), 'Not now'),
  },
  {
    name: 'one character playing',
    show: async () => {
      const window = pane('Mirelle');
      await window.locator('.pane-class').waitFor();
      await typeCommand(window, 'gossip well met');
      await typeCommand(window, 'look');
      await page.locator('section.chat p').first().waitFor();
      return page;
    },
    photographed: true,
  },
  ...settingsTabs.map((tab, index) => ({
    name: `Settings › ${tab}`,
    show: () => openSettings(tab),
    ...(index === settingsTabs.length - 1 && { hide: () => closeWith(dialog('Settings'), 'Done') }),
  })),
  ...profileTabs.map((tab) => ({
    name: `Profiles › ${tab}`,
    show: () => openTool('Profiles', 'Triggers, aliases and keys', tab),
  })),
  {
    name: 'the trigger editor',
    show: async () => {
      const profiles = dialog('Triggers, aliases and keys');
      await profiles.getByRole('tab', { name: 'Triggers' }).click();
      await profiles.getByRole('button', { name: 'New trigger' }).click();
      await profiles.getByRole('textbox', { name: 'Trigger name' }).waitFor();
      return page;
    },
    hide: () => closeWith(dialog('Triggers, aliases and keys'), 'Close'),
  },
  {
    name: 'the map',
    show: async () => {
      await openTool('Map', 'Map');
      await dialog('Map').locator('.room').first().waitFor();
      return page;
    },
  },
  {
    name: 'the world map',
    show: async () => {
      await dialog('Map')
        .getByRole('group', { name: 'Map view' })
        .getByRole('button', { name: 'World' })
        .click();
      await dialog('Map').locator('.world-map .wm-zone').first().waitFor();
      return page;
    },
    hide: () => closeWith(dialog('Map'), 'Close'),
  },
  ...['Items', 'Mobs'].map((tab, index) => ({
    name: `Library › ${tab}`,
    show: async () => {
      await openTool('Library', 'Library');
      await dialog('Library')
        .getByRole('tab', { name: new RegExp(`^${tab}`) })
        .click();
      await dialog('Library')
        .getByRole('tab', { name: new RegExp(`^${tab} \\(`) })
        .waitFor();
      return page;
    },
    ...(index === 1 && { hide: () => closeWith(dialog('Library'), 'Close') }),
  })),
  {
    name: 'the guide',
    show: async () => {
      await openFromToolsMenu('Guide');
      await dialog('Guide').waitFor();
      return page;
    },
    hide: () => closeWith(dialog('Guide'), 'Close'),
  },
  ...accountTabs.map((tab, index) => ({
    name: `Account › ${tab}`,
    show: async () => {
      await openTool('Account', 'Account', tab);
      await dialog('Account').getByRole('tab', { name: tab, selected: true }).waitFor();
      return page;
    },
    ...(index === accountTabs.length - 1 && { hide: () => closeWith(dialog('Account'), 'Close') }),
  })),
  {
    name: 'an item card',
    show: () => inspectFirst('inventory', 'You are carrying:'),
    hide: async () => page.keyboard.press('Escape'),
  },
  {
    name: 'an ability card',
    show: () => inspectFirst('skills', 'You know:'),
    hide: async () => page.keyboard.press('Escape'),
  },
  {
    name: 'screen-reader mode',
    show: async () => {
      await setScreenReaderMode(true);
      await page.getByRole('region', { name: 'Game text' }).waitFor();
      return page;
    },
    hide: () => setScreenReaderMode(false),
  },
  {
    name: 'the chat in its own window',
    show: () =>
      popOut(page.locator('section.chat').getByRole('button', { name: 'Pop out' }), (chat) =>
        chat.getByRole('heading', { name: 'Chat' }),
      ),
    hide: (chat) => chat.close(),
  },
  {
    name: 'the frames in their own window',
    show: () =>
      popOut(page.locator('.side-panel').getByRole('button', { name: 'Pop out' }), (frames) =>
        frames.getByRole('heading', { name: 'Party and enemies' }),
      ),
    hide: (frames) => frames.close(),
  },
  {
    name: 'two characters playing',
    show: async () => {
      await addCharacter('Aldric', 'greatsword');
      return page;
    },
  },
  {
    name: 'three characters playing',
    show: async () => {
      await addCharacter('Sefa', 'fireball');
      return page;
    },
    photographed: true,
  },
  {
    name: 'a character in its own window',
    show: () =>
      popOut(pane('Sefa').getByRole('button', { name: 'Pop out' }), (window) =>
        window.locator('section.pane .pane-class'),
      ),
    hide: (window) => window.close(),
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
  await page.locator('section.pane .term').getByText('By what name do you wish to be known?').waitFor();
  other = await app.context.newPage();
  await other.goto(`${app.origin}/`);
  // A page behind another tab gets no animation frames.
  await page.bringToFront();
}, 240_000);

afterAll(async () => {
  await app?.close();
  await sim?.stop();
});

describe('the accessibility audit', () => {
  it.each(scans)('finds nothing serious in $name', async ({ name, show, hide, photographed }) => {
    const shown = await show();
    await shown.bringToFront();
    const failures = await auditWindow(name, shown, photographed ?? false);
    await shown.screenshot({ path: join(artifacts, fileName(name)) });
    await page.bringToFront();
    await hide?.(shown);
    expect(failures).toEqual([]);
    expect(problems).toEqual([]);
  });
});
