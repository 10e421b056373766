/**
 * A zone for the builders' zone map's tests: the Mill (zone 40) with two floors, a door, an exit out of the
 * zone, an exit back into its own room, a number the room list carries twice and a room the game refuses
 * to send, answered by a `LifecycleGame` over GMCP with the zone's reset list.
 */
import type { RoomExit, RoomRecord } from '../build/model/prototypeRecord';
import { LifecycleGame, type Packages } from './lifecycleGame';
import { roomRecord } from './prototypeRecords';

const exit = (dir: string, to: number, door: string[] = []): RoomExit => ({
  dir,
  to,
  key: -1,
  keywords: '',
  door,
});

const room = (vnum: number, name: string, exits: RoomExit[], patch: Partial<RoomRecord> = {}) =>
  roomRecord({
    vnum,
    zone: 40,
    name,
    exits,
    flags: [],
    sector: 'inside',
    description: '',
    looks: [],
    ...patch,
  });

export const millRooms: RoomRecord[] = [
  room(4000, 'The Mill Yard', [exit('north', 4001, ['ISDOOR']), exit('West', 3001)], {
    sector: 'field',
    flags: ['OUTDOORS'],
    description: 'Sacks of grain lean on the wall.',
  }),
  room(4001, 'The Grinding Floor Beneath the Great Wheel', [
    exit('south', 4000),
    exit('up', 4002),
    exit('east', 4001),
  ]),
  room(4002, 'The Loft', [exit('down', 4001)]),
  room(4003, 'A Dusty Corner', []),
];

/** Room list rows: 4003 is listed twice, 4004 is listed but the game refuses to send it. */
export const millList = [
  [4000, 'Mill yard'],
  [4001, 'Grinding floor'],
  [4002, 'Loft'],
  [4003, 'Corner'],
  [4003, 'Corner (old)'],
  [4004, 'Cellar'],
];

export const millResets = [
  { n: 1, c: 'M', v: 4010, name: 'the miller', to: 4000, toName: 'The Mill Yard', max: 1, p: 100, if: 0 },
  { n: 2, c: 'G', v: 4020, name: 'a flour sack', to: -1, max: 3, p: 100, if: 3 },
  { n: 3, c: 'O', v: 4021, name: '', to: 4000, toName: 'The Mill Yard', p: 40, if: 1 },
  { n: 4, c: 'M', v: 4011, name: 'a mill rat', to: 4001, max: 5, p: 100, if: 0 },
];

/** The Mill's game; `list`, `resets` or `Builder.Get` of a test may be replaced through `replies`. */
export function millGame(target: 'telnet' | 'direct' = 'telnet'): LifecycleGame {
  const game = new LifecycleGame(target, ...millRooms);
  game.replies['Builder.List'] = (): Packages => [['Builder.List', { rows: millList, more: false }]];
  game.replies['Builder.Resets'] = (): Packages => [
    [
      'Builder.Resets',
      {
        head: {
          vnum: 40,
          name: 'The Mill',
          low: 4000,
          high: 4099,
          lifespan: 10,
          mode: 2,
          autoexits: 1,
          codexhidden: 0,
          forge: null,
        },
        rows: millResets,
        more: false,
      },
    ],
  ];
  return game;
}

/** The button whose text or accessible name is `name`; a test that expects it fails clearly without it. */
export function buttonNamed(name: string): HTMLButtonElement {
  const found = Array.from(document.querySelectorAll('button')).find(
    (each) => each.textContent === name || each.getAttribute('aria-label') === name,
  );
  if (!found) throw new Error(`No button ${name}.`);
  return found;
}
