// Start-up time of the desktop client: process start to the main view's first finished page load, as the
// test build's driver measures it, over fresh homes (no saved storage), median of several runs.
// Run after a build: npx tsx bench/startup/startup.ts
// Prints: startup_first_page_ms: N ms

import { DesktopClient } from '../../tests/e2e/desktop/driver';

const runs = Number(process.env.STARTUP_RUNS ?? 5);

const samples: number[] = [];
for (let run = 0; run < runs; run++) {
  const client = await DesktopClient.launch();
  try {
    const { firstPageLoadMs } = await client.until('the first page load', async () => {
      const timing = await client.timing();
      return timing.firstPageLoadMs === null ? undefined : timing;
    });
    samples.push(firstPageLoadMs ?? Number.NaN);
    await client.close('main');
    await client.exited;
  } finally {
    await client.stop();
  }
}
samples.sort((a, b) => a - b);
const median = samples[Math.floor(samples.length / 2)];
console.log(`startup_first_page_ms: ${Math.round(median)} ms`);
