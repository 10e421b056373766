/**
 * The client's builder requests on prototypes against the simulator, over both transports: reading and saving
 * fields, the engine's atomic batches with their revision checks, history and restore, and the lifecycle
 * requests, each parsed by the client's own request functions.
 */
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { playing, startSessionWorld, type SessionWorld } from './sessionHarness';

let world: SessionWorld;
let builder: typeof import('../../../ui/session/builder/builderClient');
let protos: typeof import('../../../ui/session/builder/prototypeRequests');
let direct: typeof import('../../../ui/session/builder/directRequests');

beforeAll(async () => {
  world = await startSessionWorld();
  builder = await import('../../../ui/session/builder/builderClient');
  protos = await import('../../../ui/session/builder/prototypeRequests');
  direct = await import('../../../ui/session/builder/directRequests');
});

afterAll(async () => {
  await world?.stop();
});

async function builderOn(target: 'telnet' | 'direct', name = 'Vorhal', password = 'worldforge') {
  const { session } = await playing(world, target, name, password);
  return { session, client: new builder.BuilderClient(session) };
}

describe.each([['telnet'], ['direct']] as const)('prototype requests over %s', (target) => {
  it('reads a mobile, saves a field and reads back the stored value with its new revision', async () => {
    const { session, client } = await builderOn(target);
    const vnum = target === 'telnet' ? 3160 : 3161;
    const before = await protos.get(client, 'mob', vnum);
    const saved = await protos.set(client, 'mob', vnum, { field: 'level', value: '5', label: 'level' });
    expect(saved).toMatchObject({ ok: true, data: { level: 5, revision: Number(before.revision) + 1 } });
    const refused = await protos.set(client, 'mob', vnum, { field: 'level', value: '40', label: 'level' });
    expect(refused).toEqual({ ok: false, message: 'Mobile level must be between 1 and 39.' });
    expect(await protos.get(client, 'mob', vnum)).toMatchObject({ level: 5 });
    const specs = await protos.set(client, 'mob', vnum, {
      field: 'specs',
      value: 'janitor 50 0 0 0 0 0 0 0',
    });
    expect(specs).toMatchObject({
      ok: true,
      data: { specs: { list: [['janitor', 50, 0, 0, 0, 0, 0, 0, 0]] } },
    });
    client.dispose();
    session.disconnect();
  });

  it('creates, says what uses a prototype, and deletes it', async () => {
    const { session, client } = await builderOn(target);
    const made = await protos.create(client, 'obj', 12, undefined, `token-${target}`);
    expect(made).toMatchObject({ ok: true, creationToken: `token-${target}` });
    expect(await protos.copyFrom(client, 'obj', made.vnum, 3222)).toEqual([]);
    expect(await protos.preview(client, 'obj', made.vnum)).toMatchObject({ short: 'a dented iron crown' });
    expect(await protos.uses(client, 'obj', made.vnum)).toEqual({
      resets: 0,
      shops: 0,
      exits: 0,
      blocked: '',
    });
    expect(await protos.remove(client, 'obj', made.vnum)).toEqual({
      ok: true,
      message: `Deleted object #${made.vnum}.`,
    });
    await expect(protos.get(client, 'obj', made.vnum)).rejects.toThrow(`Object ${made.vnum} does not exist.`);
    const catalog = await protos.specCatalog(client);
    expect(catalog.rows.map((row) => row.name)).toContain('mob_breath');
    expect(catalog.spells).toContainEqual([3, 'cure light', true]);
    client.dispose();
    session.disconnect();
  });
});

describe('atomic saves on the engine interface', () => {
  it('validates, refuses a stale revision, commits, and restores from the history', async () => {
    const vorhal = await builderOn('direct');
    const quill = await builderOn('telnet', 'Quill', 'blueprint');
    const operations = [{ kind: 'mob', vnum: 3162, field: 'short', value: 'a one-eyed wolf' }];
    const checked = (await direct.validateBatch(vorhal.client, operations)) as {
      ok: boolean;
      revisions: Record<string, number>;
    };
    expect(checked).toMatchObject({ ok: true, revisions: { 'mob:3162': 1 } });
    await protos.set(quill.client, 'mob', 3162, { field: 'level', value: '4' });
    const stale = await direct.commitBatch(vorhal.client, operations, checked.revisions);
    expect(stale).toMatchObject({ committed: false, validation: { ok: false } });
    const fresh = (await direct.validateBatch(vorhal.client, operations)) as {
      revisions: Record<string, number>;
    };
    expect(await direct.commitBatch(vorhal.client, operations, fresh.revisions)).toMatchObject({
      committed: true,
    });
    const { history, revision } = await direct.history(vorhal.client, 'mob', 3162);
    expect(revision).toBe(3);
    expect(history.map((entry) => (entry as { actor?: unknown }).actor)).toEqual(['Vorhal', 'Quill']);
    const restored = await direct.revert(vorhal.client, 'mob', 3162, 3, revision);
    expect(restored).toMatchObject({ short: 'a grey wolf', level: 4, revision: 4 });
    await expect(direct.revert(vorhal.client, 'mob', 3162, 3, revision)).rejects.toThrow(/revision 4, not 3/);
    await expect(direct.history(quill.client, 'mob', 3162)).rejects.toThrow(
      'Revision history requires the direct engine API.',
    );
    vorhal.session.disconnect();
    quill.session.disconnect();
  });
});
