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
 * Prints "name: value unit" lines: the mean, the median, the 99th percentile and the slowest update, over the
 * updates after the first 400 (warm-up: the first renders and the compiler's work are left out; the very
 * first update is printed on its own), and how much of the slowest and of all updates garbage collection
 * took. The CPU time the process spent on the slowest update tells a slow update from one the system did
 * not let run: on a busy machine the slowest wall-clock figure is mostly waiting. The updates are flushed one by one, so React never batches two of them.
 */
import { readFileSync } from 'node:fs';
import { register } from 'node:module';
import { PerformanceObserver } from 'node:perf_hooks';
import { median } from '../median';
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
const { TestPipe, gmcpBytes } = await import('../../ui/testing/gameSessionTesting');
const { SidePanel } = await import('../../ui/panels/SidePanel');
const { CombatHud } = await import('../../ui/panels/CombatHud');
const { ChatPanel } = await import('../../ui/panels/ChatPanel');
const { ChatLog } = await import('../../ui/panels/chatLog');
const { CombatMeters } = await import('../../ui/panels/combatMeters');
const { GoldTracker } = await import('../../ui/panels/goldTracker');
const { defaultFrames } = await import('../../ui/character/framesSettings');
const { defaultCombatHud } = await import('../../ui/foundation/prefs');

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

/**
 * The packages of one update of the fight: each character's vitals and the group, the room and hits seen by
 * all. They are encoded before the update is timed: the bytes come from the network, not from the client.
 */
function packets(round: number): (readonly [InstanceType<typeof TestPipe>, Uint8Array])[] {
  const character = characters[round % 4];
  const toAll = (pkg: string, data: unknown) => {
    const bytes = gmcpBytes(pkg, data);
    return characters.map(({ pipe }) => [pipe, bytes] as const);
  };
  switch (round % 8) {
    case 0:
      return [[character.pipe, gmcpBytes('Group', group(round))]];
    case 1:
    case 5:
      return toAll('Room.Mobs', mobs(round));
    case 2:
    case 6:
      return [[character.pipe, gmcpBytes('Char.Vitals', vitals(round))]];
    default:
      return toAll('Combat.Event', hit(round));
  }
}

// Which garbage collections fell into which update: the slowest updates are often the ones a collection hit.
const collections: { start: number; duration: number }[] = [];
const collectionWatch = new PerformanceObserver((list) => {
  for (const entry of list.getEntries())
    collections.push({ start: entry.startTime, duration: entry.duration });
});
collectionWatch.observe({ entryTypes: ['gc'] });

/** An update: when it started and its wall-clock time, and the CPU time the process spent on it. */
interface Update {
  readonly start: number;
  readonly time: number;
  readonly cpu: number;
}
const updates: Update[] = [];
let firstUpdate = 0;
for (let round = 0; round < WARM_UP + UPDATES; round += 1) {
  const deliveries = packets(round);
  const cpuBefore = process.cpuUsage();
  const start = performance.now();
  flushSync(() => {
    for (const [pipe, bytes] of deliveries) pipe.receive(bytes);
  });
  const time = performance.now() - start;
  const { user, system } = process.cpuUsage(cpuBefore);
  if (round === 0) firstUpdate = time;
  if (round >= WARM_UP) updates.push({ start, time, cpu: (user + system) / 1000 });
}
root.unmount();
// The observer hears of collections after they end; one turn of the event loop delivers the last ones.
await new Promise((resolve) => setTimeout(resolve, 0));
collectionWatch.disconnect();

const collectedDuring = ({ start, time }: Update) =>
  collections
    .filter((collection) => collection.start >= start && collection.start < start + time)
    .reduce((sum, collection) => sum + collection.duration, 0);
const timings = updates.map((update) => update.time).sort((a, b) => a - b);
const slowest = updates.reduce((worst, update) => (update.time > worst.time ? update : worst));
const collected = updates.filter((update) => collectedDuring(update) > 0);
const mean = timings.reduce((sum, time) => sum + time, 0) / timings.length;
const rowsShown = meters.rows('damage', 'session', Date.now()).rows.length;
if (rowsShown !== 4) throw new Error(`The meters counted ${rowsShown} characters, not 4.`);
const ms = (value: number) => `${value.toFixed(3)} ms`;
console.log(`panels_updates_timed: ${timings.length} (the first ${WARM_UP}, warm-up, left out)`);
console.log(`panels_first_update: ${ms(firstUpdate)} (not in the figures below)`);
console.log(`panels_update_mean: ${ms(mean)}`);
console.log(`panels_update_median: ${ms(median(timings))}`);
console.log(
  `panels_update_mean_cpu: ${ms(updates.reduce((sum, update) => sum + update.cpu, 0) / updates.length)}`,
);
console.log(`panels_update_p99: ${ms(timings[Math.floor(timings.length * 0.99)])}`);
console.log(`panels_update_slowest: ${ms(slowest.time)}`);
console.log(`panels_update_slowest_in_gc: ${ms(collectedDuring(slowest))}`);
console.log(`panels_update_slowest_cpu: ${ms(slowest.cpu)} (process CPU time of that update)`);
const busiest = updates.reduce((worst, update) => (update.cpu > worst.cpu ? update : worst));
console.log(`panels_update_most_cpu: ${ms(busiest.cpu)} (${ms(collectedDuring(busiest))} of it in GC)`);
console.log(`panels_updates_with_gc: ${collected.length}`);
console.log(
  `panels_update_gc_total: ${ms(collected.reduce((sum, update) => sum + collectedDuring(update), 0))}`,
);
console.log(`panels_load_average: ${readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')}`);
dom.window.close();
