/**
 * A key press on the focused command line to its echo painted on the screen: the desktop client (the test
 * build under Xvfb) against KildClient, each connected to a loopback game that asked for a name and is then
 * quiet, in interleaved pairs; and the desktop client alone during a 200,000-line flood. Keys are pressed
 * through the X server's XTEST extension from a connection kept open; the echo is the first change of the
 * pixels where typing shows, read back from Xvfb's framebuffer every millisecond or two. Beside the idle
 * times: CPU each of the client's processes spent per key press, less what it spends idle in the same time,
 * and its minor page faults per key press likewise: pages touched for the first time, most of them those a
 * frame is painted into, a count of the pixels a key has painted that a loaded machine does not change.
 *
 *   flock /tmp/varnholt-desktop.lock npx tsx bench/keystroke/keystroke.ts
 *
 * KEYSTROKE_PAIRS (5) and KEYSTROKE_KEYS (20 a run) change the number of pairs and key presses.
 */
import { openNewCharacter } from '../../tests/e2e/desktop/loopbackGame';
import { floodBytes } from '../flood/floodText';
import { FloodGame, startFlood } from '../flood/floodGame';
import { groupMembers, groupWithEnvironment, usageByProcess, type Usage } from '../flood/processes';
import { printLoadAverage, printVerdict } from '../machineLoad';
import { median } from '../median';
import { DesktopOnScreen } from '../screen/desktopOnScreen';
import type { Framebuffer } from '../screen/framebuffer';
import { echoArea, echoTimes } from '../screen/keyEcho';
import { KildClientOnScreen } from '../screen/kildclientOnScreen';
import { XTestKeyboard } from '../screen/xtestKeyboard';

const PAIRS = Number(process.env.KEYSTROKE_PAIRS ?? 5);
const KEYS = Number(process.env.KEYSTROKE_KEYS ?? 20);
const APART_MS = 150;
/** How long the idle CPU is read before the keys, to take it off what the keys cost. */
const IDLE_READING_MS = 3000;
const FLOOD_LINES = 200_000;

const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

const emptyCommandLine = `
  const field = document.querySelector('section.pane .cmd');
  const setter = Object.getOwnPropertyDescriptor(Object.getPrototypeOf(field), 'value').set;
  setter.call(field, '');
  field.dispatchEvent(new Event('input', { bubbles: true }));
  field.focus();
  return true;`;

/** CPU and minor page faults per key press of each process, less its idle share over the same time. */
async function keyCost(members: number[], press: () => Promise<number[]>) {
  const idleStart = usageByProcess(members);
  const idleFrom = Date.now();
  await sleep(IDLE_READING_MS);
  const typingStart = usageByProcess(members);
  const idleMs = Date.now() - idleFrom;
  const typingFrom = Date.now();
  const times = await press();
  const typingEnd = usageByProcess(members);
  const typingMs = Date.now() - typingFrom;
  const perKey = (name: string, start: Usage, of: (usage: Usage) => number) => {
    const idleRate = (of(start) - of(idleStart.get(name) ?? start)) / idleMs;
    return (of(typingEnd.get(name) ?? start) - of(start) - idleRate * typingMs) / times.length;
  };
  const cpuPerKey = new Map<string, number>();
  const faultsPerKey = new Map<string, number>();
  for (const [name, start] of typingStart) {
    cpuPerKey.set(name, perKey(name, start, (usage) => usage.cpuSeconds) * 1000);
    faultsPerKey.set(
      name,
      perKey(name, start, (usage) => usage.minorFaults),
    );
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

async function clientIdle() {
  const { desktop, members } = await desktopReady();
  try {
    const { keyboard, area } = await typeOn(desktop.screen, desktop.client.display);
    try {
      return await keyCost(members, () => echoTimes(desktop.screen, area, keyboard, KEYS, APART_MS));
    } finally {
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

const game = new FloodGame(floodBytes(FLOOD_LINES));
await game.listen();
try {
  console.log(
    `keystroke: ${KEYS} key presses a run, ${APART_MS} ms apart, ${PAIRS} interleaved pairs; medians [min-max]`,
  );
  console.log(
    'leaves out: the X server’s own time to take the press; CPU per key is less each process’s idle CPU; ' +
      'the client is the test build (release code plus its driver)',
  );
  printLoadAverage();
  const ours: number[] = [];
  const theirs: number[] = [];
  const ratios: number[] = [];
  const cpu = new Map<string, number[]>();
  const faults = new Map<string, number[]>();
  for (let pair = 1; pair <= PAIRS; pair += 1) {
    const client = await clientIdle();
    const kildclient = await kildClientIdle();
    console.log(`pair${pair}_client_echo_idle: ${figure(client.times)}`);
    console.log(`pair${pair}_kildclient_echo_idle: ${figure(kildclient.times)}`);
    ours.push(median(client.times));
    theirs.push(median(kildclient.times));
    ratios.push(median(client.times) / median(kildclient.times));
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
  console.log(
    `ratio_echo_idle: ${median(ratios).toFixed(2)} x [${Math.min(...ratios).toFixed(2)}-${Math.max(...ratios).toFixed(2)}]`,
  );
  console.log(`client_echo_during_flood: ${figure(during)}`);
  for (const [name, values] of cpu)
    console.log(`cpu_per_key_${name.replace(/\W+/g, '_')}: ${median(values).toFixed(1)} ms`);
  for (const [name, values] of faults)
    console.log(`page_faults_per_key_${name.replace(/\W+/g, '_')}: ${median(values).toFixed(0)}`);
  const webProcess = median(cpu.get('WebKitWebProces') ?? [Infinity]);
  printVerdict([
    { name: 'echo_idle', met: median(ratios) <= 1.2, target: '<= 1.2 x KildClient' },
    { name: 'echo_during_flood', met: median(during) <= 50, target: '<= 50 ms' },
    { name: 'web_process_cpu_per_key', met: webProcess <= 5, target: '<= 5 ms' },
  ]);
} finally {
  await game.close();
}
