// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { ScriptedSession, settle } from '../../testing/builderTesting';
import { CompanionsPoller, chooseImplementor, type PollClock } from './companionsPoller';
import {
  TESTBOT_POLL_MS,
  canSummon,
  companionCount,
  companionTitle,
  companionVitals,
  mortalLabel,
  readTestbotState,
  summonAction,
  type TestCompanion,
  type TestbotState,
} from './testCompanions';

const bot = (patch: Partial<TestCompanion>): TestCompanion => ({
  name: 'Ninjatron',
  level: 30,
  classId: 7,
  leader: 'Pell',
  paused: false,
  status: 'Fighting',
  hp: 120,
  maxhp: 150,
  mana: 40,
  maxmana: 90,
  shadowPoints: 12,
  maxShadowPoints: 20,
  lastReply: '',
  ...patch,
});

describe('companion texts', () => {
  it.each<[string, Partial<TestCompanion>, string, string]>([
    ['a ninja', {}, 'Ninjatron · level 30 Ninja', '120/150 HP · 12/20 Shadow Points · Fighting'],
    [
      'a paused cleric',
      { classId: 2, paused: true },
      'Ninjatron · level 30 Cleric',
      '120/150 HP · 40/90 mana · Paused',
    ],
    [
      'any other class as a bard',
      { classId: 11, status: 'Idle' },
      'Ninjatron · level 30 Bard',
      '120/150 HP · 40/90 mana · Idle',
    ],
  ])('shows %s', (_, patch, title, vitals) => {
    expect(companionTitle(bot(patch))).toBe(title);
    expect(companionVitals(bot(patch))).toBe(vitals);
  });

  it('reads a state, leaving out nameless entries and filling missing numbers with 0', () => {
    const state = readTestbotState({
      mortals: [{ name: 'Pell', level: 12 }, { level: 3 }],
      bots: [{ name: 'Ninjatron', classId: 7, paused: true }, { classId: 2 }],
      limit: 3,
    });
    expect(state.mortals).toEqual([{ name: 'Pell', level: 12 }]);
    expect(state.bots).toEqual([
      bot({
        level: 0,
        leader: '',
        paused: true,
        status: '',
        hp: 0,
        maxhp: 0,
        mana: 0,
        maxmana: 0,
        shadowPoints: 0,
        maxShadowPoints: 0,
      }),
    ]);
    expect(companionCount(state)).toBe('1 / 3 companions');
    expect(state.mortals.map(mortalLabel)).toEqual(['Pell · level 12']);
    expect(companionVitals(state.bots[0] as TestCompanion)).toBe('0/0 HP · 0/0 Shadow Points · Paused');
  });
});

const state = (bots: number, limit = 2): TestbotState => ({
  mortals: [{ name: 'Pell', level: 12 }],
  bots: Array.from({ length: bots }, (_, i) => bot({ name: `Bot${'a'.repeat(i + 1)}` })),
  limit,
});

describe('the summon form', () => {
  it.each<[string, Parameters<typeof canSummon>[0], boolean]>([
    ['a known state with room', { busy: false, state: state(1), leader: 'Pell', level: 30 }, true],
    ['the companion count at the limit', { busy: false, state: state(2), leader: 'Pell', level: 30 }, false],
    ['while busy', { busy: true, state: state(0), leader: 'Pell', level: 30 }, false],
    ['before the state is known', { busy: false, state: null, leader: 'Pell', level: 30 }, false],
    ['without a mortal', { busy: false, state: state(0), leader: '', level: 30 }, false],
    ['level 0', { busy: false, state: state(0), leader: 'Pell', level: 0 }, false],
    ['level 31', { busy: false, state: state(0), leader: 'Pell', level: 31 }, false],
    ['a fractional level', { busy: false, state: state(0), leader: 'Pell', level: 2.5 }, false],
  ])('%s: %s', (_, form, expected) => {
    expect(canSummon(form)).toBe(expected);
  });

  it('sends a name only when one is given', () => {
    expect(summonAction('cleric', 12, 'Pell', '  ')).toEqual({
      action: 'summon',
      role: 'cleric',
      level: 12,
      leader: 'Pell',
    });
    expect(summonAction('ninja', 30, 'Pell', ' Zed ')).toEqual({
      action: 'summon',
      role: 'ninja',
      level: 30,
      leader: 'Pell',
      name: 'Zed',
    });
  });
});

it('chooses the requested implementor, else the first', () => {
  const a = new ScriptedSession('a', 'direct', () => Promise.resolve({}));
  const b = new ScriptedSession('b', 'direct', () => Promise.resolve({}));
  const builder = new ScriptedSession('c', 'direct', () => Promise.resolve({}));
  builder.update({ status: { name: 'Oskel', level: 39 } });
  expect(chooseImplementor([a, b], 'b')).toBe(b);
  expect(chooseImplementor([builder, a, b], 'c')).toBe(a);
  expect(chooseImplementor([builder], undefined)).toBeUndefined();
});

/** A poller whose reads and actions the test answers, on a timer it fires by hand. */
function setUp() {
  const asked: {
    session: string;
    action: unknown;
    resolve: (v: unknown) => void;
    reject: (e: Error) => void;
  }[] = [];
  let tick: (() => void) | null = null;
  const clock: PollClock = {
    setInterval: (run, ms) => {
      expect(ms).toBe(TESTBOT_POLL_MS);
      tick = run;
      return run;
    },
    clearInterval: (handle) => {
      if (tick === handle) tick = null;
    },
  };
  const ask = ((session: ScriptedSession, action?: unknown) =>
    new Promise((resolve, reject) => asked.push({ session: session.id, action, resolve, reject }))) as never;
  const poller = new CompanionsPoller(clock, ask);
  const answer = async (index: number, bots: number, message = '') => {
    asked[index]?.resolve({ state: state(bots, 3), message });
    await settle();
  };
  return { poller, asked, answer, tick: () => tick?.() };
}

describe('polling the companions', () => {
  it('reads at once and on each tick, never while the last read is out', async () => {
    const { poller, asked, answer, tick } = setUp();
    poller.select(new ScriptedSession('a', 'direct'));
    expect(asked).toHaveLength(1);
    tick();
    expect(asked).toHaveLength(1);
    await answer(0, 1);
    expect(poller.getSnapshot().state?.bots).toHaveLength(1);
    tick();
    expect(asked).toHaveLength(2);
  });

  it('drops the answer of a session the window left', async () => {
    const { poller, asked, answer } = setUp();
    poller.select(new ScriptedSession('a', 'direct'));
    poller.select(new ScriptedSession('b', 'direct'));
    expect(asked.map((each) => each.session)).toEqual(['a', 'b']);
    await answer(0, 2);
    expect(poller.getSnapshot()).toMatchObject({ sessionId: 'b', state: null });
    await answer(1, 1);
    expect(poller.getSnapshot().state?.bots).toHaveLength(1);
  });

  it('skips reads during an action and drops a read overtaken by it', async () => {
    const { poller, asked, answer, tick } = setUp();
    poller.select(new ScriptedSession('a', 'direct'));
    const acting = poller.act({ action: 'pause', name: 'all' });
    expect(poller.getSnapshot().busy).toBe(true);
    await answer(0, 3);
    expect(poller.getSnapshot().state).toBeNull();
    tick();
    expect(asked).toHaveLength(2);
    await answer(1, 2, 'All companions pause.');
    await expect(acting).resolves.toBe(false);
    expect(poller.getSnapshot()).toMatchObject({ busy: false, message: 'All companions pause.' });
    expect(poller.getSnapshot().state?.bots).toHaveLength(2);
  });

  it('runs one action at a time and tells the window when a summon succeeded', async () => {
    const { poller, asked, answer } = setUp();
    poller.select(new ScriptedSession('a', 'direct'));
    await answer(0, 0);
    const summoning = poller.act(summonAction('bard', 30, 'Pell', ''));
    await expect(poller.act({ action: 'dismiss', name: 'all' })).resolves.toBe(false);
    expect(asked).toHaveLength(2);
    await answer(1, 1, 'Ninjatron joins Pell.');
    await expect(summoning).resolves.toBe(true);
  });

  it('shows a failed action as its error and keeps the state', async () => {
    const { poller, asked, answer } = setUp();
    poller.select(new ScriptedSession('a', 'direct'));
    await answer(0, 1);
    const dismissing = poller.act({ action: 'dismiss', name: 'Ninjatron' });
    asked[1]?.reject(new Error('The game could not change that companion.'));
    await dismissing;
    expect(poller.getSnapshot()).toMatchObject({
      error: 'The game could not change that companion.',
      busy: false,
    });
    expect(poller.getSnapshot().state?.bots).toHaveLength(1);
  });

  it('stops polling once disposed', async () => {
    const { poller, asked, answer, tick } = setUp();
    poller.select(new ScriptedSession('a', 'direct'));
    poller.dispose();
    await answer(0, 1);
    tick();
    expect(asked).toHaveLength(1);
    expect(poller.getSnapshot().state).toBeNull();
  });
});
