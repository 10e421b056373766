// @vitest-environment node
import { afterEach, describe, expect, it } from 'vitest';
import type { MobRecord, PrototypeRecord, RoomRecord, StagedCopy } from './prototypeRecord';
import { SaveGate } from './saveGate';
import {
  BATCH_NOT_COMMITTED,
  COPY_SOURCE_CHANGED,
  PROPOSAL_ITEM_CHANGED,
  saveWindowDraft,
  type WindowSave,
} from './windowSave';
import type { StagedProposal } from '../review/reviewPage';
import { BuilderClient } from '../../session/builder/builderClient';
import { engineReply, PlayedSession, stoneRoom } from '../../testing/editModelTesting';
import { bossMob } from '../../testing/lootTesting';
import { builderMeta, flatProfile, weapon } from '../../testing/mythicTesting';

const meta = builderMeta({ forge_brackets: ['low', 'mid'], forge_themes: ['ember'] });
const rule = { tier: 1, chance: 80, theme: 1, bias: 0, cap: 0 };
const saved = bossMob();
const draft: MobRecord = { ...saved, level: 31, forge: rule };

interface Game {
  /** What "Builder.Get" answers: a record, or the game's refusal. */
  read?: PrototypeRecord | string;
  /** Fields "Builder.Set" refuses, with the game's message. */
  refuse?: Record<string, string>;
  /** The record a "Builder.Set" sends before its result. */
  echo?: PrototypeRecord;
  validation?: Record<string, unknown>;
  commit?: Record<string, unknown>;
  review?: ReturnType<typeof engineReply>;
}

const clients: BuilderClient[] = [];
afterEach(() => clients.splice(0).forEach((client) => client.dispose()));

function gameSession(target: 'telnet' | 'direct', game: Game) {
  const played = new PlayedSession(
    target,
    (pkg, data) => {
      if (pkg === 'Builder.Get')
        return typeof game.read === 'string'
          ? [['Builder.Result', { ok: false, message: game.read }]]
          : [['Builder.Data', game.read as PrototypeRecord]];
      const refused = game.refuse?.[String(data.field)];
      return [
        ...(game.echo ? [['Builder.Data', game.echo] as const] : []),
        ['Builder.Result', { ok: refused === undefined, message: refused ?? 'Saved.' }],
      ];
    },
    async (method) => {
      if (method === 'Builder.Validate')
        return { validation: { ok: true, errors: [], revisions: { 'mob:3001': 4 }, ...game.validation } };
      if (method === 'Builder.Batch') return { committed: true, ...game.commit };
      return game.review ?? engineReply([['Builder.Reviews', { mobs: [], detail: [] }]]);
    },
  );
  const client = new BuilderClient(played);
  clients.push(client);
  return { played, client };
}

async function save(target: 'telnet' | 'direct', game: Game, patch: Partial<WindowSave> = {}) {
  const { played, client } = gameSession(target, game);
  const result = await saveWindowDraft({
    client,
    saved,
    draft,
    staged: null,
    proposal: null,
    meta,
    directApi: target === 'direct',
    ...patch,
  });
  return { result, played };
}

const methods = (played: PlayedSession) => played.requests.map((r) => r.pkg);

describe('the checks before a save', () => {
  it.each<[string, Partial<WindowSave>, string]>([
    [
      'a mobile level out of range',
      { draft: { ...saved, level: 40 } },
      'Mobile level must be between 1 and 39.',
    ],
    [
      'a named drop of no item',
      { draft: { ...saved, mythic: { source: 0, chance: 50 } } },
      'Choose an existing named item number and a Mythic drop chance from 0.1% to 100%.',
    ],
    [
      'two looks with the same words',
      {
        saved: stoneRoom(),
        draft: stoneRoom({
          looks: [
            { words: 'Statue', text: 'a' },
            { words: ' statue ', text: 'b' },
          ],
        }),
      },
      'Each look description needs a unique non-empty keyword list.',
    ],
    [
      'a look with text but no words',
      { saved: stoneRoom(), draft: stoneRoom({ looks: [{ words: ' ', text: 'Orphaned.' }] }) },
      'Each look description needs a unique non-empty keyword list.',
    ],
    [
      'changed quality weights that are not a whole',
      {
        saved: weapon({ mythic_profile: flatProfile() }),
        draft: weapon({ mythic_profile: { ...flatProfile(), weights: [999_900, 0, 0, 0, 0, 0] } }),
      },
      'The six quality percentages must add up to exactly 100% (now 99.99%).',
    ],
    [
      'an invalid profile',
      {
        saved: weapon({ mythic_profile: flatProfile() }),
        draft: weapon({
          mythic_profile: {
            ...flatProfile(),
            grades: flatProfile().grades.map((g) => ({ ...g, bonusChance: 2000 })),
          },
        }),
      },
      'Poor bonus chance must be 0–100%.',
    ],
    [
      'paired stats the game cannot store',
      {
        saved: weapon({ mythic_profile: flatProfile() }),
        draft: weapon({
          mythic_profile: {
            ...flatProfile(),
            grades: flatProfile().grades.map((g) => ({
              ...g,
              linkedBranches: [{ third: [5, 1, 2, 100], fourth: [] }],
            })),
          },
        }),
        meta: builderMeta({ mythic_linked: false, mythic_linked_batch: false }),
      },
      'Update the game before saving paired Mythic stats.',
    ],
  ])('refuse %s without sending anything', async (_, patch, status) => {
    for (const target of ['telnet', 'direct'] as const) {
      const { result, played } = await save(target, {}, patch);
      expect(result).toMatchObject({ status, draft: patch.draft, refreshList: false });
      expect([...played.sent, ...played.requests]).toEqual([]);
    }
  });
});

describe('the save on the engine interface', () => {
  it('commits the batch under the validated revisions, then sends the deferred edits and reads back', async () => {
    const stored = { ...draft, revision: 5 };
    const { result, played } = await save('direct', { read: stored });
    expect(result).toMatchObject({
      saved: stored,
      draft: stored,
      staged: null,
      refreshList: true,
      errors: [],
      status: 'Saved 2 changes. The editor shows the values stored by the game.',
    });
    const operations = [{ kind: 'mob', vnum: 3001, field: 'level', value: '31' }];
    expect(played.requests).toEqual([
      { pkg: 'Builder.Validate', data: { operations } },
      { pkg: 'Builder.Batch', data: { operations, expectedRevisions: { 'mob:3001': 4 } } },
    ]);
    expect(played.setFields).toEqual(['forge']);
  });

  it.each<[string, Game, string, string[]]>([
    [
      'validation errors are listed and joined',
      { validation: { ok: false, errors: [{ message: 'Level is locked' }, { message: 'Try later' }] } },
      'Level is locked; Try later',
      ['Level is locked', 'Try later'],
    ],
    [
      "a commit refused for another builder's save names it, with one full stop",
      { commit: { committed: false, validation: { errors: [{ message: 'Quill saved mob 3001 first.' }] } } },
      'The saved values changed while saving: Quill saved mob 3001 first. Your draft is kept; retry Save changes.',
      [],
    ],
    ['a commit refused without a reason', { commit: { committed: false } }, BATCH_NOT_COMMITTED, []],
  ])('%s, and the draft is kept', async (_, game, status, errors) => {
    const { result, played } = await save('direct', game);
    expect(result).toEqual({ ...resultKept(), status, errors });
    expect(played.setFields).toEqual([]);
  });

  it.each<[string, Game, string, Partial<MobRecord>]>([
    [
      'a refused deferred edit stays in the draft, named with the game\u2019s reason',
      {
        refuse: { forge: 'There is no Forge look called "ember".' },
        read: { ...saved, level: 31, revision: 5 },
      },
      'Saved the other changes. Still needs saving: forge rule: There is no Forge look called "ember". Your remaining edits are kept.',
      { level: 31, forge: rule },
    ],
    [
      'a read-back that fails after everything saved takes the draft as saved',
      { read: 'No such prototype.' },
      'Changes were saved, but the saved values could not be refreshed: No such prototype. Reopen this entry to confirm the result.',
      draft,
    ],
    [
      'a read-back that fails after a refused edit keeps the draft',
      { read: 'No such prototype.', refuse: { forge: 'No.' } },
      'Some changes were saved; unfinished edits are kept, but the saved values could not be refreshed: No such prototype. Reopen this entry to confirm the result.',
      draft,
    ],
  ])('%s', async (_, game, status, kept) => {
    const { result } = await save('direct', game);
    expect(result.status).toBe(status);
    expect(result.draft).toMatchObject(kept);
    expect(result.refreshList).toBe(true);
  });

  it('without the catalogues judges the read-back by the edits left, not by a diff', async () => {
    const stored = { ...draft, gold: 1, revision: 5 };
    const { result } = await save('direct', { read: stored }, { meta: null });
    expect(result).toMatchObject({ saved: stored, draft: stored });
    expect(result.status).toBe('Saved 2 changes. The editor shows the values stored by the game.');
    const refused = await save('direct', { read: stored, refuse: { forge: 'No.' } }, { meta: null });
    expect(refused.result.status).toBe(
      'Saved the other changes. Still needs saving: forge rule: No. Your remaining edits are kept.',
    );
  });

  it('takes the read-back as saved when an edit was refused', async () => {
    const stored = { ...saved, level: 31, revision: 5 };
    const { result } = await save('direct', { refuse: { forge: 'No.' }, read: stored });
    expect(result.saved).toEqual(stored);
  });

  const proposal: StagedProposal = {
    key: 'item:3020',
    proposalId: 'p7',
    sourceFingerprint: 'f1',
    objectRevision: 4,
  };
  const item = weapon();
  const itemDraft = { ...item, short: 'a gleaming longsword' };
  it.each<[string, Game, string]>([
    [
      'a proposal the desk refuses stops the save',
      { review: engineReply([['Builder.Result', { ok: false, message: 'This proposal was dismissed.' }]]) },
      'This proposal was dismissed.',
    ],
    [
      'a proposal whose item moved since is refused',
      { validation: { revisions: { 'obj:3020': 5 } } },
      PROPOSAL_ITEM_CHANGED,
    ],
  ])('%s', async (_, game, status) => {
    const { result, played } = await save('direct', game, { saved: item, draft: itemDraft, proposal });
    expect(result).toMatchObject({ status, proposal, draft: itemDraft, refreshList: false });
    expect(methods(played)).not.toContain('Builder.Batch');
    expect(played.requests[0]).toEqual({
      pkg: 'Builder.Reviews.CheckProposal',
      data: { key: 'item:3020', proposalId: 'p7', sourceFingerprint: 'f1' },
    });
  });

  it('uses up the proposal once the batch commits', async () => {
    const game = { validation: { revisions: { 'obj:3020': 4 } }, read: { ...itemDraft, revision: 5 } };
    const { result } = await save('direct', game, { saved: item, draft: itemDraft, proposal });
    expect(result).toMatchObject({
      proposal: null,
      status: 'Saved 1 change. The editor shows the values stored by the game.',
    });
  });

  const staged: StagedCopy = {
    mode: 'copystats',
    source: 3005,
    base: { ...saved, level: 20 },
    sourceRevision: 9,
  };
  it('refuses a copy whose source changed since it was staged', async () => {
    const { result, played } = await save(
      'direct',
      { validation: { revisions: { 'mob:3005': 10 } } },
      { staged },
    );
    expect(result).toMatchObject({ status: COPY_SOURCE_CHANGED, staged });
    expect(played.requests[0].data.operations).toEqual([
      { kind: 'mob', vnum: 3001, field: 'copystats', value: '3005' },
      { kind: 'mob', vnum: 3001, field: 'level', value: '31' },
    ]);
    expect(methods(played)).toEqual(['Builder.Validate']);
  });

  it('drops the staged copy once it committed', async () => {
    const game = {
      validation: { revisions: { 'mob:3005': 9, 'mob:3001': 4 } },
      read: { ...draft, revision: 5 },
    };
    const { result } = await save('direct', game, { staged });
    expect(result).toMatchObject({
      staged: null,
      status: 'Saved 3 changes. The editor shows the values stored by the game.',
    });
  });
});

function resultKept() {
  return { saved, draft, staged: null, proposal: null, refreshList: false };
}

describe('the save over telnet', () => {
  it('sends every edit, reads back and verifies', async () => {
    const { result, played } = await save('telnet', { read: draft });
    expect(result).toMatchObject({
      saved: draft,
      draft,
      status: 'Saved and verified 2 changes.',
      refreshList: true,
    });
    expect(played.setFields).toEqual(['level', 'forge']);
  });

  it('stops at the first refusal and names what the read-back does not show', async () => {
    const { result, played } = await save('telnet', { refuse: { level: 'No.' }, read: saved });
    expect(played.setFields).toEqual(['level']);
    expect(result).toMatchObject({
      saved,
      draft,
      status:
        'Some changes did not save or could not be verified: level, forge rule. Your draft is kept; review it before retrying.',
    });
  });

  it('lets the last record a set returned stand in when the read-back fails', async () => {
    const { result } = await save('telnet', { echo: draft, read: 'The game is busy.' });
    expect(result).toMatchObject({
      saved: draft,
      draft,
      status:
        'Some changes did not save or could not be verified: read-back verification. Your draft is kept; review it before retrying.',
    });
  });

  it('drops an applied copy even when something else is still to verify', async () => {
    const staged: StagedCopy = { mode: 'copy', source: 3005, base: saved };
    const { result, played } = await save('telnet', { refuse: { forge: 'No.' }, read: saved }, { staged });
    expect(played.setFields).toEqual(['copy', 'level', 'forge']);
    expect(result.staged).toBeNull();
  });

  const room = stoneRoom();
  const [north] = room.exits;
  it.each<[string, RoomRecord, RoomRecord, string, RoomRecord]>([
    [
      'a both-ways exit the game stored is verified and its mark cleared',
      stoneRoom({ exits: [{ ...north, keywords: 'arch', bothWays: true }, room.exits[1]] }),
      stoneRoom({ exits: [{ ...north, keywords: 'arch' }, room.exits[1]] }),
      'Saved and verified 1 change.',
      stoneRoom({ exits: [{ ...north, keywords: 'arch' }, room.exits[1]] }),
    ],
    [
      'a blanked look the game removed is verified',
      stoneRoom({ looks: [{ words: 'statue', text: '' }, room.looks[1]] }),
      stoneRoom({ looks: [room.looks[1]] }),
      'Saved and verified 1 change.',
      stoneRoom({ looks: [room.looks[1]] }),
    ],
    [
      'a blanked look the game kept is named',
      stoneRoom({ looks: [{ words: 'statue', text: '' }, room.looks[1]] }),
      room,
      'Some changes did not save or could not be verified: remove "statue". Your draft is kept; review it before retrying.',
      stoneRoom({ looks: [{ words: 'statue', text: '' }, room.looks[1]] }),
    ],
  ])('%s', async (_, roomDraft, stored, status, kept) => {
    const { result } = await save('telnet', { read: stored }, { saved: room, draft: roomDraft });
    expect(result).toMatchObject({ status, draft: kept, saved: stored });
  });
});

describe('one save at a time', () => {
  it('refuses a second save while one runs, and takes one after it ended', async () => {
    const gate = new SaveGate();
    let finish = () => {};
    const first = gate.run(() => new Promise<string>((resolve) => (finish = () => resolve('first'))));
    expect(gate.busy).toBe(true);
    expect(await gate.run(async () => 'second')).toBeUndefined();
    finish();
    expect(await first).toBe('first');
    expect(gate.busy).toBe(false);
    expect(await gate.run(async () => 'third')).toBe('third');
  });
});
