// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { defaultLayout, type LayoutSettings } from '../layout';
import { dockArrangement, layoutFromDock, narrowDockArrangement } from './dockArrangement';

const layoutWith = (change: Partial<LayoutSettings>): LayoutSettings => ({ ...defaultLayout, ...change });

describe('side panel arrangement from the layout', () => {
  it.each([
    ['the default order', {}, ['map', 'party', 'room', 'meters']],
    [
      'the map second for the older "bottom" form',
      { mapPosition: 'bottom' },
      ['party', 'map', 'room', 'meters'],
    ],
    [
      'a stored order of every section',
      { dockOrder: ['meters', 'room', 'party', 'map'] },
      ['meters', 'room', 'party', 'map'],
    ],
    [
      'the default order over a stored order of three sections',
      { dockOrder: ['room', 'party', 'map'] },
      ['map', 'party', 'room', 'meters'],
    ],
    [
      'the "bottom" order over a stored order of three sections',
      { dockOrder: ['room', 'party', 'map'], mapPosition: 'bottom' },
      ['party', 'map', 'room', 'meters'],
    ],
  ] as const)('uses %s', (_, change, order) => {
    expect(dockArrangement(layoutWith(change as Partial<LayoutSettings>), false).order).toEqual(order);
  });

  it.each([
    ['nothing by default', {}, false, []],
    ['the map when the mini map is off', { miniMap: false }, false, ['map']],
    ['the map while the room map has its own window', {}, true, ['map']],
    [
      'party, room and meters by their switches',
      { partyVisible: false, roomVisible: false, metersVisible: false },
      false,
      ['party', 'room', 'meters'],
    ],
    ['not the meters when their switch was never set', { metersVisible: undefined }, false, []],
  ] as const)('hides %s', (_, change, roomMapOpen, hidden) => {
    expect(dockArrangement(layoutWith(change as Partial<LayoutSettings>), roomMapOpen).hidden).toEqual(
      hidden,
    );
  });

  it('takes heights from the defaults, then the stored heights, then the map height', () => {
    expect(dockArrangement(defaultLayout, false).heights).toEqual({ map: 260, room: 200, meters: 160 });
    const layout = layoutWith({ mapHeight: 300, dockHeights: { map: 120, party: 240, room: 90 } });
    expect(dockArrangement(layout, false).heights).toEqual({ map: 300, party: 240, room: 90, meters: 160 });
  });
});

describe('a rearranged side panel stored in the layout', () => {
  const arrangement = {
    order: ['party', 'room', 'map', 'meters'],
    hidden: ['room', 'map'],
    heights: { map: 180, party: 220 },
  } as const;

  it('stores the order, heights and what is shown', () => {
    expect(layoutFromDock(arrangement, defaultLayout, false)).toEqual({
      dockOrder: ['party', 'room', 'map', 'meters'],
      dockHeights: { map: 180, party: 220 },
      mapHeight: 180,
      miniMap: false,
      partyVisible: true,
      roomVisible: false,
      metersVisible: true,
    });
  });

  it('keeps the mini map switch while the room map has its own window', () => {
    expect(layoutFromDock(arrangement, defaultLayout, true).miniMap).toBe(true);
    const off = layoutWith({ miniMap: false });
    expect(layoutFromDock({ ...arrangement, hidden: [] }, off, true).miniMap).toBe(false);
  });

  it('keeps the map height when the panel gives none', () => {
    const change = layoutFromDock(
      { ...arrangement, heights: { party: 220 } },
      layoutWith({ mapHeight: 333 }),
      false,
    );
    expect(change.mapHeight).toBe(333);
  });

  it('comes back as the arrangement it was made from', () => {
    const layout = { ...defaultLayout, ...layoutFromDock(arrangement, defaultLayout, false) };
    expect(dockArrangement(layout, false)).toEqual({
      order: arrangement.order,
      hidden: ['map', 'room'],
      heights: { map: 180, party: 220, room: 200, meters: 160 },
    });
  });
});

describe('narrow screens', () => {
  it.each(['map', 'party', 'room', 'meters'] as const)(
    'show only the %s section, in default order and heights',
    (view) => {
      const arrangement = narrowDockArrangement(view);
      expect(arrangement.order).toEqual(['map', 'party', 'room', 'meters']);
      expect(arrangement.order.filter((section) => !arrangement.hidden.includes(section))).toEqual([view]);
      expect(arrangement.heights).toEqual({ map: 260, room: 200, meters: 160 });
    },
  );
});
