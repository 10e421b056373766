import { mix } from './color.mjs';
import { ridgeNoise } from './random.mjs';

// The ground and what rises from it or hangs over it. Sizes are fractions of the picture's width (`u`),
// heights of its height.

/** A range of hills filled down to the bottom edge; returns the top of each column in pixels. */
export function ridge(c, random, { base, amp, freq = 3, color, alpha = 1, steps = 0 }) {
  const noise = ridgeNoise(random);
  const tops = new Float32Array(c.width);
  for (let x = 0; x < c.width; x += 1) {
    let n = noise((x / c.width) * freq);
    if (steps) n = Math.round(n * steps) / steps;
    tops[x] = (base - amp * n) * c.height;
  }
  c.columns(tops, color, alpha);
  return tops;
}

/** Water from `y` down to the bottom edge, darkening with depth, with a few glints. */
export function water(c, random, { y, top, bottom, shimmer }) {
  const h = c.height;
  for (let row = Math.floor(y * h); row < h; row += 1) {
    c.row(row, mix(top, bottom, (row - y * h) / (h - y * h)));
  }
  const u = c.width;
  for (let i = 0; i < 40; i += 1) {
    const wy = (y + random() * (1 - y)) * h;
    const wx = random() * u;
    const len = (0.02 + random() * 0.08) * u * (wy / h);
    c.rect(wx, wy, wx + len, wy + Math.max(1, u * 0.002), shimmer, 0.35);
  }
}

/** Stalactites hanging from the top edge, each up to 1.3 times `length` of the height long. */
export function stalactites(c, random, { count, length, color }) {
  const u = c.width;
  for (let i = 0; i < count; i += 1) {
    const x = random() * u;
    const w = (0.02 + random() * 0.04) * u;
    c.polygon([x - w / 2, 0, x + w / 2, 0, x, length * c.height * (0.3 + random())], color);
  }
}

/** Glowing crystals of two faces standing about `y`. */
export function crystals(c, random, { y, count, height, colors }) {
  const u = c.width;
  for (let i = 0; i < count; i += 1) {
    const x = random() * u;
    const h = height * u * (0.4 + random());
    const w = h * (0.16 + random() * 0.1);
    const lean = (random() - 0.5) * w;
    const base = (y + random() * 0.08) * c.height;
    const color = colors[Math.floor(random() * colors.length)];
    c.polygon([x - w / 2, base, x - w / 2 + lean, base - h * 0.8, x + lean, base - h, x, base], color);
    c.polygon(
      [x, base, x + lean, base - h, x + w / 2 + lean, base - h * 0.8, x + w / 2, base],
      mix(color, [255, 255, 255], 0.35),
    );
    c.glow(x, base - h * 0.5, h * 0.7, mix(color, [255, 255, 255], 0.5), 0.12);
  }
}

/** Tongues of fire standing about `y`, one layer per colour, each smaller than the one before. */
export function flames(c, random, { y, count, height, colors }) {
  const u = c.width;
  for (let i = 0; i < count; i += 1) {
    const x = random() * u;
    const h = height * u * (0.4 + random());
    const w = h * 0.35;
    const base = (y + random() * 0.1) * c.height;
    colors.forEach((color, k) => {
      const s = 1 - k * 0.3;
      c.polygon(
        [x - (w / 2) * s, base, x + (random() - 0.5) * w * 0.5, base - h * s, x + (w / 2) * s, base],
        color,
        0.9,
      );
    });
  }
}
