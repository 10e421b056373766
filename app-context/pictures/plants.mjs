import { mix } from './color.mjs';

// Trees and palms. Sizes are fractions of the picture's width (`u`), heights of its height.

/** Fir trees of three tiers standing about `y`, with snow on the tips when `snow` is a colour. */
export function conifers(c, random, { y, count, height, color, snow = null }) {
  const u = c.width;
  for (let i = 0; i < count; i += 1) {
    const x = random() * u;
    const base = (y + random() * 0.08) * c.height;
    const h = height * u * (0.6 + random() * 0.6);
    const w = h * 0.38;
    c.rect(x - w * 0.06, base - h * 0.15, x + w * 0.06, base, mix(color, [40, 25, 15], 0.5));
    for (let tier = 0; tier < 3; tier += 1) {
      const top = base - h + tier * h * 0.22;
      const width = w * (0.55 + tier * 0.25);
      const bottom = top + h * 0.45;
      c.polygon([x, top, x + width / 2, bottom, x - width / 2, bottom], color);
      if (snow) {
        c.polygon([x, top, x + width / 6, top + h * 0.12, x - width / 6, top + h * 0.12], snow);
      }
    }
  }
}

/** Broad-leaved trees standing about `y`, each crown lit from the upper left. */
export function roundTrees(c, random, { y, count, size, color, trunk }) {
  const u = c.width;
  for (let i = 0; i < count; i += 1) {
    const x = random() * u;
    const base = (y + random() * 0.06) * c.height;
    const r = size * u * (0.6 + random() * 0.6);
    c.rect(x - r * 0.12, base - r * 1.4, x + r * 0.12, base, trunk);
    const shade = mix(color, [0, 0, 0], random() * 0.25);
    c.ellipse(x, base - r * 1.6, r, r * 0.85, shade);
    c.ellipse(x - r * 0.3, base - r * 1.8, r * 0.55, r * 0.45, mix(shade, [255, 255, 200], 0.12));
  }
}

/** A bare tree `h` high standing at (x, base), forking four times. */
export function deadTree(c, random, x, base, h, color) {
  const u = c.width;
  const grow = (x0, y0, angle, length, width, depth) => {
    const x1 = x0 + Math.sin(angle) * length;
    const y1 = y0 - Math.cos(angle) * length;
    c.line(x0, y0, x1, y1, width, color);
    if (depth === 0) return;
    for (const turn of [-0.5, 0.45]) {
      grow(x1, y1, angle + turn + (random() - 0.5) * 0.4, length * 0.68, width * 0.62, depth - 1);
    }
  };
  grow(x * u, base * c.height, (random() - 0.5) * 0.2, h * u * 0.42, h * u * 0.06, 4);
}

/** A palm with a curved trunk `size` high standing at (x, base). */
export function palm(c, x, base, size, trunk, leaves) {
  const u = c.width;
  const h = size * u;
  const cx = x * u;
  const b = base * c.height;
  for (let k = 0; k < 8; k += 1) {
    const t0 = k / 8;
    const t1 = (k + 1) / 8;
    c.line(
      cx + Math.sin(t0 * 1.2) * h * 0.25,
      b - t0 * h,
      cx + Math.sin(t1 * 1.2) * h * 0.25,
      b - t1 * h,
      h * 0.05,
      trunk,
    );
  }
  const topX = cx + Math.sin(1.2) * h * 0.25;
  for (const angle of [-2.4, -1.6, -0.8, 0.8, 1.6, 2.4, 0]) {
    c.line(
      topX,
      b - h,
      topX + Math.sin(angle) * h * 0.45,
      b - h - Math.cos(angle) * h * 0.25 + h * 0.12,
      h * 0.05,
      leaves,
    );
  }
}
