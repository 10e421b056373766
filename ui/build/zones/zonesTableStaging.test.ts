// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { ZoneRow } from './zoneRow';
import {
  editRow,
  KEEP_ALL,
  overviewFailedText,
  stageBulk,
  zoneCountText,
  zoneFound,
  type BulkSettings,
  type RowEdit,
} from './zonesTableStaging';

const meta = { forge_themes: ['ember', 'frost'] };
const ember = { theme: 'ember', chance: 80, cap: 'ultra' };
const frost = { theme: 'frost', chance: 25, cap: 'low' };

const zone = (vnum: number, patch: Partial<ZoneRow> = {}): ZoneRow => ({
  vnum,
  name: `Zone ${vnum}~`,
  low: vnum * 100,
  high: vnum * 100 + 99,
  lifespan: 30,
  mode: 2,
  autoexits: 1,
  codexhidden: 0,
  forge: null,
  ...patch,
});

describe('staging a row of the zones table', () => {
  it.each<[string, ZoneRow, RowEdit, Partial<ZoneRow>]>([
    ['reset minutes', zone(1), { field: 'lifespan', value: 0 }, { lifespan: 0 }],
    ['the reset type', zone(1), { field: 'mode', value: 1 }, { mode: 1 }],
    ['shown exits', zone(1), { field: 'autoexits', value: 0 }, { autoexits: 0 }],
    ['forged drops on, with the default rule', zone(1), { field: 'forge', on: true }, { forge: ember }],
    [
      'forged drops on, keeping a rule',
      zone(1, { forge: frost }),
      { field: 'forge', on: true },
      { forge: frost },
    ],
    ['forged drops off', zone(1, { forge: frost }), { field: 'forge', on: false }, { forge: null }],
    [
      'a look for a zone without a rule',
      zone(1),
      { field: 'theme', value: 'frost' },
      { forge: { ...ember, theme: 'frost' } },
    ],
    [
      'a chance in tenths, rounded',
      zone(1, { forge: frost }),
      { field: 'chance', percent: 12.34 },
      { forge: { ...frost, chance: 123 } },
    ],
    [
      'a chance for a zone without a rule',
      zone(1),
      { field: 'chance', percent: 0.1 },
      { forge: { ...ember, chance: 1 } },
    ],
  ])('sets %s', (_what, row, edit, patch) => {
    expect(editRow(row, edit, meta)).toEqual({ ...row, ...patch });
  });
});

describe('the bulk panel', () => {
  const staged = [zone(1), zone(2, { forge: frost }), zone(3, { forge: frost })];
  const selected = new Set([1, 2]);
  const bulk = (patch: Partial<BulkSettings>) => ({ ...KEEP_ALL, ...patch });

  it.each<[string, Partial<BulkSettings>, [Partial<ZoneRow>, Partial<ZoneRow>]]>([
    ['keeps everything when every field is empty', {}, [{}, {}]],
    [
      'sets minutes, type and exits',
      { lifespan: '45', mode: '0', autoexits: 'Off' },
      [
        { lifespan: 45, mode: 0, autoexits: 0 },
        { lifespan: 45, mode: 0, autoexits: 0 },
      ],
    ],
    ['removes every rule with forged drops off', { forge: 'Off', theme: 'frost' }, [{}, { forge: null }]],
    [
      'gives the default rule, or keeps the existing one, with forged drops on',
      { forge: 'On' },
      [{ forge: ember }, { forge: frost }],
    ],
    [
      'changes the look and chance only of zones that have a rule',
      { theme: 'ember', chance: '2.25' },
      [{}, { forge: { ...frost, theme: 'ember', chance: 23 } }],
    ],
    [
      'sets look and chance on every zone with forged drops on',
      { forge: 'On', chance: '5' },
      [{ forge: { ...ember, chance: 50 } }, { forge: { ...frost, chance: 50 } }],
    ],
  ])('%s on the selected zones', (_what, settings, [first, second]) => {
    const result = stageBulk(staged, selected, bulk(settings), meta);
    expect(result.staged).toEqual([{ ...staged[0], ...first }, { ...staged[1], ...second }, staged[2]]);
    expect(result.note).toBe(
      'Staged bulk settings for 2 zones. Review the highlighted rows, then Save or Discard.',
    );
  });
});

describe('the table texts', () => {
  it.each([
    ['31', true],
    ['zone 31', true],
    ['ZONE', true],
    ['3199', true],
    ['3100 3199', true],
    ['32', false],
  ])('finds "%s" in zone 31: %s', (find, found) => {
    expect(zoneFound(zone(31), find)).toBe(found);
  });

  it('counts and explains', () => {
    expect(zoneCountText(56, 3)).toBe('56 zones · 3 selected');
    expect(overviewFailedText('The game did not answer.')).toBe(
      'Zone settings unavailable: The game did not answer. The game may need its server update.',
    );
  });
});
