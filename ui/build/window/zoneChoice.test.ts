// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { ALL_ZONES, parseZones, zoneLabel, zonesByName, zoneToShow, type BuildZone } from './zoneChoice';

const zones: BuildZone[] = [
  { vnum: 30, name: 'Midgaard', low: 3000, high: 3099 },
  { vnum: 32, name: 'Goblin Warrens', low: 3200, high: 3299 },
  { vnum: 12, name: 'Goblin Warrens', low: 1200, high: 1299 },
];

describe('the zone choice', () => {
  it('reads the usable rows, without the trailing "~" of a name', () => {
    expect(
      parseZones([
        { vnum: 30, name: 'Midgaard~', low: 3000, high: 3099 },
        { vnum: 31, name: 'Broken', low: 3199, high: 3100 },
        { vnum: '33', name: 'Text', low: 3300, high: 3399 },
        { vnum: 34, low: 3400, high: 3499 },
        null,
      ]),
    ).toEqual([
      { vnum: 30, name: 'Midgaard', low: 3000, high: 3099 },
      { vnum: 34, name: '', low: 3400, high: 3499 },
    ]);
  });

  it('lists the zones by name, then number, each with its range', () => {
    expect(zonesByName(zones).map(zoneLabel)).toEqual([
      'Goblin Warrens (1200-1299)',
      'Goblin Warrens (3200-3299)',
      'Midgaard (3000-3099)',
    ]);
  });

  it.each<[string, number | null, number | undefined, number | undefined, number | null, number | null]>([
    ['keeps "All zones"', ALL_ZONES, 3001, 12, 3201, ALL_ZONES],
    ['keeps a zone still offered', 12, 3001, 30, 3201, 12],
    ["goes to the target's zone", 99, 3201, 30, 3001, 32],
    ['goes to the zone whose commands were asked for', null, undefined, 12, 3001, 12],
    ['passes over a requested zone the character may not build in', null, undefined, 99, 3201, 32],
    ["goes to the character's zone without a target", null, undefined, undefined, 3001, 30],
    ['goes to the first zone when neither is in one', null, 9001, undefined, 9002, 30],
  ])('%s', (_, current, target, requested, here, shown) => {
    expect(zoneToShow(current, zones, target, requested, here)).toBe(shown);
  });

  it('shows nothing without zones', () => expect(zoneToShow(null, [], 3001, 30, 3001)).toBeNull());
});
