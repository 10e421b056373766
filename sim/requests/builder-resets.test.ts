import { describe, expect, it } from 'vitest';
import { builderTransports, freshGame, type BuilderTestClient } from '../testing/builder-clients';
import type { Frame } from '../testing/engine-client';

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
      codexhidden: 0,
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
