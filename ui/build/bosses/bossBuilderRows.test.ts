// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { bossCatalog, bossSpecs, names, proc } from '../../testing/bossTesting';
import type { ProcedureEntry } from '../loot/procedures';
import {
  applyBossBuilderRows,
  bossBuilderRows,
  canDuplicateRow,
  checkProcedureList,
  duplicateRow,
  isRemovableRow,
  moveRow,
  TOO_MANY_PROCEDURES,
  type BossBuilderRow,
} from './bossBuilderRows';

const badge = 'On this mob (#3001)';
const row = (entry: ProcedureEntry, patch: Partial<BossBuilderRow> = {}): BossBuilderRow => ({
  id: `source-${entry[0]}`,
  entry,
  checked: true,
  duplicate: false,
  ...patch,
});
const many = (count: number) => Array.from({ length: count }, (_, i) => row(proc(`mob_p${i}`)));

describe('the Boss Builder rows', () => {
  it('checks the list’s entries, hides the Forge controls and adds the missing defaults unchecked', () => {
    const list = [proc('forge_drop'), proc('mob_throw', 20), proc('mob_guard'), proc('mob_throw', 30)];
    const defaults = [
      'mob_throw',
      'enrage',
      'mob_defender',
      'obj_glow',
      'no_such_proc',
      'enrage',
      'mob_guard',
      'forge_mythic',
    ];
    const rows = bossBuilderRows(defaults, list, bossCatalog, badge);
    expect(rows.map(({ id, checked, duplicate, badge: b }) => [id, checked, duplicate, b])).toEqual([
      ['source-1', true, false, undefined],
      ['source-2', true, false, undefined],
      ['source-3', true, true, undefined],
      ['default-enrage', false, false, undefined],
    ]);
    expect(bossBuilderRows(['enrage'], list, bossCatalog, badge).map((r) => r.badge)).toEqual([
      badge,
      badge,
      badge,
      undefined,
    ]);
    expect(rows[3].entry).toEqual(['enrage', 100, 0, 0, 0, 0, 0, 0, 0]);
  });

  it.each<[string, BossBuilderRow[], string[]]>([
    [
      'first when the rows came from the mob',
      [row(proc('mob_guard'))],
      ['forge_drop', 'forge_mythic', 'mob_guard'],
    ],
    [
      'last once a row came from a generated fight',
      [row(proc('mob_guard')), row(proc('mob_throw'), { generated: true })],
      ['mob_guard', 'mob_throw', 'forge_drop', 'forge_mythic'],
    ],
    [
      'with the unchecked rows left out',
      [row(proc('mob_guard'), { checked: false }), row(proc('enrage'))],
      ['forge_drop', 'forge_mythic', 'enrage'],
    ],
  ])('applies the Forge controls %s', (_, rows, expected) => {
    const applied = applyBossBuilderRows(bossSpecs, rows);
    expect(names(applied.list)).toEqual(expected);
    expect(applied.saved).toBe(1);
  });

  it('applies to a mob without a list', () => {
    expect(applyBossBuilderRows(undefined, [row(proc('enrage'))])).toEqual({ list: [proc('enrage')] });
  });
});

describe('checking the rows', () => {
  const bad = (label: string) => `${label}: check the chance (1–100), damage type and whole-number settings.`;
  it.each<[string, BossBuilderRow[], string]>([
    ['62 rows with both Forge controls', many(62), ''],
    ['63 rows with both Forge controls', many(63), TOO_MANY_PROCEDURES],
    ['63 rows with one unchecked', [...many(62), row(proc('enrage'), { checked: false })], ''],
    ['a chance of 0', [row(proc('mob_throw', 0))], bad('Throw')],
    ['a chance of 101', [row(proc('mob_throw', 101))], bad('Throw')],
    ['chances of 1 and 100', [row(proc('mob_throw', 1)), row(proc('enrage', 100))], ''],
    ['a fraction in an argument', [row(proc('damage_ramp', 100, 0, 2.5))], bad('Damage ramp')],
    ['an argument beyond 32 bits', [row(proc('enrage', 100, 0, 2147483648))], bad('Enrage')],
    ['the smallest 32-bit argument', [row(proc('enrage', 100, 0, -2147483648))], ''],
    ['a fractional skip-below flag', [row(proc('enrage', 100, 0.5))], bad('Enrage')],
    ['a category below 0', [row(proc('area_attack', 30, 0, 1, 2, 0, 0, 0, -1))], bad('Area attack')],
    ['the last category', [row(proc('area_attack', 30, 0, 1, 2, 0, 0, 0, 8))], ''],
    ['a category past the last', [row(proc('area_attack', 30, 0, 1, 2, 0, 0, 0, 9))], bad('Area attack')],
    ['a bad row left unchecked', [row(proc('mob_throw', 0), { checked: false })], ''],
    ['the first of two bad rows', [row(proc('mob_cleave', 0)), row(proc('mob_throw', 0))], bad('Cleave')],
  ])('%s', (_, rows, message) => {
    expect(checkProcedureList(bossSpecs, rows, 9)).toBe(message);
  });
});

describe('editing rows', () => {
  it('can duplicate no row of a mob with 62 procedures and both Forge controls', () => {
    expect(canDuplicateRow(bossSpecs, many(62))).toBe(false);
    expect(canDuplicateRow(bossSpecs, [...many(61), row(proc('enrage'), { checked: false })])).toBe(true);
    expect(canDuplicateRow(undefined, many(63))).toBe(true);
  });

  it('inserts a checked copy after the row under the first free copy name', () => {
    const rows = [row(proc('mob_phase', 100, 0, 3), { checked: false, badge }), row(proc('enrage'))];
    const once = duplicateRow(rows, 0);
    const twice = duplicateRow(once, 0);
    expect(twice.map((r) => [r.id, r.checked, r.duplicate, r.badge])).toEqual([
      ['source-mob_phase', false, false, badge],
      ['copy-2', true, true, badge],
      ['copy-1', true, true, badge],
      ['source-enrage', true, false, undefined],
    ]);
    twice[1].entry[3] = 9;
    expect(rows[0].entry[3]).toBe(3);
  });

  it.each<[string, BossBuilderRow, boolean]>([
    ['a copy', row(proc('enrage'), { id: 'copy-1' }), true],
    ['a badged row', row(proc('enrage'), { badge }), true],
    ['a default', row(proc('enrage'), { id: 'default-enrage', checked: false }), false],
  ])('lets %s be removed: %s', (_, subject, removable) => {
    expect(isRemovableRow(subject)).toBe(removable);
  });

  it.each<[number, -1 | 1, string[]]>([
    [0, 1, ['b', 'a', 'c']],
    [2, -1, ['a', 'c', 'b']],
    [0, -1, ['a', 'b', 'c']],
    [2, 1, ['a', 'b', 'c']],
  ])('moves row %i by %i', (index, direction, order) => {
    const rows = ['a', 'b', 'c'].map((name) => row(proc(name)));
    expect(moveRow(rows, index, direction).map((r) => r.entry[0])).toEqual(order);
  });
});
