/**
 * What an idle client costs the machine: the desktop client (the test build under Xvfb) with two characters
 * logged in to the game simulator on the loopback bridge, both sessions quiet (the simulator's rounds are
 * off, so the game sends nothing unasked), CPU of each of its processes per second over 30 s, after 5 s
 * to settle. Several runs, medians. The main window has the keyboard focus, as a desktop's window manager
 * gives it to a window it opens: a web view whose window has never been active draws a focused text
 * field's caret at every display refresh, which a window the player has used does not.
 *
 *   flock /tmp/varnholt-desktop.lock npx tsx bench/idle/idle.ts
 *
 * IDLE_RUNS (3) and IDLE_SECONDS (30) change the runs and the time read.
 */
import { DesktopClient } from '../../tests/e2e/desktop/driver';
import { chooseLoopbackGame, startGameOnLoopback } from '../../tests/e2e/desktop/loopbackGame';
import { click } from '../../tests/e2e/desktop/pageScripts';
import { groupMembers, groupWithEnvironment, usageByProcess } from '../flood/processes';
import { printLoadAverage, printVerdict } from '../machineLoad';
import { median } from '../median';

const RUNS = Number(process.env.IDLE_RUNS ?? 3);
const SECONDS = Number(process.env.IDLE_SECONDS ?? 30);
const SETTLE_MS = 5000;
const characters = [
  { name: 'Aldric', password: 'greatsword' },
  { name: 'Mirelle', password: 'sunlight' },
];

const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/** Page script: types `text` on the newest character window's command line and presses Enter. */
const enter = (text: string) => `
  const panes = document.querySelectorAll('section.pane');
  const field = panes[panes.length - 1]?.querySelector('.cmd');
  if (!field) return false;
  const setter = Object.getOwnPropertyDescriptor(Object.getPrototypeOf(field), 'value').set;
  setter.call(field, ${JSON.stringify(text)});
  field.dispatchEvent(new Event('input', { bubbles: true }));
  field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true }));
  return true;`;

/** Page script: the newest character window's text, or its class once it is in the game. */
const newest = (what: '.term' | '.pane-class') => `
  const panes = document.querySelectorAll('section.pane');
  return panes.length === 0 ? '' : panes[panes.length - 1].querySelector(${JSON.stringify(what)})?.textContent ?? '';`;

async function logIn(client: DesktopClient, name: string, password: string, panes: number): Promise<void> {
  await client.until('the main application', () => client.eval('main', click('Add or connect character')));
  await client.until('the chooser', () =>
    client.eval('main', click('New character', `document.querySelector('[role="dialog"]')`)),
  );
  await client.until('the new character window', () =>
    client.eval<boolean>('main', `return document.querySelectorAll('section.pane').length === ${panes};`),
  );
  await client.until('the name question', async () =>
    (await client.eval<string>('main', newest('.term'))).includes('By what name do you wish to be known?'),
  );
  await client.eval('main', enter(name));
  await client.until('the password field', () =>
    client.eval<boolean>(
      'main',
      `const panes = document.querySelectorAll('section.pane'); return panes[panes.length - 1].querySelector('input[type="password"].cmd') !== null;`,
    ),
  );
  await client.eval('main', enter(password));
  await client.until(
    'the character in the game',
    async () => (await client.eval<string>('main', newest('.pane-class'))) !== '',
  );
}

async function idleRun(): Promise<Map<string, number>> {
  const client = await DesktopClient.launch();
  try {
    await client.pageReady('main');
    await client.focusMainWindow();
    await chooseLoopbackGame(client);
    for (const [index, { name, password }] of characters.entries())
      await logIn(client, name, password, index + 1);
    const group = groupWithEnvironment(`HOME=${client.home}`);
    if (group === null) throw new Error('The client’s processes were not found.');
    const members = groupMembers(group);
    await sleep(SETTLE_MS);
    const before = usageByProcess(members);
    await sleep(SECONDS * 1000);
    const after = usageByProcess(members);
    return new Map(
      [...before].map(([process, usage]) => [
        process,
        (((after.get(process)?.cpuSeconds ?? usage.cpuSeconds) - usage.cpuSeconds) / SECONDS) * 1000,
      ]),
    );
  } finally {
    await client.stop();
  }
}

const sim = await startGameOnLoopback();
try {
  console.log(`idle: two quiet logged-in sessions, CPU over ${SECONDS} s, ${RUNS} runs, medians`);
  console.log('leaves out: the first 5 s after the second log-in; the game simulator’s own CPU');
  printLoadAverage();
  const runs: Map<string, number>[] = [];
  for (let run = 1; run <= RUNS; run += 1) {
    runs.push(await idleRun());
    const total = [...runs[run - 1].values()].reduce((sum, ms) => sum + ms, 0);
    console.log(`run${run}_cpu_per_second: ${total.toFixed(1)} ms`);
  }
  printLoadAverage();
  const totals = runs.map((run) => [...run.values()].reduce((sum, ms) => sum + ms, 0));
  for (const name of runs[0].keys())
    console.log(
      `cpu_per_second_${name.replace(/\W+/g, '_')}: ${median(runs.map((run) => run.get(name) ?? 0)).toFixed(1)} ms`,
    );
  console.log(`cpu_per_second: ${median(totals).toFixed(1)} ms`);
  printVerdict([{ name: 'idle_cpu', met: median(totals) <= 5, target: '<= 5 ms a second' }]);
} finally {
  await sim.stop();
}
