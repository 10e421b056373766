#!/usr/bin/env node
// Draws the zone artwork of the world map at build time, so that no artwork picture lives in the
// repository (the guide's screenshots, taken by scripts/guide-pictures, are kept in it instead). Every
// picture is a pure function of its name (a seeded generator per name), so a rebuild produces the same
// bytes and the same content hashes. Pictures that exist and are newer than every
// module of pictures/ are kept; --force paints them all again.
//
//   node app-context/generate-pictures.mjs [--force]

import { generatePictures } from './pictures/generate.mjs';

const started = Date.now();
try {
  const count = await generatePictures({ force: process.argv.includes('--force') });
  if (count > 0) {
    console.log(`generated ${count} pictures in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  }
} catch (error) {
  console.error(`Could not generate the pictures: ${error instanceof Error ? error.message : String(error)}`);
  process.exit(1);
}
