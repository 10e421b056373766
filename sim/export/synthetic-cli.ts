/**
 * Writes the export files of a large synthetic world for benchmarks:
 *   npx tsx sim/export/synthetic-cli.ts --zones 200 --rooms 20000 [--seed 7] --out <folder>
 */
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { parseArgs } from 'node:util';
import { buildExport } from './files';
import { generateSyntheticWorld } from './synthetic';

function wholeNumber(text: string | undefined, name: string, fallback: number): number {
  if (text === undefined) return fallback;
  if (!/^\d+$/.test(text)) throw new Error(`--${name} needs a whole number.`);
  return Number(text);
}

try {
  const { values } = parseArgs({
    options: {
      zones: { type: 'string' },
      rooms: { type: 'string' },
      seed: { type: 'string' },
      out: { type: 'string' },
      private: { type: 'boolean', default: false },
    },
  });
  if (!values.out) throw new Error('Say where to write the files with --out <folder>.');
  const world = generateSyntheticWorld({
    zones: wholeNumber(values.zones, 'zones', 200),
    rooms: wholeNumber(values.rooms, 'rooms', 20000),
    seed: wholeNumber(values.seed, 'seed', 7),
  });
  const files = buildExport(world, { private: values.private });
  mkdirSync(values.out, { recursive: true });
  let bytes = 0;
  for (const [name, text] of files) {
    writeFileSync(join(values.out, name), text);
    bytes += Buffer.byteLength(text);
  }
  console.log(
    `Wrote ${files.size} export files (${(bytes / 1048576).toFixed(1)} MiB) of ${world.zones.length} zones and ${world.rooms.length} rooms to ${values.out}.`,
  );
} catch (error) {
  console.error((error as Error).message);
  process.exit(1);
}
