// @vitest-environment node
import { readdirSync, readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { artworkUrl } from './artwork';
import { zoneArtworkKinds as artworkKinds } from './artworkKinds';

const artworkFolder = fileURLToPath(import.meta.resolve('../generated/artwork'));

/** Width and height from a PNG's header chunk. */
function pngSize(file: string): [number, number] {
  const header = readFileSync(`${artworkFolder}/${file}`).subarray(0, 24);
  expect(header.subarray(1, 4).toString('latin1')).toBe('PNG');
  return [header.readUInt32BE(16), header.readUInt32BE(20)];
}

describe('zone artwork', () => {
  it('has one picture for each of the 40 kinds and nothing else', () => {
    expect(new Set(artworkKinds).size).toBe(40);
    const pictures = readdirSync(artworkFolder).filter((file) => !file.startsWith('.'));
    expect(pictures.sort()).toEqual(artworkKinds.map((kind) => `${kind}.png`).sort());
    for (const kind of artworkKinds) expect(artworkUrl(kind)).toMatch(new RegExp(`/${kind}\\.png$`));
  });

  it('draws square pictures, 26 large and 14 small', () => {
    const sizes = artworkKinds.map((kind) => pngSize(`${kind}.png`));
    for (const [width, height] of sizes) expect(width).toBe(height);
    expect(sizes.filter(([width]) => width === 1254)).toHaveLength(26);
    expect(sizes.filter(([width]) => width === 512)).toHaveLength(14);
  });
});
