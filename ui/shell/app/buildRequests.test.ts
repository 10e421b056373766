// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { SessionData } from '../../session/sessionData';
import {
  buildCommandInterceptor,
  builderIds,
  buildWindowKey,
  buildWindowStart,
  referenceBuildRequest,
  type BuildRequest,
} from './buildRequests';

type Typing = Pick<SessionData, 'status' | 'room'>;

const vorhal: Typing = {
  status: { name: 'Vorhal', level: 40, builder: true },
  room: { num: 3001, name: 'The Temple', zone: 30 },
};
const quill: Typing = { ...vorhal, status: { name: 'Quill', level: 34, builder: true } };
const aldric: Typing = { ...vorhal, status: { name: 'Aldric', level: 40 } };
const nowhere: Typing = { ...vorhal, room: null };

const mob = (vnum: number): BuildRequest => ({ target: { who: 's1', kind: 'mob', vnum } });

/** What the interceptor does with `text`: the request it opened, or "game" when the text goes on to the game. */
function typed(text: string, data: Typing, buildMode = true): BuildRequest | 'game' {
  const opened: BuildRequest[] = [];
  const handled = buildCommandInterceptor(
    { id: 's1', data },
    () => buildMode,
    (request) => opened.push(request),
  )(text);
  expect(opened.length).toBe(handled ? 1 : 0);
  return opened[0] ?? 'game';
}

describe('typed build commands', () => {
  it.each<[string, Typing, BuildRequest | 'game']>([
    ['medit 3010', vorhal, mob(3010)],
    ['  OEDIT 3021  ', quill, { target: { who: 's1', kind: 'obj', vnum: 3021 } }],
    ['redit', vorhal, { target: { who: 's1', kind: 'room', vnum: 3001 } }],
    ['redit', nowhere, { view: { who: 's1', kind: 'room' } }],
    ['medit', vorhal, { view: { who: 's1', kind: 'mob' } }],
    ['oedit', quill, { view: { who: 's1', kind: 'obj' } }],
    // Not the client's to serve: the game's own editors and commands.
    ['redit abc', vorhal, 'game'],
    ['medit new', vorhal, 'game'],
    ['medit 3010 3011', vorhal, 'game'],
    ['mediting 3010', vorhal, 'game'],
    ['say medit 3010', vorhal, 'game'],
    ['medit 3010', aldric, 'game'],
    // The views of the Build window.
    ['hedit armor class ', vorhal, { view: { who: 's1', help: 'armor class' } }],
    ['hedit', vorhal, { view: { who: 's1', help: '' } }],
    ['trigedit 3000', vorhal, { view: { who: 's1', script: 3000 } }],
    ['trigedit', quill, { view: { who: 's1', script: null } }],
    ['trigedit new', vorhal, 'game'],
    ['zedit', vorhal, { view: { who: 's1', zone: 30, room: 3001 } }],
    ['zedit', nowhere, { view: { who: 's1', zone: null, room: null } }],
    ['ZEDIT ALL', vorhal, { view: { who: 's1', zone: 30, room: null } }],
    ['zedit 12', vorhal, { view: { who: 's1', zone: 12, room: null } }],
    ['zedit 12a', vorhal, 'game'],
    ['assedit new', vorhal, { view: { who: 's1', assembly: 'new' } }],
    ['assedit 4', quill, { view: { who: 's1', assembly: 4 } }],
    ['assedit', vorhal, { view: { who: 's1', assembly: null } }],
    ['assedit all', vorhal, 'game'],
    // The player editor, for implementors only.
    ['set quill', vorhal, { player: { who: 's1', name: 'quill' } }],
    ['set quill', quill, 'game'],
    ['set quill level 12', vorhal, 'game'],
  ])('%j typed by %j', (text, data, expected) => {
    expect(typed(text, data)).toEqual(expected);
  });

  it('leave every command to the game while build mode is off', () => {
    expect(['redit 3001', 'medit', 'oedit 3021'].map((text) => typed(text, vorhal, false))).toEqual([
      'game',
      'game',
      'game',
    ]);
  });

  it('read the character as it is when the command is typed', () => {
    const data: { -readonly [Key in keyof Typing]: Typing[Key] } = { ...vorhal };
    const intercept = buildCommandInterceptor(
      { id: 's2', data },
      () => true,
      () => undefined,
    );
    expect(intercept('redit')).toBe(true);
    data.status = { ...vorhal.status, builder: false };
    expect(intercept('redit')).toBe(false);
  });
});

describe('reference clicks in build mode', () => {
  it.each<[string, number, string, BuildRequest | null]>([
    ['mob', 3010, '3010', mob(3010)],
    ['room', 3001, '3001', { target: { who: 's1', kind: 'room', vnum: 3001 } }],
    ['obj', 3021, '3021', { target: { who: 's1', kind: 'obj', vnum: 3021 } }],
    ['player', 0, 'Quill', { player: { who: 's1', name: 'Quill' } }],
    ['player', 0, '', null],
    ['zcmd', 3004512, '3004512', { view: { who: 's1', zone: 30, line: 4512, room: null } }],
    ['shop', 3, '3', null],
  ])('on %s #%i', (kind, vnum, raw, expected) => {
    expect(referenceBuildRequest('s1', kind, vnum, raw)).toEqual(expected);
  });
});

describe('the Build window for a request', () => {
  it('keeps one key for one request and gives every other request its own', () => {
    const requests: (BuildRequest | null)[] = [
      null,
      mob(3010),
      mob(3011),
      { target: { who: 's2', kind: 'mob', vnum: 3010 } },
      { target: { who: 's1', kind: 'obj', vnum: 3010 } },
      { view: { who: 's1', kind: 'mob' } },
      { view: { who: 's1', kind: 'room' } },
      { view: { who: 's2', kind: 'mob' } },
      { player: { who: 's1', name: 'Quill' } },
      { player: { who: 's1', name: 'Aldric' } },
      { view: { who: 's1', help: '' } },
      { view: { who: 's1', help: 'armor' } },
      { view: { who: 's1', script: null } },
      { view: { who: 's1', script: 3000 } },
      { view: { who: 's1', zone: 30, room: null } },
      { view: { who: 's1', zone: 30, room: 3001 } },
      { view: { who: 's1', zone: 30, room: null, line: 4 } },
    ];
    const keys = requests.map(buildWindowKey);
    expect(new Set(keys).size).toBe(requests.length);
    expect(buildWindowKey(mob(3010))).toBe(keys[1]);
  });

  it.each<[string, BuildRequest | null, string | null, object]>([
    ['the request’s character', mob(3010), 's3', { startId: 's1', target: mob(3010).target }],
    [
      'the focused builder when the request’s character does not build',
      { view: { who: 's2', kind: 'obj' } },
      's3',
      { startId: 's3', initialKind: 'obj' },
    ],
    ['the focused builder without a request', null, 's3', { startId: 's3' }],
    ['the Help view', { view: { who: 's1', help: 'armor' } }, null, { startId: 's1', initialHelp: 'armor' }],
    ['the Scripts view', { view: { who: 's1', script: null } }, null, { startId: 's1', initialScript: null }],
    [
      'Zone commands at a line',
      { view: { who: 's1', zone: 30, room: null, line: 4 } },
      null,
      { startId: 's1', zoneCommands: { room: null, zone: 30, line: 4 } },
    ],
    [
      "Zone commands of the character's room",
      { view: { who: 's1', zone: 30, room: 3001 } },
      null,
      { startId: 's1', zoneCommands: { room: 3001, zone: 30 } },
    ],
    ['the window’s own choice when the focused character does not build', null, 's2', {}],
    ['the window’s own choice with nothing focused', null, null, {}],
  ])('starts on %s', (_case, request, focusId, expected) => {
    expect(buildWindowStart(request, ['s1', 's3'], focusId)).toEqual(expected);
  });
});

describe('the builders the Build window is given', () => {
  const status = (builder: boolean) => ({
    status: builder ? { name: 'Quill', builder } : { name: 'Aldric' },
  });
  it.each<[string, readonly (boolean | null)[], string[], string[]]>([
    ['only the characters with the builder flag', [null, true, false, true], [], ['s2', 's4']],
    ['a builder logging in again keeps its place', [true, null, null, false], ['s2'], ['s1', 's2']],
    ['a window now playing someone else leaves', [false, true], ['s1', 's2'], ['s2']],
  ])('%s', (_case, playing, building, expected) => {
    const sessions = playing.map((builder, index) => ({
      id: `s${index + 1}`,
      data: builder === null ? { status: null } : status(builder),
    }));
    expect(builderIds(sessions, new Set(building))).toEqual(expected);
  });
});
