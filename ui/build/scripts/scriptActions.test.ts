// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { ScriptGame, scriptCommands } from '../../testing/scriptGame';
import { defaultGuidedModel } from './guided/guidedModel';
import {
  attachTo,
  checkSyntax,
  copyInto,
  duplicateTo,
  getScript,
  guidedProblems,
  openRecord,
  orderProblem,
  restoreRevision,
  saveAndTurnOn,
  saveDraft,
  saveProblem,
  setActive,
} from './scriptActions';
import { readTriggerRecord, type TriggerRecord } from './triggerRecord';

const greet = {
  name: 'Hello',
  host: 0,
  events: 64,
  numeric: 100,
  argument: '',
  source: 'say Welcome, %actor.name%.',
};
const draft = (fields: Partial<TriggerRecord> = {}) =>
  readTriggerRecord({ vnum: 3210, zone: 32, ...greet, ...fields });

describe('saveProblem', () => {
  it.each([
    ['only the modifier bit', { events: 1 }, 'Name, at least one event, and script text are required.'],
    ['a blank name', { name: '  ' }, 'Name, at least one event, and script text are required.'],
    ['blank text', { source: '\n ' }, 'Name, at least one event, and script text are required.'],
    ['one checker error', { source: 'if %a%\nsay hi' }, 'Fix 1 source error before saving.'],
    [
      'a command of another host',
      { host: 2, source: 'say hi\nmecho x' },
      'Fix 4 source errors before saving.',
    ],
    ['a sound mobile script', {}, undefined],
  ])('%s', (_case, fields, want) => {
    expect(saveProblem(draft(fields), scriptCommands)).toBe(want);
  });
});

describe('saving a draft', () => {
  it.each([
    ['301 characters in two parts', 'x'.repeat(301), [300, 1]],
    ['emoji cut by code points', '😀'.repeat(301), [300, 1]],
  ])('sends the fields in order and the source as %s', async (_case, source, parts) => {
    const game = new ScriptGame();
    const saved = await saveDraft(game.client, draft({ source }), []);
    expect(saved.message).toBe("Draft saved. It won't run until you turn it on.");
    expect(saved.record).toMatchObject({ source, draft_revision: 1 });
    const sent = game.scriptRequests;
    expect(sent.slice(0, 5).map(([, d]) => [d.field, d.value])).toEqual([
      ['name', 'Hello'],
      ['host', '0'],
      ['events', '64'],
      ['numeric', '100'],
      ['argument', ''],
    ]);
    expect(sent[5][0]).toBe('Builder.Trig.Source.Clear');
    const appended = sent.filter(([pkg]) => pkg === 'Builder.Trig.Source.Append');
    expect(appended.map(([, d]) => Array.from(String(d.part)).length)).toEqual(parts);
    expect(sent[6 + parts.length][0]).toBe('Builder.Trig.Save');
  });

  it.each([
    ['a refused field', 'Builder.Trig.Field', 'Not saved: Name too long. Your draft is retained.'],
    [
      'a failed reload',
      'Builder.Trig.Get',
      'Draft saved. Refresh failed: Name too long. Reopen this script to reload its saved version.',
    ],
  ])('reports %s', async (_case, pkg, want) => {
    const game = new ScriptGame();
    game.refuse.set(pkg, 'Name too long');
    expect((await saveDraft(game.client, draft(), [])).message).toBe(want);
  });

  it('says players keep the active version, and keeps the old history when it fails to load', async () => {
    const game = new ScriptGame();
    game.seed(3210, greet, { active: true });
    game.refuse.set('Builder.Trig.History', 'busy');
    const kept = [{ revision: 7, name: 'kept' }];
    const saved = await saveDraft(game.client, draft({ name: 'Hello again' }), kept);
    expect(saved.message).toBe(
      'Saved. Players still get the version that was already on until you choose Turn on this version.',
    );
    expect(saved.record).toMatchObject({ draft_revision: 2, active_revision: 1 });
    expect(saved.history).toBe(kept);
  });
});

describe('the other sequences', () => {
  it.each([
    ['say hi', 'The game reports no structural errors. This does not execute the script.', 0],
    ['wobble about', '1 server validation error.', 1],
    ['wobble\nwobble', '2 server validation errors.', 2],
  ])('checks %j on the game without saving it', async (source, message, count) => {
    const game = new ScriptGame();
    const checked = await checkSyntax(game.client, draft({ source }));
    expect(checked.message).toBe(message);
    expect(checked.diagnostics?.issues).toHaveLength(count);
    expect(game.scriptRequests.map(([pkg]) => pkg)).not.toContain('Builder.Trig.Save');
  });

  it('turns a script on and off, and refuses while the draft is dirty', async () => {
    const game = new ScriptGame();
    game.seed(3210, greet);
    const record = await getScript(game.client, 3210);
    expect((await setActive(game.client, record, true, true)).message).toBe(
      'Save the draft before enabling or disabling it.',
    );
    const on = await setActive(game.client, record, true, false);
    expect([on.message, on.record?.active_revision]).toEqual([
      'Turned on: players now get this saved version.',
      1,
    ]);
    const off = await setActive(game.client, record, false, false);
    expect([off.message, off.record?.active_revision]).toEqual(['Turned off; the saved version is kept.', 0]);
  });

  it('saves, attaches once and turns on a guided script', async () => {
    const game = new ScriptGame();
    const record = draft();
    const done = await saveAndTurnOn(game.client, record, undefined, true, 3201);
    expect(done.message).toBe('Saved and turned on for mobile #3201. Try it in the game.');
    expect(game.triggers.get(3210)).toMatchObject({
      active: 1,
      attachments: [{ host: 0, target: 3201, order: 0 }],
    });
    const again = await saveAndTurnOn(game.client, done.record ?? record, done.record, false, 3201);
    expect(again.record?.draft_revision).toBe(1);
    expect(game.scriptRequests.filter(([pkg]) => pkg === 'Builder.Trig.Attach')).toHaveLength(1);
  });

  it('keeps the work when turning on fails', async () => {
    const game = new ScriptGame();
    game.refuse.set('Builder.Trig.Enable', 'The game is busy');
    expect((await saveAndTurnOn(game.client, draft(), undefined, true, 3201)).message).toBe(
      'Not finished: The game is busy. Your work is kept.',
    );
  });

  it.each([
    [
      'a blank name and no target',
      { name: '' },
      '',
      'Give the script a name. Choose which mobile it runs on (step 4).',
    ],
    [
      'no event the game knows',
      { events: 1 },
      '3201',
      "The game's event list has no such event for this kind of script, so it would never run. Choose another event, or reopen the script once the game's event list loads.",
    ],
    ['a ready script', {}, '3201', ''],
  ])('guided problems: %s', (_case, fields, target, want) => {
    const model = { ...defaultGuidedModel('mob'), actions: [{ kind: 'say' as const, text: 'Welcome.' }] };
    expect(guidedProblems(draft(fields), model, target)).toBe(want);
  });

  it.each([
    ['10001', 'Attachment order must be a whole number from 0 to 10000.'],
    ['-1', 'Attachment order must be a whole number from 0 to 10000.'],
    ['2.5', 'Attachment order must be a whole number from 0 to 10000.'],
    ['', 'Attachment order must be a whole number from 0 to 10000.'],
    ['10000', undefined],
    ['0', undefined],
  ])('order %j', (order, want) => {
    expect(orderProblem(order)).toBe(want);
  });

  it('attaches, reorders and restores without touching the active revision', async () => {
    const game = new ScriptGame();
    game.seed(3210, greet, { active: true, revisions: 3 });
    const record = await getScript(game.client, 3210);
    expect((await attachTo(game.client, record, 3201, '5', false)).message).toBe('Attached to mobile #3201.');
    const moved = await attachTo(game.client, record, 3201, '2', true);
    expect([moved.message, moved.attachments]).toEqual([
      'Updated order for #3201.',
      [{ host: 0, target: 3201, order: 2 }],
    ]);
    const restored = await restoreRevision(game.client, 3210, 1);
    expect(restored.message).toBe('Revision 1 restored as a new draft. The active script was not changed.');
    expect(restored.record).toMatchObject({ draft_revision: 4, active_revision: 3 });
    expect((await openRecord(game.client, 3210)).history.map((r) => r.revision)).toEqual([1, 2, 3]);
  });

  it('copies content but not a saved host, and duplicates only onto a free number', async () => {
    const game = new ScriptGame();
    game.seed(3211, { ...greet, name: 'Taken' });
    const room = draft({ host: 2, draft_revision: 1 });
    expect(copyInto(room, draft())).toBe(
      "A saved script's host cannot change. Choose a script of the same host, or Duplicate it.",
    );
    expect(copyInto({ ...room, draft_revision: 0 }, draft())).toMatchObject({
      host: 0,
      source: greet.source,
    });
    expect(await duplicateTo(game.client, draft(), 3211)).toBe(
      'That trigger number is now in use. Reload the list and try again.',
    );
    expect(
      await duplicateTo(game.client, draft({ draft_revision: 3, active_revision: 3 }), 3212),
    ).toMatchObject({
      record: { vnum: 3212, draft_revision: 0, active_revision: 0, name: 'Hello' },
      saved: { vnum: 3212, draft_revision: 0, source: '' },
    });
  });
});
