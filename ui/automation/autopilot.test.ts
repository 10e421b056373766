import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { GameRecord } from '../session/sessionData';
import { Autopilot, autopilotTexts } from './autopilot';
import { engineWith, gameData, playingWindow, sent, type TestWindow } from '../testing/automationTesting';
import type { AutopilotRule, Profile } from './profileRecords';

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(() => {
  vi.useRealTimers();
});

const rule = (id: string, command: string, fields: Partial<AutopilotRule> = {}): AutopilotRule => ({
  id,
  enabled: true,
  command,
  every: 2.7,
  when: [],
  ...fields,
});

const troll: GameRecord = { name: 'a troll', is_target: true, npc: true, vs_group: true, hp_pct: 80 };

/** A window of `name` in room 3001 at 80/100 health, fighting a troll. */
function fighter(id: string, name: string, className = 'Warrior', target: 'telnet' | 'direct' = 'telnet') {
  const window = playingWindow(id, name, className, target);
  gameData(window, 'Char.Vitals', { hp: 80, maxhp: 100, mana: 50, maxmana: 100, mv: 60, maxmv: 100 });
  gameData(window, 'Room.Info', { num: 3001, name: 'Square' });
  gameData(window, 'Room.Mobs', [troll]);
  return window;
}

/** An autopilot over the windows, with Auto on for the names given and these rules for everyone. */
function setup(windows: TestWindow[], rules: AutopilotRule[], auto: string[], others: Profile[] = []) {
  const { engine, env } = engineWith(windows, { autopilot: rules }, others);
  engine.setStore({ ...engine.store, auto: Object.fromEntries(auto.map((name) => [name, true])) });
  const changes: string[] = [];
  const autopilot = new Autopilot(engine, () => changes.push('changed'));
  env.idleMinutes = 10;
  Object.assign(env, { autopilot });
  return { engine, env, autopilot, changes };
}

describe('the autopilot tick', () => {
  it('uses the first rule that holds, then pauses the character for its time', async () => {
    const aldric = fighter('w1', 'Aldric');
    const { engine } = setup(
      [aldric],
      [
        rule('r-low', 'berserk', { when: [{ kind: 'health-below', value: 50 }] }),
        rule('r-bash', 'bash', { every: 3 }),
      ],
      ['aldric'],
    );
    engine.tick();
    expect(sent(aldric)).toEqual(['bash']);
    await vi.advanceTimersByTimeAsync(2_900);
    engine.tick();
    expect(sent(aldric)).toEqual(['bash']);
    await vi.advanceTimersByTimeAsync(100);
    engine.tick();
    expect(sent(aldric)).toEqual(['bash', 'bash']);
  });

  it('keeps a pause of at least half a second', async () => {
    const aldric = fighter('w1', 'Aldric');
    const { engine } = setup([aldric], [rule('r-kick', 'kick', { every: 0.2 })], ['aldric']);
    engine.tick();
    await vi.advanceTimersByTimeAsync(300);
    engine.tick();
    expect(sent(aldric)).toEqual(['kick']);
    await vi.advanceTimersByTimeAsync(200);
    engine.tick();
    expect(sent(aldric)).toEqual(['kick', 'kick']);
  });

  it('acts only for characters with Auto on that have a target', () => {
    const aldric = fighter('w1', 'Aldric');
    const mirelle = fighter('w2', 'Mirelle', 'Cleric');
    const sefa = fighter('w3', 'Sefa', 'Magic User');
    sefa.pipe.gmcp('Room.Mobs', [{ ...troll, is_target: false }]);
    const { engine } = setup([aldric, mirelle, sefa], [rule('r-kick', 'kick')], ['aldric', 'sefa']);
    engine.tick();
    expect([sent(aldric), sent(mirelle), sent(sefa)]).toEqual([['kick'], [], []]);
  });

  it('sends the pieces with their pause, and drops the rest when the target goes', async () => {
    const aldric = fighter('w1', 'Aldric');
    const { engine } = setup([aldric], [rule('r-combo', 'kick;#wait 1s\nbash')], ['aldric']);
    engine.tick();
    expect(sent(aldric)).toEqual(['kick']);
    await vi.advanceTimersByTimeAsync(1_000);
    expect(sent(aldric)).toEqual(['kick', 'bash']);

    await vi.advanceTimersByTimeAsync(2_000);
    engine.tick();
    expect(sent(aldric)).toEqual(['kick', 'bash', 'kick']);
    aldric.pipe.gmcp('Room.Mobs', []);
    await vi.advanceTimersByTimeAsync(1_000);
    expect(sent(aldric)).toEqual(['kick', 'bash', 'kick']);
  });

  it('holds while nobody types, says so once, and goes on after typing', async () => {
    const aldric = fighter('w1', 'Aldric');
    const { engine, env } = setup([aldric], [rule('r-kick', 'kick', { every: 0.5 })], ['aldric']);
    await vi.advanceTimersByTimeAsync(10 * 60_000 + 1);
    engine.tick();
    engine.tick();
    expect(sent(aldric)).toEqual([]);
    expect(env.banners).toEqual([autopilotTexts.idleHold]);
    aldric.session.send('look', undefined, true);
    engine.tick();
    expect(sent(aldric)).toEqual(['look', 'kick']);
  });

  it('holds a character signed into two games, saying so once when the hold starts', () => {
    const live = fighter('w1', 'Aldric', 'Warrior', 'direct');
    const local = fighter('w2', 'aldric', 'Warrior', 'telnet');
    const { engine, env } = setup([live, local], [rule('r-kick', 'kick')], ['aldric']);
    engine.tick();
    engine.tick();
    expect([sent(live), sent(local)]).toEqual([[], []]);
    expect(env.banners).toEqual([autopilotTexts.duplicateHold]);
  });

  it('stops a pending command when Auto is switched off', async () => {
    const aldric = fighter('w1', 'Aldric');
    const { engine } = setup([aldric], [rule('r-combo', 'kick;#wait 500;bash')], ['aldric']);
    engine.tick();
    engine.setStore({ ...engine.store, auto: {} });
    await vi.advanceTimersByTimeAsync(600);
    engine.tick();
    expect(sent(aldric)).toEqual(['kick']);
  });
});

describe('autopilot groups', () => {
  it('reports, chooses and leaves a group, and only rules of the chosen group run', () => {
    const aldric = fighter('w1', 'Aldric');
    const { engine, env, autopilot, changes } = setup(
      [aldric],
      [
        rule('r-aoe', 'sweep', { group: 'AoE' }),
        rule('r-boss', 'disarm', { group: 'boss' }),
        rule('r-kick', 'kick'),
      ],
      [],
    );
    autopilot.changeAutopilotGroup(aldric.session, '');
    autopilot.changeAutopilotGroup(aldric.session, 'aoe');
    autopilot.changeAutopilotGroup(aldric.session, 'trash');
    engine.setStore({ ...engine.store, auto: { aldric: true } });
    engine.tick();
    autopilot.changeAutopilotGroup(aldric.session, 'OFF');
    autopilot.changeAutopilotGroup(aldric.session, '');
    expect(env.banners).toEqual([
      'Aldric: ungrouped rules only. Groups: AoE, boss.',
      'Aldric: Autopilot group AoE. Auto is off.',
      'No Autopilot group “trash” for Aldric. Choose from AoE, boss.',
      'Aldric: ungrouped rules only.',
      'Aldric: ungrouped rules only. Groups: AoE, boss.',
    ]);
    expect(sent(aldric)).toEqual(['sweep']);
    expect(changes).toEqual(['changed', 'changed']);
  });

  it('forgets the choice at a new login', () => {
    const aldric = fighter('w1', 'Aldric');
    const { autopilot } = setup([aldric], [rule('r-aoe', 'sweep', { group: 'AoE' })], []);
    autopilot.changeAutopilotGroup(aldric.session, 'AoE');
    expect(autopilot.autopilotGroup(aldric.session)).toBe('AoE');
    aldric.pipe.gmcp('Char.Status', { name: 'Tamsin', class: 'Thief', level: 2 });
    expect(autopilot.autopilotGroup(aldric.session)).toBe('');
  });
});

describe('envenom', () => {
  /** A thief fighting with an uncoated blade it can envenom; `autoEnvenom` says the game envenoms on request. */
  function thief(target: 'telnet' | 'direct', autoEnvenom: boolean) {
    const window = fighter('t1', 'Tamsin', 'Thief', target);
    gameData(window, 'Char.Status', {
      name: 'Tamsin',
      class: 'Thief',
      level: 20,
      knownSkills: ['envenom', 'backstab'],
      thief: { canEnvenom: true, envenomCharges: 0, autoEnvenom },
    });
    return window;
  }

  const envenomRequests = (window: TestWindow) =>
    window.pipe.requests().filter((request) => request.method === 'Autopilot.Envenom');
  const answer = (window: TestWindow, index: number, fields: object) => {
    const request = envenomRequests(window)[index];
    window.pipe.frame({ type: 'response', id: request.id, method: request.method, ...fields });
  };

  it.each([
    ['the engine interface with auto envenom', 'direct', true, [], 1],
    ['the engine interface without it', 'direct', false, ['envenom'], 0],
    ['telnet', 'telnet', true, ['envenom'], 0],
  ] as const)('on %s asks the game or sends the command', (_, target, autoEnvenom, commands, requests) => {
    const tamsin = thief(target, autoEnvenom);
    const { engine } = setup([tamsin], [rule('r-envenom', 'envenom')], ['tamsin']);
    engine.tick();
    expect(sent(tamsin)).toEqual(commands);
    expect(envenomRequests(tamsin).map(({ params }) => params)).toEqual(Array(requests).fill({}));
  });

  it.each([
    ['answered', { ok: true, data: {} }],
    ['refused', { ok: false, error: 'You are still recovering.' }],
  ])('makes no second request while one is unanswered, and the next once it is %s', async (_, outcome) => {
    const tamsin = thief('direct', true);
    const { engine, env } = setup(
      [tamsin],
      [rule('r-envenom', 'envenom', { every: 0.5 }), rule('r-stab', 'backstab troll', { every: 0.5 })],
      ['tamsin'],
    );
    engine.tick();
    await vi.advanceTimersByTimeAsync(500);
    engine.tick();
    // While the request is out, envenom is not allowed: the next rule is used instead.
    expect(envenomRequests(tamsin)).toHaveLength(1);
    expect(sent(tamsin)).toEqual(['backstab troll']);

    answer(tamsin, 0, outcome);
    await vi.advanceTimersByTimeAsync(500);
    engine.tick();
    expect(envenomRequests(tamsin)).toHaveLength(2);
    expect(sent(tamsin)).toEqual(['backstab troll']);
    expect(env.banners).toEqual([]);
  });
});
