/**
 * A key press on the focused command line to its echo painted on the screen: the desktop client (the test
 * build under Xvfb) against KildClient, each connected to a loopback game that asked for a name and is then
 * quiet, in interleaved pairs; and the desktop client alone during a 200,000-line flood. Keys are pressed
 * through the X server's XTEST extension from a connection kept open; the echo is the first change of the
 * pixels where typing shows, read back from Xvfb's framebuffer every millisecond or two. Beside the idle
 * times: CPU each of the client's processes spent per key press, less what it spends idle in the same time
 * (read once it is quiet, before and after the keys; a run in which that comes out below zero is counted as
 * unmeasured, never as a cost), with the CPU the keys' time took all told beside it; and its minor page
 * faults per key press likewise: pages touched for the first time, most of them those a frame is painted
 * into, a count of the pixels a key has painted that a loaded machine does not change. And what the client
 * drew into its window per key press, as the X server's DAMAGE extension reports it (a drawn area, whether
 * or not its pixels changed), beside the command line's own box and how much of it fell outside that box.
 * And the web view's own floor: the same client with its page emptied down to one text area of the command
 * line's size and font, focused, so that what a key costs before any of the page's work shows beside it.
 *
 *   flock /tmp/varnholt-desktop.lock npx tsx bench/keystroke/keystroke.ts
 *
 * KEYSTROKE_PAIRS (5) and KEYSTROKE_KEYS (20 a run) change the number of pairs and key presses.
 */
import { openNewCharacter } from '../../tests/e2e/desktop/loopbackGame';
import { boxInWindow } from '../../tests/e2e/desktop/pageScripts';
import { floodBytes } from '../flood/floodText';
import { FloodGame, startFlood } from '../flood/floodGame';
import {
  groupMembers,
  groupWithEnvironment,
  UsageSampler,
  usageByProcess,
  type Usage,
} from '../flood/processes';
import { printLoadAverage, printVerdict } from '../machineLoad';
import { median } from '../median';
import { DamageWatch, drawnPixels, outside } from '../screen/damageWatch';
import { DesktopOnScreen } from '../screen/desktopOnScreen';
import type { Area, Framebuffer } from '../screen/framebuffer';
import { echoArea, echoTimes } from '../screen/keyEcho';
import { KildClientOnScreen } from '../screen/kildclientOnScreen';
import { XTestKeyboard } from '../screen/xtestKeyboard';

const PAIRS = Number(process.env.KEYSTROKE_PAIRS ?? 5);
const KEYS = Number(process.env.KEYSTROKE_KEYS ?? 20);
const APART_MS = 150;
/** How long the idle CPU is read before the keys and again after them, to take it off what the keys cost. */
const IDLE_READING_MS = 4000;
/** Read with the keys: the work the last key set off, its frame painted and handed on. */
const KEY_TAIL_MS = 500;
/** The processes are quiet once they used under QUIET_CPU_S of CPU in QUIET_WINDOW_MS, within QUIET_LIMIT_MS. */
const QUIET_WINDOW_MS = 1000;
const QUIET_CPU_S = 0.02;
const QUIET_LIMIT_MS = 20_000;
const FLOOD_LINES = 200_000;

const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

const emptyCommandLine = `
  const field = document.querySelector('section.pane .cmd');
  const setter = Object.getOwnPropertyDescriptor(Object.getPrototypeOf(field), 'value').set;
  setter.call(field, '');
  field.dispatchEvent(new Event('input', { bubbles: true }));
  field.focus();
  return true;`;

/** A process's cost per key press: less its idle rate (`net`), and all it spent while the keys came (`gross`). */
interface KeyCost {
  net: number;
  gross: number;
}

/** Waits until the processes have gone quiet, as long as QUIET_LIMIT_MS; says so when they did not. */
async function untilQuiet(members: number[]): Promise<void> {
  const sampler = new UsageSampler(members);
  const from = Date.now();
  try {
    while (sampler.quietFrom(from, QUIET_WINDOW_MS, QUIET_CPU_S) === null) {
      if (Date.now() - from > QUIET_LIMIT_MS) {
        console.log(`not_quiet: the client used CPU for ${QUIET_LIMIT_MS} ms before the keys; read anyway`);
        return;
      }
      await sleep(100);
    }
  } finally {
    sampler.stop();
  }
}

/**
 * CPU and minor page faults per key press of each process, less what it spends idle: the idle rate is read
 * once the processes have gone quiet, right before the keys and again right after them, in the same state
 * (the command line focused, the caret steady), so that work still winding down from the start-up or from
 * the keys is not taken for idle, and a drift in between evens out. The keys' window runs until the last
 * key's own work is done. A figure below zero means the idle rate moved more than the keys cost: it is
 * reported as unmeasured, never as a cost.
 */
async function keyCost(members: number[], press: () => Promise<number[]>) {
  await untilQuiet(members);
  const idleBefore = usageByProcess(members);
  await sleep(IDLE_READING_MS);
  const typingStart = usageByProcess(members);
  const typingFrom = Date.now();
  const times = await press();
  await sleep(KEY_TAIL_MS);
  const typingEnd = usageByProcess(members);
  const typingMs = Date.now() - typingFrom;
  await sleep(IDLE_READING_MS);
  const idleAfter = usageByProcess(members);
  const perKey = (name: string, of: (usage: Usage) => number) => {
    const at = (reading: Map<string, Usage>) => {
      const usage = reading.get(name);
      return usage === undefined ? NaN : of(usage);
    };
    const idle = at(typingStart) - at(idleBefore) + at(idleAfter) - at(typingEnd);
    const idleRate = idle / (2 * IDLE_READING_MS);
    const gross = at(typingEnd) - at(typingStart);
    return { net: (gross - idleRate * typingMs) / times.length, gross: gross / times.length };
  };
  const cpuPerKey = new Map<string, KeyCost>();
  const faultsPerKey = new Map<string, KeyCost>();
  for (const name of typingStart.keys()) {
    const cpu = perKey(name, (usage) => usage.cpuSeconds * 1000);
    if (!Number.isNaN(cpu.gross)) cpuPerKey.set(name, cpu);
    const faults = perKey(name, (usage) => usage.minorFaults);
    if (!Number.isNaN(faults.gross)) faultsPerKey.set(name, faults);
  }
  return { times, cpuPerKey, faultsPerKey };
}

async function typeOn(screen: Framebuffer, display: string) {
  const keyboard = await XTestKeyboard.open(display);
  try {
    const area = await echoArea(screen, keyboard);
    return { keyboard, area };
  } catch (error) {
    keyboard.close();
    throw error;
  }
}

async function desktopReady(): Promise<{ desktop: DesktopOnScreen; members: number[] }> {
  const desktop = await DesktopOnScreen.launch();
  try {
    await desktop.client.pageReady('main');
    await openNewCharacter(desktop.client);
    await desktop.client.focusMainWindow();
    await desktop.client.eval('main', emptyCommandLine);
    const group = groupWithEnvironment(`HOME=${desktop.client.home}`);
    if (group === null) throw new Error('The client’s processes were not found.');
    return { desktop, members: groupMembers(group) };
  } catch (error) {
    await desktop.stop();
    throw error;
  }
}

/**
 * Empties the page down to one text area where the command line was, of its size and font, and focuses it.
 * The page's scripts stay loaded, with nothing on the page to draw into.
 */
const bareTextArea = `
  const line = document.querySelector('section.pane .cmd');
  const box = line.getBoundingClientRect();
  const style = getComputedStyle(line);
  const area = document.createElement('textarea');
  area.rows = 1;
  area.spellcheck = false;
  area.style.cssText = 'position: absolute; margin: 0; resize: none; box-sizing: border-box;' +
    'left: ' + box.left + 'px; top: ' + box.top + 'px; width: ' + box.width + 'px; height: ' + box.height + 'px;' +
    'font: ' + style.font + '; padding: ' + style.padding + '; border: ' + style.border + ';';
  document.body.replaceChildren(area);
  area.focus();
  return true;`;

/** The command line's box in the window's pixels. */
const commandLineBox = boxInWindow('section.pane .cmd');
const bareTextAreaBox = boxInWindow('textarea');

/** Keys on the client's command line; with `bare`, on the web view's floor (`bareTextArea`) instead. */
async function clientIdle(bare = false) {
  const { desktop, members } = await desktopReady();
  try {
    if (bare) await desktop.client.eval('main', bareTextArea);
    const { keyboard, area } = await typeOn(desktop.screen, desktop.client.display);
    const [window] = (await desktop.client.xdotool('search', '--name', 'Varnholt New Client'))
      .trim()
      .split('\n');
    const watch = await DamageWatch.open(desktop.client.display, Number(window));
    try {
      const cost = await keyCost(members, () => {
        watch.take();
        return echoTimes(desktop.screen, area, keyboard, KEYS, APART_MS);
      });
      const drawn = watch.take();
      const box = await desktop.client.eval<Area>('main', bare ? bareTextAreaBox : commandLineBox);
      return {
        ...cost,
        drawnPerKey: drawnPixels(drawn) / cost.times.length,
        boxPixels: drawnPixels([box]),
        outsidePerKey: drawnPixels(outside(drawn, box)) / cost.times.length,
      };
    } finally {
      watch.close();
      keyboard.close();
    }
  } finally {
    await desktop.stop();
  }
}

/** Keys typed while a flood comes in: the first a quarter of a second after its first byte. */
async function clientDuringFlood(game: FloodGame) {
  const { desktop } = await desktopReady();
  try {
    const { keyboard, area } = await typeOn(desktop.screen, desktop.client.display);
    try {
      const firstByte = game.nextFlood();
      await desktop.client.eval('main', startFlood);
      await firstByte;
      await sleep(250);
      return await echoTimes(desktop.screen, area, keyboard, 10, 100);
    } finally {
      keyboard.close();
    }
  } finally {
    await desktop.stop();
  }
}

async function kildClientIdle() {
  const kildclient = await KildClientOnScreen.launch();
  try {
    await kildclient.focus();
    const { keyboard, area } = await typeOn(kildclient.screen, kildclient.display);
    try {
      return await keyCost(kildclient.members, () =>
        echoTimes(kildclient.screen, area, keyboard, KEYS, APART_MS),
      );
    } finally {
      keyboard.close();
    }
  } finally {
    await kildclient.stop();
  }
}

const figure = (values: number[]) =>
  `${median(values).toFixed(1)} ms [${Math.min(...values).toFixed(1)}-${Math.max(...values).toFixed(1)}]`;

const ratioText = (ratios: number[]) =>
  `${median(ratios).toFixed(2)} x [${Math.min(...ratios).toFixed(2)}-${Math.max(...ratios).toFixed(2)}]`;

const label = (name: string) => name.replace(/\W+/g, '_');

/** The median of the runs whose net figure is a cost; null when no run's is (the measure failed). */
function measuredMedian(costs: readonly KeyCost[]): number | null {
  const measured = costs.map((cost) => cost.net).filter((net) => net >= 0);
  return measured.length === 0 ? null : median(measured);
}

/**
 * The net median over the runs that measured it, how many did, and the gross median beside it (a bound
 * from above that load cannot turn negative).
 */
function perKeyText(costs: readonly KeyCost[], digits: number, unit: string): string {
  const net = measuredMedian(costs);
  const measured = costs.filter((cost) => cost.net >= 0).length;
  const suffix = unit === '' ? '' : ` ${unit}`;
  const gross = `${median(costs.map((cost) => cost.gross)).toFixed(digits)}${suffix} with idle`;
  if (net === null) return `unmeasured (idle varied more than the keys cost in every run; ${gross})`;
  return `${net.toFixed(digits)}${suffix} (${measured} of ${costs.length} runs measured; ${gross})`;
}

const game = new FloodGame(floodBytes(FLOOD_LINES));
await game.listen();
try {
  console.log(
    `keystroke: ${KEYS} key presses a run, ${APART_MS} ms apart, ${PAIRS} interleaved pairs; medians [min-max]`,
  );
  console.log(
    'leaves out: the X server’s own time to take the press; CPU per key is less each process’s idle CPU, ' +
      'read once it is quiet, before and after the keys; ' +
      'the client is the test build (release code plus its driver)',
  );
  printLoadAverage();
  const ours: number[] = [];
  const theirs: number[] = [];
  const ratios: number[] = [];
  const floors: number[] = [];
  const floorRatios: number[] = [];
  const floorCpu = new Map<string, KeyCost[]>();
  const drawn: number[] = [];
  const drawnOutside: number[] = [];
  let boxPixels = 0;
  const cpu = new Map<string, KeyCost[]>();
  const faults = new Map<string, KeyCost[]>();
  for (let pair = 1; pair <= PAIRS; pair += 1) {
    const client = await clientIdle();
    const floor = await clientIdle(true);
    const kildclient = await kildClientIdle();
    console.log(`pair${pair}_client_echo_idle: ${figure(client.times)}`);
    console.log(`pair${pair}_web_view_floor_echo_idle: ${figure(floor.times)}`);
    console.log(`pair${pair}_kildclient_echo_idle: ${figure(kildclient.times)}`);
    console.log(`pair${pair}_client_drawn_per_key: ${client.drawnPerKey.toFixed(0)} px`);
    drawn.push(client.drawnPerKey);
    drawnOutside.push(client.outsidePerKey);
    boxPixels = client.boxPixels;
    ours.push(median(client.times));
    theirs.push(median(kildclient.times));
    ratios.push(median(client.times) / median(kildclient.times));
    floors.push(median(floor.times));
    floorRatios.push(median(floor.times) / median(kildclient.times));
    for (const [name, ms] of floor.cpuPerKey) floorCpu.set(name, [...(floorCpu.get(name) ?? []), ms]);
    for (const [name, ms] of client.cpuPerKey) cpu.set(name, [...(cpu.get(name) ?? []), ms]);
    for (const [name, count] of client.faultsPerKey) faults.set(name, [...(faults.get(name) ?? []), count]);
    cpu.set('kildclient', [...(cpu.get('kildclient') ?? []), ...kildclient.cpuPerKey.values()]);
    faults.set('kildclient', [...(faults.get('kildclient') ?? []), ...kildclient.faultsPerKey.values()]);
  }
  const during: number[] = [];
  for (let run = 1; run <= PAIRS; run += 1) {
    const times = await clientDuringFlood(game);
    console.log(`run${run}_client_echo_during_flood: ${figure(times)}`);
    during.push(median(times));
  }
  printLoadAverage();
  console.log(`client_echo_idle: ${figure(ours)}`);
  console.log(`kildclient_echo_idle: ${figure(theirs)}`);
  console.log(`ratio_echo_idle: ${ratioText(ratios)}`);
  console.log(`web_view_floor_echo_idle: ${figure(floors)}`);
  console.log(`ratio_web_view_floor_echo_idle: ${ratioText(floorRatios)}`);
  console.log(`client_echo_during_flood: ${figure(during)}`);
  console.log(
    `client_drawn_per_key: ${median(drawn).toFixed(0)} px (the command line's box: ${boxPixels} px; ` +
      `outside it: ${median(drawnOutside).toFixed(0)} px)`,
  );
  for (const [name, costs] of cpu) console.log(`cpu_per_key_${label(name)}: ${perKeyText(costs, 1, 'ms')}`);
  for (const [name, costs] of floorCpu)
    console.log(`web_view_floor_cpu_per_key_${label(name)}: ${perKeyText(costs, 1, 'ms')}`);
  for (const [name, costs] of faults)
    console.log(`page_faults_per_key_${label(name)}: ${perKeyText(costs, 0, '')}`);
  const webProcess = measuredMedian(cpu.get('WebKitWebProces') ?? []);
  printVerdict([
    { name: 'echo_idle', met: median(ratios) <= 1.2, target: '<= 1.2 x KildClient' },
    { name: 'echo_during_flood', met: median(during) <= 50, target: '<= 50 ms' },
    { name: 'web_process_cpu_per_key', met: webProcess !== null && webProcess <= 5, target: '<= 5 ms' },
  ]);
} finally {
  await game.close();
}
