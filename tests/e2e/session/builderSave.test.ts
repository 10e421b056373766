/**
 * The builder's save pipelines against the simulator on both transports: a draft saves only its
 * differences and reads back what the game stored, a second builder's save in between is refused without
 * losing the draft, and an edit the game refuses stays in the draft with its reason.
 */
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { playing, startSessionWorld, type SessionWorld } from './sessionHarness';
import type { MobRecord, PrototypeRecord } from '../../../ui/build/model/prototypeRecord';
import type { BuilderMeta } from '../../../ui/session/builder/prototypeRequests';

let world: SessionWorld;
let builder: typeof import('../../../ui/session/builder/builderClient');
let protos: typeof import('../../../ui/session/builder/prototypeRequests');
let data: typeof import('../../../ui/build/model/prototypeData');
let windowSave: typeof import('../../../ui/build/model/windowSave');
let guarded: typeof import('../../../ui/build/model/guardedSave');
let diff: typeof import('../../../ui/build/model/prototypeDiff');

beforeAll(async () => {
  world = await startSessionWorld();
  builder = await import('../../../ui/session/builder/builderClient');
  protos = await import('../../../ui/session/builder/prototypeRequests');
  data = await import('../../../ui/build/model/prototypeData');
  windowSave = await import('../../../ui/build/model/windowSave');
  guarded = await import('../../../ui/build/model/guardedSave');
  diff = await import('../../../ui/build/model/prototypeDiff');
});

afterAll(async () => {
  await world?.stop();
});

type Target = 'telnet' | 'direct';

async function builderOf(target: Target, name = 'Vorhal', password = 'worldforge') {
  const { session, client: simClient } = await playing(world, target, name, password);
  const client = new builder.BuilderClient(session);
  const { meta } = await protos.zones(client);
  const read = async (kind: PrototypeRecord['kind'], vnum: number) =>
    data.parsePrototypeRecord(await protos.get(client, kind, vnum));
  return { session, client, meta, read, simClient };
}

/** The fields of every "Builder.Set" and batch operation the simulator received from a client. */
function sentFields(simClient: string): string[] {
  const recording = world.sim.recorded(simClient);
  const overTelnet = recording.gmcp.flatMap((message) => {
    const payload = message.data as { field?: string } | undefined;
    return message.package === 'Builder.Set' && payload?.field ? [payload.field] : [];
  });
  const overEngine = recording.frames.flatMap(({ value }) => {
    const frame = value as { method?: string; params?: { field?: string; operations?: { field: string }[] } };
    if (frame?.method === 'Builder.Batch') return (frame.params?.operations ?? []).map((op) => op.field);
    return frame?.method === 'Builder.Set' && frame.params?.field ? [frame.params.field] : [];
  });
  return [...overTelnet, ...overEngine];
}

const newFlag = (meta: BuilderMeta, mob: MobRecord) =>
  meta.action.find((flag) => !mob.flags.includes(flag)) as string;

describe.each<[Target, string]>([
  ['telnet', 'Saved and verified 3 changes.'],
  ['direct', 'Saved 3 changes. The editor shows the values stored by the game.'],
])('saving a mobile over %s', (target, savedText) => {
  it('sends only its differences and shows the values the game stored', async () => {
    const { client, meta, read, simClient, session } = await builderOf(target);
    const saved = (await read('mob', 3263)) as MobRecord;
    const flag = newFlag(meta, saved);
    const draft: MobRecord = {
      ...saved,
      short: `${saved.short} the elder\r\n`,
      level: saved.level + 1,
      flags: [...saved.flags, flag],
    };
    const result = await windowSave.saveWindowDraft({
      client,
      saved,
      draft,
      staged: null,
      proposal: null,
      meta,
      directApi: session.directApi,
    });
    expect(result.status).toBe(savedText);
    expect(sentFields(simClient)).toEqual(['short', 'level', 'action']);
    const stored = (await read('mob', 3263)) as MobRecord;
    expect(stored).toMatchObject({ short: `${saved.short} the elder`, level: saved.level + 1 });
    expect(stored.flags).toContain(flag);
    expect(stored.revision).toBeGreaterThan(saved.revision as number);
    expect(result).toMatchObject({ saved: stored, draft: stored, refreshList: true });
    client.dispose();
  });

  it("refuses a draft opened before a second builder's save, and keeps it", async () => {
    const first = await builderOf(target);
    const second = await builderOf(target, 'Quill', 'blueprint');
    const saved = (await first.read('mob', 3162)) as MobRecord;
    const theirs = (await second.read('mob', 3162)) as MobRecord;
    const between = await windowSave.saveWindowDraft({
      client: second.client,
      saved: theirs,
      draft: { ...theirs, gold: theirs.gold + 7 },
      staged: null,
      proposal: null,
      meta: second.meta,
      directApi: second.session.directApi,
    });
    expect(between.saved).toMatchObject({ gold: theirs.gold + 7 });

    const draft = { ...saved, alignment: -350 };
    const refused = await guarded.saveDraftGuarded(first.client, saved, draft, first.meta);
    expect(refused).toEqual({
      original: saved,
      draft,
      pending: [{ field: 'alignment', value: '-350', label: 'alignment' }],
      complete: false,
      message: guarded.CHANGED_SINCE_OPENED,
      refreshRequired: false,
    });
    const stored = (await first.read('mob', 3162)) as MobRecord;
    expect(stored).toMatchObject({ gold: theirs.gold + 7, alignment: saved.alignment });
    first.client.dispose();
    second.client.dispose();
  });
});

describe.each<[Target, (label: string) => string]>([
  [
    'telnet',
    () =>
      'Some changes did not save or could not be verified: named Mythic drops. Your draft is kept; review it before retrying.',
  ],
  [
    'direct',
    () =>
      'Saved the other changes. Still needs saving: named Mythic drops: Choose an existing named item number and a Mythic drop chance from 0.1% to 100%. Your remaining edits are kept.',
  ],
])('a refused edit over %s', (target, statusText) => {
  it('keeps the remaining edits in the draft, with its text', async () => {
    const { client, meta, read, session } = await builderOf(target);
    const saved = (await read('mob', 3263)) as MobRecord;
    const missingItem = { source: 99_999, chance: 500, configuredChance: 500, override: true };
    const draft: MobRecord = { ...saved, gold: saved.gold + 11, mythic: missingItem, mythics: [missingItem] };
    const result = await windowSave.saveWindowDraft({
      client,
      saved,
      draft,
      staged: null,
      proposal: null,
      meta,
      directApi: session.directApi,
    });
    expect(result.status).toBe(statusText('named Mythic drops'));
    const stored = (await read('mob', 3263)) as MobRecord;
    expect(stored.gold).toBe(saved.gold + 11);
    expect(result.saved).toEqual(stored);
    expect(result.draft).toMatchObject({ gold: saved.gold + 11, mythics: [missingItem] });
    expect(diff.diffPrototype(result.saved, result.draft, meta).map((e) => e.label)).toEqual([
      'named Mythic drops',
    ]);
    client.dispose();
  });
});
