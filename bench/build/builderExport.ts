/**
 * A builder's private export read in chunks through builder requests, as the client falls back to when the
 * export's HTTP path fails: a 3 MB "world.json" of a synthetic world from the simulator, whose engine
 * interface answers every request 5 ms late, read by a logged-in builder's engine-interface session with
 * the client's 3 lanes. Logging in and building the export are left out.
 *
 *   npx tsx bench/build/builderExport.ts
 *
 * Prints "name: value unit" lines; the figure is the median of several reads.
 */
import { WebSocket } from 'ws';
import { generateSyntheticWorld } from '../../sim/export/synthetic';
import { startSim } from '../../sim/sim';
import { fetchExportByChunks } from '../../ui/map/builderExport';
import { GameSession } from '../../ui/session/gameSession';
import { openWebSocketTransport } from '../../ui/session/transportWebSocket';

const LATENCY_MS = 5;
const READS = 5;

Object.assign(globalThis, { WebSocket });

const sim = await startSim({
  telnetPort: 0,
  enginePort: 0,
  roundMs: 0,
  exportWorld: generateSyntheticWorld({ zones: 56, rooms: 28_000, seed: 5 }),
});
const session = new GameSession('bench', 'direct', (_target, handlers) =>
  openWebSocketTransport(sim.engineUrl, handlers),
);

/** Resolves once `check` holds after a change of the session. */
function until(check: () => boolean): Promise<void> {
  return new Promise((resolve) => {
    const look = () => {
      if (!check()) return;
      stopData();
      stopLines();
      resolve();
    };
    const stopData = session.onData(look);
    const stopLines = session.onLines(look);
    look();
  });
}

try {
  session.connect();
  await until(() => session.lines.slice().some((line) => line.text.includes('By what name')));
  session.sendLoginName('Vorhal');
  await until(() => session.data.passwordPrompt);
  session.send('worldforge');
  await until(() => session.data.status !== null && session.data.room !== null);
  sim.requests.add({ mode: 'delay', delayMs: LATENCY_MS });
  const size = Buffer.byteLength(sim.exports.private.get('world.json') ?? '');
  const times: number[] = [];
  for (let read = 0; read < READS; read++) {
    const start = performance.now();
    const text = await fetchExportByChunks(session, 'world.json', undefined, () => true);
    times.push(performance.now() - start);
    if (Buffer.byteLength(text) !== size) throw new Error('The chunked read differs from the export.');
  }
  times.sort((a, b) => a - b);
  console.log(`builder export size: ${(size / 1e6).toFixed(2)} MB in ${Math.ceil(size / 3000)} chunks`);
  console.log(
    `builder export by chunks, ${LATENCY_MS} ms latency: ${(times[Math.floor(READS / 2)] ?? 0).toFixed(0)} ms`,
  );
} finally {
  session.disconnect();
  await sim.stop();
}
