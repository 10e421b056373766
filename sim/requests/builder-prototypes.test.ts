import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { startSim, type Sim } from '../sim';
import {
  builderTransports,
  engineBuilder,
  telnetBuilder,
  type BuilderTestClient,
} from '../testing/builder-clients';
import type { Frame } from '../testing/engine-client';

let sim: Sim;
const open: BuilderTestClient[] = [];
beforeEach(async () => {
  sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
});
afterEach(async () => {
  for (const client of open.splice(0)) client.close();
  await sim.stop();
});

type Login = (sim: Sim, name: string, password: string) => Promise<BuilderTestClient>;

async function vorhal(login: Login = engineBuilder): Promise<BuilderTestClient> {
  const client = await login(sim, 'Vorhal', 'worldforge');
  open.push(client);
  return client;
}

async function quill(login: Login = engineBuilder): Promise<BuilderTestClient> {
  const client = await login(sim, 'Quill', 'blueprint');
  open.push(client);
  return client;
}

const get = async (client: BuilderTestClient, kind: string, vnum: number) =>
  (await client.ask('Builder.Get', { kind, vnum }, ['Builder.Data'])).get('Builder.Data') as Frame;

const set = async (client: BuilderTestClient, kind: string, vnum: number, field: string, value: unknown) =>
  client.ask('Builder.Set', { kind, vnum, field, value });

describe.each(builderTransports)('prototypes over %s', (_name, login) => {
  it.each([
    ['room', 3001, 'name', 'The Old Market', { name: 'The Old Market' }],
    ['mob', 3263, 'level', '25', { level: 25 }],
    ['mob', 3162, 'hitdice', '4 10 12', { hitdice: [4, 10, 12] }],
    [
      'room',
      1201,
      'exit',
      JSON.stringify({
        dir: 'up',
        to: 1202,
        key: 3095,
        keywords: 'trapdoor',
        description: 'A trapdoor.',
        resetState: 2,
        hasDoor: true,
        pickproof: true,
      }),
      {
        exits: expect.arrayContaining([
          {
            dir: 'up',
            to: 1202,
            key: 3095,
            keywords: 'trapdoor',
            door: ['ISDOOR', 'PICKPROOF'],
            description: 'A trapdoor.',
            resetState: 2,
          },
        ]),
      },
    ],
    [
      'room',
      1201,
      'exit',
      '{"dir":"east","to":-1}',
      { exits: [expect.objectContaining({ dir: 'west', to: 1200 })] },
    ],
    [
      'obj',
      3225,
      'apply',
      '0 0 0',
      {
        applies: [
          { slot: 0, stat: 'NONE', by: 0 },
          { slot: 1, stat: 'DEX', by: 1 },
        ],
      },
    ],
    ['obj', 3222, 'apply', '1 2 3', { applies: [expect.anything(), { slot: 1, stat: 'DEX', by: 3 }] }],
    [
      'obj',
      3222,
      'extra',
      'rim = A ring of dull iron spikes.',
      { looks: [{ words: 'rim', text: 'A ring of dull iron spikes.' }] },
    ],
  ])(
    'reads a %s, saves one field and reads back the stored value at the next revision',
    async (kind, vnum, field, value, stored) => {
      const builder = await vorhal(login);
      const before = await get(builder, kind, vnum);
      expect(before).toMatchObject({ kind, vnum, revision: 1 });
      const answer = await set(builder, kind, vnum, field, value);
      expect(answer.get('Builder.Result')).toMatchObject({ ok: true });
      expect(answer.get('Builder.Data')).toMatchObject({ ...stored, revision: 2 });
      expect(await get(builder, kind, vnum)).toMatchObject({ ...stored, revision: 2 });
    },
  );

  it.each([
    ['mob', 3263, 'level', '40', 'Mobile level must be between 1 and 39.'],
    ['mob', 3263, 'level', 'ten', 'Mobile level must be a whole number from 1 to 39.'],
    ['mob', 3263, 'gold', '-5', 'Gold must be between 0 and 2,147,483,647.'],
    ['mob', 3263, 'action', 'ISNPC', 'Every mobile keeps the ISNPC flag.'],
    [
      'mob',
      3263,
      'mythic',
      'set 99999 50',
      'Choose an existing named item number and a Mythic drop chance from 0.1% to 100%.',
    ],
    [
      'mob',
      3263,
      'mythic',
      'set 3222 0',
      'Choose an existing named item number and a Mythic drop chance from 0.1% to 100%.',
    ],
    ['mob', 3263, 'bosssize', '5', 'A boss is sized for 3, 6, 9 or 12 characters, or 0 for none.'],
    ['room', 3001, 'sector', 'lava', 'There is no sector called "lava".'],
    ['room', 3001, 'exit', '{"dir":"up","to":99999}', 'There is no room 99999 to lead to.'],
    [
      'obj',
      3021,
      'mythic',
      'on',
      'Only an item worn somewhere with a positive stat bonus can carry a named Mythic profile.',
    ],
    ['obj', 3222, 'value', '7 1', 'Only values 0 to 3 can be edited.'],
    [
      'obj',
      3222,
      'specs',
      'shopkeeper 100 0 0 0 0 0 0 0',
      'Special procedure 1 (shopkeeper) does not suit an object.',
    ],
  ])(
    'refuses a %s #%i %s of %j with a sentence and keeps the revision',
    async (kind, vnum, field, value, message) => {
      const builder = await vorhal(login);
      const answer = await set(builder, kind, vnum, field, value);
      expect(answer.get('Builder.Result')).toMatchObject({ ok: false, message });
      expect(answer.has('Builder.Data')).toBe(false);
      expect(await get(builder, kind, vnum)).toMatchObject({ revision: 1 });
    },
  );

  it('shows a renamed room and its looks to whoever looks, and refuses anyone who is not a builder', async () => {
    const builder = await vorhal(login);
    await set(builder, 'room', 1201, 'name', 'The Drafting Hall');
    await builder.command('look', 'The Drafting Hall');
    await set(builder, 'room', 1201, 'extra', 'chalk marks = The marks sketch a tower nobody has built.');
    await builder.command('look chalk', 'The marks sketch a tower nobody has built.');
    const mortal = await login(sim, 'Aldric', 'greatsword');
    open.push(mortal);
    const refused = await mortal.ask('Builder.Get', { kind: 'room', vnum: 3001 });
    expect(refused.get('Builder.Error')).toMatchObject({ message: 'Only a logged-in builder may do that.' });
  });

  it('applies a second builder’s field after the first, one at a time, each a revision of its own', async () => {
    const first = await vorhal(login);
    const second = await quill(login);
    await set(first, 'mob', 3162, 'short', 'a scarred grey wolf');
    await set(second, 'mob', 3162, 'level', '9');
    expect(await get(first, 'mob', 3162)).toMatchObject({
      short: 'a scarred grey wolf',
      level: 9,
      revision: 3,
    });
  });
});

describe('the builder catalogues', () => {
  it('tell the tools about boss sizes, named drops, paired branches and the Forge', async () => {
    const builder = await vorhal();
    const meta = (await builder.ask('Builder.Zones', {}, ['Builder.Meta'])).get('Builder.Meta');
    expect(meta).toMatchObject({
      boss_size: true,
      mythic_multiple: true,
      mythic_linked: true,
      mythic_linked_batch: true,
      forge_brackets: expect.arrayContaining(['novice']),
      mythic_weights: [500000, 260000, 150000, 70000, 19000, 1000],
      mythic_branch_ranges: { version: 1, rows: expect.any(Array) },
    });
    expect((meta?.['boss_stats_presets'] as Frame[]).map((p) => p['partySize'])).toEqual([3, 6, 9, 12]);
  });

  it('locks the fields the engine interface cannot write, with the reason, and refuses edits of them', async () => {
    const builder = await vorhal();
    const item = await get(builder, 'obj', 3222);
    expect(item['unavailableFields']).toEqual(['perm']);
    expect(item['unavailableFieldReasons']).toEqual({ perm: expect.stringContaining('oedit') });
    const answer = await set(builder, 'obj', 3222, 'perm', '1 sanctuary');
    expect(answer.get('Builder.Result')).toMatchObject({
      ok: false,
      message: expect.stringContaining('oedit'),
    });
  });
});

describe('the loot a boss saves', () => {
  it('keeps named drops that follow the boss size unless overridden, and the Forge rule', async () => {
    const builder = await vorhal();
    for (const [field, value] of [
      ['bosssize', '6'],
      ['mythic', 'set 3222 25 default; 3225 12.5'],
      ['forge', 'veteran 8.5% frost 2 1'],
    ])
      expect((await set(builder, 'mob', 3263, field, value)).get('Builder.Result')).toMatchObject({
        ok: true,
      });
    const boss = await get(builder, 'mob', 3263);
    expect(boss).toMatchObject({
      bossSize: 6,
      mythics: [
        { source: 3222, chance: 600, configuredChance: 250, override: false },
        { source: 3225, chance: 125, configuredChance: 125, override: true },
      ],
      mythic: { source: 3222, chance: 600 },
      forge: { tier: 3, chance: 85, theme: 2, bias: 2, cap: 1 },
      revision: 4,
    });
    await set(builder, 'mob', 3263, 'bosssize', '0');
    expect((await get(builder, 'mob', 3263))['mythics']).toMatchObject([{ chance: 250 }, { chance: 125 }]);
    await set(builder, 'mob', 3263, 'mythic', 'off');
    await set(builder, 'mob', 3263, 'forge', 'off');
    expect(await get(builder, 'mob', 3263)).toMatchObject({ mythics: [], mythic: null, forge: null });
  });

  it('saves a procedure list from its wire text and offers the catalogue page by page', async () => {
    const builder = await vorhal();
    const list = 'mob_breath 30 1 120 3 0 0 0 2;janitor 100 0 0 0 0 0 0 0';
    const saved = await builder.ask('Builder.Specs.Set', { kind: 'mob', vnum: 3263, list });
    expect(saved.get('Builder.Data')).toMatchObject({
      specs: {
        list: [
          ['mob_breath', 30, 1, 120, 3, 0, 0, 0, 2],
          ['janitor', 100, 0, 0, 0, 0, 0, 0, 0],
        ],
      },
    });
    const refused = await builder.ask('Builder.Specs.Set', {
      kind: 'mob',
      vnum: 3263,
      list: 'janitor 0 0 0 0 0 0 0 0',
    });
    expect(refused.get('Builder.Result')).toMatchObject({
      ok: false,
      message: 'Special procedure 1 (janitor) needs a chance from 1 to 100 percent.',
    });
    const names: unknown[] = [];
    let page = 0;
    let last: Frame | undefined;
    do {
      last = (await builder.ask('Builder.Specs.Catalog', { page }, ['Builder.Specs.Catalog'])).get(
        'Builder.Specs.Catalog',
      );
      names.push(...((last?.['rows'] as Frame[]) ?? []).map((row) => row['name']));
      page++;
    } while (last?.['more'] === true && page < 20);
    expect(page).toBeGreaterThan(1);
    expect(names).toEqual(
      expect.arrayContaining(['mob_breath', 'janitor', 'room_dump', 'device_cast_spell']),
    );
    expect(new Set(names).size).toBe(names.length);
    expect(last?.['cats']).toContain('physical');
    expect(last?.['spells']).toContainEqual([3, 'cure light', true]);
  });

  it('gives an item a Mythic profile line by line, and leaves a profile too large for telnet out of its reply', async () => {
    const builder = await vorhal();
    for (const line of ['on', 'weights 400000 300000 200000 90000 9000 1000', 'metadata spring 5'])
      expect((await set(builder, 'obj', 3225, 'mythic', line)).get('Builder.Result')).toMatchObject({
        ok: true,
      });
    const ring = await get(builder, 'obj', 3225);
    expect(ring).toMatchObject({ mythic_eligible: true, mythic_omitted: false, revision: 4 });
    expect(ring['mythic_profile']).toMatchObject({
      revision: 'spring',
      minLevel: 5,
      weights: [400000, 300000, 200000, 90000, 9000, 1000],
    });
    const branch = (third: number) => ({
      third: [third, 1, 1, 1],
      fourth: [1, 4, 5, 12, 19, 26, 27, 21]
        .filter((s) => s !== third)
        .slice(0, 7)
        .map((s) => [s, 1, 1, 1]),
    });
    const grades = [4, 5, 6].map((quality) => ({
      quality,
      expected: null,
      grade: {
        ...(ring['mythic_profile'] as { grades: Frame[] }).grades[quality - 1],
        mode: 'linked',
        linkedBranches: [3, 18, 17, 24, 28, 29, 14, 15].map(branch),
      },
    }));
    expect(
      (await set(builder, 'obj', 3225, 'mythic', `linkedgrades ${JSON.stringify(grades)}`)).get(
        'Builder.Result',
      ),
    ).toMatchObject({ ok: true });
    const telnet = await quill(telnetBuilder);
    expect(await get(telnet, 'obj', 3225)).toMatchObject({ mythic_profile: null, mythic_omitted: true });
    expect((await get(builder, 'obj', 3225))['mythic_profile']).toMatchObject({ grades: expect.any(Array) });
  });
});
