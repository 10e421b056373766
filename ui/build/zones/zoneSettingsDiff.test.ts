// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { ZoneRow } from './zoneRow';
import { diffZoneSettings } from './zoneSettingsDiff';

const row = (vnum: number, patch: Partial<ZoneRow> = {}): ZoneRow => ({
  vnum,
  name: 'Midgaard~',
  low: vnum * 100,
  high: vnum * 100 + 99,
  lifespan: 30,
  mode: 2,
  autoexits: 1,
  codexhidden: 0,
  forge: { theme: 'ember', chance: 80, cap: 'ultra' },
  ...patch,
});

describe('zone setting edits', () => {
  it.each<[string, Partial<ZoneRow>, [string, string][]]>([
    ['an unchanged row', {}, []],
    [
      'numbers as text, in order',
      { mode: 0, lifespan: 45 },
      [
        ['lifespan', '45'],
        ['mode', '0'],
      ],
    ],
    ['truth values compare as truth', { autoexits: true, codexhidden: false }, []],
    [
      'switches as on and off',
      { autoexits: 0, codexhidden: true },
      [
        ['autoexits', 'off'],
        ['codexhidden', 'on'],
      ],
    ],
    [
      'a Forge rule with its chance in percent',
      { forge: { theme: 'frost', chance: 85, cap: 'ultra' } },
      [['forge', 'frost 8.5%']],
    ],
    ['a removed Forge rule', { forge: null }, [['forge', 'off']]],
    ['a Forge cap alone is no change', { forge: { theme: 'ember', chance: 80, cap: 'low' } }, []],
  ])('%s', (_, patch, edits) => {
    expect(diffZoneSettings([row(30)], [row(30, patch)])).toEqual(
      edits.map(([field, value]) => ({ zone: 30, field, value })),
    );
  });

  it('edits only staged rows with a saved row of the same number, each under its own zone', () => {
    const saved = [row(30), row(31, { forge: null })];
    const staged = [
      row(31, { forge: { theme: 'ember', chance: 5, cap: 'ultra' } }),
      row(32, { mode: 0 }),
      row(30, { mode: 1 }),
    ];
    expect(diffZoneSettings(saved, staged)).toEqual([
      { zone: 31, field: 'forge', value: 'ember 0.5%' },
      { zone: 30, field: 'mode', value: '1' },
    ]);
  });
});
