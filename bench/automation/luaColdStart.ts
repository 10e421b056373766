/**
 * The cold start of a Lua run in Debian's Chromium: from creating the Lua worker of the built application
 * (a module worker from our own origin, under the desktop host's page policy) to its "done" for the script
 * `echo(1)`, which takes loading the worker, fetching and compiling the run-time's WebAssembly and making a
 * fresh Lua state. Every run is a new worker, as in the client. The first run of a fresh browser profile is
 * printed apart; the median is over the runs after it, which find the files in the browser's cache as a
 * client that has run one script does. Building and serving the application and starting the browser are
 * left out.
 *
 *   npx tsx bench/automation/luaColdStart.ts
 *
 * Prints "name: value unit" lines.
 */
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { hostPagePolicy, serveApp } from '../../tests/e2e/browser/servedApp';
import { median } from '../median';

const RUNS = 25;

/** Page script: the milliseconds from creating the worker to its "done", or the error it gave. */
const timeOneRun = `async (workerUrl) => {
  const started = performance.now();
  const worker = new Worker(workerUrl, { type: 'module' });
  try {
    return await new Promise((resolve, reject) => {
      worker.addEventListener('message', ({ data }) => {
        if (data.type === 'done') resolve(performance.now() - started);
        else if (data.type === 'error') reject(new Error(data.text));
      });
      worker.addEventListener('error', () => reject(new Error('The Lua worker did not load.')));
      worker.postMessage({ code: 'echo(1)', matches: [], name: 'Bench', values: {} });
    });
  } finally {
    worker.terminate();
  }
}`;

const app = await serveApp('ws://127.0.0.1:9', { pagePolicy: hostPagePolicy });
try {
  const workerFile = readdirSync(join(app.outFolder, 'assets')).find((name) =>
    /^lua\.worker-.*\.js$/.test(name),
  );
  if (workerFile === undefined) throw new Error('The build has no Lua worker.');
  const page = await app.context.newPage();
  await page.goto(`${app.origin}/`);
  const times: number[] = [];
  for (let run = 0; run < RUNS; run += 1) {
    times.push(await page.evaluate(`(${timeOneRun})('/assets/${workerFile}')`));
  }
  const [first, ...later] = times;
  console.log(`lua_cold_start_first: ${first.toFixed(1)} ms`);
  console.log(`lua_cold_start_median: ${median(later).toFixed(1)} ms`);
  console.log(`lua_cold_start_slowest: ${Math.max(...later).toFixed(1)} ms`);
} finally {
  await app.close();
}
