// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { failure, LifecycleGame, type Packages } from '../../testing/lifecycleGame';
import { mobRecord, objectRecord } from '../../testing/prototypeRecords';
import type { PrototypeRecord, RevisionEntry } from '../model/prototypeRecord';
import { checkDelete, deletePrototype } from './deletePrototype';
import { RevisionHistory, restoreRevision } from './revisionHistory';
import { historyTarget, type HistoryView, type PrototypeRef } from './revisionRules';
import { COPY_NEEDS_GAME_UPDATE, DIFFERENT_SOURCE_NEEDED, stageCopy } from './stageCopy';

describe('staging a copy', () => {
  const target = mobRecord();
  const source = mobRecord({
    vnum: 1210,
    zone: 12,
    revision: 40,
    short: 'an apprentice',
    unavailableFields: ['specs'],
  });

  it.each<[string, 'telnet' | 'direct', PrototypeRecord, string, string]>([
    ['its own number', 'direct', source, '3201', DIFFERENT_SOURCE_NEEDED],
    ['no number', 'telnet', source, ' ', DIFFERENT_SOURCE_NEEDED],
    ['a number beyond any prototype', 'telnet', source, '99999999999999999999', DIFFERENT_SOURCE_NEEDED],
    ['a source the game does not have', 'telnet', source, '1299', 'There is no mob #1299.'],
    [
      'a source without a revision on the engine',
      'direct',
      { ...source, revision: undefined },
      '1210',
      COPY_NEEDS_GAME_UPDATE,
    ],
  ])('refuses %s', async (_, transport, stored, typed, message) => {
    const game = new LifecycleGame(transport, target, stored);
    expect(await failure(stageCopy(game.client, target, 'copy', typed))).toBe(message);
  });

  it.each<['copy' | 'copystats', 'telnet' | 'direct', PrototypeRecord, string, number | undefined]>([
    ['copy', 'direct', source, 'Staged all fields from #1210. Review or undo before saving.', 40],
    [
      'copystats',
      'telnet',
      source,
      'Staged stats and special procedures from #1210. Review or undo before saving.',
      40,
    ],
    [
      'copy',
      'telnet',
      { ...source, revision: undefined },
      'Staged all fields from #1210. Review or undo before saving.',
      undefined,
    ],
  ])(
    'stages %s over %s with the source revision it read',
    async (mode, transport, stored, status, revision) => {
      const game = new LifecycleGame(transport, target, stored);
      const { staged, status: said } = await stageCopy(game.client, target, mode, '1210');
      expect(said).toBe(status);
      expect(staged).toMatchObject({ mode, source: 1210 });
      expect(staged.sourceRevision).toBe(revision);
      expect(staged.base).toMatchObject({ vnum: 3201, zone: 32, revision: 7 });
      expect(staged.base.unavailableFields).toBeUndefined();
      expect(game.sent).toEqual([['Builder.Preview', { kind: 'mob', vnum: 1210 }]]);
    },
  );
});

describe('deleting', () => {
  it('asks what uses the prototype and names it', async () => {
    const game = new LifecycleGame('telnet');
    game.replies['Builder.Uses'] = () => [
      ['Builder.Uses', { resets: 2, exits: 0, shops: 1, blocked: 'Shops sell it.' }],
    ];
    expect(await checkDelete(game.client, objectRecord())).toEqual({
      kind: 'obj',
      vnum: 3215,
      name: 'a crown of bent nails',
      uses: { resets: 2, exits: 0, shops: 1, blocked: 'Shops sell it.' },
    });
    expect(game.sent).toEqual([['Builder.Uses', { kind: 'obj', vnum: 3215 }]]);
  });

  it.each<['telnet' | 'direct', Packages, { deleted: boolean; status: string }]>([
    ['telnet', [['Builder.Deleted', { ok: true }]], { deleted: true, status: 'Deleted #3201.' }],
    [
      'direct',
      [['Builder.Deleted', { ok: true }]],
      {
        deleted: true,
        status:
          'Deleted #3201. You can review its saved deletion and restore the prototype snapshot; separate reset and exit cleanup will remain in place.',
      },
    ],
    [
      'direct',
      [['Builder.Deleted', { ok: false, message: 'The mob is fighting.' }]],
      { deleted: false, status: 'The mob is fighting.' },
    ],
    [
      'telnet',
      [['Builder.Deleted', { ok: false }]],
      { deleted: false, status: "Not deleted. The game's reply is in Vorhal's window." },
    ],
  ])('over %s, %j tells %j', async (transport, reply, outcome) => {
    const game = new LifecycleGame(transport);
    game.replies['Builder.Delete'] = () => reply;
    expect(await deletePrototype(game.client, { kind: 'mob', vnum: 3201 })).toEqual(outcome);
    expect(game.sent).toEqual([['Builder.Delete', { kind: 'mob', vnum: 3201 }]]);
  });
});

describe('revision history', () => {
  const entry = (id: number, before: unknown, after: unknown): RevisionEntry => ({
    id,
    summary: 'set level',
    actor: 'Vorhal',
    created: 1_700_000_000_000,
    before,
    after,
  });
  const view = { kind: 'mob' as const, vnum: 3201, deleted: false };

  it.each<
    [
      string,
      HistoryView | undefined,
      PrototypeRef | undefined,
      PrototypeRef | undefined,
      HistoryView | undefined,
    ]
  >([
    ['the one asked for', view, { kind: 'obj', vnum: 3215 }, { kind: 'room', vnum: 1210 }, view],
    [
      'the open prototype',
      undefined,
      { kind: 'obj', vnum: 3215 },
      { kind: 'room', vnum: 1210 },
      { kind: 'obj', vnum: 3215, deleted: false },
    ],
    [
      'the last deleted one',
      undefined,
      undefined,
      { kind: 'room', vnum: 1210 },
      { kind: 'room', vnum: 1210, deleted: true },
    ],
    ['nothing', undefined, undefined, undefined, undefined],
  ])('shows %s', (_, asked, open, lastDeleted, target) => {
    expect(historyTarget(asked, open, lastDeleted)).toEqual(target);
  });

  it('shows the panel loading at once, then the entries and current revision', async () => {
    const game = new LifecycleGame('direct');
    game.history = { history: [entry(3, { level: 1 }, { level: 2 }), { id: 'x' }], revision: 9 };
    const panel = new RevisionHistory(() => 0);
    const seen: unknown[] = [];
    panel.onChange(() => seen.push(panel.state));
    await panel.show(game.client, view);
    expect(seen).toEqual([
      { view, rows: [], revision: null, loading: true, error: '' },
      { view, rows: [entry(3, { level: 1 }, { level: 2 })], revision: 9, loading: false, error: '' },
    ]);
    expect(game.session.requests).toEqual([{ pkg: 'Builder.History', data: { kind: 'mob', vnum: 3201 } }]);
  });

  it('shows why the history could not be read', async () => {
    const game = new LifecycleGame('telnet');
    const panel = new RevisionHistory(() => 0);
    await panel.show(game.client, view);
    expect(panel.state).toMatchObject({
      loading: false,
      error: 'Revision history requires the direct engine API.',
    });
  });

  it.each<[string, (panel: RevisionHistory, opened: { count: number }) => void, unknown]>([
    ['the panel was closed', (panel) => panel.close(), null],
    ['another prototype was opened', (_, opened) => (opened.count += 1), { loading: true }],
    [
      'the panel was shown again for another prototype',
      (panel) => {
        const silent = new LifecycleGame('direct');
        silent.session.request = () => new Promise(() => undefined);
        void panel.show(silent.client, { ...view, vnum: 3202 });
      },
      { view: { vnum: 3202 }, loading: true },
    ],
  ])('drops an answer that comes after %s', async (_, meanwhile, state) => {
    const game = new LifecycleGame('direct');
    let answer: (value: unknown) => void = () => undefined;
    game.session.request = () => new Promise((resolve) => (answer = resolve));
    const opened = { count: 0 };
    const panel = new RevisionHistory(() => opened.count);
    const shown = panel.show(game.client, view);
    meanwhile(panel, opened);
    answer({ history: [entry(3, {}, {})], revision: 9 });
    await shown;
    if (state === null) expect(panel.state).toBeNull();
    else expect(panel.state).toMatchObject(state as object);
    expect(panel.state?.rows ?? []).toEqual([]);
  });

  it.each<[string, boolean, RevisionEntry, number | null, number, string]>([
    [
      'a change',
      false,
      entry(4, { level: 1 }, { level: 2 }),
      9,
      9,
      'Restored the state before revision 4 as a new revision.',
    ],
    [
      'a deletion',
      true,
      entry(5, { level: 2 }, null),
      10,
      10,
      'Restored the prototype snapshot from revision 5. Separate reset and exit cleanup made by deletion remains unchanged.',
    ],
    [
      'a deletion before the revision is known',
      false,
      entry(5, { level: 2 }, null),
      null,
      0,
      'Restored the prototype snapshot from revision 5. Separate reset and exit cleanup made by deletion remains unchanged.',
    ],
  ])(
    'restores %s against the revision shown and reads it back',
    async (_, deleted, restored, shown, expected, status) => {
      const game = new LifecycleGame('direct', mobRecord({ level: 2 }));
      const result = await restoreRevision(
        game.client,
        { view: { ...view, deleted }, revision: shown },
        restored,
      );
      expect(result).toEqual({ record: mobRecord({ level: 2 }), status });
      expect(game.session.requests).toEqual([
        {
          pkg: 'Builder.Revert',
          data: { kind: 'mob', vnum: 3201, revision: restored.id, expectedRevision: expected },
        },
      ]);
      expect(game.sent).toEqual([['Builder.Get', { kind: 'mob', vnum: 3201 }]]);
    },
  );

  it.each<[string, boolean, RevisionEntry, string]>([
    [
      'the creation',
      false,
      entry(1, null, { level: 1 }),
      'This revision created the prototype and has no previous snapshot.',
    ],
    [
      'a change of a deleted prototype',
      true,
      entry(4, { level: 1 }, { level: 2 }),
      'Only the deletion snapshot can restore a missing prototype.',
    ],
  ])('asks nothing to restore %s', async (_, deleted, row, message) => {
    const game = new LifecycleGame('direct');
    expect(
      await failure(restoreRevision(game.client, { view: { ...view, deleted }, revision: 9 }, row)),
    ).toBe(message);
    expect(game.session.requests).toEqual([]);
  });

  it('a restore the engine refuses says why', async () => {
    const game = new LifecycleGame('direct');
    game.session.request = async () => ({
      events: [{ package: 'Builder.Result', data: { ok: false, message: 'Stale revision.' } }],
    });
    expect(await failure(restoreRevision(game.client, { view, revision: 8 }, entry(4, {}, {})))).toBe(
      'Stale revision.',
    );
  });
});
