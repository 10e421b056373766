// @vitest-environment node
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { guidePictures } from './guidePictures';
import { guideTopics, type GuidePictureKey } from '../components/guideTopics';

const pictureFolder = join(dirname(fileURLToPath(import.meta.url)), '..', 'public', 'guide');

/** The size a baseline or progressive JPEG declares in its start-of-frame segment; null when it has none. */
function jpegSize(bytes: Uint8Array): { width: number; height: number } | null {
  for (let at = 2; at + 9 < bytes.length;) {
    if (bytes[at] !== 0xff) return null;
    const marker = bytes[at + 1] as number;
    const length = ((bytes[at + 2] as number) << 8) | (bytes[at + 3] as number);
    if (marker >= 0xc0 && marker <= 0xc2) {
      return {
        height: ((bytes[at + 5] as number) << 8) | (bytes[at + 6] as number),
        width: ((bytes[at + 7] as number) << 8) | (bytes[at + 8] as number),
      };
    }
    at += 2 + length;
  }
  return null;
}

const hasOneDecimalAtMost = (value: number) => Math.abs(value * 10 - Math.round(value * 10)) < 1e-9;

// Each screen and the number of spots its badges explain.
const pictures: [GuidePictureKey, number][] = [
  ['main', 4],
  ['settings', 4],
  ['profiles', 4],
  ['map', 5],
  ['library', 4],
];

describe('guide pictures', () => {
  it('describes exactly the pictures there are', () => {
    expect(Object.keys(guidePictures).sort()).toEqual(pictures.map(([key]) => key).sort());
  });

  it.each(pictures)('"%s" is a 1200-pixel-wide JPEG small enough to embed', (key) => {
    const bytes = readFileSync(join(pictureFolder, `${key}.jpg`));
    expect([...bytes.subarray(0, 3)]).toEqual([0xff, 0xd8, 0xff]);
    expect(jpegSize(bytes)).toEqual({ width: 1200, height: 800 });
    expect(bytes.length).toBeLessThan(150 * 1024);
  });

  it.each(pictures)('"%s" has %i badges inside the picture, placed to a tenth of a percent', (key, count) => {
    const { markers } = guidePictures[key];
    expect(markers).toHaveLength(count);
    for (const { x, y } of markers) {
      expect({ x, y, inside: x >= 0 && x <= 100 && y >= 0 && y <= 100 }).toEqual({ x, y, inside: true });
      expect({ x, y, tenths: hasOneDecimalAtMost(x) && hasOneDecimalAtMost(y) }).toEqual({
        x,
        y,
        tenths: true,
      });
    }
  });

  it.each(pictures)('"%s" has a text alternative, a one-sentence caption and distinct labels', (key) => {
    const { alt, caption, markers } = guidePictures[key];
    expect(alt.trim().length).toBeGreaterThan(20);
    expect(caption).toMatch(/^[A-Z][^.]*[^. ]\.$/);
    const labels = markers.map((marker) => marker.label);
    expect(new Set(labels).size).toBe(labels.length);
    for (const label of labels) expect(label).toMatch(/^\S.*[.]$/);
  });
});

describe('the pictures the guide topics show', () => {
  it('exist and carry markers', () => {
    const shown = guideTopics.flatMap((each) => (each.picture === undefined ? [] : [each.picture]));
    expect(shown.length).toBeGreaterThan(0);
    for (const key of shown) {
      expect(Object.hasOwn(guidePictures, key)).toBe(true);
      expect(guidePictures[key].markers.length).toBeGreaterThan(0);
    }
  });
});
