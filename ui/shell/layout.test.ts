import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { defaultLayout, loadLayout, normalizeLayout, saveLayoutChange, type LayoutSettings } from './layout';

beforeEach(() => localStorage.clear());
afterEach(() => localStorage.clear());

describe('a layout from a stored or restored value', () => {
  it.each([
    ['nothing', undefined],
    ['null', null],
    ['a list', []],
    ['a text', 'wide'],
  ])('is the defaults for %s', (_case, value) => {
    expect(normalizeLayout(value)).toStrictEqual(defaultLayout);
  });

  it.each<[string, Record<string, unknown>, Partial<LayoutSettings>]>([
    ['a missing party switch shows the party', { partyVisible: undefined }, { partyVisible: true }],
    ['a switch that is not true or false takes its default', { chatOpen: 'no', miniMap: 0 }, {}],
    ['switches are taken', { chatOpen: false, roomVisible: false }, { chatOpen: false, roomVisible: false }],
    ['the meters switch is kept when set', { metersVisible: false }, { metersVisible: false }],
    ['the meters switch stays absent otherwise', { metersVisible: 'yes' }, {}],
    ['a panel size of 40 is kept', { mapHeight: 40 }, { mapHeight: 40 }],
    ['a panel size below 40 is raised', { dockWidth: 39.9 }, { dockWidth: 40 }],
    ['a panel size of 4,000 is kept', { chatHeight: 4000 }, { chatHeight: 4000 }],
    ['a panel size above 4,000 is lowered', { mapHeight: 4001 }, { mapHeight: 4000 }],
    ['a panel size as text takes its default', { chatHeight: '300' }, {}],
    ['a grid split of 1 is kept', { gridCol: 1 }, { gridCol: 1 }],
    ['a grid split below 1 is raised', { gridRow: 0 }, { gridRow: 1 }],
    ['a grid split of 99 is kept', { gridRow: 99 }, { gridRow: 99 }],
    ['a grid split above 99 is lowered', { gridCol: 99.5 }, { gridCol: 99 }],
    ['a fractional grid split is kept', { gridCol: 37.25 }, { gridCol: 37.25 }],
    ['the map may go to the bottom', { mapPosition: 'bottom' }, { mapPosition: 'bottom' }],
    ['another map position is the top', { mapPosition: 'Bottom' }, {}],
    ['one shared command box may be chosen', { inputMode: 'single' }, { inputMode: 'single' }],
    ['another typing mode is one line per window', { inputMode: 'double' }, {}],
    [
      'pop-outs keep the valid entries once each',
      { popouts: ['chat', 'slot:1', 'chat', 'slot:5', 'slot:0', 'pane:s1', 'Map', 7, 'room-map', 'slot:4'] },
      { popouts: ['chat', 'slot:1', 'room-map', 'slot:4'] },
    ],
    ['pop-outs that are not a list are none', { popouts: 'chat' }, {}],
    [
      'a side-panel order of every section once is kept',
      { dockOrder: ['room', 'meters', 'map', 'party'] },
      { dockOrder: ['room', 'meters', 'map', 'party'] },
    ],
    ['an order missing a section is dropped', { dockOrder: ['room', 'map', 'party'] }, {}],
    ['an order naming a section twice is dropped', { dockOrder: ['room', 'map', 'party', 'map'] }, {}],
    ['an order with an unknown section is dropped', { dockOrder: ['room', 'map', 'party', 'chat'] }, {}],
    ['an order with a fifth entry is dropped', { dockOrder: ['room', 'map', 'party', 'meters', 'map'] }, {}],
    [
      'section heights keep known sections, clamped',
      { dockHeights: { map: 10, party: 5000, room: 120, chat: 300, meters: 'tall' } },
      { dockHeights: { map: 40, party: 4000, room: 120 } },
    ],
    ['section heights that are not an object are dropped', { dockHeights: [120] }, {}],
    ['a field the layout does not know is dropped', { zoom: 2 }, {}],
  ])('%s', (_case, stored, changed) => {
    expect(normalizeLayout(stored)).toStrictEqual({ ...defaultLayout, ...changed });
  });
});

describe('loading and changing the layout', () => {
  it('loads the defaults from nothing or a corrupt entry, and a checked stored layout', () => {
    expect(loadLayout()).toStrictEqual(defaultLayout);
    localStorage.setItem('layout.v1', '{"chatOpen":');
    expect(loadLayout()).toStrictEqual(defaultLayout);
    localStorage.setItem('layout.v1', '{"chatOpen":false,"dockWidth":9000}');
    expect(loadLayout()).toStrictEqual({ ...defaultLayout, chatOpen: false, dockWidth: 4000 });
  });

  it('merges a change over the current layout and stores the whole result', () => {
    const current = { ...defaultLayout, chatHeight: 200 };
    const next = saveLayoutChange(current, { dockWidth: 300, gridCol: 120 });
    expect(next).toStrictEqual({ ...defaultLayout, chatHeight: 200, dockWidth: 300, gridCol: 99 });
    expect(JSON.parse(localStorage.getItem('layout.v1') ?? 'null')).toStrictEqual(next);
  });
});
