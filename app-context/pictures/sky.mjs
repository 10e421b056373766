import { mix } from './color.mjs';

// What fills the sky: lights, weather and things in flight. Sizes are fractions of the picture's width (`u`),
// heights of its height.

/** Small round points scattered over the top `maxY` of the picture; `radius` (in widths) and `opacity` are
 * each [least, spread] of a random range. */
function specks(c, random, { count, color, radius, opacity, maxY }) {
  for (let i = 0; i < count; i += 1) {
    const r = (radius[0] + random() * radius[1]) * c.width;
    const x = random() * c.width;
    const y = random() * maxY * c.height;
    c.ellipse(x, y, r, r, color, opacity[0] + random() * opacity[1]);
  }
}

/** Stars over the top `maxY` of the picture. */
export function stars(c, random, count, color, maxY = 0.5) {
  specks(c, random, { count, color, radius: [0.001, 0.0025], opacity: [0.4, 0.6], maxY });
}

/** Snowflakes over the whole picture. */
export function flakes(c, random, count, color) {
  specks(c, random, { count, color, radius: [0.0015, 0.003], opacity: [0.5, 0.5], maxY: 1 });
}

/** A disc of radius `r` centred at (x, y) inside a halo four times as wide. */
export function sun(c, x, y, r, color, halo = 0.5) {
  const u = c.width;
  c.glow(x * u, y * c.height, r * u * 4, color, halo);
  c.ellipse(x * u, y * c.height, r * u, r * u, color);
}

/** `count` clouds of four puffs each, between the heights `y0` and `y1`. */
export function clouds(c, random, { count, y0, y1, color, alpha = 0.8 }) {
  const u = c.width;
  for (let i = 0; i < count; i += 1) {
    const cx = random() * u;
    const cy = (y0 + random() * (y1 - y0)) * c.height;
    const w = (0.06 + random() * 0.1) * u;
    for (let k = 0; k < 4; k += 1) {
      const r = w * (0.35 + random() * 0.3);
      c.ellipse(cx + (k - 1.5) * w * 0.45, cy - random() * r * 0.5, r, r * 0.6, color, alpha);
    }
  }
}

/** Glowing motes (fireflies, embers, will-o'-the-wisps) between the heights `y0` and `y1`. */
export function wisps(c, random, { count, y0, y1, color, size = 0.03 }) {
  for (let i = 0; i < count; i += 1) {
    const x = random() * c.width;
    const y = (y0 + random() * (y1 - y0)) * c.height;
    const r = size * c.width * (0.5 + random());
    c.glow(x, y, r, color, 0.5);
    c.ellipse(x, y, r * 0.08, r * 0.08, mix(color, [255, 255, 255], 0.6));
  }
}

/** Birds in flight, each a shallow V, between the heights `y0` and `y1`. */
export function birds(c, random, { count, y0, y1, color, size = 0.02 }) {
  for (let i = 0; i < count; i += 1) {
    const x = random() * c.width;
    const y = (y0 + random() * (y1 - y0)) * c.height;
    const s = size * c.width * (0.6 + random() * 0.8);
    const t = Math.max(1.5, s * 0.12);
    c.line(x - s, y - s * 0.35, x, y, t, color);
    c.line(x, y, x + s, y - s * 0.35, t, color);
  }
}

/** A column of puffs rising from (x, y) and drifting right, growing and fading as it goes. */
export function smoke(c, random, { x, y, color, puffs = 8, size = 0.03 }) {
  const u = c.width;
  let px = x * u;
  let py = y * c.height;
  for (let i = 0; i < puffs; i += 1) {
    const r = size * u * (1 + i * 0.35);
    c.ellipse(px, py, r, r * 0.8, color, 0.35 - i * 0.03);
    px += r * (0.5 + random() * 0.4);
    py -= r * 1.1;
  }
}
