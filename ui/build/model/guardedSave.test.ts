// @vitest-environment node
import { afterEach, describe, expect, it } from 'vitest';
import {
  CHANGED_DURING_VALIDATION,
  CHANGED_SINCE_OPENED,
  DRAFT_NOT_COMMITTED,
  DRAFT_NOT_THIS_REVIEW,
  NO_ITEM_REVISION,
  SAVED_AS_STORED,
  saveDraftGuarded,
  WEIGHTS_NOT_WHOLE,
} from './guardedSave';
import type { MobRecord, PrototypeRecord } from './prototypeRecord';
import { GAME_REJECTED_DRAFT } from './saveSteps';
import { BuilderClient } from '../../session/builder/builderClient';
import { PlayedSession } from '../../testing/editModelTesting';
import { bossMob } from '../../testing/lootTesting';
import { builderMeta, flatProfile, weapon } from '../../testing/mythicTesting';

const meta = builderMeta();
const saved = bossMob();
const rule = { tier: 0, chance: 80, theme: 0, bias: 0, cap: 0 };
const draft: MobRecord = { ...saved, alignment: -200, forge: rule };

interface Game {
  /** What each "Builder.Get" answers in turn: a record, or the game's refusal. */
  reads?: (PrototypeRecord | string)[];
  refuse?: Record<string, string>;
  validation?: Record<string, unknown>;
  commit?: Record<string, unknown>;
}

const clients: BuilderClient[] = [];
afterEach(() => clients.splice(0).forEach((client) => client.dispose()));

async function save(game: Game, from: PrototypeRecord = saved, to: PrototypeRecord = draft) {
  const reads = [...(game.reads ?? [saved, { ...to, revision: 5 }])];
  const played = new PlayedSession(
    'direct',
    (pkg, data) => {
      if (pkg === 'Builder.Get') {
        const read = reads.shift() ?? 'Nothing more to read.';
        return typeof read === 'string'
          ? [['Builder.Result', { ok: false, message: read }]]
          : [['Builder.Data', read]];
      }
      const refused = game.refuse?.[String(data.field)];
      return [['Builder.Result', { ok: refused === undefined, message: refused ?? 'Saved.' }]];
    },
    async (method) =>
      method === 'Builder.Validate'
        ? {
            validation: {
              ok: true,
              errors: [],
              revisions: { 'mob:3001': 4, 'obj:3020': 4 },
              ...game.validation,
            },
          }
        : { committed: true, ...game.commit },
  );
  const client = new BuilderClient(played);
  clients.push(client);
  return { result: await saveDraftGuarded(client, from, to, meta), played };
}

describe('a guarded save', () => {
  it('commits with the revisions it validated, sends the deferred edits and reads back', async () => {
    const { result, played } = await save({});
    expect(played.requests).toEqual([
      {
        pkg: 'Builder.Validate',
        data: { operations: [{ kind: 'mob', vnum: 3001, field: 'alignment', value: '-200' }] },
      },
      {
        pkg: 'Builder.Batch',
        data: {
          operations: [{ kind: 'mob', vnum: 3001, field: 'alignment', value: '-200' }],
          expectedRevisions: { 'mob:3001': 4, 'obj:3020': 4 },
        },
      },
    ]);
    expect(played.setFields).toEqual(['forge']);
    expect(result).toEqual({
      original: { ...draft, revision: 5 },
      draft: { ...draft, revision: 5 },
      pending: [],
      complete: true,
      message: SAVED_AS_STORED,
      refreshRequired: false,
    });
  });

  const omitted = weapon({ mythic_omitted: true, mythic_profile: flatProfile() });
  const profileLocked = weapon({ unavailableFields: ['mythic_profile'], mythic_profile: flatProfile() });
  const weights = { ...flatProfile(), weights: [500_000, 0, 0, 0, 0, 0] };
  it.each<[string, PrototypeRecord, PrototypeRecord, string]>([
    ['a draft of another prototype', saved, { ...draft, vnum: 3002 }, DRAFT_NOT_THIS_REVIEW],
    [
      'an edit of a field the engine cannot edit',
      { ...saved, unavailableFields: ['default_position'] },
      { ...saved, unavailableFields: ['default_position'], defaultPosition: 3 },
      'default position is unavailable in this game version. Existing settings are preserved; no changes were saved.',
    ],
    [
      'a profile line of an item whose profile was left out',
      omitted,
      { ...omitted, mythic_profile: weights },
      'Mythic quality odds is unavailable in this game version. Existing settings are preserved; no changes were saved.',
    ],
    [
      'a profile line of an item whose profile is locked',
      profileLocked,
      { ...profileLocked, mythic_profile: null },
      'named Mythic profile is unavailable in this game version. Existing settings are preserved; no changes were saved.',
    ],
    [
      'a mobile number out of range',
      saved,
      { ...saved, gold: -1 },
      'Gold must be between 0 and 2,147,483,647.',
    ],
    [
      'changed weights that are not a whole',
      weapon({ mythic_profile: flatProfile() }),
      weapon({ mythic_profile: weights }),
      WEIGHTS_NOT_WHOLE,
    ],
    [
      'a record without a revision',
      { ...saved, revision: undefined },
      { ...draft, revision: undefined },
      NO_ITEM_REVISION,
    ],
  ])('refuses %s before asking the game', async (_, from, to, message) => {
    const { result, played } = await save({}, from, to);
    expect(result).toMatchObject({
      original: from,
      draft: to,
      complete: false,
      message,
      refreshRequired: false,
    });
    expect([...played.sent, ...played.requests]).toEqual([]);
  });

  it.each<[string, Game, string]>([
    [
      "another builder's save since the editor opened",
      { reads: [{ ...saved, revision: 5 }] },
      CHANGED_SINCE_OPENED,
    ],
    [
      'validation errors',
      { validation: { ok: false, errors: [{ message: 'Alignment is locked.' }, { message: 'Ask Quill.' }] } },
      'Alignment is locked.; Ask Quill.',
    ],
    ['a refused validation without errors', { validation: { ok: false } }, GAME_REJECTED_DRAFT],
    ['a save during validation', { validation: { revisions: { 'mob:3001': 5 } } }, CHANGED_DURING_VALIDATION],
    [
      'a refused commit',
      { commit: { committed: false, validation: { errors: [{ message: 'Revision 4 is gone.' }] } } },
      'Revision 4 is gone.',
    ],
    ['a refused commit without errors', { commit: { committed: false } }, DRAFT_NOT_COMMITTED],
  ])('keeps the draft after %s', async (_, game, message) => {
    const { result, played } = await save(game);
    expect(result).toMatchObject({
      original: saved,
      draft,
      complete: false,
      message,
      refreshRequired: false,
    });
    expect(result.pending.map((edit) => edit.field)).toEqual(['alignment', 'forge']);
    expect(played.setFields).toEqual([]);
  });

  it('keeps a refused deferred edit pending over the read-back', async () => {
    const stored = { ...saved, alignment: -200, revision: 5 };
    const { result } = await save({ refuse: { forge: 'The Forge is cold today.' }, reads: [saved, stored] });
    expect(result).toEqual({
      original: stored,
      draft: { ...stored, forge: rule },
      pending: [{ field: 'forge', value: 'auto 8% zone 0 0', label: 'forge rule' }],
      complete: false,
      message:
        'Saved the other changes. Still needs saving: forge rule: The Forge is cold today. Your remaining edits are kept.',
      refreshRequired: false,
    });
  });

  it('asks for a refresh when the read-back fails', async () => {
    const { result } = await save({ reads: [saved, 'The game is busy.'] });
    expect(result).toEqual({
      original: saved,
      draft,
      pending: [],
      complete: false,
      message:
        'Some or all changes were saved, but read-back failed: The game is busy. Refresh the saved result before trying another save.',
      refreshRequired: true,
    });
  });
});
