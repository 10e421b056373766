/**
 * The machine's load average, which every benchmark prints beside its figures: work of other programs slows
 * both sides of a comparison, but not by the same share, so above a load of 2 a benchmark gives figures and
 * no verdict on its targets.
 */
import { readFileSync } from 'node:fs';

const VERDICT_LOAD_LIMIT = 2;
const readings: number[] = [];

/** Prints the 1, 5 and 15 minute load averages, and keeps the 1 minute one for `verdict`. */
export function printLoadAverage(): void {
  const loads = readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3);
  readings.push(Number(loads[0]));
  console.log(`load_average: ${loads.join(' ')}`);
}

/**
 * Prints whether each target was met, or, when any load average printed so far was over the limit, that
 * there is no verdict.
 */
export function printVerdict(targets: readonly { name: string; met: boolean; target: string }[]): void {
  const highest = Math.max(...readings);
  if (highest > VERDICT_LOAD_LIMIT) {
    console.log(`verdict: none (load average reached ${highest}, over ${VERDICT_LOAD_LIMIT})`);
    return;
  }
  for (const { name, met, target } of targets)
    console.log(`target_${name}: ${met ? 'met' : 'missed'} (${target})`);
}
