// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { BuilderClient } from '../../session/builder/builderClient';
import { ScriptedSession, settle } from '../../testing/builderTesting';
import { bossCatalog, bossSpecs, names, proc } from '../../testing/bossTesting';
import { bossMob } from '../../testing/lootTesting';
import { openingRows } from './bossBuilder';
import { NO_BOSS_SIZE, NO_DRAFT_PROCEDURES } from './buildThisFight';
import { reviewFightSummary } from './generatedFight';
import {
  bossBuilderDataOf,
  generatedFightOf,
  UNREADABLE_FIGHT,
  type BossBuilderData,
} from './bossBuilderData';
import { deletePreset, loadBossBuilderData, saveDefaultProcs, savePreset } from './bossPresets';
import { fightSeed, randomFight, randomFightSizes, randomFightStep, randomReviewFight } from './randomFight';

/** Runs one request, answers it with `packages` and gives what was sent and how it ended. */
async function play<T>(
  call: (client: BuilderClient) => Promise<T>,
  packages: [string, Record<string, unknown>][],
) {
  const session = new ScriptedSession();
  const settled = call(new BuilderClient(session)).then(
    (value) => ({ value }),
    (error: Error) => ({ error: error.message }),
  );
  await settle();
  if (session.sent.length > 0) session.answer(packages);
  const outcome = await settled;
  const [sent] = session.sent.map(({ pkg, data: { request_id: _id, ...params } }) => [pkg, params]);
  return { sent, outcome };
}

const shared: BossBuilderData = { revision: 7, defaultProcs: ['enrage'], presets: [] };
const dataAnswer = {
  revision: 8,
  defaultProcs: ['mob_throw'],
  presets: [{ name: 'Raid', entries: [proc('enrage')] }],
};
const parsed = { value: bossBuilderDataOf(dataAnswer) };

describe('the shared Boss Builder settings', () => {
  it.each<[string, unknown, BossBuilderData]>([
    [
      'a full answer',
      dataAnswer,
      { revision: 8, defaultProcs: ['mob_throw'], presets: [{ name: 'Raid', entries: [proc('enrage')] }] },
    ],
    ['nothing usable', 'nonsense', { revision: 0, defaultProcs: [], presets: [] }],
    [
      'loose parts, dropped one by one',
      {
        revision: 2.5,
        defaultProcs: ['enrage', 4, ''],
        presets: [
          { name: ' ', entries: [] },
          {
            name: 'Duel',
            entries: [proc('mob_throw'), ['mob_throw', 1], ['x', 1, 2, 3, 4, 5, 6, 7, 'eight'], 'odd'],
          },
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
    const played = await play(
      (c) => savePreset(c, shared, 'Raid', []),
      [['Builder.Result', { ok: false, message: 'Someone changed the presets first.' }]],
    );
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

  it.each(randomFightSizes.map((size) => [size] as const))(
    'asks the game for %i characters with a seed',
    async (size) => {
      const played = await play(
        (c) => randomFight(c, size, () => 0.25),
        [['Builder.BossBuilder.GeneratedFight', answer]],
      );
      expect(played.sent).toEqual([
        'Builder.BossBuilder.GenerateFight',
        { partySize: size, seed: 536870911 },
      ]);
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
    },
  );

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

describe('random fights in the Boss Builder and the review editor', () => {
  const fight = { partySize: 6, phases: 1, entries: [proc('mob_throw', 30, 0, 40, 60)] };
  const fightAnswer: [string, Record<string, unknown>] = ['Builder.BossBuilder.GeneratedFight', fight];
  const refusal: [string, Record<string, unknown>] = [
    'Builder.Result',
    { ok: false, message: 'Try again later.' },
  ];
  const context = { defaults: [], specs: bossSpecs, catalog: bossCatalog };
  const rows = openingRows(context, 3001);

  it('merges a random fight into the builder’s rows', async () => {
    const played = await play((c) => randomFightStep(c, context, rows, 6, () => 0), [fightAnswer]);
    expect(played.sent).toEqual(['Builder.BossBuilder.GenerateFight', { partySize: 6, seed: 0 }]);
    expect(played.outcome).toEqual({
      value: {
        rows: [
          expect.objectContaining({ entry: proc('mob_guard'), generated: true }),
          expect.objectContaining({ entry: proc('mob_greet'), generated: true }),
          expect.objectContaining({ entry: fight.entries[0], badge: 'Generated 6-character fight' }),
          expect.objectContaining({ entry: bossSpecs.list[3], generated: true }),
        ],
        status: expect.stringMatching(/^6-character fight loaded: 1 phase; /),
      },
    });
  });

  it.each<[string, [string, Record<string, unknown>], string]>([
    ['the game’s refusal', refusal, 'Try again later.'],
    ['an unreadable fight', ['Builder.BossBuilder.GeneratedFight', { entries: [] }], UNREADABLE_FIGHT],
  ])('keeps the builder’s rows on %s', async (_, answer, message) => {
    const played = await play((c) => randomFightStep(c, context, rows, 6), [answer]);
    expect(played.outcome).toEqual({ value: { message } });
  });

  it('stages a random fight for the draft’s saved size in its procedures', async () => {
    const draft = bossMob({ specs: bossSpecs, bossSize: 6 });
    const played = await play((c) => randomReviewFight(c, draft, bossCatalog, () => 0.5), [fightAnswer]);
    expect(played.sent).toEqual(['Builder.BossBuilder.GenerateFight', { partySize: 6, seed: 1073741823 }]);
    const { value } = played.outcome as { value: { draft: ReturnType<typeof bossMob>; status: string } };
    expect(names(value.draft.specs?.list ?? [])).toEqual([
      'mob_guard',
      'mob_greet',
      'mob_throw',
      'load_item_on_death',
      'forge_drop',
      'forge_mythic',
    ]);
    expect(value.status).toBe(reviewFightSummary(generatedFightOf(fight)));
  });

  const asked = ['Builder.BossBuilder.GenerateFight', expect.objectContaining({ partySize: 9 })];
  it.each<[string, ReturnType<typeof bossMob>, [string, Record<string, unknown>], string, unknown]>([
    ['no size', bossMob({ specs: bossSpecs, bossSize: null }), fightAnswer, NO_BOSS_SIZE, undefined],
    ['an unknown size', bossMob({ specs: bossSpecs, bossSize: 5 }), fightAnswer, NO_BOSS_SIZE, undefined],
    ['no procedures', bossMob({ bossSize: 9 }), fightAnswer, NO_DRAFT_PROCEDURES, asked],
    ['the game’s refusal', bossMob({ specs: bossSpecs, bossSize: 9 }), refusal, 'Try again later.', asked],
  ])('alerts a review draft with %s', async (_, draft, answer, alert, sent) => {
    const played = await play((c) => randomReviewFight(c, draft, bossCatalog), [answer]);
    expect(played).toEqual({ sent, outcome: { value: { alert } } });
  });
});
