import { describe, expect, it } from 'vitest';
import { builderTransports, freshGame, getRecord, type BuilderTestClient } from '../testing/builder-clients';
import type { Frame } from '../testing/engine-client';

const game = freshGame();

const ask = async (client: BuilderTestClient, pkg: string, params: Frame, answer: string) =>
  (await client.ask(pkg, params, [answer])).get(answer) as Frame;
const copies = (vnum: number) =>
  [...game.sim.game.world.rooms.values()].flatMap((room) => room.mobs).filter((mob) => mob.def.vnum === vnum);

describe.each(builderTransports)('creating and copying over %s', (_name, login) => {
  it('creates at the zone’s first free number or the one asked for, once per creation token', async () => {
    const builder = await game.vorhal(login);
    const first = await ask(
      builder,
      'Builder.New',
      { kind: 'mob', zone: 12, creationToken: 't-1' },
      'Builder.New',
    );
    expect(first).toMatchObject({
      ok: true,
      vnum: 1200,
      message: 'Created mobile #1200.',
      creationToken: 't-1',
    });
    const again = await ask(
      builder,
      'Builder.New',
      { kind: 'mob', zone: 12, creationToken: 't-1' },
      'Builder.New',
    );
    expect(again).toMatchObject({ ok: true, vnum: 1200 });
    expect(await ask(builder, 'Builder.New', { kind: 'mob', zone: 12 }, 'Builder.New')).toMatchObject({
      vnum: 1201,
    });
    expect(
      await ask(builder, 'Builder.New', { kind: 'room', zone: 12, vnum: 1250 }, 'Builder.New'),
    ).toMatchObject({
      ok: true,
      vnum: 1250,
    });
    for (const [params, message] of [
      [{ kind: 'room', zone: 12, vnum: 1201 }, 'Room #1201 already exists.'],
      [{ kind: 'obj', zone: 12, vnum: 3001 }, 'Zone 12 holds numbers 1200 to 1299 only.'],
      [{ kind: 'obj', zone: 77 }, 'There is no zone 77.'],
    ] as const)
      expect(await ask(builder, 'Builder.New', params, 'Builder.New')).toMatchObject({ ok: false, message });
    expect(await getRecord(builder, 'mob', 1200)).toMatchObject({
      short: 'a new mobile',
      level: 1,
      revision: 1,
      zone: 12,
    });
  });

  it.each([
    ['copy', { short: 'a grey wolf', level: 3, keywords: 'wolf grey' }],
    ['copystats', { short: 'a new mobile', level: 3, keywords: 'mobile new' }],
  ])('copies a mobile’s fields (%s) but keeps its own number and boss settings', async (mode, expected) => {
    const builder = await game.vorhal(login);
    await ask(builder, 'Builder.New', { kind: 'mob', zone: 12 }, 'Builder.New');
    await builder.ask('Builder.Set', { kind: 'mob', vnum: 1200, field: 'bosssize', value: '6' });
    const result = await builder.ask('Builder.Set', { kind: 'mob', vnum: 1200, field: mode, value: '3162' });
    expect(result.get('Builder.Result')).toMatchObject({ ok: true });
    expect(await getRecord(builder, 'mob', 1200)).toMatchObject({
      ...expected,
      vnum: 1200,
      bossSize: 6,
      revision: 3,
    });
  });
});

describe('deleting', () => {
  it('says what a prototype is used by, and will not delete one the game cannot be without', async () => {
    const builder = await game.vorhal();
    const uses = (kind: string, vnum: number) => ask(builder, 'Builder.Uses', { kind, vnum }, 'Builder.Uses');
    expect(await uses('mob', 3262)).toEqual({ resets: 2, shops: 0, exits: 0, blocked: '' });
    expect(await uses('obj', 3095)).toEqual({ resets: 0, shops: 1, exits: 0, blocked: '' });
    expect(await uses('room', 3105)).toMatchObject({ resets: 1, exits: 2, blocked: '' });
    expect((await uses('room', 3001))['blocked']).toBe(
      'New characters start in the town square, so it cannot be deleted.',
    );
    const refused = await ask(builder, 'Builder.Delete', { kind: 'room', vnum: 3001 }, 'Builder.Deleted');
    expect(refused).toMatchObject({
      ok: false,
      message: 'New characters start in the town square, so it cannot be deleted.',
    });
    expect(game.sim.game.world.room(3001)).toBeDefined();
  });

  it('takes every copy of a mobile out of the game, and its zone commands with it', async () => {
    const builder = await game.vorhal();
    expect(copies(3262)).toHaveLength(2);
    const deleted = await ask(builder, 'Builder.Delete', { kind: 'mob', vnum: 3262 }, 'Builder.Deleted');
    expect(deleted).toEqual({ ok: true, message: 'Deleted mobile #3262.' });
    expect(copies(3262)).toHaveLength(0);
    game.sim.game.world.reset();
    expect(copies(3262)).toHaveLength(0);
    expect(
      (await builder.ask('Builder.Get', { kind: 'mob', vnum: 3262 })).get('Builder.Result'),
    ).toMatchObject({
      ok: false,
      message: 'Mobile 3262 does not exist.',
    });
  });

  it('takes every copy of an object, carried, worn, kept in a vault or sold, out of the game', async () => {
    const builder = await game.vorhal();
    const aldric = game.sim.game.character('Aldric');
    expect([...(aldric?.equipment.values() ?? [])].some((item) => item.def.vnum === 3022)).toBe(true);
    const vault = game.sim.game.accounts.of('Harth').vault;
    vault.push(game.sim.game.world.createItem(3022), game.sim.game.world.createItem(3021));
    await ask(builder, 'Builder.Delete', { kind: 'obj', vnum: 3022 }, 'Builder.Deleted');
    expect(vault.map((item) => item.def.vnum)).toEqual([3021]);
    expect([...(aldric?.equipment.values() ?? [])].some((item) => item.def.vnum === 3022)).toBe(false);
    expect(game.sim.game.world.def.shops.some((shop) => shop.sells.includes(3022))).toBe(false);
  });

  it('moves whoever is in a deleted room to the God Complex, removes the ways in, and restores its snapshot', async () => {
    const builder = await game.vorhal();
    game.sim.transfer('Vorhal', 3105);
    await ask(builder, 'Builder.Delete', { kind: 'room', vnum: 3105 }, 'Builder.Deleted');
    expect(game.sim.game.character('Vorhal')?.room.vnum).toBe(1200);
    expect(game.sim.game.world.room(3105)).toBeUndefined();
    const ways = [...game.sim.game.world.rooms.values()]
      .flatMap((room) => room.def.exits)
      .filter((e) => e.to === 3105);
    expect(ways).toEqual([]);
    const history = (await builder.ask('Builder.History', { kind: 'room', vnum: 3105 })).get(
      'reply',
    ) as Frame;
    const [deletion] = history['history'] as Frame[];
    expect(deletion).toMatchObject({ summary: 'Deleted', after: null, before: { name: 'Fox Hollow' } });
    const restored = await builder.ask('Builder.Revert', {
      kind: 'room',
      vnum: 3105,
      revision: deletion?.['id'],
      expectedRevision: history['revision'],
    });
    expect(restored.get('Builder.Data')).toMatchObject({ name: 'Fox Hollow', revision: 3 });
    expect(game.sim.game.world.room(3105)?.def.name).toBe('Fox Hollow');
  });
});

describe('the live world', () => {
  it('loads new copies of a saved mobile as saved, while the copies already standing stay as they were', async () => {
    const builder = await game.vorhal();
    await builder.ask('Builder.Set', { kind: 'mob', vnum: 3262, field: 'short', value: 'a goblin sentry' });
    await builder.ask('Builder.Set', { kind: 'mob', vnum: 3262, field: 'level', value: '6' });
    const [fallen, standing] = copies(3262);
    if (!fallen || !standing) throw new Error('the warren holds two goblins');
    fallen.hp = 0;
    game.sim.game.world.removeMobile(fallen);
    game.sim.game.world.reset();
    expect(copies(3262).map((mob) => [mob.name, mob.level])).toEqual([
      ['a goblin', 5],
      ['a goblin sentry', 6],
    ]);
  });
});
