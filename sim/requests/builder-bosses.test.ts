import { describe, expect, it } from 'vitest';
import { NO_SHARED_RIGHTS } from './builder-bosses';
import { FIGHT_SIZE_REFUSAL } from '../game/boss-fights';
import { STALE_LAYOUTS } from '../game/boss-layouts';
import { builderTransports, freshGame, getRecord, type BuilderTestClient } from '../testing/builder-clients';
import { EngineTestClient, type Frame } from '../testing/engine-client';

const game = freshGame();

const DATA = 'Builder.BossBuilder.Data';
const FIGHT = 'Builder.BossBuilder.GeneratedFight';
const BOSS = 3263;
const HALL = 3206;

const breath = ['mob_breath', 40, 0, 120, 3, 0, 0, 0, 2];
const heal = ['mob_heal_self', 30, 0, 40, 10, 0, 0, 0, 0];

/** The answer's packages, without the request id telnet echoes in each. */
const ask = async (client: BuilderTestClient, verb: string, params: Frame = {}) => {
  const answer = await client.ask(`Builder.BossBuilder.${verb}`, params, [DATA, FIGHT]);
  return new Map(
    [...answer].map(([pkg, frame]) => [
      pkg,
      Object.fromEntries(Object.entries(frame).filter(([key]) => key !== 'request_id')),
    ]),
  );
};
const dataOf = async (client: BuilderTestClient, verb: string, params: Frame = {}) =>
  (await ask(client, verb, params)).get(DATA) as Frame;
const resultOf = async (client: BuilderTestClient, verb: string, params: Frame = {}) =>
  (await ask(client, verb, params)).get('Builder.Result');

describe.each(builderTransports)('the Boss Builder over %s', (_name, login) => {
  it('keeps the shared default list and presets, each change raising the revision', async () => {
    const vorhal = await game.vorhal(login);
    expect(await dataOf(vorhal, 'Get')).toEqual({
      revision: 1,
      defaultProcs: ['mob_breath', 'mob_heal_self', 'mob_stop_spell'],
      presets: [],
    });
    expect(
      await dataOf(vorhal, 'SetDefaults', { defaultProcs: ['mob_heal_self'], revision: 1 }),
    ).toMatchObject({
      revision: 2,
      defaultProcs: ['mob_heal_self'],
    });
    const saved = await dataOf(vorhal, 'SavePreset', {
      name: ' Hall boss ',
      entries: [breath, heal],
      revision: 2,
    });
    expect(saved).toMatchObject({ revision: 3, presets: [{ name: 'Hall boss', entries: [breath, heal] }] });
    // A name taken in another letter case is the same preset, replaced under the name given now.
    expect(
      await dataOf(vorhal, 'SavePreset', { name: 'HALL BOSS', entries: [heal], revision: 3 }),
    ).toMatchObject({
      revision: 4,
      presets: [{ name: 'HALL BOSS', entries: [heal] }],
    });
    expect(await dataOf(vorhal, 'DeletePreset', { name: 'hall boss', revision: 4 })).toMatchObject({
      revision: 5,
      presets: [],
    });
    // Another builder reads what this one saved.
    const quill = await game.quill(login);
    expect(await dataOf(quill, 'Get')).toMatchObject({ revision: 5, defaultProcs: ['mob_heal_self'] });
  });

  it('generates a fight from a mobile level and group size that saves into the mobile and runs in its fights', async () => {
    const vorhal = await game.vorhal(login);
    const made = (await ask(vorhal, 'GenerateFight', { partySize: 6, seed: 99, vnum: BOSS })).get(
      FIGHT,
    ) as Frame;
    const level = game.sim.game.world.mobDefs.get(BOSS)?.level;
    expect(made).toMatchObject({ partySize: 6, level, phases: 2, tierCounts: { total: 3 } });
    expect((await ask(vorhal, 'GenerateFight', { partySize: 6, seed: 99, vnum: BOSS })).get(FIGHT)).toEqual(
      made,
    );
    const entries = made['entries'] as (string | number)[][];
    const list = entries.map((entry) => entry.join(' ')).join(';');
    await vorhal.ask('Builder.Specs.Set', { kind: 'mob', vnum: BOSS, list });
    expect(((await getRecord(vorhal, 'mob', BOSS))['specs'] as Frame)['list']).toEqual(entries);

    const aldric = await EngineTestClient.connect(game.sim.engineUrl);
    try {
      await aldric.login('Aldric', 'greatsword');
      await aldric.waitForEvent('Room.Info');
      game.sim.transfer('Aldric', HALL);
      const ch = game.sim.game.character('Aldric');
      const boss = game.sim.game.world.room(HALL)?.mobs.find((mob) => mob.def.vnum === BOSS);
      if (!ch || !boss) throw new Error('the chieftain’s hall is not as expected');
      // Enough hit points to stand through the boss's blows and breaths.
      ch.hp = 1_000_000;
      boss.fighting = ch;
      ch.fighting = boss;
      game.sim.advance(6);
      await aldric.waitForText('The goblin chieftain breathes');
    } finally {
      aldric.close();
    }
  });
});

describe('the list a builder searches for a mobile to copy procedures from', () => {
  it.each([
    ['every zone', -1],
    ['one zone', 32],
  ])('holds the mobiles of %s in number order', async (_what, zone) => {
    const vorhal = await game.vorhal();
    const answer = await vorhal.ask('Builder.List', { kind: 'mob', zone, page: 0 }, ['Builder.List']);
    const listed = ((answer.get('Builder.List') as Frame)['rows'] as [number, string][]).map(
      ([vnum]) => vnum,
    );
    const world = game.sim.game.world.def;
    const range = world.zones.find((z) => z.vnum === zone);
    const expected = world.mobs
      .map((mob) => mob.vnum)
      .filter((vnum) => !range || (vnum >= range.low && vnum <= range.high))
      .sort((a, b) => a - b);
    expect(listed).toEqual(expected);
    const zones = new Set(
      listed.map((vnum) => world.zones.find((z) => vnum >= z.low && vnum <= z.high)?.vnum),
    );
    expect(zones.size > 1).toBe(zone === -1);
  });
});

describe('the Boss Builder refuses', () => {
  const name61 = 'x'.repeat(61);
  it.each([
    ['SetDefaults', { defaultProcs: ['mob_breath'], revision: 0 }, STALE_LAYOUTS],
    ['SetDefaults', { defaultProcs: ['mob_breath'] }, 'Give the revision of the settings you changed.'],
    [
      'SetDefaults',
      { defaultProcs: ['fido'], revision: 1 },
      'The game runs no mobile procedure named "fido".',
    ],
    [
      'SetDefaults',
      { defaultProcs: ['room_heal'], revision: 1 },
      'The game runs no mobile procedure named "room_heal".',
    ],
    ['SetDefaults', { defaultProcs: 'mob_breath', revision: 1 }, 'Give the default list as procedure names.'],
    ['SavePreset', { name: 'Boss', entries: [breath], revision: 2 }, STALE_LAYOUTS],
    ['SavePreset', { name: '  ', entries: [breath], revision: 1 }, 'Give the preset a name.'],
    [
      'SavePreset',
      { name: name61, entries: [breath], revision: 1 },
      'A preset name holds at most 60 characters.',
    ],
    ['SavePreset', { name: 'Boss', entries: [], revision: 1 }, 'A preset needs at least one procedure.'],
    [
      'SavePreset',
      { name: 'Boss', entries: [['mob_breath', 40, 0]], revision: 1 },
      'Each procedure of a preset is its name, chance, skip flag, five arguments and damage category.',
    ],
    [
      'SavePreset',
      { name: 'Boss', entries: [['mob_breath', 0, 0, 1, 1, 0, 0, 0, 0]], revision: 1 },
      'Special procedure 1 (mob_breath) needs a chance from 1 to 100 percent.',
    ],
    [
      'SavePreset',
      { name: 'Boss', entries: [breath, ['room_dump', 5, 0, 0, 0, 0, 0, 0, 0]], revision: 1 },
      'Special procedure 2 (room_dump) does not suit a mobile.',
    ],
    ['DeletePreset', { name: 'Nothing', revision: 1 }, 'There is no preset named "Nothing".'],
    ['GenerateFight', { partySize: 4 }, FIGHT_SIZE_REFUSAL],
    ['GenerateFight', { partySize: '6' }, FIGHT_SIZE_REFUSAL],
    ['GenerateFight', { partySize: 6, seed: -1 }, 'The seed must be a whole number from 0 to 2147483646.'],
    ['GenerateFight', { partySize: 6, vnum: 99999 }, 'There is no mobile 99999.'],
  ])('%s %j: %s, and the shared settings stay as they were', async (verb, params, message) => {
    const vorhal = await game.vorhal();
    expect(await resultOf(vorhal, verb, params)).toEqual({ ok: false, message });
    expect(await dataOf(vorhal, 'Get')).toMatchObject({ revision: 1, presets: [] });
  });

  it('a change of the shared settings from a builder without rights in every zone, but lets it read and generate', async () => {
    const quill = await game.quill();
    for (const [verb, params] of [
      ['SetDefaults', { defaultProcs: [], revision: 1 }],
      ['SavePreset', { name: 'Mine', entries: [breath], revision: 1 }],
      ['DeletePreset', { name: 'Mine', revision: 1 }],
    ] as const)
      expect(await resultOf(quill, verb, params)).toEqual({ ok: false, message: NO_SHARED_RIGHTS });
    expect(await dataOf(quill, 'Get')).toMatchObject({ revision: 1 });
    expect((await ask(quill, 'GenerateFight', { partySize: 3 })).get(FIGHT)).toMatchObject({
      partySize: 3,
      level: 9,
    });
  });

  it('every request from a character who does not build', async () => {
    const aldric = await game.login('Aldric', 'greatsword');
    for (const verb of ['Get', 'SetDefaults', 'GenerateFight'])
      expect((await ask(aldric, verb, { partySize: 3, revision: 1 })).get('Builder.Error')).toEqual({
        message: 'Only a logged-in builder may do that.',
      });
  });
});
