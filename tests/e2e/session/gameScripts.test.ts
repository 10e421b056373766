/**
 * The game-script rules against the simulator over both transports: the catalogues the editors read, a guided
 * script checked by the client's checker, saved, put on a room and turned on, then met by walking in; a
 * script the game refuses; earlier drafts restored; and the errors a running script leaves for the tab.
 */
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startBuilderWorld } from './builderHarness';
import { hasLine, until } from './sessionHarness';
import type { ScriptCommandInfo } from '../../../ui/build/scripts/dgWords';

let world: Awaited<ReturnType<typeof startBuilderWorld>>;
let scripts: typeof import('../../../ui/session/builder/scriptRequests');
let checker: typeof import('../../../ui/build/scripts/dgChecker');
let words: typeof import('../../../ui/build/scripts/dgWords');
let compile: typeof import('../../../ui/build/scripts/guided/compileGuided');
let header: typeof import('../../../ui/build/scripts/guided/guidedHeader');
let models: typeof import('../../../ui/build/scripts/guided/guidedModel');
let actions: typeof import('../../../ui/build/scripts/scriptActions');
let events: typeof import('../../../ui/build/scripts/scriptEvents');
let records: typeof import('../../../ui/build/scripts/triggerRecord');

beforeAll(async () => {
  world = await startBuilderWorld();
  scripts = await import('../../../ui/session/builder/scriptRequests');
  checker = await import('../../../ui/build/scripts/dgChecker');
  words = await import('../../../ui/build/scripts/dgWords');
  compile = await import('../../../ui/build/scripts/guided/compileGuided');
  header = await import('../../../ui/build/scripts/guided/guidedHeader');
  models = await import('../../../ui/build/scripts/guided/guidedModel');
  actions = await import('../../../ui/build/scripts/scriptActions');
  events = await import('../../../ui/build/scripts/scriptEvents');
  records = await import('../../../ui/build/scripts/triggerRecord');
});

afterAll(async () => {
  await world?.world.stop();
});

interface EventInfo {
  host: number;
  name: string;
  bit: number;
}

describe.each([
  ['telnet', 1210],
  ['direct', 1220],
] as const)('game scripts over %s', (target, vnum) => {
  it('saves a guided greeting, puts it on a room, turns it on, and a player walking in meets it', async () => {
    const { session, client } = await world.builderOf(target);
    const events = (await scripts.dgCatalog(client)) as EventInfo[];
    const commands = (await scripts.dgCommands(client)) as ScriptCommandInfo[];
    const fields = (await scripts.dgFields(client)) as { name: string }[];
    expect(fields.map((f) => f.name)).toContain('actor.is_pc');
    const enter = events.find((e) => e.host === 2 && e.name === 'enter');
    expect(enter?.bit).toBeGreaterThan(1);

    const base = models.defaultGuidedModel('room');
    const model = { ...base, actions: [{ kind: 'tell', text: `Chalk dust settles (${target}).` }] };
    const source = compile.compileGuided(model as typeof base);
    const names = words.hostCommandNames(commands, 'room');
    expect(checker.checkDgScript(source, names, 'room')).toEqual([]);
    expect(await scripts.dgGet(client, vnum)).toMatchObject({
      vnum,
      zone: 12,
      draft_revision: 0,
      source: '',
    });

    const stage = {
      vnum,
      name: 'Storeroom welcome',
      host: 2,
      events: enter?.bit ?? 0,
      numeric: 100,
      argument: '',
      source,
    };
    expect(await scripts.dgSave(client, stage)).toEqual({
      ok: true,
      message: `Trigger #${vnum} saved as draft revision 1.`,
    });
    await scripts.dgAttach(client, vnum, 2, 1202);
    await scripts.dgEnable(client, vnum);

    const saved = (await scripts.dgGet(client, vnum)) as Record<string, unknown>;
    expect(saved).toMatchObject({ name: 'Storeroom welcome', draft_revision: 1, active_revision: 1, source });
    expect(header.parseGuidedHeader(String(saved['source']))).toEqual(model);
    expect(await scripts.dgAttachments(client, vnum)).toEqual([{ host: 2, target: 1202, order: 0 }]);
    expect(await scripts.dgOn(client, 2, 1202)).toContainEqual({
      vnum,
      name: 'Storeroom welcome',
      active: true,
      order: 0,
    });
    expect(await scripts.dgList(client)).toContainEqual({
      vnum,
      name: 'Storeroom welcome',
      host: 2,
      active: true,
      events: enter?.bit,
      attachments: 1,
    });

    session.send('goto 1202');
    await until(session, () => hasLine(session, `Chalk dust settles (${target}).`));
    expect(await scripts.dgErrors(client, vnum)).toEqual([]);
    client.dispose();
    session.disconnect();
  });

  it("refuses a script the game's check refuses, with the game's sentence and its diagnostics", async () => {
    const { session, client } = await world.builderOf(target);
    const stage = {
      vnum: vnum + 1,
      name: 'Talking room',
      host: 2,
      events: 64,
      numeric: 100,
      argument: '',
      source: 'say hi\nif 1',
    };
    await expect(scripts.dgSave(client, stage)).rejects.toThrow(
      `Trigger #${vnum + 1} was not saved: line 1: A room script cannot use say. (2 errors in all)`,
    );
    expect(await scripts.dgValidate(client, vnum + 1)).toMatchObject({
      vnum: vnum + 1,
      errors: 2,
      issues: [
        { line: 1, column: 1, message: 'A room script cannot use say.' },
        { line: 2, column: 1, message: 'if opened here is never closed by end.' },
      ],
    });
    await expect(scripts.dgStage(client, { ...stage, host: 7 })).rejects.toThrow(
      'The host is 0 (mobile), 1 (object) or 2 (room).',
    );
    await expect(scripts.dgEnable(client, vnum + 1)).rejects.toThrow(
      `Trigger #${vnum + 1} has no saved draft to turn on.`,
    );
    await expect(scripts.dgAttach(client, 1200, 2, 1202, 10_001)).rejects.toThrow(
      'The order is a whole number from 0 to 10000.',
    );
    expect(await scripts.dgAbort(client)).toEqual({ ok: true, message: 'One open trigger copy dropped.' });
    client.dispose();
    session.disconnect();
  });

  it('restores an earlier draft as a new one and leaves the running revision alone', async () => {
    const { session, client } = await world.builderOf(target);
    const first = {
      vnum: vnum + 2,
      name: 'First words',
      host: 0,
      events: 64,
      numeric: 100,
      argument: '',
      source: 'say One.',
    };
    await scripts.dgSave(client, first);
    await scripts.dgEnable(client, vnum + 2);
    await scripts.dgSave(client, { ...first, name: 'Second words', source: 'say Two.' });
    expect(await scripts.dgHistory(client, vnum + 2)).toEqual([{ revision: 1, name: 'First words' }]);
    expect(await scripts.dgHistoryGet(client, vnum + 2, 1)).toMatchObject({
      revision: 1,
      source: 'say One.',
    });
    await scripts.dgHistoryRestore(client, vnum + 2, 1);
    expect(await scripts.dgGet(client, vnum + 2)).toMatchObject({
      name: 'First words',
      source: 'say One.',
      draft_revision: 3,
      active_revision: 1,
    });
    await scripts.dgDisable(client, vnum + 2);
    expect(await scripts.dgGet(client, vnum + 2)).toMatchObject({ draft_revision: 3, active_revision: 0 });
    client.dispose();
    session.disconnect();
  });

  it('lists the error a room script met as a player walked in', async () => {
    const { session, client } = await world.builderOf(target);
    const before = (await scripts.dgErrors(client, 1201)).length;
    // Walking in from the storeroom, where the first test left the builder; room titles after a goto are
    // not shown as lines, so the room the game reports is what tells that the walk is over.
    expect(session.data.room?.name).toBe('The Storeroom');
    session.send('goto 1201');
    await until(session, () => session.data.room?.name === 'The Workshop');
    const errors = await scripts.dgErrors(client, 1201);
    expect(errors).toHaveLength(before + 1);
    expect(errors.at(-1)).toEqual({
      when: expect.any(Number),
      revision: 1,
      room: 1201,
      message: 'Line 1: Unknown field "weight" of actor.',
    });
    client.dispose();
    session.disconnect();
  });
});

describe.each([
  ['telnet', 1240],
  ['direct', 1250],
] as const)("the scripts tab's sequences over %s", (target, vnum) => {
  it('saves, attaches and turns on a guided script once, checks a draft on the game and keeps a saved number', async () => {
    const { session, client } = await world.builderOf(target);
    const catalog = (await scripts.dgCatalog(client)).map(records.readEventInfo);
    const blank = await actions.getScript(client, vnum);
    expect(actions.isNewRecord(blank)).toBe(true);
    const spoken = models.changeGuidedEvent(models.defaultGuidedModel('room'), 'speech');
    const model = {
      ...spoken,
      word: 'chalkword',
      actions: [{ kind: 'tell' as const, text: `Chalk (${target}).` }],
    };
    const draft = events.applyGuidedModel(blank, model, catalog);
    expect(actions.guidedProblems(draft, model, '1202')).toBe('');

    const first = await actions.saveAndTurnOn(client, draft, undefined, true, 1202);
    expect(first.message).toBe('Saved and turned on for room #1202. Try it in the game.');
    expect(first.record).toMatchObject({ argument: 'chalkword', draft_revision: 1, active_revision: 1 });
    const saved = first.record ?? draft;
    const again = await actions.saveAndTurnOn(client, saved, saved, false, 1202);
    expect(again.details?.attachments).toEqual([{ host: 2, target: 1202, order: 0 }]);
    expect(again.record?.draft_revision).toBe(1);

    const checked = await actions.checkSyntax(client, { ...saved, source: 'say hi' });
    expect(checked.message).toMatch(/^\d+ server validation errors?\.$/);
    expect(checked.diagnostics?.issues.length).toBeGreaterThan(0);
    await scripts.dgAbort(client);
    expect(await actions.duplicateTo(client, saved, vnum)).toBe(
      'That trigger number is now in use. Reload the list and try again.',
    );
    client.dispose();
    session.disconnect();
  });
});
