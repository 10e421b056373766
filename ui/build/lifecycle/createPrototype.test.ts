// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { BuilderMeta } from '../../session/builder/prototypeRequests';
import { failure, LifecycleGame, type Packages } from '../../testing/lifecycleGame';
import { mobRecord, roomRecord } from '../../testing/prototypeRecords';
import { createPrototype } from './createPrototype';

const meta = { dirs: ['north'], apply: [] } as unknown as BuilderMeta;

describe('creating', () => {
  const source = mobRecord({ vnum: 1210 });

  it.each<[string, { vnum?: number; source?: number }, (game: LifecycleGame) => void, string]>([
    ['a blank mob at the next number', {}, () => undefined, 'Created mob #3250.'],
    ['a copy', { vnum: 3260, source: 1210 }, () => undefined, 'Created mob #3260 as a copy of #1210.'],
    [
      'a copy the game refuses',
      { source: 1210 },
      (game) => (game.replies['Builder.Set'] = () => [['Builder.Result', { ok: false, message: 'No.' }]]),
      'Created #3250, but these did not copy from #1210: copy.',
    ],
    [
      'a copy that fails',
      { source: 1210 },
      (game) => (game.replies['Builder.Set'] = () => [['Builder.Error', { message: 'The engine tripped.' }]]),
      'Created a blank #3250; the copy from #1210 failed: The engine tripped.',
    ],
  ])('%s', async (_, request, arrange, status) => {
    const game = new LifecycleGame('telnet', source);
    arrange(game);
    const created = await createPrototype(game.client, { kind: 'mob', zone: 32, ...request }, meta);
    expect(created.status).toBe(status);
    expect(created.record).toMatchObject({ kind: 'mob', vnum: created.vnum });
    expect(game.sent[0]).toEqual([
      'Builder.New',
      { kind: 'mob', zone: 32, ...(request.vnum && { vnum: request.vnum }) },
    ]);
    if (request.source)
      expect(game.sent[1]).toEqual([
        'Builder.Set',
        { kind: 'mob', vnum: created.vnum, field: 'copy', value: '1210' },
      ]);
  });

  it('copies a room field by field, keeping its exits, and names what the game refused', async () => {
    const workshop = roomRecord({
      vnum: 1201,
      zone: 12,
      name: 'The Workshop',
      description: 'Chalk marks.',
      flags: [],
    });
    const game = new LifecycleGame('telnet', workshop);
    game.replies['Builder.Set'] = (data) =>
      data.field === 'description'
        ? [['Builder.Result', { ok: false, message: 'Too long.' }]]
        : [['Builder.Result', { ok: true }]];
    const created = await createPrototype(
      game.client,
      { kind: 'room', zone: 12, vnum: 1210, source: 1201 },
      meta,
    );
    expect(created.status).toBe('Created #1210, but these did not copy from #1201: description.');
    expect(game.sent.slice(1)).toEqual([
      ['Builder.Get', { kind: 'room', vnum: 1210 }],
      ['Builder.Get', { kind: 'room', vnum: 1201 }],
      ['Builder.Set', { kind: 'room', vnum: 1210, field: 'name', value: 'The Workshop' }],
      ['Builder.Set', { kind: 'room', vnum: 1210, field: 'description', value: 'Chalk marks.' }],
      ['Builder.Set', { kind: 'room', vnum: 1210, field: 'flag', value: 'NO_MOB' }],
      ['Builder.Get', { kind: 'room', vnum: 1210 }],
    ]);
  });

  it.each<[string, Packages, string]>([
    [
      'with its message',
      [['Builder.New', { ok: false, message: 'That number is taken.' }]],
      'That number is taken.',
    ],
    ['without one', [['Builder.New', { ok: false }]], 'The game refused this builder request.'],
    [
      'with no number',
      [['Builder.New', { ok: true, vnum: 'next' }]],
      'The game did not say which number it created.',
    ],
  ])('a refused creation is told %s and reads nothing', async (_, reply, message) => {
    const game = new LifecycleGame('telnet');
    game.replies['Builder.New'] = () => reply;
    expect(await failure(createPrototype(game.client, { kind: 'obj', zone: 32, source: 3215 }, meta))).toBe(
      message,
    );
    expect(game.sent).toHaveLength(1);
  });

  it('a new prototype that cannot be read back says why and opens nothing', async () => {
    const game = new LifecycleGame('telnet');
    game.replies['Builder.Get'] = () => [['Builder.Result', { ok: false, message: 'Try again later.' }]];
    expect(await createPrototype(game.client, { kind: 'mob', zone: 32 }, meta)).toEqual({
      vnum: 3250,
      record: null,
      status: 'Try again later.',
    });
  });
});
