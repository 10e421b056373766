// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { LifecycleGame } from '../../testing/lifecycleGame';
import { zoneRowOf, type ZoneRow } from './zoneRow';
import {
  autoexitsOperation,
  codexHiddenOperation,
  forgeChanceText,
  forgeOperation,
  lifespanOperation,
  modeOperation,
  renameOperation,
  resetModeLabel,
  type ForgeForm,
} from './zoneSettingsOperations';
import {
  defaultForgeRule,
  saveButtonText,
  saveZonesTable,
  savingText,
  ZONE_TABLE_LIMITS,
} from './zonesTableSave';

const ember = { theme: 'ember', chance: 80, cap: 'ultra' };

describe('the zone settings editor', () => {
  it.each([
    [0, 'Never resets'],
    [1, 'Resets when no players are in it'],
    [2, 'Always resets'],
    [7, 'Reset mode 7'],
  ])('names reset mode %i "%s"', (mode, label) => {
    expect(resetModeLabel(mode)).toBe(label);
  });

  it.each([
    [renameOperation('Glimmer~', '  The Deep Cave '), 'name', 'The Deep Cave', 'Zone renamed.'],
    [lifespanOperation(30), 'lifespan', '30', 'Reset time saved.'],
    [lifespanOperation(0), 'lifespan', '1', 'Reset time saved.'],
    [modeOperation(1), 'mode', '1', 'Reset mode saved.'],
    [autoexitsOperation(false), 'autoexits', 'off', 'Autoexits saved.'],
    [codexHiddenOperation(true), 'codexhidden', 'on', 'Codex visibility saved.'],
  ])('sends %j', (operation, field, value, success) => {
    expect(operation).toEqual({ params: { op: 'zone', field, value }, success });
  });

  it.each([
    ['a blank name', 'Glimmer', '   '],
    ['the saved name', 'Glimmer~', 'Glimmer'],
    ['a name over 60 characters', 'Glimmer', 'x'.repeat(61)],
  ])('offers no rename for %s', (_what, saved, typed) => {
    expect(renameOperation(saved, typed)).toBeUndefined();
  });

  it.each<[string, ZoneRow['forge'], ForgeForm, string | undefined, string | undefined]>([
    ['a new rule', null, { on: true, theme: 'frost', chance: '8' }, 'frost 8%', 'Forged gear rule saved.'],
    [
      'a changed chance',
      ember,
      { on: true, theme: 'ember', chance: '2.5' },
      'ember 2.5%',
      'Forged gear rule saved.',
    ],
    [
      'a changed look',
      ember,
      { on: true, theme: 'frost', chance: '8' },
      'frost 8%',
      'Forged gear rule saved.',
    ],
    [
      'switching off',
      ember,
      { on: false, theme: 'ember', chance: '8' },
      'off',
      'Forged gear switched off for this zone.',
    ],
    ['the saved rule', ember, { on: true, theme: 'ember', chance: '8.0' }, undefined, undefined],
    ['off when off', null, { on: false, theme: 'ember', chance: '8' }, undefined, undefined],
    ['a chance of 0', null, { on: true, theme: 'ember', chance: '0' }, undefined, undefined],
    ['a chance of 0.04', null, { on: true, theme: 'ember', chance: '0.04' }, undefined, undefined],
    ['a chance over 100', null, { on: true, theme: 'ember', chance: '100.1' }, undefined, undefined],
    ['a chance that is no number', null, { on: true, theme: 'ember', chance: '8..' }, undefined, undefined],
  ])('saves the forge rule for %s', (_what, saved, form, value, success) => {
    const operation = forgeOperation(saved, form);
    expect(operation && { value: operation.params.value, success: operation.success }).toEqual(
      value === undefined ? undefined : { value, success },
    );
  });

  it('shows a saved chance in percent, and 8 without a rule', () => {
    expect([forgeChanceText({ ...ember, chance: 25 }), forgeChanceText(null)]).toEqual(['2.5', '8']);
  });
});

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

/** A game answering the table's saves, refusing the change whose "<zone> <field>" is named. */
function tableGame(refuse?: string, message = 'The game will not have it.') {
  const game = new LifecycleGame('telnet');
  game.replies['Builder.Resets.Do'] = (data) => [
    [
      'Builder.Result',
      `${String(data.zone)} ${String(data.field)}` === refuse ? { ok: false, message } : { ok: true },
    ],
  ];
  return game;
}

describe('saving the zones table', () => {
  const saved = [zone(30), zone(31, { forge: ember })];
  const staged = [zone(30, { lifespan: 0, mode: 1 }), zone(31, { autoexits: 0, forge: null })];

  it('sends every staged change in order and moves each into the saved copy', async () => {
    const game = tableGame();
    const statuses: string[] = [];
    const result = await saveZonesTable(game.client, { saved, staged }, (status) => statuses.push(status));
    expect(
      game.sent.map(([, data]) => `${String(data.zone)} ${String(data.field)}=${String(data.value)}`),
    ).toEqual(['30 lifespan=0', '30 mode=1', '31 autoexits=off', '31 forge=off']);
    expect(statuses).toEqual(['Saving 4 settings…']);
    expect(result).toEqual({ saved: staged, staged, status: '4 settings saved across 2 zones.' });
  });

  it.each([
    ['a refusal with its message', 'The game will not have it.', 'The game will not have it'],
    ['a refusal without one', '', 'The game refused that change'],
  ])('stops at the first failure, keeping the unsent edits staged: %s', async (_what, message, shown) => {
    const game = tableGame('31 autoexits', message);
    const result = await saveZonesTable(game.client, { saved, staged });
    expect(game.sent).toHaveLength(3);
    expect(result.status).toBe(
      `2 of 4 settings saved. Zone #31 autoexits: ${shown}. Unsent edits remain staged.`,
    );
    expect(result.saved).toEqual([staged[0], saved[1]]);
    expect(result.staged).toEqual(staged);
  });

  it.each([
    ['reset minutes over 9,999', [zone(30, { lifespan: 10000 })]],
    ['reset minutes that are no whole number', [zone(30, { lifespan: 2.5 })]],
    ['a forged chance of 0.05 %', [zone(30, { forge: { ...ember, chance: 0.5 } })]],
    ['a forged chance over 100 %', [zone(30, { forge: { ...ember, chance: 1001 } })]],
  ])('sends nothing with %s', async (_what, rows) => {
    const game = tableGame();
    const result = await saveZonesTable(game.client, { saved: [zone(30)], staged: rows });
    expect(result.status).toBe(ZONE_TABLE_LIMITS);
    expect(result.saved).toEqual([zone(30)]);
    expect(game.sent).toEqual([]);
  });

  it.each([
    [1, 'Save 1 change', 'Saving 1 setting…'],
    [3, 'Save 3 changes', 'Saving 3 settings…'],
  ])('counts %i change', (n, button, saving) => {
    expect([saveButtonText(n), savingText(n)]).toEqual([button, saving]);
  });

  it.each([
    [{ forge_themes: ['frost', 'ember'] }, { theme: 'frost', chance: 80, cap: 'ultra' }],
    [{ forge_themes: [] }, { theme: 'default', chance: 80, cap: 'ultra' }],
    [{}, { theme: 'default', chance: 80, cap: 'ultra' }],
  ])('gives a zone turned on the default rule %#', (meta, rule) => {
    expect(defaultForgeRule(meta)).toEqual(rule);
  });
});

describe("reading a zone's settings", () => {
  const sent = {
    vnum: 32,
    name: 'Glimmer~',
    low: 3200,
    high: 3299,
    lifespan: 30,
    mode: 2,
    autoexits: true,
    codexhidden: 0,
    forge: ember,
  };
  it.each<[string, unknown, ZoneRow | undefined]>([
    ['whole settings', sent, sent],
    [
      'settings without switches or rule',
      { ...sent, autoexits: undefined, codexhidden: undefined, forge: undefined },
      { ...sent, autoexits: 0, codexhidden: 0, forge: null },
    ],
    [
      'a rule without its cap',
      { ...sent, forge: { theme: 'ember', chance: 80 } },
      { ...sent, forge: { theme: 'ember', chance: 80, cap: '' } },
    ],
    ['a head without its number', { ...sent, vnum: undefined }, { ...sent, vnum: undefined }],
    ['a range given as text', { ...sent, low: '3200' }, undefined],
    ['a switch of 2', { ...sent, autoexits: 2 }, undefined],
    ['a rule with a fractional chance', { ...sent, forge: { theme: 'ember', chance: 8.5 } }, undefined],
    ['no name', { ...sent, name: null }, undefined],
    ['nothing', null, undefined],
  ])('%s', (_what, value, row) => {
    const read = zoneRowOf(value);
    expect(read && JSON.parse(JSON.stringify(read))).toEqual(row && JSON.parse(JSON.stringify(row)));
  });
});
