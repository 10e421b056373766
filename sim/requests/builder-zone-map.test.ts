import { describe, expect, it } from 'vitest';
import { freshGame, telnetBuilder, type BuilderTestClient } from '../testing/builder-clients';
import type { Frame } from '../testing/engine-client';

const game = freshGame();

const read = async (client: BuilderTestClient, zone: unknown) => client.ask('Builder.Zone.Map', { zone });
const set = async (client: BuilderTestClient, zone: number, field: string, value: unknown) =>
  client.ask('Builder.Zone.Map.Set', { zone, field, value });

/** The zone's information in the export players' world maps read now. */
function publishedInfo(zone: number): Frame | undefined {
  const world = JSON.parse(game.sim.exports.read('public', 'world.json') ?? '{}') as { zones: Frame[] };
  return world.zones.find((each) => each['vnum'] === zone)?.['info'] as Frame | undefined;
}

describe('world map information of a zone', () => {
  it("reads the zone's info as players get it, with its mobiles, the suggested bosses and its forged loot rule", async () => {
    const vorhal = await game.vorhal();
    const map = (await read(vorhal, 32)).get('Builder.Zone.Map') as Frame;
    expect(map['zone']).toBe(32);
    expect(map['info']).toEqual({ ...publishedInfo(32), forge: 'hide' });
    expect(map['info']).toMatchObject({
      artwork: 'cave',
      bosses: [{ vnum: 3263, name: 'the goblin chieftain' }],
    });
    expect((map['mobs'] as Frame[]).map((mob) => mob['vnum'])).toEqual([3260, 3261, 3262, 3263]);
    expect(map['suggest']).toEqual({ bosses: [{ vnum: 3263, name: 'the goblin chieftain', level: 8 }] });
    expect(map['forge']).toBeNull();
  });

  it.each([
    ['levels', '5 12', { levelOverride: [5, 12] }],
    ['artwork', 'volcano', { artwork: 'volcano' }],
    [
      'bosses',
      '3262 3263',
      { bosses: [expect.objectContaining({ vnum: 3262 }), expect.objectContaining({ vnum: 3263 })] },
    ],
    ['bosses', 'none', { bosses: [] }],
    ['about', 'Bats.~\r\nGoblins.', { about: 'Bats.   Goblins.' }],
    ['place', 'shelf', { place: 'shelf' }],
    ['place', 'hidden', { place: 'hidden' }],
  ])('sets %s to %j and publishes it for players at once', async (field, value, published) => {
    const vorhal = await game.vorhal();
    const before = game.sim.exports.built;
    const answer = await set(vorhal, 32, field, value);
    expect(answer.get('Builder.Result')).toMatchObject({ ok: true });
    expect(answer.get('Builder.Zone.Map')?.['info']).toMatchObject(published);
    expect(game.sim.exports.built).toBe(before + 1);
    expect(publishedInfo(32)).toMatchObject(published);
  });

  it('goes back to what the game works out: automatic levels, suggested bosses, a plain outline, no description', async () => {
    const vorhal = await game.vorhal();
    for (const [field, value] of [
      ['levels', '5 12'],
      ['bosses', 'none'],
      ['about', 'Dark.'],
    ] as const)
      await set(vorhal, 32, field, value);
    for (const [field, value] of [
      ['levels', 'auto'],
      ['bosses', 'auto'],
      ['artwork', 'none'],
      ['about', 'none'],
    ])
      expect((await set(vorhal, 32, field, value)).get('Builder.Result')).toMatchObject({ ok: true });
    const info = publishedInfo(32) ?? {};
    expect(info).toMatchObject({ about: '', bosses: [{ vnum: 3263 }] });
    expect(info).not.toHaveProperty('levelOverride');
    expect(info).not.toHaveProperty('artwork');
  });

  it("shows the zone's forged-loot rule to players only while the line is shown, in percent per kill", async () => {
    const vorhal = await game.vorhal();
    await vorhal.ask('Builder.Resets.Do', { zone: 32, op: 'zone', field: 'forge', value: 'frost 2.5%' });
    const hidden = await set(vorhal, 32, 'forge', 'hide');
    expect(hidden.get('Builder.Zone.Map')?.['forge']).toEqual({ theme: 'frost', chance: 2.5, cap: 'ultra' });
    expect(publishedInfo(32)).not.toHaveProperty('forge');
    const shown = await set(vorhal, 32, 'forge', 'show');
    expect(shown.get('Builder.Zone.Map')?.['info']).toMatchObject({ forge: 'show' });
    expect(publishedInfo(32)?.['forge']).toEqual({ theme: 'frost', chance: 2.5, cap: 'ultra' });
  });

  it.each([
    [32, 'levels', '12 5', 'Give the shown levels as two numbers from 1 to 40, the lower first, or auto.'],
    [32, 'levels', '0 5', 'Give the shown levels as two numbers from 1 to 40, the lower first, or auto.'],
    [32, 'levels', '30 41', 'Give the shown levels as two numbers from 1 to 40, the lower first, or auto.'],
    [30, 'levels', '1 5', 'A town shows no level range on the world map.'],
    [32, 'artwork', 'lava lamp', 'There is no zone artwork called lava lamp.'],
    [32, 'bosses', '3160', '3160 is not a mobile of zone 32.'],
    [32, 'bosses', '3299', '3299 is not a mobile of zone 32.'],
    [32, 'bosses', '3262 3262', 'Mobile 3262 is named twice.'],
    [32, 'bosses', '3260 3261 3262 3263 3260 3261 3262 3263 3260', 'A zone names at most 8 bosses.'],
    [32, 'about', 'x'.repeat(301), 'A zone description has at most 300 characters.'],
    [32, 'about', ' ~ ', 'Give the description, or none to clear it.'],
    [32, 'forge', 'maybe', 'Give the forged loot line as show or hide.'],
    [32, 'place', 'moon', 'Place the zone on the world, the shelf or hidden.'],
    [32, 'colour', 'red', 'The world map keeps no colour for a zone.'],
    [99, 'about', 'Hi.', 'There is no zone 99.'],
  ])('zone %i: refuses %s %j with a sentence and changes nothing', async (zone, field, value, message) => {
    const vorhal = await game.vorhal();
    const before = game.sim.exports.public.get('world.json');
    const answer = await set(vorhal, zone, field, value);
    expect(answer.get('Builder.Result')).toEqual({ ok: false, message });
    expect(game.sim.exports.public.get('world.json')).toBe(before);
  });

  it('refuses a zone the builder may not build in, and answers only on the engine interface, as the meta says', async () => {
    const quill = await game.quill();
    expect((await read(quill, 30)).get('Builder.Result')).toEqual({
      ok: false,
      message: 'You may not build in zone 30 (Varnholt).',
    });
    expect((await read(quill, 31)).get('Builder.Zone.Map')).toMatchObject({ zone: 31 });
    const meta = async (client: BuilderTestClient) =>
      (await client.ask('Builder.Zones', {}, ['Builder.Meta'])).get('Builder.Meta')?.['zone_map'];
    expect(await meta(quill)).toBe(true);
    const overTelnet = await game.login('Vorhal', 'worldforge', telnetBuilder);
    expect(await meta(overTelnet)).toBe(false);
    expect((await read(overTelnet, 32)).get('Builder.Error')).toMatchObject({
      message: 'The game does not answer Builder.Zone.Map.',
    });
  });

  it("raises the shared layout's revision with a new picture, so an implementor's older layout is not saved over it", async () => {
    const vorhal = await game.vorhal();
    const layout = (await vorhal.ask('Builder.WorldMap.Get')).get('Builder.WorldMap') as Frame;
    await set(vorhal, 31, 'artwork', 'jungle');
    const stale = await vorhal.ask('Builder.WorldMap.Set', { revision: layout['revision'], positions: [] });
    expect(stale.get('Builder.Result')).toMatchObject({ ok: false });
    expect(publishedInfo(31)).toMatchObject({ artwork: 'jungle' });
  });
});
