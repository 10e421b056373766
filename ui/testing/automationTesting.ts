/**
 * Test stand-ins for the automation engine's surroundings: character windows with real `GameSession`s
 * over in-memory telnet pipes, a frame environment that records its notices and sounds, and small stores.
 */
import { GameSession } from '../session/gameSession';
import { TestPipe } from './gameSessionTesting';
import type { SessionTarget } from '../session/transportTypes';
import { AutomationEngine } from '../automation/automationEngine';
import type { AutomationEnv, LuaRunContext } from '../automation/automationEnv';
import { newProfile } from '../automation/profileTransfer';
import { regexVerdict } from '../automation/regexVerdicts';
import type {
  AlertSound,
  Profile,
  ProfilesStore,
  Trigger,
  TriggerAction,
  TriggerWhen,
} from '../automation/profileRecords';

/** A character window: its session and the pipe the test plays the game through. */
export interface TestWindow {
  readonly session: GameSession;
  /** The pipe of the first connection. */
  readonly pipe: TestPipe;
  /** The pipes of every connection, newest last. */
  readonly pipes: readonly TestPipe[];
}

/**
 * A connected window whose character `name` of class `className` is logged in. A "direct" window plays on
 * the live game, a "telnet" one on the local game.
 */
export function playingWindow(
  id: string,
  name: string,
  className = 'Warrior',
  target: SessionTarget = 'telnet',
): TestWindow {
  const pipes: TestPipe[] = [];
  const session = new GameSession(id, target, (_target, handlers) => {
    const pipe = new TestPipe(handlers);
    pipes.push(pipe);
    return pipe.transport;
  });
  session.connect();
  const pipe = pipes[0];
  pipe.handlers.open();
  if (target !== 'telnet') pipe.frame({ type: 'hello', version: 1, capabilities: ['input'], features: {} });
  gameData({ session, pipe, pipes }, 'Char.Status', { name, class: className, level: 20 });
  return { session, pipe, pipes };
}

/** The game sends a package to the window: over telnet as GMCP, over the engine interface as an event. */
export function gameData(window: TestWindow, pkg: string, data: unknown): void {
  if (window.session.target === 'telnet') window.pipe.gmcp(pkg, data);
  else window.pipe.frame({ type: 'event', package: pkg, data });
}

/** A frame environment over `windows` whose notices, sounds and Lua runs are recorded. */
export class TestEnv implements AutomationEnv {
  sessions: GameSession[];
  masterId: string | null;
  focusId: string | null;
  watched: string[] = ['bless', 'sanctuary'];
  idleMinutes = 0;
  notes = true;
  lua?: (code: string, context: LuaRunContext, name: string) => void;
  readonly banners: string[] = [];
  readonly sounds: AlertSound[] = [];

  constructor(windows: readonly TestWindow[]) {
    this.sessions = windows.map((window) => window.session);
    this.masterId = this.sessions[0]?.id ?? null;
    this.focusId = this.masterId;
  }

  banner(text: string): void {
    this.banners.push(text);
  }

  play(sound: AlertSound): void {
    this.sounds.push(sound);
  }
}

/** A profile with nothing in it but what is given. */
export function testProfile(id: string, fields: Partial<Profile> = {}): Profile {
  return { ...newProfile(id), id, ...fields };
}

/** A store of these profiles, nobody assigned. */
export function testStore(profiles: readonly Profile[], fields: Partial<ProfilesStore> = {}): ProfilesStore {
  return {
    profiles,
    keys: [],
    assigned: {},
    auto: {},
    seeded: [],
    starterAnswers: {},
    starterSeeds: {},
    ...fields,
  };
}

let triggerCounter = 0;

/** A switched-on trigger for every character, with the given steps. */
export function eventTrigger(
  when: TriggerWhen,
  actions: readonly TriggerAction[],
  fields: Partial<Trigger> = {},
): Trigger {
  triggerCounter += 1;
  return {
    id: `t${triggerCounter}`,
    name: `trigger ${triggerCounter}`,
    enabled: true,
    scope: 'all',
    when,
    actions,
    ...fields,
  };
}

/** A switched-on "contains" trigger for every character, with the given steps. */
export function textTrigger(
  pattern: string,
  actions: readonly TriggerAction[],
  fields: Partial<Trigger> = {},
): Trigger {
  return eventTrigger({ kind: 'text', match: 'contains', pattern }, actions, fields);
}

/** An engine over `windows` running `triggers` in Everyone, attached to every window. */
export function engineWith(
  windows: readonly TestWindow[],
  everyone: Partial<Profile> = {},
  others: readonly Profile[] = [],
): { engine: AutomationEngine; env: TestEnv } {
  const env = new TestEnv(windows);
  const engine = new AutomationEngine(env, testStore([testProfile('everyone', everyone), ...others]));
  for (const window of windows) engine.attach(window.session);
  return { engine, env };
}

/** The commands a window has sent to the game so far. */
export function sent(window: TestWindow): string[] {
  return window.session.target === 'telnet' ? window.pipe.lines() : window.pipe.inputs();
}

/**
 * Loads the regex analyser and judges one pattern: a test file whose tests wait for verdicts runs this
 * before them (with a generous time-out), so that no single test pays for loading it.
 */
export function warmRegexAnalyser(): Promise<unknown> {
  return regexVerdict('^warm(ing)? up$');
}
