import { describe, expect, it } from 'vitest';
import { builderTransports, freshGame, type BuilderTestClient } from '../testing/builder-clients';
import type { Frame } from '../testing/engine-client';

const game = freshGame();

const HELP_DONE = ['Builder.Help.Result', 'Builder.Help.Done', 'Builder.Help.List', 'Builder.Help.Defaults'];

const help = (client: BuilderTestClient, pkg: string, params: Frame = {}) =>
  client.ask(pkg, params, HELP_DONE);
const helpResult = async (client: BuilderTestClient, pkg: string, params: Frame = {}) =>
  (await help(client, pkg, params)).get('Builder.Help.Result');
const field = (client: BuilderTestClient, name: string, value: string, index?: number) =>
  helpResult(client, 'Builder.Help.Field', { field: name, value, ...(index !== undefined && { index }) });

const recipes = async (client: BuilderTestClient) =>
  ((await client.ask('Builder.Assembly.List', {}, ['Builder.Assembly.List'])).get('Builder.Assembly.List')?.[
    'recipes'
  ] ?? []) as Frame[];
const saveRecipe = (client: BuilderTestClient, recipe: Frame) =>
  client.ask('Builder.Assembly.Save', recipe, ['Builder.Assembly.List']);

const crown = {
  id: 1,
  keywords: 'goblin crown',
  result: 3222,
  parts: [
    { vnum: 3221, quantity: 2 },
    { vnum: 3223, quantity: 1 },
  ],
  tools: [3220],
  room: 3206,
};

describe.each(builderTransports)('help files over %s', (_name, login) => {
  it('pages the index by cursor, each entry with whether it is a class skill and its levels', async () => {
    const builder = await game.vorhal(login);
    const names: string[] = [];
    let cursor = 0;
    for (;;) {
      const page = (await help(builder, 'Builder.Help.List', { page: cursor, details: true })).get(
        'Builder.Help.List',
      ) as Frame;
      names.push(...(page['entries'] as Frame[]).map((entry) => String(entry['name'])));
      if (page['more'] !== true) break;
      expect(page['next']).toBeGreaterThan(cursor);
      cursor = page['next'] as number;
    }
    expect(names).toEqual([...names].sort((a, b) => a.localeCompare(b)));
    expect(names).toEqual(expect.arrayContaining(['COMBAT', 'KICK', 'MAGIC MISSILE']));
    const plain = (await help(builder, 'Builder.Help.List', { page: 0 })).get('Builder.Help.List') as Frame;
    expect(plain['names']).toEqual(names.slice(0, (plain['names'] as string[]).length));
    const kick = (await help(builder, 'Builder.Help.Get', { name: 'kick' })).get('Builder.Help.Data');
    expect(kick).toMatchObject({ tag: 'kick', keywords: 'KICK', levels: [0, 0, 4, 1, 0, 0, 0, 0, 0, 0] });
  });

  it('opens, edits field by field and saves an entry, and the help command reads it at once', async () => {
    const builder = await game.vorhal(login);
    const opened = await help(builder, 'Builder.Help.Get', { name: 'tracking' });
    expect(opened.get('Builder.Help.Data')).toMatchObject({
      tag: 'tracking',
      is_new: true,
      levels: Array(10).fill(0),
    });
    expect(opened.get('Builder.Help.Done')).toBeDefined();
    for (const [name, value, index] of [
      ['tag', 'tracking'],
      ['keywords', 'TRACKING, TRACK'],
      ['level', '7', 2],
      ['cost', '10 Movement Points (V)'],
      ['body.replace', 'Usage: track <name>\n\nFollows footprints.\n\nSee also: COMBAT\n'],
    ] as const)
      expect(await field(builder, name, value, index)).toMatchObject({ ok: true });
    expect(await helpResult(builder, 'Builder.Help.Save')).toMatchObject({
      ok: true,
      message: 'Help entry tracking saved and re-indexed.',
    });
    await builder.command('help track', 'Follows footprints.');
    const again = await help(builder, 'Builder.Help.Get', { name: 'track' });
    expect(again.get('Builder.Help.Data')).toMatchObject({
      keywords: 'TRACKING, TRACK',
      levels: [0, 0, 7, 0, 0, 0, 0, 0, 0, 0],
      cost: '10 Movement Points (V)',
      is_new: false,
    });
    expect(await helpResult(builder, 'Builder.Help.Delete')).toMatchObject({
      ok: true,
      message: 'Help entry tracking deleted and re-indexed.',
    });
    await builder.command('help track', "There is no help on 'track'.");
  });

  it.each([
    ['tag', 'é'.repeat(32), undefined, 'Help tag exceeds 63 bytes.'],
    ['keywords', 'K'.repeat(256), undefined, 'Help keywords exceed 255 bytes.'],
    ['cost', 'é'.repeat(64), undefined, 'Help cost exceeds 127 bytes.'],
    ['body.replace', 'b'.repeat(8192), undefined, 'Help body exceeds 8191 bytes.'],
    ['level', '31', 0, 'A class level is a whole number from 0 to 30.'],
    ['level', '5', 10, 'Give a class index from 0 to 9.'],
    ['tag', 'two\nlines', undefined, 'The help tag may not hold ~ or new lines.'],
    ['colour', 'red', undefined, 'A help entry has no field colour.'],
  ])('refuses %s %j and keeps the open entry as it was', async (name, value, index, message) => {
    const builder = await game.vorhal(login);
    await help(builder, 'Builder.Help.Get', { name: 'combat' });
    expect(await field(builder, name, value, index)).toMatchObject({ ok: false, message });
    expect(await helpResult(builder, 'Builder.Help.Save')).toMatchObject({ ok: true });
    const saved = await help(builder, 'Builder.Help.Get', { name: 'combat' });
    expect(saved.get('Builder.Help.Data')).toMatchObject({ tag: 'combat', keywords: 'COMBAT', cost: '' });
  });

  it('takes a value at its byte limit exactly', async () => {
    const builder = await game.vorhal(login);
    await help(builder, 'Builder.Help.Get', { name: 'combat' });
    expect(await field(builder, 'cost', `${'é'.repeat(63)}x`)).toMatchObject({ ok: true });
    expect(await field(builder, 'body.replace', 'b'.repeat(8191))).toMatchObject({ ok: true });
  });

  it('acts only on an open entry, and not after it is released', async () => {
    const vorhal = await game.vorhal(login);
    const none = { ok: false, message: 'You have no help entry open.' };
    expect(await helpResult(vorhal, 'Builder.Help.Save')).toMatchObject(none);
    expect(await field(vorhal, 'tag', 'x')).toMatchObject(none);
    await help(vorhal, 'Builder.Help.Get', { name: 'bank' });
    expect(await helpResult(vorhal, 'Builder.Help.Abort')).toMatchObject({
      ok: true,
      message: 'Help entry released.',
    });
    expect(await helpResult(vorhal, 'Builder.Help.Delete')).toMatchObject(none);
    await vorhal.command('help bank', 'deposit');
  });

  it.each([
    ['Builder.Help.Save', { tag: 'x', keywords: 'X' }, 'Tag, keywords and body are required.'],
    [
      'Builder.Help.Save',
      { keywords: 'COMBAT', 'body.replace': 'text' },
      'The help entry combat already uses one of these keywords.',
    ],
    ['Builder.Help.Delete', {}, 'This help entry is not saved yet.'],
  ])('refuses %s of a new entry: %s', async (pkg, fields, message) => {
    const builder = await game.vorhal(login);
    await help(builder, 'Builder.Help.Get', { name: 'fresh topic', force_new: true });
    for (const [name, value] of Object.entries(fields)) await field(builder, name, value);
    expect(await helpResult(builder, pkg)).toMatchObject({ ok: false, message });
  });

  it("gives an ability's levels and cost as defaults and refuses a general topic", async () => {
    const builder = await game.vorhal(login);
    const defaults = async (name: string) =>
      (await help(builder, 'Builder.Help.Defaults', { name })).get('Builder.Help.Defaults')?.['defaults'];
    expect(await defaults('magic_missile')).toEqual({
      levels: [1, 0, 0, 0, 0, 0, 0, 0, 0, 0],
      cost: '10 Mana (M)',
    });
    expect(await defaults('shadow clone')).toEqual({
      levels: [0, 0, 0, 0, 0, 0, 1, 0, 0, 0],
      cost: '20 Shadow Points (SP)',
    });
    expect(await helpResult(builder, 'Builder.Help.Defaults', { name: 'bank' })).toMatchObject({
      ok: false,
      message: 'No class ability is called bank.',
    });
  });

  it('refuses a builder of only some zones every help request', async () => {
    const quill = await game.quill(login);
    for (const pkg of ['Builder.Help.List', 'Builder.Help.Get', 'Builder.Help.Field', 'Builder.Help.Save'])
      expect(await helpResult(quill, pkg, { name: 'combat', page: 0 })).toMatchObject({
        ok: false,
        message: 'Only a builder of every zone may edit the help files.',
      });
  });
});

describe('help files between builders', () => {
  it('refuses an entry another builder holds open, and opens it once released', async () => {
    const vorhal = await game.vorhal();
    await help(vorhal, 'Builder.Help.Get', { name: 'spells' });
    expect(game.sim.game.help.openEntry('Quill', 'spells', false)).toBe(
      'Vorhal is editing the help entry spells.',
    );
    await helpResult(vorhal, 'Builder.Help.Abort');
    expect(game.sim.game.help.openEntry('Quill', 'spells', false)).toMatchObject({ isNew: false });
  });

  it('lets go of the entry a builder held open when the builder leaves the game', async () => {
    const vorhal = await game.vorhal();
    await help(vorhal, 'Builder.Help.Get', { name: 'spells' });
    expect(game.sim.game.help.opened('Vorhal')?.tag).toBe('spells');
    await vorhal.command('quit', 'Farewell!');
    expect(game.sim.game.help.opened('Vorhal')).toBeUndefined();
  });

  it('sends a long body in parts that join to the whole', async () => {
    const vorhal = await game.vorhal();
    await help(vorhal, 'Builder.Help.Get', { name: 'spells' });
    const body = `${'ä'.repeat(1500)}\n`;
    await field(vorhal, 'body.replace', body);
    await helpResult(vorhal, 'Builder.Help.Save');
    const answer = (await vorhal.ask('Builder.Help.Get', { name: 'spells' })).get('reply') as Frame;
    const parts = (answer['events'] as Frame[]).filter((e) => e['package'] === 'Builder.Help.Body');
    expect(parts.map((p) => [...String((p['data'] as Frame)['part'])].length)).toEqual([1000, 501]);
    expect(parts.map((p) => (p['data'] as Frame)['part']).join('')).toBe(body);
  });
});

describe.each(builderTransports)('assembly recipes over %s', (_name, login) => {
  it('lists recipes with names, verbs and whether the builder may edit them', async () => {
    const quill = await game.quill(login);
    const list = await recipes(quill);
    expect(list.map((r) => [r['id'], r['verb'], r['zone'], r['editable']])).toEqual([
      [1, 'MAKE', 32, true],
      [2, 'MIX', 30, false],
      [3, 'MAKE', 31, true],
    ]);
    expect(list[0]).toMatchObject({
      resultName: 'a dented iron crown',
      parts: [
        { vnum: 3221, quantity: 2, nopurge: false },
        { vnum: 3223, quantity: 1, nopurge: false },
      ],
      tools: [{ vnum: 3220, name: 'a crude goblin dagger' }],
      roomName: "The Chieftain's Hall",
    });
  });

  it('saves a new recipe and a changed one, answering the recipe and the list as the game holds them', async () => {
    const quill = await game.quill(login);
    const fresh = (await quill.ask('Builder.Assembly.Get', { id: 'new' }, ['Builder.Assembly.Data'])).get(
      'Builder.Assembly.Data',
    );
    expect(fresh).toMatchObject({ id: 4, editable: true, parts: [] });
    const made = await saveRecipe(quill, {
      id: 4,
      keywords: 'Spider Silk Ring',
      result: 3225,
      parts: [{ vnum: 3221, quantity: 3 }],
      tools: [],
      room: 0,
    });
    expect(made.get('Builder.Result')).toMatchObject({ ok: true, message: 'Assembly #4 saved.' });
    expect(made.get('Builder.Assembly.Data')).toMatchObject({
      id: 4,
      keywords: 'spider silk ring',
      roomName: 'Anywhere',
    });
    expect((made.get('Builder.Assembly.List')?.['recipes'] as Frame[]).map((r) => r['id'])).toEqual([
      1, 2, 3, 4,
    ]);
    await saveRecipe(quill, { ...crown, room: 0, tools: [] });
    const changed = (await quill.ask('Builder.Assembly.Get', { id: 1 }, ['Builder.Assembly.Data'])).get(
      'Builder.Assembly.Data',
    );
    expect(changed).toMatchObject({ room: 0, tools: [] });
    const gone = await quill.ask('Builder.Assembly.Delete', { id: 4 }, ['Builder.Assembly.List']);
    expect(gone.get('Builder.Result')).toMatchObject({ ok: true, message: 'Assembly #4 deleted.' });
    expect((await recipes(quill)).map((r) => r['id'])).toEqual([1, 2, 3]);
  });

  it.each([
    [{ keywords: ' ' }, 'Enter recipe keywords of 1–60 characters without ~ or new lines.'],
    [
      { keywords: 'a~b', result: 0 },
      'Enter recipe keywords of 1–60 characters without ~ or new lines. Choose a result item.',
    ],
    [{ result: 41010 }, 'Forge base items cannot be assembly results.'],
    [{ parts: [] }, 'Use 1–12 part rows.'],
    [{ parts: [{ vnum: 3221, quantity: 11 }] }, 'Choose each part and a whole quantity from 1 to 10.'],
    [
      {
        parts: [
          { vnum: 3001, quantity: 2 },
          { vnum: 3001, quantity: 1 },
        ],
      },
      'Use one row per part; change its quantity instead of adding it twice.',
    ],
    [{ tools: [3220, 3220] }, 'Choose at most five different tools.'],
    [{ room: -1 }, 'Choose a room number, or 0 for anywhere.'],
    [{ parts: [{ vnum: 9999, quantity: 1 }] }, 'There is no object 9999.'],
    [{ room: 3299 }, 'There is no room 3299.'],
    [{ id: 2, result: 3222 }, 'You may not build in zone 30 (Varnholt).'],
    [{ result: 3025 }, 'You may not build in zone 30 (Varnholt).'],
    [{ parts: 'none' }, 'Give the parts as a list of {vnum, quantity}.'],
  ])('refuses a save with %j and keeps the recipe', async (change, message) => {
    const quill = await game.quill(login);
    const answer = await saveRecipe(quill, { ...crown, ...change });
    expect(answer.get('Builder.Result')).toMatchObject({ ok: false, message });
    expect(answer.get('Builder.Assembly.List')).toBeUndefined();
    expect((await recipes(quill)).map((r) => [r['id'], r['result'], r['room']])).toEqual([
      [1, 3222, 3206],
      [2, 3025, 0],
      [3, 3122, 0],
    ]);
  });

  it.each([
    ['Builder.Assembly.Get', { id: 9 }, 'Assembly #9 does not exist.'],
    ['Builder.Assembly.Delete', { id: 9 }, 'Assembly #9 does not exist.'],
    ['Builder.Assembly.Delete', { id: 2 }, 'You may not build in zone 30 (Varnholt).'],
    ['Builder.Assembly.Get', { id: 'first' }, 'Give the recipe number, or new.'],
  ])('refuses %s %j', async (pkg, params, message) => {
    const quill = await game.quill(login);
    expect((await quill.ask(pkg, params)).get('Builder.Result')).toMatchObject({ ok: false, message });
    expect(await recipes(quill)).toHaveLength(3);
  });
});
