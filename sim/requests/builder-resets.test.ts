import { describe, expect, it } from 'vitest';
import { builderTransports, freshGame, type BuilderTestClient } from '../testing/builder-clients';
import { EngineTestClient, type Frame } from '../testing/engine-client';
import { command, plain } from '../testing/play';

const game = freshGame();

const resets = async (client: BuilderTestClient, zone: unknown, page: unknown) =>
  client.ask('Builder.Resets', { zone, page }, ['Builder.Resets']);

const loads = async (client: BuilderTestClient, kind: string, vnum: number) =>
  (await client.ask('Builder.Loads', { kind, vnum }, ['Builder.Loads'])).get('Builder.Loads') as Frame;

describe.each(builderTransports)('zone resets over %s', (_name, login) => {
  it("pages a zone's settings and its commands in the order the game runs them", async () => {
    const builder = await game.vorhal(login);
    const first = (await resets(builder, 32, 0)).get('Builder.Resets') as Frame;
    const second = (await resets(builder, 32, 1)).get('Builder.Resets') as Frame;
    expect(first['head']).toEqual({
      vnum: 32,
      name: 'The Glimmer Cave',
      low: 3200,
      high: 3299,
      lifespan: 2,
      mode: 2,
      autoexits: 1,
      codexhidden: 0,
      forge: null,
    });
    expect(first).toMatchObject({ more: true });
    expect(second).toMatchObject({ more: false });
    const rows = [...(first['rows'] as Frame[]), ...(second['rows'] as Frame[])];
    expect(rows.map((row) => `${row['n']}${row['c']}`).join(' ')).toBe(
      '1D 2D 3M 4G 5M 6O 7M 8G 9M 10G 11M 12E 13G 14P 15D',
    );
    expect(rows.slice(10, 14)).toEqual([
      {
        n: 11,
        c: 'M',
        v: 3263,
        name: 'the goblin chieftain',
        to: 3206,
        toName: expect.any(String),
        max: 1,
        p: 100,
        if: 0,
        a: [0, 3263, 1, 3206],
      },
      {
        n: 12,
        c: 'E',
        v: 3222,
        name: 'a dented iron crown',
        to: -1,
        toName: '',
        max: 1,
        p: 100,
        if: 3,
        slot: 6,
        a: [3, 3222, 1, 6],
      },
      {
        n: 13,
        c: 'G',
        v: 3224,
        name: 'an iron-bound chest',
        to: -1,
        toName: '',
        max: 1,
        p: 100,
        if: 3,
        a: [3, 3224, 1],
      },
      {
        n: 14,
        c: 'P',
        v: 3225,
        name: 'a goblin signet ring',
        to: 3224,
        toName: 'an iron-bound chest',
        max: 1,
        p: 100,
        if: 1,
        a: [1, 3225, 1, 3224],
      },
    ]);
    expect(rows[14]).toMatchObject({ c: 'D', v: 3208, to: 3208, dir: 1, state: 2, name: 'iron door (east)' });
  });

  it.each([
    ['an unknown zone', 'vorhal', 99, 0, 'There is no zone 99.'],
    ['a zone the builder may not build in', 'quill', 30, 0, 'You may not build in zone 30 (Varnholt).'],
    ['a page that is not a number', 'vorhal', 32, 'next', 'Give the zone number and a page number.'],
  ] as const)('refuses %s with a sentence', async (_what, who, zone, page, message) => {
    const builder = await game[who](login);
    const answer = await resets(builder, zone, page);
    expect(answer.get('Builder.Result')).toMatchObject({ ok: false, message });
    expect(answer.has('Builder.Resets')).toBe(false);
  });

  it('gives each zone the same settings in the zone list as at the head of its commands', async () => {
    const builder = await game.vorhal(login);
    const overview = (await builder.ask('Builder.ZoneOverview', { page: 0 }, ['Builder.ZoneOverview'])).get(
      'Builder.ZoneOverview',
    ) as Frame;
    const head = (await resets(builder, 12, 0)).get('Builder.Resets')?.['head'];
    expect((overview['rows'] as Frame[]).find((row) => row['vnum'] === 12)).toMatchObject({
      ...(head as Frame),
      codexhidden: 1,
    });
  });

  it('lets a builder read the zones it builds in', async () => {
    const quill = await game.quill(login);
    expect((await resets(quill, 31, 0)).get('Builder.Resets')).toMatchObject({
      more: false,
      head: { vnum: 31 },
    });
  });

  it('tells where an object loads: put into a container a mobile is given, a boss drop, a shop', async () => {
    const builder = await game.vorhal(login);
    await builder.ask('Builder.Set', { kind: 'mob', vnum: 3263, field: 'mythic', value: 'set 3225 12.5' });
    expect(await loads(builder, 'obj', 3225)).toMatchObject({
      vnum: 3225,
      resets: [
        {
          zone: 32,
          line: 14,
          editable: true,
          kind: 'put',
          room: 3206,
          container: 3224,
          containerName: 'an iron-bound chest',
          max: 1,
          chance: 100,
          if: 1,
        },
      ],
      mythics: [{ mob: 3263, mobName: 'the goblin chieftain', chance: 12.5 }],
      shops: [],
    });
    expect(await loads(builder, 'obj', 3222)).toMatchObject({
      resets: [
        { line: 12, kind: 'equip', slotName: 'head', mob: 3263, mobName: 'the goblin chieftain', room: 3206 },
      ],
    });
    expect(await loads(builder, 'obj', 3095)).toMatchObject({
      resets: [],
      shops: [{ shop: 1, keeper: 3060, keeperName: 'Hilda the shopkeeper' }],
    });
  });

  it('tells where a mobile spawns with what it is given, editable only where the builder builds', async () => {
    const quill = await game.quill(login);
    const goblins = await loads(quill, 'mob', 3262);
    expect(goblins['resets']).toEqual(
      [7, 9].map((line) => ({
        zone: 32,
        line,
        editable: true,
        room: 3204,
        roomName: 'The Goblin Warren',
        max: 2,
        chance: 100,
        items: [{ line: line + 1, c: 'G', vnum: 3220, name: expect.any(String), chance: 100, slot: null }],
      })),
    );
    expect(await loads(quill, 'mob', 3060)).toMatchObject({
      resets: [{ zone: 30, editable: false, items: [] }],
    });
  });

  it.each([
    ['an unknown object', { kind: 'obj', vnum: 99999 }, 'There is no object 99999.'],
    ['an unknown mobile', { kind: 'mob', vnum: 99999 }, 'There is no mobile 99999.'],
    ['a room', { kind: 'room', vnum: 3001 }, 'Give the kind, obj or mob, and the prototype number.'],
  ])('refuses the loads of %s', async (_what, params, message) => {
    const builder = await game.vorhal(login);
    const answer = await builder.ask('Builder.Loads', params, ['Builder.Loads']);
    expect(answer.get('Builder.Result')).toMatchObject({ ok: false, message });
  });
});

const resetDo = async (client: BuilderTestClient, zone: number, op: Frame) =>
  (await client.ask('Builder.Resets.Do', { zone, ...op }, ['Builder.Result'])).get('Builder.Result');

const commands = async (client: BuilderTestClient, zone: number) => {
  const rows: Frame[] = [];
  for (let page = 0; ; page++) {
    const answer = (await resets(client, zone, page)).get('Builder.Resets') as Frame;
    rows.push(...(answer['rows'] as Frame[]));
    if (answer['more'] !== true) return rows.map((row) => `${row['c']}${row['v']}`).join(' ');
  }
};

describe.each(builderTransports)('zone reset edits over %s', (_name, login) => {
  const goblinsIn = (room: number) =>
    game.sim.game.world.room(room)?.mobs.filter((mob) => mob.def.vnum === 3262).length;

  it('adds, moves, changes and deletes lines, and the list read back follows', async () => {
    const builder = await game.vorhal(login);
    const before = await commands(builder, 32);
    expect(
      await resetDo(builder, 32, { op: 'add', field: 'mob', value: '0 3262 3 3206 100 0' }),
    ).toMatchObject({
      ok: true,
      message: 'Command added after line 0.',
    });
    expect(await commands(builder, 32)).toBe(`M3262 ${before}`);
    expect(await resetDo(builder, 32, { op: 'move', line: 1, to: 2 })).toMatchObject({ ok: true });
    expect(await resetDo(builder, 32, { op: 'insert', line: 2, to: 16 })).toMatchObject({ ok: true });
    expect(await commands(builder, 32)).toBe(`${before} M3262`);
    expect(await resetDo(builder, 32, { op: 'set', line: 16, field: 'prob', value: '40' })).toMatchObject({
      ok: true,
    });
    const last = (await resets(builder, 32, 1)).get('Builder.Resets')?.['rows'] as Frame[];
    expect(last.at(-1)).toMatchObject({ n: 16, c: 'M', v: 3262, to: 3206, max: 3, p: 40 });
    expect(await resetDo(builder, 32, { op: 'delete', line: 16 })).toMatchObject({ ok: true });
    expect(await commands(builder, 32)).toBe(before);
  });

  it.each([
    [
      'a zone the builder may not build in',
      'quill',
      30,
      { op: 'delete', line: 1 },
      'You may not build in zone 30 (Varnholt).',
    ],
    ['an unknown zone', 'vorhal', 99, { op: 'reset' }, 'There is no zone 99.'],
    [
      'a line that is not there',
      'vorhal',
      32,
      { op: 'delete', line: 40 },
      "There is no line 40 in this zone's commands.",
    ],
    [
      'a chance out of limits',
      'vorhal',
      32,
      { op: 'set', line: 3, field: 'prob', value: '0' },
      'The chance must be from 1 to 100.',
    ],
    ['an unknown operation', 'vorhal', 32, { op: 'shuffle' }, 'The game has no zone operation shuffle.'],
    ['a request without an operation', 'vorhal', 32, {}, 'Give the zone operation.'],
    [
      'a setting out of limits',
      'vorhal',
      32,
      { op: 'zone', field: 'lifespan', value: '0' },
      'The minutes between resets must be from 1 to 9999.',
    ],
  ] as const)('refuses %s with a sentence and keeps the list', async (_what, who, zone, op, message) => {
    const builder = await game[who](login);
    const before = zone === 32 ? await commands(builder, 32) : '';
    expect(await resetDo(builder, zone, op)).toMatchObject({ ok: false, message });
    if (zone === 32) expect(await commands(builder, 32)).toBe(before);
  });

  it('runs the edited list at once on "reset", and at the periodic reset only while its mode allows', async () => {
    const builder = await game.vorhal(login);
    const tick = (rounds: number) => {
      for (let i = 0; i < rounds; i++) game.sim.game.tick();
    };
    expect(goblinsIn(3206)).toBe(0);
    await resetDo(builder, 32, { op: 'add', field: 'mob', value: '15 3262 4 3206 100 0' });
    expect(await resetDo(builder, 32, { op: 'reset' })).toMatchObject({ ok: true });
    expect(goblinsIn(3206)).toBe(1);
    // The changed line keeps the goblin it loaded, so a reset brings no second one.
    await resetDo(builder, 32, { op: 'set', line: 16, field: 'max', value: '5' });
    await resetDo(builder, 32, { op: 'reset' });
    expect(goblinsIn(3206)).toBe(1);
    await resetDo(builder, 32, { op: 'zone', field: 'mode', value: '0' });
    const world = game.sim.game.world;
    for (const mob of world.room(3206)?.mobs.filter((m) => m.def.vnum === 3262) ?? [])
      world.removeMobile(mob);
    tick(120);
    expect(goblinsIn(3206)).toBe(0);
    await resetDo(builder, 32, { op: 'zone', field: 'mode', value: '2' });
    tick(60);
    expect(goblinsIn(3206)).toBe(1);
  });

  it('saves zone settings field by field and heads the commands with them', async () => {
    const builder = await game.vorhal(login);
    for (const [field, value] of [
      ['name', 'The Deep Cave'],
      ['lifespan', '12'],
      ['mode', '1'],
      ['autoexits', 'off'],
      ['codexhidden', 'on'],
      ['forge', 'frost 2.5%'],
    ])
      expect(await resetDo(builder, 32, { op: 'zone', field, value })).toMatchObject({ ok: true });
    expect((await resets(builder, 32, 0)).get('Builder.Resets')?.['head']).toEqual({
      vnum: 32,
      name: 'The Deep Cave',
      low: 3200,
      high: 3299,
      lifespan: 12,
      mode: 1,
      autoexits: 0,
      codexhidden: 1,
      forge: { theme: 'frost', chance: 25, cap: 'ultra' },
    });
  });
});

describe('a zone without obvious exits', () => {
  it('shows players no exit line once a builder switches its autoexits off, and again when on', async () => {
    const builder = await game.vorhal();
    const player = await EngineTestClient.connect(game.sim.engineUrl);
    await player.login('Aldric', 'greatsword');
    await player.waitFor(() => plain(player.text()).includes('[ Exits:'), 'the first room');
    const zone = game.sim.game.online.find((ch) => ch.name === 'Aldric')?.room.zone.vnum ?? -1;
    const look = async () => {
      const before = plain(player.text()).length;
      await command(player, 'look');
      return plain(player.text()).slice(before);
    };
    await resetDo(builder, zone, { op: 'zone', field: 'autoexits', value: 'off' });
    expect(await look()).not.toContain('[ Exits:');
    await resetDo(builder, zone, { op: 'zone', field: 'autoexits', value: 'on' });
    expect(await look()).toContain('[ Exits:');
    player.close();
  });
});
