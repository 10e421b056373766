import { mix } from './color.mjs';

// Buildings and ships. Sizes are fractions of the picture's width (`u`), heights of its height.

/** `count` houses standing about `y` between `x0` and `x1`, with pointed or flat roofs; when `light` is a
 * colour, some of their windows are lit. */
export function houses(
  c,
  random,
  { y, count, width, height, walls, roof, light, x0 = 0, x1 = 1, pointed = true },
) {
  const u = c.width;
  for (let i = 0; i < count; i += 1) {
    const w = width * u * (0.7 + random() * 0.6);
    const h = height * u * (0.6 + random() * 0.8);
    const x = (x0 + random() * (x1 - x0)) * u;
    const base = (y + random() * 0.04) * c.height;
    const wall = walls[Math.floor(random() * walls.length)];
    c.rect(x - w / 2, base - h, x + w / 2, base, wall);
    if (pointed) {
      c.polygon([x - w * 0.6, base - h, x + w * 0.6, base - h, x, base - h - w * 0.55], roof);
    } else {
      c.rect(x - w * 0.55, base - h - w * 0.08, x + w * 0.55, base - h, roof);
    }
    if (light) {
      const cell = w / 4;
      for (let wy = base - h + cell; wy < base - cell; wy += cell * 1.6) {
        for (let wx = x - w / 2 + cell * 0.7; wx < x + w / 2 - cell * 0.5; wx += cell * 1.3) {
          if (random() < 0.6) c.rect(wx, wy, wx + cell * 0.55, wy + cell * 0.7, light);
        }
      }
    }
  }
}

/** A tapering tower standing at (x, base), under a spire or, with `top: 'beacon'`, a lamp room; returns
 * its centre and its top in pixels. */
export function tower(
  c,
  { x, base, width, height, wall, roof, top = 'spire', light = null, stripes = null },
) {
  const u = c.width;
  const cx = x * u;
  const w = width * u;
  const b = base * c.height;
  const t = b - height * u;
  c.polygon([cx - w / 2, b, cx - w * 0.4, t, cx + w * 0.4, t, cx + w / 2, b], wall);
  if (stripes) {
    for (let k = 1; k < 6; k += 2) {
      const y0 = t + ((b - t) * k) / 6;
      c.rect(cx - w * 0.47, y0, cx + w * 0.47, y0 + (b - t) / 6, stripes, 0.85);
    }
  }
  if (top === 'beacon') {
    c.rect(cx - w * 0.35, t - w * 0.5, cx + w * 0.35, t, light);
    c.polygon([cx - w * 0.5, t - w * 0.5, cx + w * 0.5, t - w * 0.5, cx, t - w * 0.95], roof);
  } else {
    c.polygon([cx - w * 0.55, t, cx + w * 0.55, t, cx, t - w * 1.4], roof);
    if (light) {
      for (let wy = t + w * 0.4; wy < b - w * 0.5; wy += w * 0.9)
        c.rect(cx - w * 0.08, wy, cx + w * 0.08, wy + w * 0.3, light);
    }
  }
  return { cx, top: t };
}

/** A walled castle with a gate and four towers, the inner two taller. */
export function castle(c, { x, base, width, wall, roof, light }) {
  const u = c.width;
  const b = base * c.height;
  const w = width * u;
  const cx = x * u;
  c.rect(cx - w / 2, b - w * 0.3, cx + w / 2, b, wall);
  for (let k = 0; k < 7; k += 1) {
    const mx = cx - w / 2 + (k * w) / 6.5;
    c.rect(mx, b - w * 0.36, mx + w * 0.05, b - w * 0.3, wall);
  }
  const gate = mix(wall, [0, 0, 0], 0.6);
  c.rect(cx - w * 0.06, b - w * 0.12, cx + w * 0.06, b, gate);
  c.ellipse(cx, b - w * 0.12, w * 0.06, w * 0.06, gate);
  for (const side of [-0.5, 0.5, -0.2, 0.2]) {
    const tall = Math.abs(side) < 0.4 ? 0.7 : 0.5;
    tower(c, { x: (cx + side * w) / u, base, width: width * 0.14, height: width * tall, wall, roof, light });
  }
  c.glow(cx, b - w * 0.2, w * 0.4, light, 0.08);
}

/** A pagoda of `levels` storeys, each narrower than the one below, under a finial. */
export function pagoda(c, { x, base, width, levels, wall, roof }) {
  const u = c.width;
  let b = base * c.height;
  let w = width * u;
  const cx = x * u;
  for (let level = 0; level < levels; level += 1) {
    const h = w * 0.32;
    c.rect(cx - w * 0.35, b - h, cx + w * 0.35, b, wall);
    c.polygon(
      [
        cx - w * 0.62,
        b - h + w * 0.04,
        cx + w * 0.62,
        b - h + w * 0.04,
        cx + w * 0.36,
        b - h - w * 0.12,
        cx - w * 0.36,
        b - h - w * 0.12,
      ],
      roof,
    );
    b -= h + w * 0.1;
    w *= 0.8;
  }
  c.line(cx, b + w * 0.1, cx, b - w * 0.5, Math.max(2, w * 0.04), roof);
}

/** A pyramid lit from the left. */
export function pyramid(c, { x, base, width, light, dark }) {
  const u = c.width;
  const b = base * c.height;
  const w = width * u;
  const cx = x * u;
  const [apexX, apexY] = [cx + w * 0.05, b - w * 0.62];
  c.polygon([cx - w / 2, b, apexX, apexY, cx + w * 0.12, b], light);
  c.polygon([cx + w * 0.12, b, apexX, apexY, cx + w / 2, b], dark);
}

/** A ship with one square sail, its keel at (x, base). */
export function ship(c, x, base, size, hull, sail) {
  const u = c.width;
  const cx = x * u;
  const b = base * c.height;
  const w = size * u;
  c.polygon([cx - w / 2, b - w * 0.12, cx + w / 2, b - w * 0.12, cx + w * 0.35, b, cx - w * 0.35, b], hull);
  c.line(cx, b - w * 0.12, cx, b - w * 0.7, Math.max(2, w * 0.025), hull);
  c.rect(cx - w * 0.22, b - w * 0.65, cx + w * 0.22, b - w * 0.25, sail);
}
