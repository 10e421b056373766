// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { failure, LifecycleGame, type Packages } from '../../testing/lifecycleGame';
import { roomRecord } from '../../testing/prototypeRecords';
import {
  CHOOSE_ONE_ZONE,
  loadZoneMap,
  MAP_LOADING_CANCELLED,
  ROOM_INCOMPLETE,
  ROOM_LIST_INVALID,
} from './zoneMapLoad';

const exit = (dir: string, to: number) => ({ dir, to, key: -1, keywords: '', door: [] });

/** A zone of three listed rooms (one listed twice), one of them sent incomplete, one the game refuses. */
function zoneGame(
  list: unknown[] = [
    [3200, 'Gate'],
    [3201, 'Hall'],
    [3201, 'Old hall'],
    [3202, 'Vault'],
    [3203, 'Pit'],
  ],
) {
  const game = new LifecycleGame(
    'telnet',
    roomRecord({ vnum: 3200, zone: 32, name: 'The Gate', exits: [exit('north', 3201)] }),
    roomRecord({ vnum: 3201, zone: 32, name: 'The Great Hall', exits: [exit('south', 3200)] }),
  );
  game.replies['Builder.List'] = () => [['Builder.List', { rows: list, more: false }]];
  const get = game.replies['Builder.Get'];
  game.replies['Builder.Get'] = (data) =>
    data.vnum === 3202
      ? [['Builder.Data', { kind: 'room', vnum: 3202, name: 'The Vault', exits: [] }]]
      : get(data);
  game.replies['Builder.Resets'] = (data): Packages => [
    [
      'Builder.Resets',
      data.page === 0
        ? {
            head: {
              name: 'Glimmer~',
              low: 3200,
              high: 3299,
              lifespan: 30,
              mode: 2,
              autoexits: 1,
              codexhidden: 0,
              forge: null,
            },
            rows: [
              {
                n: 1,
                c: 'M',
                v: 3262,
                name: 'a goblin',
                to: 3201,
                toName: 'The Great Hall',
                max: 2,
                p: 100,
                if: 0,
                a: [0, 3262, 2, 3201],
              },
            ],
            more: true,
          }
        : { rows: [{ n: 2, c: 'G', v: 3220, to: -1, max: 1, p: 50, if: 3 }, { n: 'x' }], more: false },
    ],
  ];
  return game;
}

const load = (game: LifecycleGame, zone = 32, signal = new AbortController().signal) => {
  const progress: [number, number][] = [];
  const loading = loadZoneMap(game.client, zone, signal, (done, total) => progress.push([done, total]));
  return { loading, progress };
};

describe('loading the zone map', () => {
  it('reads the list, each room in list order with progress, then every page of the resets', async () => {
    const game = zoneGame();
    const { loading, progress } = load(game);
    const map = await loading;
    expect(progress).toEqual([
      [0, 4],
      [1, 4],
      [2, 4],
      [3, 4],
      [4, 4],
    ]);
    expect(map.sourceRows).toBe(5);
    expect(
      map.rooms.map(({ vnum, name, error, sourceRows, room }) => [
        vnum,
        name,
        error,
        sourceRows,
        room?.exits.length,
      ]),
    ).toEqual([
      [3200, 'The Gate', undefined, 1, 1],
      [3201, 'The Great Hall', undefined, 2, 1],
      [3202, 'Vault', ROOM_INCOMPLETE, 1, undefined],
      [3203, 'Pit', 'There is no room #3203.', 1, undefined],
    ]);
    expect(map.head).toMatchObject({ name: 'Glimmer~', lifespan: 30 });
    expect(map.resetRows).toEqual([
      {
        n: 1,
        c: 'M',
        v: 3262,
        name: 'a goblin',
        to: 3201,
        toName: 'The Great Hall',
        max: 2,
        p: 100,
        if: 0,
        a: [0, 3262, 2, 3201],
      },
      { n: 2, c: 'G', v: 3220, to: -1, max: 1, p: 50, if: 3 },
    ]);
    expect(map.resetError).toBeUndefined();
    expect(game.sent.map(([pkg, data]) => `${pkg} ${String(data.vnum ?? data.page)}`)).toEqual([
      'Builder.List 0',
      'Builder.Get 3200',
      'Builder.Get 3201',
      'Builder.Get 3202',
      'Builder.Get 3203',
      'Builder.Resets 0',
      'Builder.Resets 1',
    ]);
  });

  it.each([
    [
      'a refusal',
      [['Builder.Result', { ok: false, message: 'You may not build in zone 32.' }]],
      'You may not build in zone 32.',
    ],
    [
      'resets without zone settings',
      [['Builder.Resets', { rows: [], more: false }]],
      'the game sent no zone settings',
    ],
    [
      'zone settings without their numbers',
      [['Builder.Resets', { head: { name: 'Glimmer', low: '3200' }, rows: [], more: false }]],
      'the game sent no zone settings',
    ],
  ] as [string, Packages, string][])(
    'keeps the rooms and shows %s as the reset error',
    async (_what, reply, error) => {
      const game = zoneGame();
      game.replies['Builder.Resets'] = () => reply;
      const map = await load(game).loading;
      expect(map).toMatchObject({ resetRows: [], resetError: error });
      expect(map.head).toBeUndefined();
      expect(map.rooms).toHaveLength(4);
    },
  );

  it.each([
    ['no zone', -1],
    ['a fraction', 3.5],
    ['not a number', Number.NaN],
  ])('asks for one zone when given %s', async (_what, zone) => {
    const game = zoneGame();
    expect(await failure(load(game, zone).loading)).toBe(CHOOSE_ONE_ZONE);
    expect(game.sent).toEqual([]);
  });

  it.each([
    ['a number given as text', [['3200', 'Gate']]],
    ['a row without a name', [[3200]]],
    ['a row that is no list', [{ vnum: 3200, name: 'Gate' }]],
    ['a name that is no text', [[3200, 5]]],
  ])('refuses a room list with %s', async (_what, rows) => {
    const game = zoneGame(rows);
    expect(await failure(load(game).loading)).toBe(ROOM_LIST_INVALID);
  });

  it('stops at once when cancelled, before and while a room is read', async () => {
    const before = zoneGame();
    const stopped = new AbortController();
    stopped.abort();
    expect(await failure(load(before, 32, stopped.signal).loading)).toBe(MAP_LOADING_CANCELLED);
    expect(before.sent).toEqual([]);

    const during = zoneGame();
    const controller = new AbortController();
    const get = during.replies['Builder.Get'];
    during.replies['Builder.Get'] = (data) => {
      if (data.vnum === 3201) controller.abort();
      return get(data);
    };
    const { loading, progress } = load(during, 32, controller.signal);
    expect(await failure(loading)).toBe(MAP_LOADING_CANCELLED);
    expect(progress).toEqual([
      [0, 4],
      [1, 4],
    ]);
    expect(during.sent.map(([pkg]) => pkg)).toEqual(['Builder.List', 'Builder.Get', 'Builder.Get']);
  });
});
