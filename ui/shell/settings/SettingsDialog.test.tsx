import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, onTestFinished, vi } from 'vitest';
import { loadFrames, type FramesSettings } from '../../character/framesSettings';
import { loadLayout, type LayoutSettings } from '../layout';
import { loadPrefs, savePrefs, defaultPrefs, type ClientPrefs } from '../../foundation/prefs';
import { readStoredJson } from '../../foundation/storage';
import { storageKeys } from '../../foundation/storageKeys';
import { pretendLayout, renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import { settingsTabs } from './settingsTabs';
import {
  buttonNamed,
  choose,
  click,
  control,
  openTab,
  pressKey,
  StoredSettingsDialog,
} from '../../testing/settingsTesting';

let rendered: Rendered | undefined;

const mount = (props: Parameters<typeof StoredSettingsDialog>[0] = {}) => {
  rendered = renderInPage(<StoredSettingsDialog {...props} />);
};

/** Leaves nothing but storage behind, then mounts the dialog again: what a reload of the page shows. */
const reload = (tab: string) => {
  rendered?.unmount();
  mount();
  openTab(tab);
};

beforeEach(() => localStorage.clear());
afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  localStorage.clear();
});

const prefs = () => loadPrefs();
const layout = () => loadLayout();
const frames = () => loadFrames();
const theme = () => readStoredJson(storageKeys.theme, null);

type Stored = () => unknown;

/**
 * Each control of each tab: how it is changed, where the change is stored and what it must hold then. The
 * change must be kept in storage and shown again after a reload.
 */
type ControlCase =
  | { tab: string; name: string; kind: 'check'; stored: Stored; expected: unknown }
  | { tab: string; name: string; kind: 'select'; option: string; stored: Stored; expected: unknown }
  | { tab: string; name: string; kind: 'text' | 'range'; value: string; stored: Stored; expected: unknown };

const check = (tab: string, name: string, stored: Stored, expected: unknown): ControlCase => ({
  tab,
  name,
  kind: 'check',
  stored,
  expected,
});
const pick = (tab: string, name: string, option: string, stored: Stored, expected: unknown): ControlCase => ({
  tab,
  name,
  kind: 'select',
  option,
  stored,
  expected,
});
const enter = (
  kind: 'text' | 'range',
  tab: string,
  name: string,
  value: string,
  stored: Stored,
  expected: unknown,
): ControlCase => ({ tab, name, kind, value, stored, expected });

const field =
  <Key extends keyof ClientPrefs>(key: Key) =>
  () =>
    prefs()[key];
const hud =
  <Key extends keyof ClientPrefs['combatHud']>(key: Key) =>
  () =>
    prefs().combatHud[key];
const frame =
  <Key extends keyof FramesSettings>(key: Key) =>
  () =>
    frames()[key];
const dock =
  <Key extends keyof LayoutSettings>(key: Key) =>
  () =>
    layout()[key];

const controlCases: ControlCase[] = [
  enter('text', 'General', 'Command stacking character', '|', field('separator'), '|'),
  pick('General', 'After sending a command', 'Keep it, selected', field('keepInput'), true),
  check('General', 'Recent commands button beside the command line', field('historyButton'), true),
  pick('General', 'Where you type', 'One input, with a "send to" choice', dock('inputMode'), 'single'),
  check('General', 'Copy game text as soon as it is selected', field('copyOnSelect'), true),
  check('Display', 'Flash active damage- and heal-over-time numbers', field('flashOverTime'), false),
  pick('Display', 'Game text size', '16 px', field('fontSize'), 16),
  pick('Display', 'Theme', 'Gilded Parchment', theme, 'gilded-parchment'),
  check('Display', 'Show movable party and target frames over the master character', hud('enabled'), true),
  enter('range', 'Display', 'Combat overlay opacity', '50', hud('opacity'), 0.5),
  enter('text', 'Display', 'Large combat number threshold', '500', hud('largeHit'), 500),
  pick('Accessibility', 'Game text size', '22 px', field('fontSize'), 22),
  check('Accessibility', 'Use screen reader play mode', field('screenReader'), true),
  enter('range', 'Accessibility', 'Alert volume', '40', field('alertVolume'), 40),
  check('Windows', 'Play linked characters in one window', field('linkedPlay'), true),
  pick(
    'Windows',
    'Follower windows',
    'Show everything, like the master window',
    field('followersShowAll'),
    true,
  ),
  check('Windows', 'Show a typing line under the chat panel', field('chatInput'), true),
  check('Windows', 'Also show communications in normal MUD text', field('channelsInMud'), true),
  check('Frame settings', 'Map', dock('miniMap'), false),
  check('Frame settings', 'Party frame', dock('partyVisible'), false),
  check('Frame settings', 'In the room', dock('roomVisible'), false),
  check('Frame settings', 'Meters', dock('metersVisible'), false),
  check(
    'Frame settings',
    'Show paladin, antipaladin and druid companions in the room frame',
    frame('showRoomCompanions'),
    false,
  ),
  check(
    'Frame settings',
    "Show other players' charmed pets in the room frame",
    frame('showOtherPets'),
    false,
  ),
  check(
    'Frame settings',
    "Hide my and my group's charmed pets from the room frame",
    frame('hideFriendlyPets'),
    false,
  ),
  check(
    'Frame settings',
    'Show paladin, antipaladin and druid companions in the party frame',
    frame('showCompanions'),
    true,
  ),
  check(
    'Frame settings',
    'Show paladin, antipaladin and druid companions in the buff bar',
    frame('showGuardians'),
    false,
  ),
  check(
    'Frame settings',
    "Show other grouped players' charmed pets in the party frame",
    frame('showGroupPets'),
    true,
  ),
  pick('Frame settings', 'Show', 'Only what is missing (red)', frame('buffShow'), 'missing'),
  check('Automation', 'Show which trigger sent a command', field('triggerNotes'), false),
  pick('Automation', 'Hold when nobody has typed for', 'Never hold', field('autopilotIdle'), 0),
  check(
    'Builder',
    'Build mode: click a room title, a mob or an object in the game text to edit it',
    field('buildMode'),
    true,
  ),
];

describe('every control', () => {
  it.each(controlCases)('$tab: "$name" changes its setting and keeps it over a reload', (each) => {
    mount();
    openTab(each.tab);
    const element = control<HTMLInputElement & HTMLSelectElement>(each.name);
    expect(each.stored()).not.toEqual(each.expected);
    if (each.kind === 'check') click(element);
    else if (each.kind === 'select') choose(element, each.option);
    else typeInto(element, each.value);
    expect(each.stored()).toEqual(each.expected);

    reload(each.tab);
    const again = control<HTMLInputElement & HTMLSelectElement>(each.name);
    if (each.kind === 'check') expect(again.checked).toBe(each.expected);
    if (each.kind === 'select') expect(again.selectedOptions[0]?.text).toBe(each.option);
    if (each.kind === 'text' || each.kind === 'range') expect(again.value).toBe(each.value);
    expect(each.stored()).toEqual(each.expected);
  });
});

const tabs = () => [...document.querySelectorAll<HTMLElement>('[role="tab"]')];
const selectedTab = () => {
  const found = tabs().find((tab) => tab.getAttribute('aria-selected') === 'true');
  if (!found) throw new Error('No tab is selected.');
  return found;
};

describe('the dialog frame', () => {
  it('is the tool window "Settings" with its version, ten tabs and "Done" focused', () => {
    // The window's focus goes to its first control with a layout box; the simulated page lays nothing out.
    onTestFinished(pretendLayout());
    mount();
    const dialog = document.querySelector('[role="dialog"][aria-label="Settings"]');
    expect(dialog?.closest('.tool-layer')).not.toBeNull();
    expect(dialog?.querySelector('.modal-head h2')?.textContent).toBe('Settings version 0.2.62');
    expect(document.querySelector('[role="tablist"]')?.getAttribute('aria-label')).toBe('Settings sections');
    expect(tabs().map((tab) => tab.textContent)).toEqual(settingsTabs.map(([, label]) => label));
    expect(selectedTab().textContent).toBe('General');
    expect(document.activeElement).toBe(buttonNamed('Done'));
  });

  it.each([
    ['General', ['Browser client', 'Typing']],
    ['Display', ['Display', 'Experimental combat overlay · optional']],
    ['Accessibility', ['Text and screen reader', 'Audio alerts']],
    ['Windows', ['Session link', 'Windows']],
    ['Automation', ['Triggers', 'Autopilot']],
    ['Builder', ['Building']],
  ])('shows on %s the groups %j', (tab, groups) => {
    mount();
    openTab(tab);
    const legends = [...document.querySelectorAll('[role="tabpanel"] fieldset > legend')];
    expect(legends.map((legend) => legend.textContent)).toEqual(groups);
  });

  it('shows the version history on "What\'s new"', () => {
    mount({ start: 'about' });
    const panel = document.querySelector('[role="tabpanel"]');
    expect(panel?.querySelector('h2')?.textContent).toBe('Varnholt New Client version history');
    expect(panel?.querySelector('h3')?.textContent).toMatch(/^Version \d/);
  });

  it('opens on the tab it is given', () => {
    mount({ start: 'frames' });
    expect(selectedTab().textContent).toBe('Frame settings');
    expect(control('Map')).toBeDefined();
  });

  it.each([
    ['Done', (dialog: Element) => click(buttonNamed('Done', dialog))],
    ['Escape in a field', () => pressKey(control('Command stacking character'), 'Escape')],
  ])('closes with %s and gives the focus back to what had it', (_case, close) => {
    const opener = document.createElement('button');
    document.body.append(opener);
    opener.focus();
    const onClose = vi.fn(() => rendered?.unmount());
    mount({ onClose });
    expect(document.activeElement).not.toBe(opener);
    close(document.querySelector('[role="dialog"]') ?? document.body);
    rendered = undefined;
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(document.activeElement).toBe(opener);
    opener.remove();
  });
});

describe('the tab row by keyboard', () => {
  it.each([
    ['General', 'ArrowRight', 'Music & sounds'],
    ['General', 'ArrowDown', 'Music & sounds'],
    ['General', 'ArrowLeft', "What's new"],
    ['General', 'ArrowUp', "What's new"],
    ["What's new", 'ArrowRight', 'General'],
    ['Windows', 'Home', 'General'],
    ['Windows', 'End', "What's new"],
    ['Display', 'ArrowLeft', 'Music & sounds'],
  ])('from %s, %s selects and focuses %s', (from, key, to) => {
    mount();
    openTab(from);
    pressKey(selectedTab(), key);
    expect(selectedTab().textContent).toBe(to);
    expect(document.activeElement).toBe(selectedTab());
    // Only the selected tab is in the tab order.
    expect(tabs().map((tab) => tab.tabIndex)).toEqual(tabs().map((tab) => (tab === selectedTab() ? 0 : -1)));
  });

  it('leaves the tab alone on other keys', () => {
    mount();
    pressKey(selectedTab(), 'a');
    expect(selectedTab().textContent).toBe('General');
  });
});

describe("what each tab's controls guard", () => {
  it.each([
    [' ', ''],
    ['  ', ''],
    [' #', '#'],
    ['ab', 'a'],
  ])('"Command stacking character" typed %j stores %j', (typed, separator) => {
    mount();
    typeInto(control('Command stacking character'), typed);
    expect(prefs().separator).toBe(separator);
    expect(control('Command stacking character').value).toBe(separator);
  });

  it('shows ";" in the stacking example while stacking is off', () => {
    savePrefs({ ...defaultPrefs, separator: '' });
    mount();
    expect(document.querySelector('[role="tabpanel"]')?.textContent).toContain('Example: n;n;open door');
  });

  it('keeps "Quieter combat speech" while screen-reader mode is off, and frees it when it is on', () => {
    savePrefs({ ...defaultPrefs, quietCombat: true });
    mount();
    openTab('Accessibility');
    const quiet = control('Quieter combat speech');
    expect(quiet.disabled).toBe(true);
    expect(quiet.checked).toBe(true);
    click(control('Use screen reader play mode'));
    expect(control('Quieter combat speech').disabled).toBe(false);
    click(control('Quieter combat speech'));
    expect(prefs().quietCombat).toBe(false);
  });

  it('lets four names be linked, then disables the rest until one is unticked', () => {
    savePrefs({ ...defaultPrefs, linkedPlay: true, linkedNames: ['oswin'] });
    mount({ characterNames: ['Aldric', 'Mirelle', 'Character 3', 'Sefa', 'Tamsin'] });
    openTab('Windows');
    const boxes = () =>
      [...document.querySelectorAll<HTMLLabelElement>('[role="tabpanel"] label.settings-check')]
        .filter((label) => /^[A-Z][a-z]+$/.test(label.textContent ?? ''))
        .map((label) => [label.textContent, label.control as HTMLInputElement] as const);
    expect(boxes().map(([name]) => name)).toEqual(['Aldric', 'Mirelle', 'Sefa', 'Tamsin', 'Oswin']);
    click(control('Aldric'));
    click(control('Mirelle'));
    click(control('Sefa'));
    expect(prefs().linkedNames).toEqual(['oswin', 'aldric', 'mirelle', 'sefa']);
    expect(control('Tamsin').disabled).toBe(true);
    click(control('Mirelle'));
    expect(prefs().linkedNames).toEqual(['oswin', 'aldric', 'sefa']);
    expect(control('Tamsin').disabled).toBe(false);
  });

  it('says how to offer names when no character is logged in', () => {
    savePrefs({ ...defaultPrefs, linkedPlay: true });
    mount({ characterNames: ['Character 1'] });
    openTab('Windows');
    expect(document.querySelector('[role="tabpanel"]')?.textContent).toContain(
      'Log in characters to choose them here.',
    );
  });

  it.each([
    ['', 1],
    ['0', 1],
    ['-20', 1],
    ['2500000', 1_000_000],
    ['12.6', 13],
  ])('"Emphasize amounts at least" typed %j stores %d', (typed, largeHit) => {
    mount();
    openTab('Display');
    typeInto(control('Large combat number threshold'), typed);
    expect(prefs().combatHud.largeHit).toBe(largeHit);
  });

  it('keeps "Scrolling combat numbers" disabled until the overlay is on, and resets positions', () => {
    savePrefs({
      ...defaultPrefs,
      combatHud: { ...defaultPrefs.combatHud, positions: { party: { x: 0.4, y: 0.2 } } },
    });
    mount();
    openTab('Display');
    expect(control('Scrolling combat numbers').disabled).toBe(true);
    click(control('Show movable party and target frames over the master character'));
    click(control('Scrolling combat numbers'));
    expect(prefs().combatHud).toMatchObject({
      enabled: true,
      scrolling: true,
      positions: { party: { x: 0.4 } },
    });
    click(buttonNamed('Reset overlay positions'));
    expect(prefs().combatHud).toMatchObject({ enabled: true, scrolling: true, positions: {} });
    expect(document.querySelector('[role="tabpanel"]')?.textContent).toContain(
      'Frame background opacity: 85%',
    );
  });

  it.each([
    [0, true],
    [5, false],
  ])('disables the sound previews at alert volume %d: %s', (alertVolume, disabled) => {
    savePrefs({ ...defaultPrefs, alertVolume });
    mount();
    openTab('Accessibility');
    expect(buttonNamed('Preview tell sound').disabled).toBe(disabled);
    expect(buttonNamed('Preview low-health sound').disabled).toBe(disabled);
    expect(document.querySelector('[role="tabpanel"]')?.textContent).toContain(
      `Alert volume (${alertVolume}%)`,
    );
  });

  it('shows an absent alert volume as 100', () => {
    mount();
    openTab('Accessibility');
    expect(control('Alert volume').value).toBe('100');
  });

  it('follows preferences another window changes', () => {
    mount();
    openTab('Builder');
    expect(
      control('Build mode: click a room title, a mob or an object in the game text to edit it').checked,
    ).toBe(false);
    act(() => {
      savePrefs({ ...defaultPrefs, buildMode: true });
      window.dispatchEvent(new StorageEvent('storage', { key: storageKeys.prefs }));
    });
    expect(
      control('Build mode: click a room title, a mob or an object in the game text to edit it').checked,
    ).toBe(true);
  });
});
