import { afterEach, describe, expect, it, vi } from 'vitest';
import { highlightColors, type TriggerAction } from './profileRecords';
import {
  engineWith,
  eventTrigger,
  playingWindow,
  sent,
  testProfile,
  textTrigger,
} from '../testing/automationTesting';

const send = (command: string): TriggerAction => ({ type: 'send', command, as: 'self' });
const banner = (text: string): TriggerAction => ({ type: 'banner', text });

afterEach(() => {
  vi.useRealTimers();
});

describe('game lines', () => {
  it('run every matching trigger in order, Everyone first, and never echo lines', () => {
    const window = playingWindow('s1', 'Aldric', 'Cleric');
    const own = testProfile('healer', {
      classes: ['Cleric'],
      triggers: [textTrigger('hungry', [banner('own: %0')])],
    });
    const { env } = engineWith(
      [window],
      {
        triggers: [
          textTrigger('You are %1', [banner('everyone: %1')]),
          textTrigger('thirsty', [banner('never')]),
          textTrigger('hungry', [banner('off')], { enabled: false }),
        ],
      },
      [own],
    );
    window.pipe.text('You are hungry.\r\n\r\n');
    window.session.send('say You are hungry');
    expect(env.banners).toEqual(['everyone: hungry', 'own: hungry']);
  });

  it('write the highlight into the line before any later listener sees it; the last one wins', () => {
    const window = playingWindow('s1', 'Aldric');
    engineWith([window], {
      triggers: [
        textTrigger('orc', [{ type: 'highlight', color: highlightColors.Red }]),
        textTrigger('orc arrives', [{ type: 'highlight', color: highlightColors.Blue }]),
      ],
    });
    const seen: (string | undefined)[] = [];
    window.session.onLines((batch) => seen.push(...batch.map((line) => line.highlight)));
    window.pipe.text('An orc arrives.\r\nAn orc leaves.\r\nA rat.\r\n');
    expect(seen).toEqual([highlightColors.Blue, highlightColors.Red, undefined]);
  });

  it('respect the scope of a trigger', () => {
    const master = playingWindow('s1', 'Aldric');
    const other = playingWindow('s2', 'Bryn');
    const { env } = engineWith([master, other], {
      triggers: [
        textTrigger('ding', [banner('master %name')], { scope: 'master' }),
        textTrigger('ding', [banner('bryn %name')], { scope: 'name:BRYN' }),
        textTrigger('ding', [banner('all %name')], { scope: 'somebody' }),
      ],
    });
    master.pipe.text('ding\r\n');
    other.pipe.text('ding\r\n');
    expect(env.banners).toEqual(['master Aldric', 'all Aldric', 'bryn Bryn', 'all Bryn']);
  });

  it('fire nothing before a character is in the game, and honour paused groups', () => {
    const window = playingWindow('s1', 'Aldric');
    const { env, engine } = engineWith([window], {
      triggers: [
        textTrigger('ding', [banner('a')], { group: ' farming ' }),
        textTrigger('ding', [banner('b')]),
      ],
      pausedGroups: { triggers: ['farming'], aliases: [] },
    });
    window.pipe.text('ding\r\n');
    expect(env.banners).toEqual(['b']);
    expect(engine.triggersOf(window.session).map((entry) => entry.trigger.actions)).toEqual([[banner('b')]]);

    const { session, pipe } = playingWindow('s2', 'Bryn');
    session.update({ status: null });
    engine.attach(session);
    pipe.text('ding\r\n');
    expect(env.banners).toEqual(['b']);
  });

  it('are matched with the patterns of the newest store', () => {
    const window = playingWindow('s1', 'Aldric');
    const { env, engine } = engineWith([window], { triggers: [textTrigger('ding', [banner('old')])] });
    window.pipe.text('ding dong\r\n');
    engine.setStore({
      ...engine.store,
      profiles: [testProfile('everyone', { triggers: [textTrigger('dong', [banner('new')])] })],
    });
    window.pipe.text('ding dong\r\n');
    expect(env.banners).toEqual(['old', 'new']);
  });
});

describe('channel messages', () => {
  const tellTrigger = eventTrigger({ kind: 'tell' }, [banner('%talker said %2 (%1)')]);

  it('are matched as text when kept out of the game text, once otherwise', () => {
    const window = playingWindow('s1', 'Aldric');
    const { env } = engineWith([window], { triggers: [textTrigger('tells you', [banner('text: %0')])] });
    window.pipe.gmcp('Comm.Channel', {
      channel: 'gossip',
      line: '\x1b[33mBob tells you hi \x1b[0m',
      talker: 'Bob',
    });
    window.session.setChannelsInMud(true);
    window.pipe.gmcp('Comm.Channel', { channel: 'gossip', line: 'Bob tells you again', talker: 'Bob' });
    window.pipe.text('Bob tells you again\r\n');
    expect(env.banners).toEqual(['text: tells you', 'text: tells you']);
  });

  it('run tell triggers for tells from others, with the talker and the text', () => {
    const window = playingWindow('s1', 'Aldric');
    const { env } = engineWith([window], { triggers: [tellTrigger] });
    window.session.setChannelsInMud(true);
    window.pipe.gmcp('Comm.Channel', {
      channel: 'Tell',
      line: 'Bob tells you hi',
      talker: 'Bob',
      text: 'hi',
    });
    window.pipe.gmcp('Comm.Channel', {
      channel: 'tell',
      line: 'You tell Bob yo',
      talker: 'Bob',
      text: 'yo',
      self: true,
    });
    window.pipe.gmcp('Comm.Channel', {
      channel: 'tell',
      line: 'You tell yourself',
      talker: 'aldric',
      text: 'x',
    });
    window.pipe.gmcp('Comm.Channel', { channel: 'gossip', line: 'Cid gossips', talker: 'Cid', text: 'g' });
    window.pipe.gmcp('Comm.Channel', 'not a record');
    expect(env.banners).toEqual(['Bob said hi (Bob)']);
  });
});

describe('buff fades', () => {
  const fades = (buff: string, text: string) => eventTrigger({ kind: 'buff-fades', buff }, [banner(text)]);

  it('fire for each affect that went, by buff, watched or any, from the second reading on', () => {
    const window = playingWindow('s1', 'Aldric');
    const { env } = engineWith([window], {
      triggers: [
        fades('*watched*', 'watched %buff'),
        fades('*any*', 'any %0'),
        fades('Shadow Clone', 'clone %buff'),
      ],
    });
    const affects = (...names: string[]) =>
      window.pipe.gmcp(
        'Char.Affects',
        names.map((name) => ({ name, hours: 2 })),
      );
    affects('Bless', 'Fly', 'Phantom Clone');
    expect(env.banners).toEqual([]);
    window.pipe.gmcp('Char.Vitals', { hp: 10, maxhp: 20 });
    affects('Fly');
    expect(env.banners).toEqual(['watched bless', 'any bless', 'any phantom clone', 'clone phantom clone']);
  });

  it('forget the affects of a character that left', () => {
    const window = playingWindow('s1', 'Aldric');
    const { env } = engineWith([window], { triggers: [fades('*any*', 'gone %buff')] });
    window.pipe.gmcp('Char.Affects', [{ name: 'fly', hours: 1 }]);
    window.session.update({ status: null });
    window.pipe.gmcp('Char.Affects', []);
    window.pipe.gmcp('Char.Status', { name: 'Aldric' });
    window.pipe.gmcp('Char.Affects', []);
    expect(env.banners).toEqual([]);
  });
});

describe('health', () => {
  it('fires a trigger once per fall below its mark, the first reading after a login included', () => {
    const window = playingWindow('s1', 'Aldric');
    const { env } = engineWith([window], {
      triggers: [eventTrigger({ kind: 'health-below', percent: 30 }, [banner('%percent% (%hp/%maxhp)')])],
    });
    const health = (hp: number) => window.pipe.gmcp('Char.Vitals', { hp, maxhp: 300 });
    for (const hp of [150, 60, 30, 150, 89, 91, 90, 89]) health(hp);
    window.pipe.gmcp('Char.Vitals', { hp: 1, maxhp: 0 });
    health(20);
    expect(env.banners).toEqual(['20% (60/300)', '30% (89/300)', '30% (89/300)']);

    // Logging in again at 20 of 300 is a first reading below the mark; falling further is not.
    window.session.update({ status: null });
    window.pipe.gmcp('Char.Status', { name: 'Aldric' });
    health(10);
    expect(env.banners.slice(3)).toEqual(['7% (20/300)']);
  });
});

describe('a trigger that sends', () => {
  it('sends through the session with a note naming it', () => {
    const window = playingWindow('s1', 'Aldric');
    engineWith([window], { triggers: [textTrigger('You are hungry', [send('eat bread')], { name: '' })] });
    window.pipe.text('You are hungry.\r\n');
    expect(sent(window)).toEqual(['eat bread']);
    expect(window.session.lines.at(-1)?.runs.map((run) => run.text)).toEqual([
      'eat bread',
      '   [trigger: unnamed]',
    ]);
  });
});
