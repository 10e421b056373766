import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { loadFrames, type FramesSettings } from '../../session/framesSettings';
import { loadLayout, type LayoutSettings } from '../layout';
import { loadPrefs, savePrefs, defaultPrefs, type ClientPrefs } from '../prefs';
import { readStoredJson } from '../storage';
import { storageKeys } from '../storageKeys';
import { renderInPage, typeInto, type Rendered } from '../testRender';
import { settingsTabs } from './settingsTabs';
import {
  buttonNamed,
  choose,
  click,
  control,
  openTab,
  pressKey,
  StoredSettingsDialog,
} from './settingsTesting';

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

const field = <Key extends keyof ClientPrefs>(key: Key) => () => prefs()[key];
const hud = <Key extends keyof ClientPrefs['combatHud']>(key: Key) => () => prefs().combatHud[key];
const frame = <Key extends keyof FramesSettings>(key: Key) => () => frames()[key];
const dock = <Key extends keyof LayoutSettings>(key: Key) => () => layout()[key];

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
  pick('Windows', 'Follower windows', 'Show everything, like the master window', field('followersShowAll'), true),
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
  check('Frame settings', "Show other players' charmed pets in the room frame", frame('showOtherPets'), false),
  check('Frame settings', "Hide my and my group's charmed pets from the room frame", frame('hideFriendlyPets'), false),
  check(
    'Frame settings',
    'Show paladin, antipaladin and druid companions in the party frame',
    frame('showCompanions'),
    true,
  ),
  check('Frame settings', 'Show paladin, antipaladin and druid companions in the buff bar', frame('showGuardians'), false),
  check('Frame settings', "Show other grouped players' charmed pets in the party frame", frame('showGroupPets'), true),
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
