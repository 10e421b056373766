import { describe, expect, it } from 'vitest';
import { builderTransports, freshGame, type BuilderTestClient } from '../testing/builder-clients';
import type { Frame } from '../testing/engine-client';

const game = freshGame();

const values = async (client: BuilderTestClient, type: unknown, page: unknown) =>
  client.ask('Builder.ObjectValues', { type, page }, ['Builder.ObjectValues']);

/** Every page of a type's catalogue, as the client reads them. */
async function allPages(client: BuilderTestClient, type: string): Promise<Frame[]> {
  const pages: Frame[] = [];
  for (let page = 0; page < 5; page++) {
    const reply = (await values(client, type, page)).get('Builder.ObjectValues') as Frame;
    pages.push(reply);
    if (reply['more'] !== true) break;
  }
  return pages;
}

describe.each(builderTransports)('item values over %s', (_name, login) => {
  it.each([
    [
      'WAND',
      ['Casting level', 'Maximum charges', 'Charges left', 'Spell'],
      ['number', 'number', 'number', 'spell'],
    ],
    ['WEAPON', ['', 'Damage dice', 'Dice sides', 'Attack type'], ['unused', 'number', 'number', 'choice']],
    [
      'CONTAINER',
      ['Holds (weight)', 'Lock flags', 'Key object', ''],
      ['number', 'flags', 'number', 'unused'],
    ],
    ['TREASURE', ['', '', '', ''], ['unused', 'unused', 'unused', 'unused']],
  ])('names the four values of a %s', async (type, labels, kinds) => {
    const builder = await game.vorhal(login);
    const [first] = await allPages(builder, type);
    const fields = (first?.['fields'] ?? []) as Frame[];
    expect(fields.map((f) => f['label'])).toEqual(labels);
    expect(fields.map((f) => f['kind'])).toEqual(kinds);
    expect(first).toMatchObject({ type, page: 0 });
  });

  it('pages the spells, each marked by whether the item type can cast it', async () => {
    const builder = await game.vorhal(login);
    const pages = await allPages(builder, 'WAND');
    expect(pages.map((p) => [p['page'], p['more']])).toEqual([
      [0, true],
      [1, false],
    ]);
    const spells = pages.flatMap((p) => p['spells'] as [number, string, boolean][]);
    expect(spells).toHaveLength(8);
    expect(spells.filter(([, , supported]) => supported).map(([, name]) => name)).toEqual(['magic missile']);
    const potion = (await allPages(builder, 'POTION')).flatMap(
      (p) => p['spells'] as [number, string, boolean][],
    );
    expect(potion.find(([, name]) => name === 'sanctuary')?.[2]).toBe(true);
    const sword = (await allPages(builder, 'WEAPON')).flatMap(
      (p) => p['spells'] as [number, string, boolean][],
    );
    expect(sword.some(([, , supported]) => supported)).toBe(false);
  });

  it('gives the attack types and lock flags as choices', async () => {
    const builder = await game.vorhal(login);
    const weapon = (await allPages(builder, 'WEAPON'))[0]?.['fields'] as Frame[];
    expect(weapon[3]?.['choices']).toContainEqual([11, 'pierce']);
    const container = (await allPages(builder, 'CONTAINER'))[0]?.['fields'] as Frame[];
    expect(container[1]?.['choices']).toEqual([
      [1, 'closeable'],
      [2, 'pickproof'],
      [4, 'closed'],
      [8, 'locked'],
    ]);
  });

  it.each([
    ['an unknown type', 'SPACESHIP', 0, 'There is no item type called "SPACESHIP".'],
    ['no type', '', 0, 'Name the item type.'],
    ['a page below 0', 'WAND', -1, 'Give the item type and a page number.'],
  ])('refuses %s with a sentence', async (_what, type, page, message) => {
    const builder = await game.vorhal(login);
    const answer = await values(builder, type, page);
    expect(answer.get('Builder.Result')).toMatchObject({ ok: false, message });
    expect(answer.has('Builder.ObjectValues')).toBe(false);
  });
});

describe('the builder catalogues', () => {
  it('say the game answers item values and loads, and name the wear positions', async () => {
    const builder = await game.vorhal();
    const meta = (await builder.ask('Builder.Zones', {}, ['Builder.Meta'])).get('Builder.Meta');
    expect(meta).toMatchObject({ object_values: true, object_loads: true });
    expect((meta?.['slots'] as string[])[6]).toBe('head');
  });
});
