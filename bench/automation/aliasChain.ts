/**
 * How long alias expansion takes to refuse a chain of aliases that each repeat their arguments ten times
 * (shared in another player's profile, each link grows the command tenfold): 7 and 16 links. The expansion
 * stops at its text limit, so both should end within a few milliseconds however long the chain; unbounded,
 * 16 links would write 10^16 copies. Prints the median of 50 expansions for each chain.
 *
 *   npx tsx bench/automation/aliasChain.ts
 *
 * Prints "name: value unit" lines.
 */
import { performance } from 'node:perf_hooks';
import { expandAliases } from '../../ui/automation/aliasExpansion';
import type { Alias } from '../../ui/automation/profileRecords';
import { printLoadAverage } from '../machineLoad';
import { median } from '../median';

const ROUNDS = 50;

/** `links` aliases b0, b1, ... in a chain, each passing its arguments on ten times; the last one says them. */
function chain(links: number): Alias[] {
  return Array.from({ length: links }, (_, index) => ({
    id: `a-b${index}`,
    word: `b${index}`,
    expansion: `${index === links - 1 ? 'say' : `b${index + 1}`}${' %*'.repeat(10)}`,
  }));
}

printLoadAverage();
for (const links of [7, 16]) {
  const aliases = chain(links);
  const timings: number[] = [];
  for (let round = 0; round < ROUNDS; round += 1) {
    const errors: string[] = [];
    const started = performance.now();
    const commands = expandAliases(
      aliases,
      'b0 boom',
      () => undefined,
      (message) => errors.push(message),
    );
    timings.push(performance.now() - started);
    if (commands.length > 0 || errors.length === 0)
      throw new Error(`the chain of ${links} aliases was not refused`);
  }
  console.log(`alias_chain_${links}_links_refused: ${median(timings).toFixed(3)} ms`);
}
printLoadAverage();
