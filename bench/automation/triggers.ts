/**
 * Throughput of trigger matching through the real automation engine: typical game text, as the payload
 * texts the desktop host sends, read by the page's reader into a logged-in telnet `GameSession` that the
 * engine is attached to (the figures are medians of several rounds and include the whole pipeline), with 300 switched-on triggers
 * of mixed kinds (about 80% contains, starts and exact, 20% wildcard and regex), and with 10,000 "contains"
 * highlight triggers. For comparison: the same delivery without automation, and the 300 patterns tried one
 * by one on every line without the pre-filter. Then the slowest single match that the matching fuzz finds for
 * each trigger kind on hostile lines of 4,096 characters (each the least of five timings; the time to judge a
 * regex's safety is left out).
 *
 * First of all, the first store of those 300 triggers is taken as the page takes it, its regex verdicts asked
 * of the verdict worker (here a worker thread running the same module): the time until the store matches
 * (every trigger but the regexes), the time until every regex verdict is in (from the start, analyser
 * loading included), and the longest task the main thread ran meanwhile (taking the store, or any gap
 * between the turns of a 0 ms timer). A single run: the first store is taken once per page.
 *
 *   npx tsx bench/automation/triggers.ts
 *
 * Prints "name: value unit" lines.
 */
import { ThreadWorker } from './threadWorker';
import { AutomationEngine } from '../../ui/automation/automationEngine';
import { testProfile, testStore } from '../../ui/testing/automationTesting';
import type { AutomationEnv } from '../../ui/automation/automationEnv';
import { fuzzMatching, randomSource, worstMatches } from '../../ui/automation/matchingFuzz';
import { matchEveryPattern, type CompiledPattern } from '../../ui/automation/lineMatching';
import { requiredLiterals } from '../../ui/automation/patternLiterals';
import type { ProfilesStore, TextMatch, Trigger } from '../../ui/automation/profileRecords';
import { knownVerdict, verdictsIn } from '../../ui/automation/regexVerdicts';
import { compileTriggerPattern } from '../../ui/automation/triggerPatterns';
import type { GameLine } from '../../ui/session/gameLine';
import type { GameSession } from '../../ui/session/gameSession';
import { gameOutput } from '../pipeline/gameText';
import { feedPayloads, hostPayloads, PAYLOAD_NOTE } from '../pipeline/hostPayloads';
import { benchSession } from '../pipeline/sessionLines';

const LINES = 200_000;
const ROUNDS = 5;

// Words of the generated game text, so that some triggers match, and made-up names, which never do.
const words = (
  'the guard road north south gate fountain cobbles lantern you see hits misses sword shield merchant ' +
  'gold silver forest shadow rat ancient stone whispers blade heavy door market tavern corridor wall town'
).split(' ');
const syllables = ['zor', 'ath', 'kel', 'vin', 'dra', 'mok', 'ul', 'yth', 'bre', 'qua', 'rix', 'ond'];

function pick<T>(random: () => number, items: readonly T[]): T {
  return items[Math.floor(random() * items.length)];
}

function madeUpName(random: () => number): string {
  const name = Array.from({ length: 2 + Math.floor(random() * 2) }, () => pick(random, syllables)).join('');
  return `${name[0].toUpperCase()}${name.slice(1)}`;
}

function phrase(random: () => number, length: number): string {
  return Array.from({ length }, () => pick(random, words)).join(' ');
}

let triggerNumber = 0;

function trigger(match: TextMatch, pattern: string): Trigger {
  triggerNumber += 1;
  return {
    id: `b${triggerNumber}`,
    name: `bench ${triggerNumber}`,
    enabled: true,
    scope: 'all',
    when: { kind: 'text', match, pattern },
    actions: [{ type: 'highlight', color: 'rgba(230,190,40,.30)' }],
  };
}

/** 300 triggers as players write them: mostly plain phrases, a fifth with slots, stars or expressions. */
function mixedTriggers(): Trigger[] {
  const random = randomSource(7);
  const triggers: Trigger[] = [];
  for (let index = 0; index < 300; index += 1) {
    const kind = index % 10;
    const known = random() < 0.5;
    const text = known ? phrase(random, 2) : `${madeUpName(random)} ${pick(random, words)}`;
    if (kind < 5) triggers.push(trigger('contains', text));
    else if (kind < 7) triggers.push(trigger('starts', `${text[0].toUpperCase()}${text.slice(1)}`));
    else if (kind < 8) triggers.push(trigger('exact', `${phrase(random, 6)}.`));
    else if (kind < 9) triggers.push(trigger('wildcard', `${pick(random, words)} * ${pick(random, words)}*`));
    else if (random() < 0.5)
      triggers.push(trigger('regex', `\\b${pick(random, words)} (\\w+) ${pick(random, words)}\\b`));
    else triggers.push(trigger('regex', `^(\\w+) ${madeUpName(random)}`));
  }
  return triggers;
}

/** Highlights on 10,000 names and phrases: made-up names of players and mobiles, and a few phrases. */
function highlightTriggers(): Trigger[] {
  const random = randomSource(11);
  return Array.from({ length: 10_000 }, (_, index) =>
    trigger(
      'contains',
      index % 100 === 0 ? phrase(random, 2) : `${madeUpName(random)} ${madeUpName(random)}`,
    ),
  );
}

function storeOf(triggers: readonly Trigger[]): ProfilesStore {
  return testStore([testProfile('everyone', { triggers })]);
}

const IAC = 255;
const SB = 250;
const SE = 240;
const GMCP = 201;

/** A connected telnet session whose character is logged in, and its byte input. */
function playingSession(): { session: GameSession; receive: (bytes: Uint8Array) => void } {
  const playing = benchSession();
  const status = new TextEncoder().encode('Char.Status {"name":"Bench","class":"Warrior","level":20}');
  playing.receive(Uint8Array.from([IAC, SB, GMCP, ...status, IAC, SE]));
  return playing;
}

function envFor(session: GameSession): AutomationEnv {
  return {
    sessions: [session],
    masterId: session.id,
    focusId: session.id,
    watched: [],
    banner: () => undefined,
    play: () => undefined,
    idleMinutes: 0,
    notes: true,
  };
}

/** Typical game text of about LINES lines (the pipeline benchmark's), as the host's payload texts. */
const payloads = hostPayloads(gameOutput(LINES * 80));

/** Typical game lines: that text, parsed by a session. */
function gameLines(): GameLine[] {
  const { session, receive } = benchSession();
  feedPayloads(receive, payloads, () => session.lines.length >= LINES);
  return session.lines.slice(0, LINES).filter((line) => line.text !== '');
}

/** Feeds the payloads to a fresh session as its transport would; `attach` sets automation up. */
function deliver(attach?: (session: GameSession) => void): GameSession {
  const { session, receive } = playingSession();
  attach?.(session);
  feedPayloads(receive, payloads);
  return session;
}

/** The median of a few timed rounds after one warm-up round, in seconds, with the last round's result. */
function timed<T>(round: () => T): { seconds: number; result: T } {
  let result = round();
  const times: number[] = [];
  for (let index = 0; index < ROUNDS; index += 1) {
    const start = performance.now();
    result = round();
    times.push((performance.now() - start) / 1000);
  }
  times.sort((a, b) => a - b);
  return { seconds: times[Math.floor(ROUNDS / 2)], result };
}

/** Every line a session received, the trimmed ones included. */
const received = (session: GameSession) => session.lines.length + session.dropped;

function print(name: string, value: number, unit: string): void {
  console.log(`${name}: ${value.toFixed(value >= 100 ? 0 : 1)} ${unit}`);
}

/** Runs a 0 ms timer over and over until stopped; gives the longest time between two of its turns. */
function taskProbe(): () => number {
  let longest = 0;
  let last = performance.now();
  let timer: ReturnType<typeof setTimeout>;
  const turn = () => {
    const now = performance.now();
    longest = Math.max(longest, now - last);
    last = now;
    timer = setTimeout(turn, 0);
  };
  timer = setTimeout(turn, 0);
  return () => {
    clearTimeout(timer);
    return longest;
  };
}

// The first store judges each regex pattern once, in the verdict worker; later stores reuse the verdicts.
ThreadWorker.install();
const mixedStore = storeOf(mixedTriggers());
const regexPatterns = mixedStore.profiles[0].triggers.flatMap(({ when }) =>
  when.kind === 'text' && when.match === 'regex' ? [when.pattern] : [],
);
const { session: loading } = playingSession();
let started = performance.now();
const loaded = new AutomationEngine(envFor(loading), mixedStore);
const taken = performance.now() - started;
const stopProbe = taskProbe();
print(
  `first store of 300 mixed triggers (${regexPatterns.length} regexes) matching, regexes aside`,
  taken,
  'ms',
);
await verdictsIn(regexPatterns);
const verdictsMs = performance.now() - started;
const longestTask = Math.max(taken, stopProbe());
const linear = regexPatterns.filter((pattern) => knownVerdict(pattern) === 'linear').length;
print(`every regex verdict of the first store in (${linear} linear)`, verdictsMs, 'ms');
print('longest main-thread task until then', longestTask, 'ms');
started = performance.now();
loaded.setStore({ ...mixedStore });
print('the same store taken again', performance.now() - started, 'ms');

console.log(`medians of ${ROUNDS} rounds; ${PAYLOAD_NOTE}`);
const bare = timed(() => deliver());
print('lines delivered to a session without automation', received(bare.result) / bare.seconds, 'lines/s');

for (const [name, triggers] of [
  ['300 mixed triggers', mixedTriggers()],
  ['10000 contains highlight triggers', highlightTriggers()],
] as const) {
  const store = storeOf(triggers);
  const { seconds, result: session } = timed(() =>
    deliver((session) => new AutomationEngine(envFor(session), store).attach(session)),
  );
  const kept = session.lines.slice();
  const highlighted = kept.filter((line) => line.highlight !== undefined).length;
  print(`trigger matching through the engine, ${name}`, received(session) / seconds, 'lines/s');
  print(`lines highlighted, ${name}`, (highlighted * 100) / kept.length, '%');
}

// The same 300 patterns, each tried on every line: what the pre-filter saves.
const compiled: CompiledPattern[] = mixedTriggers().flatMap(({ when }) => {
  if (when.kind !== 'text') return [];
  const matcher = compileTriggerPattern(when.match, when.pattern);
  return matcher ? [{ matcher, literals: requiredLiterals(when.match, when.pattern) }] : [];
});
// Slow, so measured on a part of the lines.
const sample = gameLines().slice(0, 40_000);
const { seconds: everyTrigger } = timed(() => {
  for (const line of sample) matchEveryPattern(compiled, line.text, () => undefined);
});
print('matching alone, 300 mixed triggers, every trigger tried', sample.length / everyTrigger, 'lines/s');

// The slowest match of each kind, over several fuzz runs: the figure a hostile line could cost.
const worst = new Map<string, number>();
for (let run = 0; run < 3; run += 1) {
  const report = await fuzzMatching({ seed: 4096 + run, budgetMs: 5_000, regexCount: 10 });
  for (const [match, slow] of worstMatches(report, 5))
    worst.set(match, Math.max(worst.get(match) ?? 0, slow.ms));
}
for (const [match, ms] of worst) {
  console.log(`slowest match found by the fuzz, ${match}: ${ms.toFixed(3)} ms`);
}

ThreadWorker.terminateAll();
