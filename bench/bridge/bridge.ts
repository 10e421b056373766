// Throughput of the loopback telnet bridge: a local "game" on 127.0.0.1:4400 floods bytes as fast as the
// host reads them; the main page's "net-data" listener counts them. Measures the whole road a game's text
// takes into a page: socket read, JSON encoding, delivery to the web view, JSON parsing in the page.
// Run after a build: npx tsx bench/bridge/bridge.ts
// Prints: bridge_throughput: N MB/s, bridge_events_per_second: N events/s

import { createServer, type Socket } from 'node:net';

import { DesktopClient } from '../../tests/e2e/desktop/driver';

const floodBytes = Number(process.env.BRIDGE_BYTES ?? 64 * 1024 * 1024);
const chunk = Buffer.alloc(64 * 1024, 'The orc hits you very hard. You feel weaker.\r\n');

const server = createServer((socket: Socket) => {
  let sent = 0;
  const pump = (): void => {
    while (sent < floodBytes) {
      const piece = chunk.subarray(0, Math.min(chunk.length, floodBytes - sent));
      sent += piece.length;
      if (!socket.write(piece)) {
        socket.once('drain', pump);
        return;
      }
    }
    socket.end();
  };
  pump();
});
await new Promise<void>((resolve) => server.listen(4400, '127.0.0.1', resolve));

const client = await DesktopClient.launch();
try {
  await client.pageReady('main');
  const result = await client.eval<{ bytes: number; events: number; ms: number }>(
    'main',
    `const host = window.__VARNHOLT_HOST__;
     let bytes = 0, events = 0, started = 0;
     const done = new Promise((resolve) => {
       host.listen('net-close', (p) => { if (p.id === 'bench') resolve(); });
     });
     await host.listen('net-data', (p) => { if (p.id === 'bench') { bytes += p.bytes.length; events += 1; } });
     started = performance.now();
     await host.invoke('net_connect', { id: 'bench' });
     await done;
     return { bytes, events, ms: performance.now() - started };`,
  );
  if (result.bytes !== floodBytes) {
    throw new Error(`The page received ${result.bytes} of ${floodBytes} bytes.`);
  }
  const seconds = result.ms / 1000;
  console.log(`bridge_throughput: ${(result.bytes / 1e6 / seconds).toFixed(1)} MB/s`);
  console.log(`bridge_events_per_second: ${Math.round(result.events / seconds)} events/s`);
} finally {
  await client.stop();
  server.close();
}
