import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { startSim, type Sim } from '../sim';
import { builderTransports, engineBuilder, type BuilderTestClient } from '../testing/builder-clients';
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

  it('shows a renamed room to whoever looks, and refuses anyone who is not a builder', async () => {
    const builder = await vorhal(login);
    await set(builder, 'room', 1201, 'name', 'The Drafting Hall');
    await builder.command('look', 'The Drafting Hall');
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
