/**
 * Main-thread time per game update for the views around the game text, in a fight of four of the player's
 * characters against 20 mobs: each update is one GMCP package (a character's vitals, the group, the room's
 * occupants or a combat event, in turn) delivered to a telnet `GameSession` and drawn by the side panel
 * (party frames with buff chips, room dock, meters, gold), the combat overlay of the master and the chat,
 * until React has committed (its production build, each update flushed at once). The DOM is jsdom's: style,
 * layout and paint of a real browser are left out.
 *
 *   npx tsx --tsconfig tsconfig.ui.json bench/panels/panels.ts
 *
 * Prints "name: value unit" lines: the mean, the median, the 99th percentile and the slowest update.
 */
import { register } from 'node:module';
import { JSDOM } from 'jsdom';

// The views import their stylesheets; outside a bundler a stylesheet is an empty module.
register(
  'data:text/javascript,' +
    encodeURIComponent(
      "export async function load(url, context, next) { if (url.endsWith('.css')) return { format: 'module', source: '', shortCircuit: true }; return next(url, context); }",
    ),
);

const dom = new JSDOM('<!doctype html><html><body></body></html>', {
  url: 'http://127.0.0.1/',
  pretendToBeVisual: true,
});
const globals = globalThis as Record<string, unknown>;
for (const name of [
  'window',
  'document',
  'navigator',
  'localStorage',
  'HTMLElement',
  'Element',
  'Node',
  'Event',
  'MouseEvent',
  'KeyboardEvent',
  'getComputedStyle',
  'requestAnimationFrame',
  'cancelAnimationFrame',
  'MutationObserver',
]) {
  if (!(name in globals) || name === 'window' || name === 'document')
    Object.defineProperty(globalThis, name, {
      value: (dom.window as unknown as Record<string, unknown>)[name],
      configurable: true,
      writable: true,
    });
}
// React reads this once, when it is first loaded below.
process.env.NODE_ENV = 'production';

const { createElement } = await import('react');
const { flushSync } = await import('react-dom');
const { createRoot } = await import('react-dom/client');
const { GameSession } = await import('../../ui/session/gameSession');
const { TestPipe } = await import('../../ui/session/gameSessionTesting');
const { SidePanel } = await import('../../ui/session/SidePanel');
const { CombatHud } = await import('../../ui/session/CombatHud');
const { ChatPanel } = await import('../../ui/session/ChatPanel');
const { ChatLog } = await import('../../ui/session/chatLog');
const { CombatMeters } = await import('../../ui/session/combatMeters');
const { GoldTracker } = await import('../../ui/session/goldTracker');
const { defaultFrames } = await import('../../ui/session/framesSettings');
const { defaultCombatHud } = await import('../../ui/shell/prefs');

const IAC = 255;
const WILL = 251;
const GMCP = 201;
const UPDATES = 4000;
const WARM_UP = 400;

const party = [
  ['Aldric', 'Warrior', 6],
  ['Mirelle', 'Cleric', 10],
  ['Sefa', 'Magic User', 4],
  ['Tamsin', 'Thief', 2],
] as const;

const characters = party.map(([name, className, level], index) => {
  let pipe: InstanceType<typeof TestPipe> | undefined;
  const session = new GameSession(`s${index + 1}`, 'telnet', (_target, handlers) => {
    pipe = new TestPipe(handlers);
    return pipe.transport;
  });
  session.connect();
  if (pipe === undefined) throw new Error('The session opened no transport.');
  pipe.handlers.open();
  pipe.bytes(IAC, WILL, GMCP);
  pipe.gmcp('Char.Status', { name, class: className, level, account: 'Harth' });
  pipe.gmcp('Room.Info', { num: 3101, name: 'The Forest Edge' });
  pipe.gmcp('Char.Affects', [
    { name: 'bless', hours: 4, seconds: 230 },
    { name: 'armor', hours: 1, seconds: 50 },
  ]);
  return { name, session, pipe };
});

const vitals = (round: number) => ({
  hp: 60 + (round % 40),
  maxhp: 100,
  mana: 50 + (round % 30),
  maxmana: 120,
  mv: 80,
  maxmv: 90,
});
const group = (round: number) => ({
  leader: 'Aldric',
  tank: 'Aldric',
  members: party.map(([name, className, level]) => ({
    name,
    class: className,
    level,
    ...vitals(round + level),
    here: true,
    affects: ['bless'],
    affectTimers: [{ name: 'bless', hours: 4, seconds: 230 - (round % 200) }],
  })),
});
const mobs = (round: number) =>
  Array.from({ length: 20 }, (_, index) => ({
    name: `a goblin warrior ${index + 1}`,
    npc: true,
    level: 5,
    is_target: index === 0,
    vs_group: index < 12,
    fighting: index < 12 ? party[index % 4][0] : null,
    hp_pct: Math.max(1, 100 - ((round + index * 7) % 100)),
    target: index === 0 ? 'goblin' : `${index + 1}.goblin`,
  }));
const hit = (round: number) => ({
  kind: round % 5 === 0 ? 'heal' : 'damage',
  amount: 5 + (round % 40),
  source: party[Math.floor(round / 8) % 4][0],
  target: round % 5 === 0 ? party[(round + 1) % 4][0] : `a goblin warrior ${(round % 20) + 1}`,
  ability: 'slash',
  source_npc: false,
  target_npc: round % 5 !== 0,
  killed: round % 97 === 0,
});

const chat = new ChatLog();
const meters = new CombatMeters();
const gold = new GoldTracker();
for (const { session } of characters) {
  chat.attach(session);
  meters.attach(session);
  gold.attach(session);
}
const sessions = characters.map((character) => character.session);
const container = document.createElement('div');
document.body.append(container);
const root = createRoot(container);
const names = new Map(characters.map(({ name, session }) => [session.id, name]));
flushSync(() =>
  root.render(
    createElement(
      'div',
      null,
      createElement(CombatHud, {
        session: sessions[0],
        sessions,
        focusId: 's1',
        settings: { ...defaultCombatHud, enabled: true, scrolling: true },
        frames: defaultFrames,
        onChange: () => undefined,
        onFocusCharacter: () => undefined,
      }),
      createElement(SidePanel, {
        sessions,
        masterId: 's1',
        focusId: 's1',
        settings: defaultFrames,
        meters,
        gold,
        onFocusCharacter: () => undefined,
      }),
      createElement(ChatPanel, { log: chat, sessions, masterId: 's1', names }),
    ),
  ),
);
for (const { pipe } of characters) pipe.gmcp('Combat.State', { active: true });

/** One update of the fight: each character's vitals and the group, the room and hits seen by all. */
function update(round: number): void {
  const character = characters[round % 4];
  switch (round % 8) {
    case 0:
      character.pipe.gmcp('Group', group(round));
      break;
    case 1:
    case 5:
      for (const { pipe } of characters) pipe.gmcp('Room.Mobs', mobs(round));
      break;
    case 2:
    case 6:
      character.pipe.gmcp('Char.Vitals', vitals(round));
      break;
    default:
      for (const { pipe } of characters) pipe.gmcp('Combat.Event', hit(round));
  }
}

const timings: number[] = [];
for (let round = 0; round < WARM_UP + UPDATES; round += 1) {
  const started = performance.now();
  flushSync(() => update(round));
  if (round >= WARM_UP) timings.push(performance.now() - started);
}
root.unmount();

timings.sort((a, b) => a - b);
const mean = timings.reduce((sum, time) => sum + time, 0) / timings.length;
const rowsShown = meters.rows('damage', 'session', Date.now()).rows.length;
if (rowsShown !== 4) throw new Error(`The meters counted ${rowsShown} characters, not 4.`);
console.log(`panels_update_mean: ${mean.toFixed(3)} ms`);
console.log(`panels_update_median: ${timings[Math.floor(timings.length / 2)].toFixed(3)} ms`);
console.log(`panels_update_p99: ${timings[Math.floor(timings.length * 0.99)].toFixed(3)} ms`);
console.log(`panels_update_slowest: ${timings[timings.length - 1].toFixed(3)} ms`);
dom.window.close();
