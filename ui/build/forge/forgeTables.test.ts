// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  forgeCellKey,
  forgeCellTip,
  forgeColumnLabel,
  forgeGrid,
  forgeResetTip,
  forgeRowHeading,
  forgeRowOf,
  forgeTabs,
  forgeZoneRulesOf,
  zoneChancePercent,
  type ForgeColumn,
  type ForgeRow,
} from './forgeTables';

const row = (table: string, key: string, field: string, index: number, value = 5): ForgeRow => [
  table,
  key,
  field,
  index,
  value,
  5,
  0,
  10,
];

describe('the Forge tables', () => {
  it('has the eight tabs in order, zone drops first', () => {
    expect(forgeTabs.map((tab) => [tab.id, tab.label])).toEqual([
      ['zones', 'Zone drops'],
      ['stat', 'Stats'],
      ['quality', 'Quality'],
      ['bracket', 'Tiers'],
      ['archetype', 'Archetypes'],
      ['slot', 'Slot caps'],
      ['armor', 'Armor class'],
      ['misc', 'Other'],
    ]);
    expect(forgeTabs.find((tab) => tab.id === 'misc')?.help).toBe(
      'Drawback chance: the percent of items offered a trade (a penalty on one stat for more of another).',
    );
  });

  it.each([
    ['archetype keeps the field as it is', 'dam_roll', 3, 'archetype', 'dam_roll'],
    ['a cap names its tier', 'cap', 0, 'stat', 'cap · newbie'],
    ['a per-tier field with blanks', 'damroll_cap', 5, 'slot', 'damroll cap · endgame'],
    ['typical at the fourth tier', 'typical', 3, 'armor', 'typical · high'],
    ['a tier index no tier has', 'hitroll_cap', 7, 'slot', 'hitroll cap · 7'],
    ['one stat', 'count', 0, 'quality', '1 stat'],
    ['several stats', 'count', 2, 'quality', '3 stats'],
    ['any other field with blanks', 'ml_min', 4, 'bracket', 'ml min'],
  ])('heads a column: %s', (_name, field, index, tab, label) => {
    expect(forgeColumnLabel(field, index, tab)).toBe(label);
  });

  it.each([
    ['archetype', false, 'Archetype'],
    ['quality', false, 'Quality'],
    ['bracket', false, 'Tier'],
    ['stat', false, 'Stat'],
    ['slot', false, 'Slot'],
    ['misc', false, 'Slot'],
    ['armor', true, 'Rule'],
    ['stat', true, 'Stat'],
  ])('heads the first column of %s (configuration %s) "%s"', (tab, configuration, heading) => {
    expect(forgeRowHeading(tab, configuration)).toBe(heading);
  });

  it('lays out one table: keys and columns in order of arrival, gaps left empty', () => {
    const rows = [
      row('stat', 'str', 'cost', 0),
      row('stat', 'str', 'cap', 1),
      row('quality', 'fine', 'weight', 0),
      row('stat', 'dex', 'cap', 1, 7),
      row('stat', 'dex', 'cap', 0),
    ];
    const grid = forgeGrid(rows, 'stat');
    expect(grid.keys).toEqual(['str', 'dex']);
    expect(grid.columns.map((column) => column.label)).toEqual(['cost', 'cap · mid', 'cap · newbie']);
    const [cost, capMid] = grid.columns as [ForgeColumn, ForgeColumn];
    expect(grid.cell('dex', capMid)?.[4]).toBe(7);
    expect(grid.cell('dex', cost)).toBeUndefined();
  });

  it('keys a cell by table, key, field and index, and gives its tips', () => {
    const cell: ForgeRow = ['slot', 'finger', 'damroll_cap', 2, 4, 3, 0, 9];
    expect(forgeCellKey(cell)).toBe('slot|finger|damroll_cap|2');
    expect(forgeCellTip(cell)).toBe('Default 3. Allowed 0 to 9.');
    expect(forgeResetTip(cell)).toBe('Back to the default (3)');
  });

  it.each([
    ['a whole row', ['stat', 'str', 'cap', 0, 1, 2, 0, 9], true],
    ['a short row', ['stat', 'str', 'cap', 0, 1, 2, 0], false],
    ['a number as text', ['stat', 'str', 'cap', '0', 1, 2, 0, 9], false],
    ['a fraction', ['stat', 'str', 'cap', 0, 1.5, 2, 0, 9], false],
    ['no list', { table: 'stat' }, false],
  ])('reads %s from the game', (_name, value, readable) => {
    expect(forgeRowOf(value) !== undefined).toBe(readable);
  });

  it('reads zone rules, dropping unreadable ones, and shows a chance in percent', () => {
    const reply = forgeZoneRulesOf({
      rules: [{ zone: 30, name: 'Midgaard', theme: 'ember', chance: 25, cap: 'ultra' }, { name: 'no zone' }],
      themes: ['ember', 7, 'frost'],
    });
    expect(reply).toEqual({
      rules: [{ zone: 30, name: 'Midgaard', theme: 'ember', chance: 25, cap: 'ultra' }],
      themes: ['ember', 'frost'],
    });
    expect(forgeZoneRulesOf(null)).toEqual({ rules: [], themes: [] });
    expect([1, 20, 1000].map(zoneChancePercent)).toEqual(['0.1', '2.0', '100.0']);
  });
});
