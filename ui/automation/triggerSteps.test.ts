import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  engineWith,
  eventTrigger,
  playingWindow,
  sent,
  testProfile,
  textTrigger,
  type TestWindow,
} from '../testing/automationTesting';
import type { AutomationEngine } from './automationEngine';
import type { Trigger, TriggerAction } from './profileRecords';
import { sendingTooFastMessage } from './sendCap';
import { stockTriggers } from './defaultProfiles';

const send = (command: string, as = 'self'): TriggerAction => ({ type: 'send', command, as });
const banner = (text: string): TriggerAction => ({ type: 'banner', text });
const wait = (ms: number): TriggerAction => ({ type: 'wait', ms });

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('what a trigger sends', () => {
  it.each<[string, TriggerAction[], string, string[]]>([
    [
      'a captured separator stays in its command',
      [send('say %2')],
      'Bob tells you hi;drop all',
      ['say hi;drop all'],
    ],
    [
      'the user’s own separators still split',
      [send('say %2;smile')],
      'Bob tells you hi;drop all',
      ['say hi;drop all', 'smile'],
    ],
    ['a doubled captured separator stays doubled', [send('say %2')], 'Bob tells you a;;b', ['say a;;b']],
    [
      'a captured value in "gsay" too',
      [{ type: 'gsay', text: '%1 says %2' }],
      'B;ob tells you x;y',
      ['gsay B;ob says x;y'],
    ],
    ['nothing for an empty result', [send('%3'), send('  ')], 'Bob tells you hi', []],
  ])('%s', (_case, actions, line, commands) => {
    const window = playingWindow('s1', 'Aldric');
    engineWith([window], {
      triggers: [
        textTrigger('* tells you *', actions, {
          when: { kind: 'text', match: 'wildcard', pattern: '* tells you *' },
        }),
      ],
    });
    window.pipe.text(`${line}\r\n`);
    expect(sent(window)).toEqual(commands);
  });

  it('keeps a variable holding a separator in one command, and a talker too', () => {
    const window = playingWindow('s1', 'Aldric');
    const tell = eventTrigger({ kind: 'tell' }, [send('tell %talker thanks ${var.x}'), send('reply %2')]);
    engineWith([window], { triggers: [tell], variables: [{ name: 'x', value: 'a;b' }] });
    window.session.setChannelsInMud(true);
    window.pipe.gmcp('Comm.Channel', {
      channel: 'tell',
      line: 'x',
      talker: 'Bob;quit',
      text: 'hi\r\nremove all',
    });
    expect(sent(window)).toEqual(['tell Bob;quit thanks a;b', 'reply hi  remove all']);
  });

  it('goes without a note when notes are off', () => {
    const window = playingWindow('s1', 'Aldric');
    const { env } = engineWith([window], { triggers: [textTrigger('ding', [send('dong')])] });
    env.notes = false;
    window.pipe.text('ding\r\n');
    expect(window.session.lines.at(-1)?.runs.map((run) => run.text)).toEqual(['dong']);
  });
});

describe('the window that acts', () => {
  function party() {
    const warrior = playingWindow('s1', 'Tank1', 'Warrior');
    const cleric = playingWindow('s2', 'Bolin', 'Cleric');
    const live = playingWindow('s3', 'Zed', 'Cleric', 'direct');
    return { warrior, cleric, live, all: [warrior, cleric, live] };
  }

  it.each<[string, string, string, (p: ReturnType<typeof party>) => TestWindow]>([
    ['self', 'self', 's1', (p) => p.warrior],
    ['a class', 'class:cleric', 's1', (p) => p.cleric],
    ['a name', 'name:BOLIN', 's1', (p) => p.cleric],
    ['the focused window', 'focused', 's2', (p) => p.cleric],
    ['the master window', 'master', 's2', (p) => p.warrior],
    ['nobody on this game: the focused window', 'name:Zed', 's2', (p) => p.cleric],
    ['a focused window on another game: the master', 'focused', 's3', (p) => p.warrior],
  ])('%s', (_case, actor, focusId, expected) => {
    const windows = party();
    const { env } = engineWith(windows.all, { triggers: [textTrigger('ding', [send('heal', actor)])] });
    env.focusId = focusId;
    windows.warrior.pipe.text('ding\r\n');
    expect(windows.all.map((window) => sent(window).length)).toEqual(
      windows.all.map((window) => (window === expected(windows) ? 1 : 0)),
    );
  });

  it('sets variables for the window it names, for that login only', () => {
    const { warrior, cleric } = party();
    const { engine } = engineWith([warrior, cleric], {
      triggers: [
        textTrigger('mark %1', [
          { type: 'set-variable', name: ' Target ', value: '%1 ${hp}', as: 'name:Bolin' },
          { type: 'set-variable', name: '9bad', value: 'x', as: 'self' },
          { type: 'set-variable', name: 'long', value: 'y'.repeat(3000), as: 'self' },
        ]),
      ],
    });
    warrior.pipe.gmcp('Char.Vitals', { hp: 99, maxhp: 100 });
    warrior.pipe.text('mark orc\r\n');
    expect(engine.readVariable(cleric.session, 'var.target')).toBe('orc 99');
    expect(engine.readVariable(warrior.session, 'var.target')).toBeUndefined();
    expect(engine.readVariable(warrior.session, 'var.9bad')).toBeUndefined();
    expect(engine.readVariable(warrior.session, 'var.long')).toHaveLength(2048);
    cleric.session.disconnect();
    cleric.pipe.handlers.close('');
    expect(engine.readVariable(cleric.session, 'var.target')).toBeUndefined();
  });

  it('reads a variable from the window, then its own profile, then Everyone', () => {
    const window = playingWindow('s1', 'Aldric', 'Cleric');
    const own = testProfile('healer', { classes: ['cleric'], variables: [{ name: 'Mode', value: 'own' }] });
    const { engine } = engineWith(
      [window],
      {
        variables: [
          { name: 'mode', value: 'everyone' },
          { name: 'spare', value: 'everyone' },
        ],
      },
      [own],
    );
    expect(['var.mode', 'var.spare'].map((key) => engine.readVariable(window.session, key))).toEqual([
      'own',
      'everyone',
    ]);
    engine.setVariable(window.session, 'mode', 'set');
    expect(engine.readVariable(window.session, 'var.mode')).toBe('set');
    window.pipe.gmcp('Char.Status', { name: 'Bryn', class: 'Cleric' });
    expect(engine.readVariable(window.session, 'var.mode')).toBe('own');
  });
});

describe('the other steps', () => {
  it('skip a step whose variable is missing and go on', () => {
    const window = playingWindow('s1', 'Aldric');
    const { env } = engineWith([window], {
      triggers: [textTrigger('ding', [banner('a ${var.none}'), send('x ${var.none}'), banner('b %name')])],
    });
    window.pipe.text('ding\r\n');
    expect(env.banners).toEqual(['b Aldric']);
    expect(sent(window)).toEqual([]);
  });

  it('play sounds, except the stock alerts the game plays itself', () => {
    const window = playingWindow('s1', 'Aldric');
    const stock = stockTriggers();
    const changed = { ...stock[3], when: { kind: 'health-below', percent: 40 } } as const;
    const { env, engine } = engineWith([window], {
      triggers: [...stock, textTrigger('ding', [{ type: 'sound', sound: 'chime' }])],
    });
    window.pipe.gmcp('Char.Vitals', { hp: 10, maxhp: 100 });
    window.pipe.text('ding\r\n');
    expect(env.sounds).toEqual(['urgent', 'chime']);

    window.pipe.gmcp('Varnholt.Media.Settings', {
      music: false,
      musicVolume: 50,
      sounds: true,
      soundVolume: 50,
      alerts: { level: true, fade: true, lowhp: true, hit: true },
    });
    window.pipe.gmcp('Char.Vitals', { hp: 100, maxhp: 100 });
    window.pipe.gmcp('Char.Vitals', { hp: 10, maxhp: 100 });
    expect(env.sounds).toEqual(['urgent', 'chime']);
    engine.setStore({ ...engine.store, profiles: [testProfile('everyone', { triggers: [changed] })] });
    window.pipe.gmcp('Char.Vitals', { hp: 100, maxhp: 100 });
    window.pipe.gmcp('Char.Vitals', { hp: 10, maxhp: 100 });
    expect(env.sounds).toEqual(['urgent', 'chime', 'urgent']);
  });

  it('run Lua and named scripts with the captures and the run’s values', () => {
    const window = playingWindow('s1', 'Aldric');
    const { env } = engineWith([window], {
      triggers: [
        textTrigger(
          '%1 tells you %2',
          [
            { type: 'lua', code: 'send(matches[1])' },
            { type: 'script', name: 'Greet', args: '%1 ${var.none}' },
            { type: 'script', name: 'greet', args: '%1 now' },
            { type: 'script', name: 'missing' },
          ],
          { name: '' },
        ),
      ],
      scripts: [{ id: 'g', name: 'greet', code: 'send("bow " .. args[1])' }],
    });
    const runs: unknown[] = [];
    env.lua = (code, context, name) =>
      runs.push({ code, name, matches: context.matches, args: context.args, values: context.values });
    window.pipe.text('X tells you hi\r\n');
    const values = { name: 'Aldric', hp: 0, maxhp: 0, mana: 0, maxmana: 0 };
    const matches = ['X tells you hi', 'X', 'hi'];
    expect(runs).toEqual([
      { code: 'send(matches[1])', name: 'trigger', matches, args: undefined, values },
      { code: 'send("bow " .. args[1])', name: 'greet', matches, args: 'X now', values },
    ]);
    expect(env.banners).toEqual(['No Lua script “missing” for Aldric.']);
  });

  it('say that a script cannot start without a Lua runner', () => {
    const window = playingWindow('s1', 'Aldric');
    const { env } = engineWith([window], {
      triggers: [
        textTrigger(
          'ding',
          [
            { type: 'lua', code: 'send("x")' },
            { type: 'lua', code: '  ' },
          ],
          { name: 'Bell' },
        ),
      ],
    });
    window.pipe.text('ding\r\n');
    expect(env.banners).toEqual(['Lua Bell: Could not start the Lua worker.']);
  });

  it('contain a failure to its own trigger', () => {
    const window = playingWindow('s1', 'Aldric');
    const { env } = engineWith([window], {
      triggers: [
        textTrigger('ding', [{ type: 'sound', sound: 'alarm' }, send('never')]),
        textTrigger('ding', [send('dong')]),
      ],
    });
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    env.play = () => {
      throw new Error('no audio');
    };
    const seen: string[] = [];
    window.session.onLines((batch) => seen.push(...batch.map((line) => line.text)));
    window.pipe.text('ding\r\n');
    expect(sent(window)).toEqual(['dong']);
    expect(seen[0]).toBe('ding');
  });
});

describe('waits', () => {
  it('pause the rest of the steps, at most a minute', () => {
    const window = playingWindow('s1', 'Aldric');
    engineWith([window], {
      triggers: [textTrigger('ding', [send('a'), wait(500), send('b'), wait(90_000), send('c')])],
    });
    window.pipe.text('ding\r\n');
    expect(sent(window)).toEqual(['a']);
    vi.advanceTimersByTime(499);
    expect(sent(window)).toEqual(['a']);
    vi.advanceTimersByTime(1);
    expect(sent(window)).toEqual(['a', 'b']);
    vi.advanceTimersByTime(60_000);
    expect(sent(window)).toEqual(['a', 'b', 'c']);
  });

  /** A battle-bound trigger that sends "a", waits a second and sends "b", started in a battle in room 1. */
  function battleRun(extra: Partial<Trigger> = {}) {
    const window = playingWindow('s1', 'Aldric');
    const { engine } = engineWith([window], {
      triggers: [
        textTrigger('ding', [send('a'), wait(1000), send('b')], { stopWhenBattleEnds: true, ...extra }),
      ],
    });
    window.pipe.gmcp('Room.Info', { num: 1 });
    window.pipe.gmcp('Room.Mobs', [{ name: 'an orc', is_target: true, target: 'orc' }]);
    window.pipe.gmcp('Combat.State', { active: true });
    window.pipe.text('ding\r\n');
    return { window, engine };
  }

  it.each<[string, (window: TestWindow, engine: AutomationEngine) => void, string[]]>([
    ['go on while the battle lasts', () => undefined, ['a', 'b']],
    ['end with the battle', (w) => w.pipe.gmcp('Combat.State', { active: false }), ['a']],
    ['end when the target goes', (w) => w.pipe.gmcp('Room.Mobs', []), ['a']],
    ['end when the room changes', (w) => w.pipe.gmcp('Room.Info', { num: 2 }), ['a']],
    ['end with another login', (w) => w.pipe.gmcp('Char.Status', { name: 'Bryn' }), ['a']],
    [
      'end with the connection, even when the battle is back',
      (w) => {
        w.pipe.gmcp('Combat.State', { active: false });
        w.pipe.gmcp('Combat.State', { active: true });
      },
      ['a'],
    ],
  ])('of a battle-bound run %s', (_case, change, commands) => {
    const { window, engine } = battleRun();
    change(window, engine);
    vi.advanceTimersByTime(1000);
    expect(sent(window)).toEqual(commands);
  });

  it('end at a new connection', () => {
    const window = playingWindow('s1', 'Aldric');
    engineWith([window], { triggers: [textTrigger('ding', [send('a'), wait(1000), send('b')])] });
    window.pipe.text('ding\r\n');
    window.pipe.handlers.close('');
    window.session.connect();
    const next = window.pipes[1];
    next.handlers.open();
    next.gmcp('Char.Status', { name: 'Aldric' });
    vi.advanceTimersByTime(1000);
    expect([window.pipe.lines(), next.lines()]).toEqual([['a'], []]);
  });

  it('end when their trigger group is paused, and only then', () => {
    const window = playingWindow('s1', 'Aldric');
    const triggers = [
      textTrigger('ding', [send('a'), wait(1000), send('b')], { group: 'bells' }),
      textTrigger('ding', [send('c'), wait(1000), send('d')], { group: 'other' }),
    ];
    const { engine } = engineWith([window], { triggers });
    window.pipe.text('ding\r\n');
    engine.setStore({ ...engine.store });
    engine.setStore({
      ...engine.store,
      profiles: [testProfile('everyone', { triggers, pausedGroups: { triggers: ['bells'], aliases: [] } })],
    });
    vi.advanceTimersByTime(1000);
    expect(sent(window)).toEqual(['a', 'c', 'd']);
  });

  it('of a battle-bound command list are dropped from the queue when the battle ends', () => {
    const window = playingWindow('s1', 'Aldric');
    engineWith([window], {
      triggers: [textTrigger('ding', [send('a;#wait 5000;b')], { stopWhenBattleEnds: true })],
    });
    window.pipe.gmcp('Combat.State', { active: true });
    window.pipe.text('ding\r\n');
    expect(window.session.queuedCommands).toBe(true);
    window.pipe.gmcp('Combat.State', { active: false });
    expect(window.session.queuedCommands).toBe(false);
    vi.advanceTimersByTime(5000);
    expect(sent(window)).toEqual(['a']);
  });
});

describe('the send cap', () => {
  it('lets 20 triggered sends a second through, drops the rest and warns once in five seconds', () => {
    const window = playingWindow('s1', 'Aldric');
    const { env } = engineWith([window], { triggers: [textTrigger('spam %1', [send('echo %1')])] });
    const burst = (from: number) => {
      for (let index = from; index < from + 25; index += 1) window.pipe.text(`spam ${index}\r\n`);
    };
    burst(0);
    expect(sent(window)).toHaveLength(20);
    expect(sent(window).at(-1)).toBe('echo 19');
    expect(env.banners).toEqual([sendingTooFastMessage]);

    vi.advanceTimersByTime(1000);
    burst(100);
    expect(sent(window)).toHaveLength(40);
    expect(env.banners).toHaveLength(1);

    vi.advanceTimersByTime(4001);
    burst(200);
    expect(sent(window)).toHaveLength(60);
    expect(env.banners).toEqual([sendingTooFastMessage, sendingTooFastMessage]);
  });

  it('counts each window on its own and one call once, however many commands it holds', () => {
    const first = playingWindow('s1', 'Aldric');
    const second = playingWindow('s2', 'Bryn');
    engineWith([first, second], { triggers: [textTrigger('go', [send('a;b;c')])] });
    for (let index = 0; index < 20; index += 1) first.pipe.text('go\r\n');
    second.pipe.text('go\r\n');
    expect(sent(first)).toHaveLength(60);
    expect(sent(second)).toEqual(['a', 'b', 'c']);
  });
});
