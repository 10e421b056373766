// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { BuilderClient } from '../../session/builder/builderClient';
import { ScriptedSession, settle } from '../../testing/builderTesting';
import { proc } from '../../testing/bossTesting';
import { bossBuilderDataOf, generatedFightOf, UNREADABLE_FIGHT, type BossBuilderData } from './bossBuilderData';
import { deletePreset, loadBossBuilderData, saveDefaultProcs, savePreset } from './bossPresets';
import { fightSeed, randomFight, randomFightSizes } from './randomFight';

/** Runs one request, answers it with `packages` and gives what was sent and how it ended. */
async function play<T>(call: (client: BuilderClient) => Promise<T>, packages: [string, Record<string, unknown>][]) {
  const session = new ScriptedSession();
  const settled = call(new BuilderClient(session)).then(
    (value) => ({ value }),
    (error: Error) => ({ error: error.message }),
  );
  await settle();
  session.answer(packages);
  const outcome = await settled;
  const { request_id: _id, ...params } = session.sent[0].data;
  return { sent: [session.sent[0].pkg, params], outcome };
}

const shared: BossBuilderData = { revision: 7, defaultProcs: ['enrage'], presets: [] };
const dataAnswer = { revision: 8, defaultProcs: ['mob_throw'], presets: [{ name: 'Raid', entries: [proc('enrage')] }] };
const parsed = { value: bossBuilderDataOf(dataAnswer) };

describe('the shared Boss Builder settings', () => {
  it.each<[string, unknown, BossBuilderData]>([
    ['a full answer', dataAnswer, { revision: 8, defaultProcs: ['mob_throw'], presets: [{ name: 'Raid', entries: [proc('enrage')] }] }],
    ['nothing usable', 'nonsense', { revision: 0, defaultProcs: [], presets: [] }],
    [
      'loose parts, dropped one by one',
      {
        revision: 2.5,
        defaultProcs: ['enrage', 4, ''],
        presets: [
          { name: ' ', entries: [] },
          { name: 'Duel', entries: [proc('mob_throw'), ['mob_throw', 1], ['x', 1, 2, 3, 4, 5, 6, 7, 'eight'], 'odd'] },
          'odd',
        ],
      },
      { revision: 0, defaultProcs: ['enrage'], presets: [{ name: 'Duel', entries: [proc('mob_throw')] }] },
    ],
  ])('reads %s', (_, payload, expected) => {
    expect(bossBuilderDataOf(payload)).toEqual(expected);
  });

  it.each<[string, (c: BuilderClient) => Promise<unknown>, [string, Record<string, unknown>]]>([
    ['reads them', (c) => loadBossBuilderData(c), ['Builder.BossBuilder.Get', {}]],
    [
      'saves the default list with the revision it was made from',
      (c) => saveDefaultProcs(c, shared, ['mob_throw']),
      ['Builder.BossBuilder.SetDefaults', { defaultProcs: ['mob_throw'], revision: 7 }],
    ],
    [
      'saves a preset under its trimmed name',
      (c) => savePreset(c, shared, ' Raid ', [proc('enrage', 50)]),
      ['Builder.BossBuilder.SavePreset', { name: 'Raid', entries: [proc('enrage', 50)], revision: 7 }],
    ],
    [
      'deletes a preset',
      (c) => deletePreset(c, shared, 'Raid'),
      ['Builder.BossBuilder.DeletePreset', { name: 'Raid', revision: 7 }],
    ],
  ])('%s', async (_, call, sent) => {
    const played = await play(call, [['Builder.BossBuilder.Data', dataAnswer]]);
    expect(played).toEqual({ sent, outcome: parsed });
  });

  it('fails with the game’s message when it refuses a change', async () => {
    const played = await play((c) => savePreset(c, shared, 'Raid', []), [
      ['Builder.Result', { ok: false, message: 'Someone changed the presets first.' }],
    ]);
    expect(played.outcome).toEqual({ error: 'Someone changed the presets first.' });
  });
});

describe('random fights', () => {
  const answer = {
    partySize: 9,
    phases: 2,
    phaseThresholds: [50, 'x'],
    tierCounts: { tier1: 3, tier2: 2, tier3: 1, phaseRows: 1, total: 7 },
    counters: ['Rotate tanks', 3],
    entries: [proc('mob_phase', 100, 0, 3, 10, 50), ['broken']],
  };

  it.each(randomFightSizes.map((size) => [size] as const))('asks the game for %i characters with a seed', async (size) => {
    const played = await play((c) => randomFight(c, size, () => 0.25), [
      ['Builder.BossBuilder.GeneratedFight', answer],
    ]);
    expect(played.sent).toEqual(['Builder.BossBuilder.GenerateFight', { partySize: size, seed: 536870911 }]);
    expect(played.outcome).toEqual({
      value: {
        partySize: 9,
        phases: 2,
        phaseThresholds: [50],
        tierCounts: { tier1: 3, tier2: 2, tier3: 1, phaseRows: 1, total: 7 },
        counters: ['Rotate tanks'],
        entries: [proc('mob_phase', 100, 0, 3, 10, 50)],
      },
    });
  });

  it('fails with the game’s refusal', async () => {
    const refused = { ok: false, message: 'No boss profile for 5 characters.' };
    const played = await play((c) => randomFight(c, 5), [['Builder.Result', refused]]);
    expect(played.outcome).toEqual({ error: 'No boss profile for 5 characters.' });
  });

  it.each<[string, unknown]>([
    ['no entries', { partySize: 6 }],
    ['only unreadable entries', { entries: [['mob_throw', 'x']] }],
    ['no object', null],
  ])('refuses a fight with %s', (_, payload) => {
    expect(() => generatedFightOf(payload)).toThrow(UNREADABLE_FIGHT);
  });

  it('fills what a fight leaves out', () => {
    expect(generatedFightOf({ entries: [proc('enrage')] })).toEqual({
      partySize: 0,
      phases: 1,
      phaseThresholds: [],
      tierCounts: { tier1: 0, tier2: 0, tier3: 0, phaseRows: 0, total: 1 },
      counters: [],
      entries: [proc('enrage')],
    });
  });

  it.each<[number, number]>([
    [0, 0],
    [0.5, 1073741823],
    [0.9999999999, 2147483646],
    [1, 2147483646],
    [-1, 0],
    [Number.NaN, 0],
  ])('draws seed from %d as %i', (draw, seed) => {
    expect(fightSeed(() => draw)).toBe(seed);
  });
});
