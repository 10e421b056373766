import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { AutomationEngine } from './automationEngine';
import {
  TestEnv,
  engineWith,
  eventTrigger,
  playingWindow,
  sent,
  testProfile,
  testStore,
  textTrigger,
  warmRegexAnalyser,
  type TestWindow,
} from '../testing/automationTesting';
import type { AutomationSession, LuaRunContext } from './automationEnv';
import type { Alias, KeyBinding, Profile } from './profileRecords';
import { knownVerdict, regexVerdict } from './regexVerdicts';

const alias = (word: string, expansion: string, fields: Partial<Alias> = {}): Alias => ({
  id: `a-${word}`,
  word,
  expansion,
  ...fields,
});

beforeAll(warmRegexAnalyser, 30_000);

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(() => {
  vi.useRealTimers();
});

const typed = (window: TestWindow, text: string) => window.session.send(text, undefined, true);
const echoes = (window: TestWindow) =>
  window.session.lines
    .slice()
    .filter((line) => line.tag === 'echo')
    .map((line) => line.text);

describe('typed commands', () => {
  it('go through the aliases, the own profile’s first, leaving out paused groups', () => {
    const window = playingWindow('s1', 'Aldric', 'Cleric');
    const own = testProfile('healer', {
      classes: ['Cleric'],
      aliases: [alias('k', 'kill %1;kick'), alias('h', 'heal', { group: 'off' })],
      pausedGroups: { triggers: [], aliases: ['off'] },
    });
    engineWith(
      [window],
      { aliases: [alias('k', 'kiss %1'), alias('h', 'hug'), alias('go', 'n;#wait 500;e')] },
      [own],
    );
    typed(window, 'k orc;h');
    expect(sent(window)).toEqual(['kill orc', 'kick', 'hug']);
    expect(echoes(window)).toEqual(['kill orc;kick;hug']);
    typed(window, 'go');
    expect(sent(window).slice(3)).toEqual(['n']);
    vi.advanceTimersByTime(500);
    expect(sent(window).slice(3)).toEqual(['n', 'e']);
  });

  it.each<[string, Alias[], string, string]>([
    ['a loop', [alias('a', 'b'), alias('b', 'a')], 'a', 'Alias loop: a → b → a'],
    [
      'a missing variable',
      [alias('t', 'kill ${var.target}')],
      'look;t',
      'An automation variable in "t" has no value.',
    ],
  ])('send nothing of the part with %s and say why', (_case, aliases, text, message) => {
    const window = playingWindow('s1', 'Aldric');
    const { env } = engineWith([window], { aliases });
    typed(window, text);
    expect(env.banners).toEqual([message]);
    expect(sent(window)).toEqual(text.startsWith('look') ? ['look'] : []);
  });

  it('mark the time a person last typed, and clear the idle warning; automation does not', () => {
    const window = playingWindow('s1', 'Aldric');
    const { engine } = engineWith([window], {
      triggers: [textTrigger('ding', [{ type: 'send', command: 'dong', as: 'self' }])],
    });
    const started = engine.lastTyped;
    engine.idleWarned = true;
    vi.advanceTimersByTime(1000);
    window.pipe.text('ding\r\n');
    expect([engine.lastTyped, engine.idleWarned]).toEqual([started, true]);
    typed(window, 'look');
    expect([engine.lastTyped, engine.idleWarned]).toEqual([started + 1000, false]);
  });
});

describe('requests between windows', () => {
  function party() {
    const warrior = playingWindow('s1', 'Tank1', 'Warrior');
    const cleric = playingWindow('s2', 'Bolin', 'Cleric');
    const druid = playingWindow('s3', 'Faelin', 'Druid');
    const live = playingWindow('s4', 'Zed', 'Cleric', 'direct');
    const healer = testProfile('healer', {
      classes: ['Cleric'],
      requests: [{ id: 'rq-heal', name: 'heal', command: "cast 'heal' $who" }],
    });
    const tank = testProfile('tank', {
      classes: ['Warrior', 'Druid'],
      requests: [{ id: 'rq-bash', name: 'bash', command: 'bash' }],
    });
    const windows = [warrior, cleric, druid, live];
    const { env, engine } = engineWith(windows, { aliases: [alias('hh', '#cl heal %1')] }, [healer, tank]);
    return { warrior, cleric, druid, live, windows, env, engine };
  }

  it.each<[string, string, Record<string, string[]>]>([
    ['#cl heal', 'asks the cleric with the sender’s name', { s2: ["cast 'heal' Tank1"] }],
    ['#cl heal Bob', 'names who is meant', { s2: ["cast 'heal' Bob"] }],
    ['#ran rescue', 'sends what no request answers as a command', { s3: ['rescue'] }],
    [
      '#all bash orc',
      'reaches every window on the same game, the sender’s too',
      { s1: ['bash orc'], s2: ['bash orc'], s3: ['bash orc'] },
    ],
    ['#Bo heal', 'finds a character by the start of its name', { s2: ["cast 'heal' Tank1"] }],
    ['#zed heal', 'never reaches a window on another game', {}],
    ['hh Faelin', 'are dispatched from an alias too', { s2: ["cast 'heal' Faelin"] }],
  ])('%j %s', (text, _case, expected) => {
    const { warrior, windows } = party();
    typed(warrior, text);
    expect(
      Object.fromEntries(
        windows.flatMap((window) => (sent(window).length > 0 ? [[window.session.id, sent(window)]] : [])),
      ),
    ).toEqual(expected);
  });

  it('say when no window matches', () => {
    const { warrior, env } = party();
    typed(warrior, '#nin hide');
    expect(env.banners).toEqual(['No window matches #nin.']);
    expect(sent(warrior)).toEqual([]);
  });

  it('are not made by automation: a trigger’s "#cleric heal" goes to the game as written', () => {
    const { warrior, cleric, engine } = party();
    engine.setStore({
      ...engine.store,
      profiles: engine.store.profiles.map((profile) =>
        profile.id === 'everyone'
          ? {
              ...profile,
              triggers: [textTrigger('ding', [{ type: 'send', command: '#cleric heal', as: 'self' }])],
            }
          : profile,
      ),
    });
    warrior.pipe.text('ding\r\n');
    expect([sent(warrior), sent(cleric)]).toEqual([['#cleric heal'], []]);
  });
});

describe('client commands', () => {
  function scripted(profile: Partial<Profile> = {}) {
    const window = playingWindow('s1', 'Aldric', 'Cleric');
    const cleric = playingWindow('s2', 'Bolin', 'Cleric');
    const { env, engine } = engineWith([window, cleric], {
      scripts: [
        { id: 'x', name: 'greet', code: 'send("bow")' },
        { id: 'y', name: 'loop', code: 'send("#script loop")' },
      ],
      ...profile,
    });
    const runs: { session: string; name: string; args?: string; context: LuaRunContext }[] = [];
    env.lua = (_code, context, name) =>
      runs.push({ session: context.name, name, args: context.args, context });
    return { window, cleric, env, engine, runs };
  }

  it('"#script" runs the named script of the character with its arguments, and never goes to the game', () => {
    const { window, runs } = scripted();
    typed(window, '#script GREET Tank1  now');
    expect(runs.map(({ session, name, args }) => ({ session, name, args }))).toEqual([
      { session: 'Aldric', name: 'greet', args: 'Tank1  now' },
    ]);
    expect(runs[0].context.matches).toEqual([]);
    expect(sent(window)).toEqual([]);
  });

  it('"#<who> #script" runs it in the windows named', () => {
    const { window, runs } = scripted();
    typed(window, '#all #script greet');
    expect(runs.map((run) => run.session)).toEqual(['Aldric', 'Bolin']);
  });

  it.each([
    ['#script', 'Use #script <name> [arguments]. Find scripts in Profiles.'],
    ['#script nothing', 'No Lua script “nothing” for Aldric.'],
    ['#war #script greet', 'No window matches #war.'],
  ])('%j says %j', (text, message) => {
    const { window, env, runs } = scripted();
    typed(window, text);
    expect([env.banners, runs]).toEqual([[message], []]);
  });

  it('a script’s commands pass the cap with a note, but a "#script" among them is dropped', () => {
    const { window, runs } = scripted({ aliases: [alias('again', '#script greet;smile')] });
    typed(window, '#script loop');
    const { context } = runs[0];
    context.send('#script greet', () => true);
    context.send('again', () => true);
    context.send('wave', () => false);
    expect(runs).toHaveLength(1);
    expect(sent(window)).toEqual(['smile']);
    expect(window.session.lines.at(-1)?.runs.map((run) => run.text)).toEqual([
      'smile',
      '   [Lua: greet]'.replace('greet', 'loop'),
    ]);
  });

  it('a script speaks for its character only while the login lasts', () => {
    const { window, env, runs } = scripted();
    typed(window, '#script greet');
    const { context } = runs[0];
    context.echo('hello');
    window.pipe.gmcp('Char.Status', { name: 'Bryn', class: 'Cleric' });
    context.echo('gone');
    context.send('say hi', () => true);
    expect([env.banners, sent(window)]).toEqual([['hello'], []]);
  });

  it('"#autogroup" reaches the autopilot for each window named', () => {
    const { window, cleric, env } = scripted();
    const changes: [string, string][] = [];
    const autopilot = {
      tick: vi.fn(),
      changeAutopilotGroup: (session: AutomationSession, text: string) => changes.push([session.id, text]),
    };
    typed(window, '#autogroup');
    Object.assign(env, { autopilot });
    typed(window, '#autogroup  Big Boss ');
    typed(window, '#bolin #autogroup off');
    expect(changes).toEqual([
      ['s1', 'Big Boss'],
      ['s2', 'off'],
    ]);
    expect([sent(window), sent(cleric)]).toEqual([[], []]);
  });

  it('go to the game as they are from a window without a character', () => {
    const { window, runs } = scripted();
    window.session.update({ status: null });
    window.session.send('#script greet');
    expect([sent(window), runs]).toEqual([['#script greet'], []]);
  });

  it('are dropped when their batch is no longer valid', () => {
    const { window, engine, runs } = scripted();
    expect(engine.handleClientCommand(window.session, '#script greet', () => false)).toBe(true);
    expect(engine.handleClientCommand(window.session, 'look', () => true)).toBe(false);
    expect(runs).toEqual([]);
  });
});

describe('key bindings', () => {
  const binding = (combo: string, command: string, actor = 'focused'): KeyBinding => ({
    id: combo,
    combo,
    command,
    actor,
  });

  function bound(keys: KeyBinding[]) {
    const warrior = playingWindow('s1', 'Tank1', 'Warrior');
    const cleric = playingWindow('s2', 'Bolin', 'Cleric');
    const { env, engine } = engineWith([warrior, cleric], { aliases: [alias('bb', 'bash;bash')] });
    engine.setStore({ ...engine.store, keys });
    return { warrior, cleric, env, engine };
  }

  it('send the first binding’s commands from the window its actor picks, pauses and aliases included', () => {
    const { warrior, cleric, env, engine } = bound([
      binding('F5', 'kick;#wait 300\nbb', 'focused'),
      binding('F5', 'never'),
      binding('Ctrl+H', "cast 'heal' tank1", 'class:Cleric'),
    ]);
    env.focusId = 's1';
    const key = (key: string, code: string, ctrlKey = false) =>
      engine.key({ key, code, ctrlKey, altKey: false, shiftKey: false, metaKey: false });
    expect(key('F5', 'F5')).toBe(true);
    expect(key('h', 'KeyH', true)).toBe(true);
    expect(sent(warrior)).toEqual(['kick']);
    vi.advanceTimersByTime(300);
    expect([sent(warrior), sent(cleric)]).toEqual([['kick', 'bash', 'bash'], ["cast 'heal' tank1"]]);
  });

  it.each<[string, KeyBinding[], string]>([
    ['no binding of the chord', [binding('F6', 'x')], 'F5'],
    ['an empty command', [binding('F5', '  ')], 'F5'],
    ['the chord that stops the autopilot', [binding('Ctrl+.', 'x')], 'Ctrl+.'],
    ['a modifier alone', [binding('', 'x')], ''],
  ])('leave the key alone for %s', (_case, keys, name) => {
    const { warrior, engine } = bound(keys);
    expect(engine.key(name)).toBe(false);
    expect(sent(warrior)).toEqual([]);
  });

  it('leave the key alone without a selected or master window', () => {
    const { env, engine } = bound([binding('F5', 'x')]);
    env.focusId = null;
    env.masterId = 's9';
    expect(engine.key('F5')).toBe(false);
  });

  it('stop sending after a pause when the connection changed', () => {
    const { warrior, engine } = bound([binding('F5', 'a;#wait 300;b')]);
    engine.key('F5');
    warrior.pipe.handlers.close('');
    vi.advanceTimersByTime(300);
    expect(sent(warrior)).toEqual(['a']);
  });
});

describe('attaching', () => {
  it('makes the engine the session’s trigger runner, expander and handler until detached', () => {
    const window = playingWindow('s1', 'Aldric');
    const env = new TestEnv([window]);
    const everyone = testProfile('everyone', {
      aliases: [alias('k', 'kick')],
      triggers: [textTrigger('ding', [{ type: 'banner', text: 'ding' }])],
    });
    const engine = new AutomationEngine(env, testStore([everyone]));
    const detach = engine.attach(window.session);
    window.pipe.text('ding\r\n');
    typed(window, 'k');
    detach();
    expect([window.session.expander, window.session.queuedClientCommand]).toEqual([undefined, undefined]);
    window.pipe.text('ding\r\n');
    typed(window, 'k');
    expect([env.banners, sent(window)]).toEqual([['ding'], ['kick', 'k']]);
  });

  it('drives the autopilot with each tick', () => {
    const window = playingWindow('s1', 'Aldric');
    const { env, engine } = engineWith([window]);
    engine.tick();
    const tick = vi.fn();
    Object.assign(env, { autopilot: { tick, changeAutopilotGroup: vi.fn() } });
    engine.tick();
    expect(tick).toHaveBeenCalledTimes(1);
  });
});

describe('regex triggers', () => {
  const regexTrigger = (pattern: string, command: string) =>
    eventTrigger({ kind: 'text', match: 'regex', pattern }, [{ type: 'send', command, as: 'self' }]);

  it('wait for their verdicts while every other trigger matches, and run once judged linear', async () => {
    // The analyser's verdicts come in tasks of their own.
    vi.useRealTimers();
    const window = playingWindow('s1', 'Aldric');
    const piles = Array.from({ length: 8 }, (_, pile) => `^pile ${pile}: (\\d+) gold$`);
    engineWith([window], {
      triggers: [
        textTrigger('ding', [{ type: 'send', command: 'dong', as: 'self' }]),
        ...piles.map((pattern, pile) => regexTrigger(pattern, `take %1 from ${pile}`)),
        regexTrigger('(a|a)*b$', 'never'),
      ],
    });
    // Taking the store judged nothing on the spot.
    expect([...piles, '(a|a)*b$'].map(knownVerdict)).toEqual(new Array(9).fill(undefined));
    const lines = ['ding', 'pile 3: 5 gold', 'pile 7: 7 gold', 'aaab'];
    for (const line of lines) window.pipe.text(`${line}\r\n`);
    expect(sent(window)).toEqual(['dong']);

    expect(await Promise.all([...piles, '(a|a)*b$'].map(regexVerdict))).toEqual([
      ...new Array(8).fill('linear'),
      'vulnerable',
    ]);
    for (const line of lines) window.pipe.text(`${line}\r\n`);
    expect(sent(window).slice(1)).toEqual(['dong', 'take 5 from 3', 'take 7 from 7']);
  });
});
