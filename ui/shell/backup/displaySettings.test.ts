import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { defaultLayout } from '../layout';
import {
  displaySettingsEntries,
  displaySettingsTexts as texts,
  readDisplaySettings,
  validateDisplaySettings,
} from './displaySettings';

beforeEach(() => localStorage.clear());
afterEach(() => localStorage.clear());

const store = (key: string, value: unknown) => localStorage.setItem(key, JSON.stringify(value));

describe('display settings from a backup', () => {
  it.each([
    ['not an object', 'dark', texts.invalid],
    ['a list', [], texts.invalid],
    ['null', null, texts.invalid],
    ['an unknown key', { colour: 'red' }, texts.unknownKey],
    ['an unknown theme', { theme: 'neon' }, texts.theme],
    ['an unknown target', { target: 'moon' }, texts.target],
    ['a zoom below the range', { mapZoom: 0.5 }, texts.mapZoom],
    ['a zoom above the range', { mapZoom: 2.6 }, texts.mapZoom],
    ['a zoom that is text', { mapZoom: '1' }, texts.mapZoom],
    ['a map focus that is not a switch', { mapKeepGameFocused: 'yes' }, texts.mapFocus],
    ['text sizes that are a list', { paneFontSizes: [12] }, texts.textSize],
    ['a text size of an unknown kind', { paneFontSizes: { 'room-map': 12 } }, texts.textSize],
    ['a text size out of range', { paneFontSizes: { chat: 33 } }, texts.textSize],
    ['a layout that is not an object', { layout: 'wide' }, texts.layout],
    ['a layout with an unknown key', { layout: { sidebar: true } }, texts.layoutKey],
    ['a layout switch that is a number', { layout: { chatOpen: 1 } }, texts.layoutSwitch],
    ['a grid split of 0', { layout: { gridCol: 0 } }, texts.layoutSize],
    ['a panel size of 4,001', { layout: { dockWidth: 4001 } }, texts.layoutSize],
    ['a map position of "left"', { layout: { mapPosition: 'left' } }, texts.mapPosition],
    ['an unknown typing mode', { layout: { inputMode: 'one' } }, texts.typingMode],
    ['a saved window of slot 5', { layout: { popouts: ['slot:5'] } }, texts.savedWindows],
    ['a panel order of three', { layout: { dockOrder: ['map', 'party', 'room'] } }, texts.panelOrder],
    [
      'a panel order with a repeat',
      { layout: { dockOrder: ['map', 'party', 'room', 'room'] } },
      texts.panelOrder,
    ],
    ['a panel height of an unknown panel', { layout: { dockHeights: { chat: 100 } } }, texts.panelHeights],
    ['a panel height of 39', { layout: { dockHeights: { map: 39 } } }, texts.panelHeights],
  ])('refuse %s', (_case, value, message) => {
    expect(() => validateDisplaySettings(value)).toThrow(message);
  });

  it('report the first problem in the checking order', () => {
    expect(() => validateDisplaySettings({ layout: 'x', theme: 'neon', mapZoom: 9 })).toThrow(texts.theme);
  });

  it('keep only the keys given, the layout completed from the defaults', () => {
    expect(
      validateDisplaySettings({
        mapZoom: 0.75,
        paneFontSizes: { chat: 8, map: 32 },
        layout: { chatOpen: false, popouts: ['chat', 'slot:2', 'chat'], dockHeights: { map: 40 } },
      }),
    ).toEqual({
      mapZoom: 0.75,
      paneFontSizes: { chat: 8, map: 32 },
      layout: { ...defaultLayout, chatOpen: false, popouts: ['chat', 'slot:2'], dockHeights: { map: 40 } },
    });
  });
});

describe('display settings of this computer', () => {
  it('are the defaults when nothing is stored', () => {
    expect(readDisplaySettings()).toEqual({
      theme: 'system',
      target: 'direct',
      mapZoom: 1,
      mapKeepGameFocused: true,
      paneFontSizes: {},
      layout: defaultLayout,
    });
  });

  it('clamp or drop stored values out of range, so they always pass the backup check', () => {
    store('theme', 'neon');
    store('target', 'moon');
    store('map.zoom.v1', 7);
    store('map.keep-game-focused.v1', false);
    store('popout.size.chat', 40);
    store('popout.size.pane', 14);
    store('layout.v1', { sidebar: true, dockWidth: 9000, gridCol: 0, dockOrder: ['map'] });
    localStorage.setItem('popout.size.map', '{broken');
    const settings = readDisplaySettings();
    expect(settings).toEqual({
      theme: 'system',
      target: 'direct',
      mapZoom: 2.5,
      mapKeepGameFocused: false,
      paneFontSizes: { pane: 14 },
      layout: { ...defaultLayout, dockWidth: 4000, gridCol: 1 },
    });
    expect(validateDisplaySettings(settings)).toEqual(settings);
  });
});

describe('storage entries of display settings', () => {
  it('hold only what is present', () => {
    expect(displaySettingsEntries({ target: 'telnet', mapZoom: 2 })).toEqual([
      ['target', 'telnet'],
      ['map.zoom.v1', 2],
    ]);
  });

  it('name all five text sizes, removing the kinds without one', () => {
    expect(displaySettingsEntries({ theme: 'dark', paneFontSizes: { chat: 12 } })).toEqual([
      ['theme', 'dark'],
      ['popout.size.pane', undefined],
      ['popout.size.chat', 12],
      ['popout.size.frames', undefined],
      ['popout.size.guide', undefined],
      ['popout.size.map', undefined],
    ]);
  });
});
