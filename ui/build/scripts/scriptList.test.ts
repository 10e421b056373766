// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { scriptEvents } from '../../testing/scriptGame';
import {
  filterScripts,
  nextFreeNumber,
  noScriptFilters,
  numberForTarget,
  numberToOpen,
  openProblem,
  scriptCountText,
} from './scriptList';
import { readScriptListRow } from './triggerRecord';

const zones = [
  { vnum: 12, name: 'Chalk Halls', low: 1200, high: 1203 },
  { vnum: 32, name: 'Goblin Warrens', low: 3200, high: 3299 },
];
const rows = [
  { vnum: 1200, name: 'Runes', host: 2, active: true, events: 4, attachments: 1 },
  { vnum: 1201, name: 'Broken', host: 2, active: false, events: 64, attachments: 0 },
  { vnum: 1203, name: 'Guard hello', host: 0, active: true, events: 64, attachments: 2 },
  { vnum: 3200, name: 'Goblin taunt', host: 0, active: false, events: 8, attachments: 1 },
].map(readScriptListRow);

describe('free numbers', () => {
  it.each([
    ['the lowest unused number', zones[0], rows, undefined, 1202],
    ['skips the open draft', zones[0], rows, 1202, undefined],
    ['none before the list loads', zones[0], undefined, undefined, undefined],
    ['none without a zone', undefined, rows, undefined, undefined],
  ])('%s', (_case, zone, list, taken, want) => {
    expect(nextFreeNumber(zone, list, taken)).toBe(want);
  });

  it.each([
    ['a prototype in a zone with room', 3250, 3201],
    ['a target outside every zone', 999, 'Every trigger number in that zone is in use.'],
  ])('for %s', (_case, target, want) => {
    expect(numberForTarget(zones, rows, target)).toBe(want);
  });

  it.each([
    ['a typed number', '1201', zones[0], 1202, 1201],
    ['the next free number', '', zones[0], 1202, 1202],
    ['a full zone', '', zones[0], undefined, 'Every trigger number in Chalk Halls is in use.'],
    ['no zone', ' ', undefined, undefined, 'Choose a zone at the top of Build, or type a trigger number.'],
  ])('opens %s', (_case, typed, zone, free, want) => {
    expect(numberToOpen(typed, zone, free)).toBe(want);
  });

  it('refuses numbers outside the builder zones', () => {
    expect(openProblem(zones, 1201)).toBeUndefined();
    expect(openProblem(zones, 5000)).toBe('Choose a number inside one of your builder zones.');
  });
});

describe('filters', () => {
  it.each([
    ['the zone range', zones[0], noScriptFilters, [1200, 1201, 1203]],
    ['every zone', undefined, noScriptFilters, [1200, 1201, 1203, 3200]],
    ['mobiles', undefined, { ...noScriptFilters, host: 0 as const }, [1203, 3200]],
    ['active ones', zones[0], { ...noScriptFilters, status: 'active' as const }, [1200, 1203]],
    ['drafts and off', undefined, { ...noScriptFilters, status: 'off' as const }, [1201, 3200]],
    ['an event name', undefined, { ...noScriptFilters, text: 'GREET' }, [1203]],
    ['a host label', undefined, { ...noScriptFilters, text: 'room' }, [1200, 1201]],
    ['a number', undefined, { ...noScriptFilters, text: '320' }, [3200]],
  ])('by %s', (_case, zone, filters, want) => {
    expect(filterScripts(rows, zone, filters, scriptEvents).map((r) => r.vnum)).toEqual(want);
  });

  it.each([
    [undefined, 0, zones[0], 'Loading game scripts…'],
    [rows, 2, zones[0], '2 of 3 game scripts in Chalk Halls'],
    [rows, 4, undefined, '4 of 4 game scripts'],
  ])('counts %#', (list, shown, zone, want) => {
    expect(scriptCountText(list, shown, zone)).toBe(want);
  });
});
