import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { startSim, type Sim } from '../sim';
import { engineBuilder, telnetBuilder, type BuilderTestClient } from '../testing/builder-clients';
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

async function builder(name = 'Vorhal', password = 'worldforge', login = engineBuilder) {
  const client = await login(sim, name, password);
  open.push(client);
  return client;
}

const get = async (client: BuilderTestClient, kind: string, vnum: number) =>
  (await client.ask('Builder.Get', { kind, vnum }, ['Builder.Data'])).get('Builder.Data') as Frame;
const reply = async (client: BuilderTestClient, pkg: string, params: Frame) =>
  (await client.ask(pkg, params)).get('reply') as Frame;
const op = (kind: string, vnum: number, field: string, value: string) => ({ kind, vnum, field, value });

describe('atomic batches on the engine interface', () => {
  it('checks every operation without applying any, naming the revisions it read', async () => {
    const vorhal = await builder();
    const good = await reply(vorhal, 'Builder.Validate', {
      operations: [op('mob', 3263, 'level', '25'), op('mob', 3263, 'short', 'the old chieftain')],
    });
    expect(good['validation']).toMatchObject({ ok: true, errors: [], revisions: { 'mob:3263': 1 } });
    const bad = await reply(vorhal, 'Builder.Validate', {
      operations: [
        op('mob', 3263, 'level', '40'),
        op('mob', 3263, 'sex', '5'),
        op('obj', 99999, 'cost', '1'),
      ],
    });
    expect(bad['validation']).toMatchObject({
      ok: false,
      errors: [
        { message: 'Mobile level must be between 1 and 39.' },
        { message: 'Sex must be between 0 and 2.' },
        { message: 'Object #99999 does not exist.' },
      ],
    });
    expect(await get(vorhal, 'mob', 3263)).toMatchObject({
      level: 8,
      short: 'the goblin chieftain',
      revision: 1,
    });
  });

  it('commits all operations or none', async () => {
    const vorhal = await builder();
    const refused = await reply(vorhal, 'Builder.Batch', {
      operations: [op('mob', 3263, 'level', '25'), op('mob', 3263, 'level', '40')],
      expectedRevisions: { 'mob:3263': 1 },
    });
    expect(refused).toMatchObject({ committed: false, validation: { ok: false } });
    expect(await get(vorhal, 'mob', 3263)).toMatchObject({ level: 8, revision: 1 });
    const done = await reply(vorhal, 'Builder.Batch', {
      operations: [op('mob', 3263, 'level', '25'), op('mob', 3263, 'alignment', '-900')],
      expectedRevisions: { 'mob:3263': 1 },
    });
    expect(done).toMatchObject({ committed: true, validation: { ok: true, revisions: { 'mob:3263': 2 } } });
    expect(await get(vorhal, 'mob', 3263)).toMatchObject({ level: 25, alignment: -900, revision: 2 });
  });

  it.each([
    ['engine', engineBuilder],
    ['telnet', telnetBuilder],
  ])(
    'refuses a save built on a revision a second builder (over %s) saved over, and keeps the newer one',
    async (_name, login) => {
      const vorhal = await builder();
      const quill = await builder('Quill', 'blueprint', login);
      const checked = await reply(vorhal, 'Builder.Validate', {
        operations: [op('mob', 3162, 'level', '8')],
      });
      const revisions = (checked['validation'] as Frame)['revisions'] as Record<string, number>;
      await quill.ask('Builder.Set', { kind: 'mob', vnum: 3162, field: 'short', value: 'a limping wolf' });
      const stale = await reply(vorhal, 'Builder.Batch', {
        operations: [op('mob', 3162, 'level', '8')],
        expectedRevisions: revisions,
      });
      expect(stale).toMatchObject({
        committed: false,
        validation: {
          errors: [{ message: 'Mobile #3162 was saved by someone else: it is at revision 2, not 1.' }],
        },
      });
      expect(await get(vorhal, 'mob', 3162)).toMatchObject({ short: 'a limping wolf', revision: 2 });
      expect(await get(vorhal, 'mob', 3162)).not.toMatchObject({ level: 8 });
    },
  );

  it('digs an exit both ways in one batch, each room a revision of its own, and the way can be walked', async () => {
    const vorhal = await builder();
    const exit = {
      dir: 'up',
      to: 3001,
      key: -1,
      keywords: '',
      description: 'Stairs wind up.',
      hasDoor: false,
      pickproof: false,
      bothWays: true,
    };
    const done = await reply(vorhal, 'Builder.Batch', {
      operations: [op('room', 1201, 'exit', JSON.stringify(exit))],
      expectedRevisions: { 'room:1201': 1 },
    });
    expect(done).toMatchObject({
      committed: true,
      validation: { revisions: { 'room:1201': 2, 'room:3001': 2 } },
    });
    expect((await get(vorhal, 'room', 3001))['exits']).toContainEqual(
      expect.objectContaining({ dir: 'down', to: 1201 }),
    );
    await vorhal.command('up', 'Varnholt Town Square');
    await vorhal.command('down', 'The Workshop');
  });

  it('is refused over telnet, where fields are saved one by one', async () => {
    const quill = await builder('Quill', 'blueprint', telnetBuilder);
    for (const pkg of ['Builder.Validate', 'Builder.Batch', 'Builder.History', 'Builder.Revert'])
      expect((await quill.ask(pkg, { kind: 'mob', vnum: 3162 })).get('Builder.Error')).toMatchObject({
        message: `The game does not answer ${pkg}.`,
      });
  });
});

describe('revision history', () => {
  it('keeps each saved change with its snapshots and restores an earlier state as a new revision', async () => {
    const vorhal = await builder();
    await vorhal.ask('Builder.Set', { kind: 'obj', vnum: 3021, field: 'short', value: 'a tarred torch' });
    await vorhal.ask('Builder.Set', { kind: 'obj', vnum: 3021, field: 'cost', value: '12' });
    const history = await reply(vorhal, 'Builder.History', { kind: 'obj', vnum: 3021 });
    expect(history['revision']).toBe(3);
    const entries = history['history'] as Frame[];
    expect(entries.map((e) => [e['id'], e['summary'], e['actor']])).toEqual([
      [3, 'Changed cost', 'Vorhal'],
      [2, 'Changed short', 'Vorhal'],
    ]);
    expect(entries[0]).toMatchObject({
      before: { short: 'a tarred torch', revision: 2 },
      after: { cost: 12, revision: 3 },
    });
    const stale = await vorhal.ask('Builder.Revert', {
      kind: 'obj',
      vnum: 3021,
      revision: 3,
      expectedRevision: 2,
    });
    expect(stale.get('Builder.Result')).toMatchObject({
      ok: false,
      message: expect.stringContaining('revision 3, not 2'),
    });
    const restored = await vorhal.ask('Builder.Revert', {
      kind: 'obj',
      vnum: 3021,
      revision: 3,
      expectedRevision: 3,
    });
    expect(restored.get('Builder.Result')).toMatchObject({ ok: true });
    expect(restored.get('Builder.Data')).toMatchObject({ short: 'a tarred torch', cost: 10, revision: 4 });
    const created = await vorhal.ask('Builder.Revert', {
      kind: 'obj',
      vnum: 3021,
      revision: 2,
      expectedRevision: 4,
    });
    expect(created.get('Builder.Result')).toMatchObject({ ok: true });
    expect(await get(vorhal, 'obj', 3021)).toMatchObject({ short: 'a wooden torch', revision: 5 });
  });
});
