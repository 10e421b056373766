/**
 * The prototype lifecycle against the simulator on both transports, through the client's own builder
 * requests: creating blank and copied prototypes, staging a copy, deleting with what goes with it, and on
 * the engine interface restoring from the saved revisions. Each change is read back from the game.
 */
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { PrototypeRecord } from '../../../ui/build/model/prototypeRecord';
import type { GameSession } from '../../../ui/session/gameSession';
import { playing, startSessionWorld, until, type SessionWorld } from './sessionHarness';

let world: SessionWorld;
// The session modules are loaded once the harness has pointed them at the simulator.
let modules: Awaited<ReturnType<typeof load>>;

const load = async () => ({
  client: await import('../../../ui/session/builder/builderClient'),
  requests: await import('../../../ui/session/builder/prototypeRequests'),
  create: await import('../../../ui/build/lifecycle/createPrototype'),
  stage: await import('../../../ui/build/lifecycle/stageCopy'),
  remove: await import('../../../ui/build/lifecycle/deletePrototype'),
  consequences: await import('../../../ui/build/lifecycle/deleteConsequences'),
  history: await import('../../../ui/build/lifecycle/revisionHistory'),
  rules: await import('../../../ui/build/lifecycle/revisionRules'),
  save: await import('../../../ui/build/model/windowSave'),
});

beforeAll(async () => {
  world = await startSessionWorld();
  modules = await load();
});

afterAll(async () => {
  await world?.stop();
});

/** A builder of each transport, each with prototypes of its own to change so the two never meet. */
const builders = [
  {
    transport: 'telnet',
    name: 'Vorhal',
    password: 'worldforge',
    doomed: 3261,
    doomedName: 'a glowbat',
    lair: 3203,
  },
  {
    transport: 'direct',
    name: 'Quill',
    password: 'blueprint',
    doomed: 3160,
    doomedName: 'a grey rabbit',
    lair: 3101,
  },
] as const;

describe.each(builders)('over $transport', ({ transport, name, password, doomed, doomedName, lair }) => {
  let session: GameSession;
  let builder: InstanceType<typeof modules.client.BuilderClient>;

  beforeAll(async () => {
    ({ session } = await playing(world, transport, name, password));
    builder = new modules.client.BuilderClient(session);
  });

  const read = async (kind: 'room' | 'mob' | 'obj', vnum: number) =>
    (await modules.requests.get(builder, kind, vnum)) as unknown as PrototypeRecord & Record<string, unknown>;
  const listed = async (kind: 'room' | 'mob' | 'obj', zone: number) =>
    (await modules.requests.listRows(builder, kind, zone)).map((row) => row[0]);

  it('creates a blank mob and a copy of another, which the game then lists and holds', async () => {
    const { meta } = await modules.requests.zones(builder);
    const blank = await modules.create.createPrototype(builder, { kind: 'mob', zone: 12 }, meta);
    expect(blank.status).toBe(`Created mob #${blank.vnum}.`);
    expect(blank.record).toMatchObject({ kind: 'mob', vnum: blank.vnum, zone: 12 });

    const copy = await modules.create.createPrototype(builder, { kind: 'mob', zone: 12, source: 3263 }, meta);
    expect(copy.status).toBe(`Created mob #${copy.vnum} as a copy of #3263.`);
    const chieftain = await read('mob', 3263);
    expect(await read('mob', copy.vnum)).toMatchObject({
      zone: 12,
      short: chieftain.short,
      level: chieftain.level,
      hitdice: chieftain.hitdice,
    });
    expect(await listed('mob', 12)).toEqual(expect.arrayContaining([blank.vnum, copy.vnum]));
  });

  it('creates a room as a copy of another: the text travels, the exits stay behind', async () => {
    const { meta } = await modules.requests.zones(builder);
    const copy = await modules.create.createPrototype(
      builder,
      { kind: 'room', zone: 12, source: 1202 },
      meta,
    );
    expect(copy.status).toBe(`Created room #${copy.vnum} as a copy of #1202.`);
    const storeroom = await read('room', 1202);
    expect(await read('room', copy.vnum)).toMatchObject({
      name: storeroom.name,
      description: storeroom.description,
      exits: [],
    });
    // The game itself shows the copied room to a builder who goes there.
    const start = session.lines.length;
    session.send(`goto ${copy.vnum}`);
    await until(session, () => session.data.room?.num === copy.vnum);
    expect(session.data.room?.name).toBe(storeroom.name);
    expect(session.lines.length).toBeGreaterThan(start);
  });

  it('refuses a number already taken with the game\u2019s own sentence', async () => {
    const { meta } = await modules.requests.zones(builder);
    await expect(
      modules.create.createPrototype(builder, { kind: 'obj', zone: 32, vnum: 3223 }, meta),
    ).rejects.toThrow(/3223/);
  });

  it('stages a copy from the game\u2019s own source, keeping the target\u2019s zone and revision', async () => {
    const { meta } = await modules.requests.zones(builder);
    const { record: target } = await modules.create.createPrototype(builder, { kind: 'mob', zone: 12 }, meta);
    if (!target) throw new Error('The new mob could not be read.');
    const source = await read('mob', 3262);
    const { staged, status } = await modules.stage.stageCopy(builder, target, 'copystats', '3262');
    expect(status).toBe('Staged stats and special procedures from #3262. Review or undo before saving.');
    expect(staged).toMatchObject({ mode: 'copystats', source: 3262, sourceRevision: source.revision });
    expect(staged.base).toMatchObject({
      vnum: target.vnum,
      zone: 12,
      revision: target.revision,
      short: (target as { short: string }).short,
      level: source.level,
    });
    await expect(modules.stage.stageCopy(builder, target, 'copy', String(target.vnum))).rejects.toThrow(
      modules.stage.DIFFERENT_SOURCE_NEEDED,
    );
  });

  it('saves a staged copy: the game copies the source and the target stays in its zone', async () => {
    const { meta } = await modules.requests.zones(builder);
    const { record: target } = await modules.create.createPrototype(builder, { kind: 'mob', zone: 12 }, meta);
    if (!target) throw new Error('The new mob could not be read.');
    const wolf = await read('mob', 3162);
    const save = (staged: Awaited<ReturnType<typeof modules.stage.stageCopy>>['staged']) =>
      modules.save.saveWindowDraft({
        client: builder,
        saved: target,
        draft: { ...staged.base, alignment: -123 } as PrototypeRecord,
        staged,
        proposal: null,
        meta,
        directApi: session.directApi,
      });

    const saved = await save((await modules.stage.stageCopy(builder, target, 'copy', '3162')).staged);
    expect(saved.staged).toBeNull();
    expect(await read('mob', target.vnum)).toMatchObject({
      zone: 12,
      short: wolf.short,
      level: wolf.level,
      alignment: -123,
    });

    if (!session.directApi) return;
    // A source saved by someone after it was staged is not copied over the target.
    const { staged } = await modules.stage.stageCopy(builder, target, 'copy', '3161');
    await modules.requests.set(builder, 'mob', 3161, { field: 'level', value: '9', label: 'level' });
    const refused = await save(staged);
    expect(refused.status).toBe(modules.save.COPY_SOURCE_CHANGED);
    expect(refused.staged).toBe(staged);
    expect(await read('mob', target.vnum)).toMatchObject({ short: wolf.short });
  });

  it('shows why the game keeps a room, and deletes a mob with every copy of it in the world', async () => {
    const square = await modules.remove.checkDelete(builder, await read('room', 3001));
    expect(square.uses.blocked).toBe('New characters start in the town square, so it cannot be deleted.');

    session.send(`goto ${lair}`);
    await until(session, () => session.data.mobs.some((mob) => mob.name === doomedName));
    const check = await modules.remove.checkDelete(builder, await read('mob', doomed));
    expect(check).toMatchObject({ kind: 'mob', vnum: doomed, name: doomedName, uses: { blocked: '' } });
    const resets = check.uses.resets;
    expect(modules.consequences.deleteConsequences('mob', check.uses)).toEqual([
      `${resets} ${resets === 1 ? 'zone command' : 'zone commands'} that load it, with what it is given and wears, will be removed.`,
      'Every copy of it in the game right now disappears.',
    ]);

    const deletion = await modules.remove.deletePrototype(builder, check);
    expect(deletion).toEqual({
      deleted: true,
      status:
        transport === 'direct'
          ? `Deleted #${doomed}. You can review its saved deletion and restore the prototype snapshot; separate reset and exit cleanup will remain in place.`
          : `Deleted #${doomed}.`,
    });
    await until(session, () => !session.data.mobs.some((mob) => mob.name === doomedName));
    await expect(read('mob', doomed)).rejects.toThrow(String(doomed));
    expect(await listed('mob', Math.floor(doomed / 100))).not.toContain(doomed);
  });

  if (transport === 'telnet')
    it('has no revision history to show', async () => {
      const panel = new modules.history.RevisionHistory(() => 0);
      await panel.show(builder, { kind: 'mob', vnum: doomed, deleted: true });
      expect(panel.state).toMatchObject({ error: 'Revision history requires the direct engine API.' });
    });
  else
    it('restores the deleted mob from its deletion snapshot, then a change from before it', async () => {
      const panel = new modules.history.RevisionHistory(() => 0);
      const view = { kind: 'mob' as const, vnum: doomed, deleted: true };
      await panel.show(builder, view);
      const shown = panel.state;
      if (!shown) throw new Error('The history panel closed.');
      const restorable = shown.rows.filter((entry) => modules.rules.isRestorable(entry, true));
      expect(restorable.map((entry) => entry.after)).toEqual([null]);
      const [deletion] = restorable;
      const restored = await modules.history.restoreRevision(builder, shown, deletion);
      expect(restored.status).toBe(
        `Restored the prototype snapshot from revision ${deletion.id}. Separate reset and exit cleanup made by deletion remains unchanged.`,
      );
      expect(restored.record).toMatchObject({ kind: 'mob', vnum: doomed, short: doomedName });
      expect(await listed('mob', 31)).toContain(doomed);

      // A change saved after the restore is undone by restoring the state before it.
      const level = (restored.record as { level: number }).level;
      await modules.requests.set(builder, 'mob', doomed, {
        field: 'level',
        value: String(level + 5),
        label: 'level',
      });
      await panel.show(builder, { ...view, deleted: false });
      const now = panel.state;
      if (!now) throw new Error('The history panel closed.');
      const change = now.rows.find((entry) => entry.after !== null && entry.before !== null);
      if (!change) throw new Error('The change is not in the history.');
      // A restore against a revision the panel no longer shows is refused by the engine.
      await expect(
        modules.history.restoreRevision(builder, { ...now, revision: (now.revision ?? 0) - 1 }, change),
      ).rejects.toThrow(/revision/);
      const undone = await modules.history.restoreRevision(builder, now, change);
      expect(undone.status).toBe(`Restored the state before revision ${change.id} as a new revision.`);
      expect(await read('mob', doomed)).toMatchObject({ level, revision: (now.revision ?? 0) + 1 });
    });
});
