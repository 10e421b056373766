/**
 * Where start-up goes, phase by phase, from starting the executable (the test build, fresh home, no saved
 * storage) to the first usable interface: the host's start until the page is asked for, the page and each
 * script and style sheet it loads, the document parsed and loaded, and the moment the main window offers
 * "Add or connect character". Times come from the page's own clock (navigation and resource timing) set
 * against the start of the executable. Beside them the CPU time of every client process at that moment,
 * which a loaded machine stretches far less than the wall clock.
 *
 *   flock /tmp/varnholt-desktop.lock npx tsx bench/startup/phases.ts
 *
 * STARTUP_RUNS (5) changes the number of runs. STARTUP_BUILDS names test builds to compare (paths separated
 * by spaces), run in turn within each round so that the machine's load falls on each alike.
 */
import { DesktopClient } from '../../tests/e2e/desktop/driver';
import { groupMembers, groupWithEnvironment, usageByProcess } from '../flood/processes';
import { printLoadAverage } from '../machineLoad';
import { median } from '../median';

const RUNS = Number(process.env.STARTUP_RUNS ?? 5);
const BUILDS = process.env.STARTUP_BUILDS?.split(' ').filter(Boolean) ?? [undefined];
const LIMIT_MS = 30_000;

const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/** Page script: whether the first screen offers its first action yet. */
const usable = `return Array.from(document.querySelectorAll('button')).some((b) => b.textContent === 'Add or connect character');`;

/** Page script: the page's timeline in epoch milliseconds, by phase name. */
const timeline = `
  const origin = performance.timeOrigin;
  const at = (ms) => Math.round(origin + ms);
  const [page] = performance.getEntriesByType('navigation');
  const phases = { navigation_start: at(0) };
  if (page) {
    phases.page_response_end = at(page.responseEnd);
    phases.dom_interactive = at(page.domInteractive);
    phases.dom_content_loaded = at(page.domContentLoadedEventEnd);
    phases.load_event_end = at(page.loadEventEnd);
  }
  for (const entry of performance.getEntriesByType('paint')) phases[entry.name.replace(/-/g, '_')] = at(entry.startTime);
  const resources = performance.getEntriesByType('resource')
    .filter((entry) => /\\.(js|css)$/.test(new URL(entry.name).pathname))
    .map((entry) => ({
      name: new URL(entry.name).pathname.replace(/^\\/assets\\//, '').replace(/-[0-9a-z]{8}\\./, '.'),
      start: at(entry.startTime),
      end: at(entry.responseEnd),
    }));
  return { phases, resources };`;

interface Timeline {
  phases: Record<string, number>;
  resources: { name: string; start: number; end: number }[];
}

interface Run {
  /** Milliseconds from the start of the executable, by phase. */
  at: Map<string, number>;
  /** CPU milliseconds by process name when the interface was usable. */
  cpu: Map<string, number>;
}

async function measure(executable: string | undefined): Promise<Run> {
  const client = await DesktopClient.launch(executable === undefined ? {} : { executable });
  try {
    const group = groupWithEnvironment(`HOME=${client.home}`);
    for (;;) {
      if (await client.eval<boolean>('main', usable).catch(() => false)) break;
      if (Date.now() - client.startedAt > LIMIT_MS) throw new Error(`Not usable within ${LIMIT_MS} ms.`);
      await sleep(5);
    }
    const usableAt = Date.now();
    const cpu = new Map<string, number>();
    if (group !== null)
      for (const [name, usage] of usageByProcess(groupMembers(group))) cpu.set(name, usage.cpuSeconds * 1000);
    const { phases, resources } = await client.eval<Timeline>('main', timeline);
    const at = new Map<string, number>();
    for (const [name, epoch] of Object.entries(phases)) at.set(name, epoch - client.startedAt);
    for (const { name, start, end } of resources) {
      at.set(`${name}_requested`, start - client.startedAt);
      at.set(`${name}_received`, end - client.startedAt);
    }
    at.set('first_usable_seen', usableAt - client.startedAt);
    return { at, cpu };
  } finally {
    await client.stop();
  }
}

console.log(`startup phases: ${RUNS} runs, medians [min-max], milliseconds from starting the executable`);
console.log('leaves out: starting Xvfb and the session bus; "seen" is polled through the driver every 5 ms');
printLoadAverage();
const runs = BUILDS.map(() => [] as Run[]);
for (let run = 1; run <= RUNS; run += 1)
  for (const [index, build] of BUILDS.entries()) {
    runs[index].push(await measure(build));
    console.log(
      `run${run}_${index}_first_usable_seen: ${runs[index].at(-1)?.at.get('first_usable_seen')} ms`,
    );
  }
printLoadAverage();
const spread = (values: number[]) => `[${Math.min(...values)}-${Math.max(...values)}]`;
for (const [index, build] of BUILDS.entries()) {
  const ofBuild = runs[index];
  const prefix = BUILDS.length > 1 ? `build${index}_` : '';
  if (build !== undefined) console.log(`build${index}: ${build}`);
  const report = (label: string, pick: (run: Run) => Map<string, number>) => {
    const names = new Map<string, number[]>();
    for (const run of ofBuild)
      for (const [name, value] of pick(run)) names.set(name, [...(names.get(name) ?? []), Math.round(value)]);
    const rows = [...names].sort((a, b) => median(a[1]) - median(b[1]));
    for (const [name, values] of rows)
      console.log(`${prefix}${label}${name}: ${median(values)} ms ${spread(values)}`);
  };
  report('', (run) => run.at);
  report('cpu_', (run) => run.cpu);
  const totals = ofBuild.map((run) => Math.round([...run.cpu.values()].reduce((sum, ms) => sum + ms, 0)));
  console.log(`${prefix}cpu_all_processes: ${median(totals)} ms ${spread(totals)}`);
}
