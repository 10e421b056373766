// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { BuilderClient } from '../../session/builder/builderClient';
import { answeringSession } from '../../testing/builderTesting';
import type { ZoneRow } from '../zones/zoneRow';
import {
  readForgeZoneRules,
  removeZoneRule,
  saveZoneRule,
  ZONE_CHANCE_OUT_OF_RANGE,
  zoneChanceTenths,
  zoneChanceText,
  zoneDropCells,
  zoneDropsIntro,
  zoneOverviewCells,
  zonesWithoutRule,
} from './forgeZoneRules';

type Packages = [string, Record<string, unknown>][];

function game(respond: (data: Record<string, unknown>) => Packages) {
  const session = answeringSession((_pkg, data) => respond(data));
  return { session, client: new BuilderClient(session) };
}

const rule = { zone: 30, name: 'Midgaard', theme: 'ember', chance: 25, cap: 'ultra' };
const zonesReply: Packages[number] = ['Builder.Forge.Zones', { rules: [rule], themes: ['ember', 'frost'] }];

describe('the live zone chance', () => {
  it.each([
    ['2', 20],
    ['0.1', 1],
    ['100', 1000],
    ['2.25', 23],
    ['0.04', undefined],
    ['100.1', undefined],
    ['.', undefined],
    ['1.2.3', undefined],
    ['', undefined],
  ])('reads "%s" as %s tenths', (text, tenths) => {
    expect(zoneChanceTenths(text)).toBe(tenths);
  });

  it('keeps only digits and points of what is typed', () => {
    expect(zoneChanceText('2,5 %')).toBe('25');
    expect(zoneChanceText('1.5x')).toBe('1.5');
  });
});

describe('saving zone rules', () => {
  it('sends the rule with the ultra cap and takes the new list', async () => {
    const { session, client } = game(() => [zonesReply, ['Builder.Result', { ok: true }]]);
    const saved = await saveZoneRule(client, 30, 'ember', '2.5');
    expect(session.sent.map((m) => [m.pkg, m.data])).toEqual([
      ['Builder.Forge.Zone', expect.objectContaining({ zone: 30, theme: 'ember', chance: 25, cap: 'ultra' })],
    ]);
    expect(saved).toEqual({ rules: { rules: [rule], themes: ['ember', 'frost'] }, note: 'Zone 30 saved.' });
  });

  it.each(['.', '1.2.3', '0', '250'])('refuses the chance "%s" without sending', async (text) => {
    const { session, client } = game(() => []);
    await expect(saveZoneRule(client, 30, 'ember', text)).rejects.toThrow(ZONE_CHANCE_OUT_OF_RANGE);
    expect(session.sent).toEqual([]);
  });

  it('fails a save the game refuses even though a zone list came with it', async () => {
    const { client } = game(() => [zonesReply, ['Builder.Result', { ok: false, message: 'No such look.' }]]);
    await expect(saveZoneRule(client, 30, 'glass', '2')).rejects.toThrow('No such look.');
  });

  it('removes a rule', async () => {
    const { session, client } = game(() => [
      ['Builder.Result', { ok: true }],
      ['Builder.Forge.Zones', { rules: [], themes: [] }],
    ]);
    expect(await removeZoneRule(client, 30)).toEqual({
      rules: { rules: [], themes: [] },
      note: 'Zone 30 no longer drops forged gear.',
    });
    expect(session.sent[0]?.data).toMatchObject({ zone: 30, off: 1 });
  });

  it('reads the rules, or fails with the result that came instead', async () => {
    expect((await readForgeZoneRules(game(() => [zonesReply]).client)).rules).toEqual([rule]);
    const refusing = game(() => [['Builder.Result', { ok: false, message: 'Not yours.' }]]);
    await expect(readForgeZoneRules(refusing.client)).rejects.toThrow('Not yours.');
  });
});

const zone = (vnum: number, name: string, forge: ZoneRow['forge'] = null): ZoneRow => ({
  vnum,
  name,
  low: vnum * 100,
  high: vnum * 100 + 99,
  lifespan: 15,
  mode: 2,
  autoexits: 1,
  codexhidden: false,
  forge,
});

describe('zone texts', () => {
  it('offers the zones without a rule by name and number', () => {
    const rules = { rules: [rule], themes: ['ember'] };
    expect(zonesWithoutRule([zone(30, 'Midgaard'), zone(31, 'Haon-Dor~')], rules)).toEqual([
      { vnum: 31, label: 'Haon-Dor (31)' },
    ]);
  });

  it.each([
    [1, 'The engine returned 1 zone-drop rule through'],
    [0, 'The engine returned 0 zone-drop rules through'],
    [2, 'The engine returned 2 zone-drop rules through'],
  ])('counts %i read-only rules', (n, start) => {
    expect(zoneDropsIntro(n, 40)).toBe(
      `${start} the C-compatible Forge.Zones response. The zone overview is a separate paged view of all 40 zones visible to this builder.`,
    );
  });

  it('shows a rule and a zone of the overview as read-only rows', () => {
    expect(zoneDropCells({ ...rule, name: '' })).toEqual(['Zone 30 (30)', 'ember', '2.5%']);
    expect(zoneOverviewCells(zone(30, 'Midgaard~', { theme: 'ember', chance: 20, cap: 'ultra' }))).toEqual([
      'Midgaard (30)',
      '3000–3099',
      '15 min',
      '2',
      'On',
      'ember, 2.0%',
    ]);
    expect(zoneOverviewCells({ ...zone(31, 'Haon-Dor'), autoexits: false }).slice(4)).toEqual(['Off', 'Off']);
  });
});
