#!/usr/bin/env node
// Draws the zone artwork of the world map and the guide pictures at build time, so that no binary picture
// lives in the repository. Every picture is a pure function of its name (a seeded generator per name), so a
// rebuild produces the same bytes and the same content hashes. Pictures that exist and are newer than this
// script are kept; each file is written under a temporary name and renamed, so an interrupted run never
// leaves a half-written picture that a later run would take as up to date.
//
//   node app-context/generate-pictures.mjs [--force]

import { mkdirSync, renameSync, statSync, writeFileSync } from 'node:fs';
import { availableParallelism } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Worker, isMainThread, parentPort, workerData } from 'node:worker_threads';
import jpeg from 'jpeg-js';
import { PNG } from 'pngjs';

const scriptPath = fileURLToPath(import.meta.url);
const repositoryRoot = join(dirname(scriptPath), '..');
const artworkFolder = join(repositoryRoot, 'ui', 'generated', 'artwork');
const guideFolder = join(repositoryRoot, 'ui', 'public', 'guide');

// The large pictures are the zones a player sees most; the rest are drawn smaller.
const largeArtworkSize = 1254;
const smallArtworkSize = 512;
const guideWidth = 1200;
const guideHeight = 800;

// ---------------------------------------------------------------------------------------------------------
// Drawing

/** A seeded generator (mulberry32) so that every picture is reproducible from its name. */
function seededRandom(name) {
  let seed = 2166136261;
  for (let i = 0; i < name.length; i += 1) seed = Math.imul(seed ^ name.charCodeAt(i), 16777619);
  return () => {
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function rgb(hex) {
  const value = Number.parseInt(hex.slice(1), 16);
  return [(value >> 16) & 255, (value >> 8) & 255, value & 255];
}

function mix(a, b, t) {
  return [a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t];
}

const clamp01 = (value) => (value < 0 ? 0 : value > 1 ? 1 : value);

/** An RGB raster with anti-aliased shapes; coordinates are pixels, y grows downwards. */
class Canvas {
  constructor(width, height) {
    this.width = width;
    this.height = height;
    // Clamped, so that blended values round to the nearest step instead of being cut off.
    this.data = new Uint8ClampedArray(width * height * 3);
  }

  blend(x, y, color, alpha) {
    if (alpha <= 0 || x < 0 || y < 0 || x >= this.width || y >= this.height) return;
    const i = (y * this.width + x) * 3;
    const a = alpha > 1 ? 1 : alpha;
    this.data[i] += (color[0] - this.data[i]) * a;
    this.data[i + 1] += (color[1] - this.data[i + 1]) * a;
    this.data[i + 2] += (color[2] - this.data[i + 2]) * a;
  }

  /** Vertical gradient over the whole width; `flatStops` is position (0..1 of the height), colour, ... */
  gradient(flatStops) {
    const stops = [];
    for (let i = 0; i < flatStops.length; i += 2) stops.push([flatStops[i], flatStops[i + 1]]);
    for (let y = 0; y < this.height; y += 1) {
      const t = y / (this.height - 1);
      let k = 0;
      while (k < stops.length - 2 && t > stops[k + 1][0]) k += 1;
      const [t0, c0] = stops[k];
      const [t1, c1] = stops[k + 1];
      const color = mix(c0, c1, clamp01((t - t0) / (t1 - t0)));
      for (let x = 0; x < this.width; x += 1) this.blend(x, y, color, 1);
    }
  }

  rect(x0, y0, x1, y1, color, alpha = 1) {
    const xs = Math.max(0, Math.round(x0));
    const xe = Math.min(this.width, Math.round(x1));
    const ys = Math.max(0, Math.round(y0));
    const ye = Math.min(this.height, Math.round(y1));
    for (let y = ys; y < ye; y += 1) for (let x = xs; x < xe; x += 1) this.blend(x, y, color, alpha);
  }

  ellipse(cx, cy, rx, ry, color, alpha = 1) {
    const ys = Math.max(0, Math.floor(cy - ry - 1));
    const ye = Math.min(this.height - 1, Math.ceil(cy + ry + 1));
    const xs = Math.max(0, Math.floor(cx - rx - 1));
    const xe = Math.min(this.width - 1, Math.ceil(cx + rx + 1));
    const edge = Math.min(rx, ry);
    for (let y = ys; y <= ye; y += 1) {
      for (let x = xs; x <= xe; x += 1) {
        const dx = (x + 0.5 - cx) / rx;
        const dy = (y + 0.5 - cy) / ry;
        const coverage = clamp01((1 - Math.sqrt(dx * dx + dy * dy)) * edge + 0.5);
        if (coverage > 0) this.blend(x, y, color, coverage * alpha);
      }
    }
  }

  /** A soft light: full strength at the centre, fading to nothing at the radius. */
  glow(cx, cy, radius, color, strength) {
    const ys = Math.max(0, Math.floor(cy - radius));
    const ye = Math.min(this.height - 1, Math.ceil(cy + radius));
    const xs = Math.max(0, Math.floor(cx - radius));
    const xe = Math.min(this.width - 1, Math.ceil(cx + radius));
    for (let y = ys; y <= ye; y += 1) {
      for (let x = xs; x <= xe; x += 1) {
        const d = Math.hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
        if (d < 1) this.blend(x, y, color, strength * (1 - d) * (1 - d));
      }
    }
  }

  /** A convex polygon given as a flat list of corners, x0, y0, x1, y1, ..., in either winding; edges are
   * anti-aliased. */
  polygon(corners, color, alpha = 1) {
    const points = [];
    for (let i = 0; i < corners.length; i += 2) points.push([corners[i], corners[i + 1]]);
    let area = 0;
    for (let i = 0; i < points.length; i += 1) {
      const [ax, ay] = points[i];
      const [bx, by] = points[(i + 1) % points.length];
      area += ax * by - bx * ay;
    }
    if (Math.abs(area) < 1e-9) return;
    const orientation = area > 0 ? 1 : -1;
    const edges = points.map(([ax, ay], i) => {
      const [bx, by] = points[(i + 1) % points.length];
      const length = Math.hypot(bx - ax, by - ay) || 1;
      const nx = (-(by - ay) / length) * orientation;
      const ny = ((bx - ax) / length) * orientation;
      return [nx, ny, -(nx * ax + ny * ay)];
    });
    const xs = Math.max(0, Math.floor(Math.min(...points.map((p) => p[0])) - 1));
    const xe = Math.min(this.width - 1, Math.ceil(Math.max(...points.map((p) => p[0])) + 1));
    const ys = Math.max(0, Math.floor(Math.min(...points.map((p) => p[1])) - 1));
    const ye = Math.min(this.height - 1, Math.ceil(Math.max(...points.map((p) => p[1])) + 1));
    for (let y = ys; y <= ye; y += 1) {
      for (let x = xs; x <= xe; x += 1) {
        let inside = Infinity;
        for (const [nx, ny, c] of edges) {
          const d = nx * (x + 0.5) + ny * (y + 0.5) + c;
          if (d < inside) inside = d;
        }
        const coverage = clamp01(inside + 0.5);
        if (coverage > 0) this.blend(x, y, color, coverage * alpha);
      }
    }
  }

  line(x0, y0, x1, y1, thickness, color, alpha = 1) {
    const length = Math.hypot(x1 - x0, y1 - y0) || 1;
    const nx = (-(y1 - y0) / length) * (thickness / 2);
    const ny = ((x1 - x0) / length) * (thickness / 2);
    this.polygon([x0 + nx, y0 + ny, x1 + nx, y1 + ny, x1 - nx, y1 - ny, x0 - nx, y0 - ny], color, alpha);
  }

  /** Fills each column from its top (fractional, anti-aliased) down to the bottom edge or to `bottoms`. */
  columns(tops, color, alpha = 1, bottoms = null) {
    for (let x = 0; x < this.width; x += 1) {
      const top = tops[x];
      const bottom = bottoms ? Math.min(this.height, bottoms[x]) : this.height;
      const first = Math.max(0, Math.floor(top));
      for (let y = first; y < bottom; y += 1) {
        this.blend(x, y, color, (y === first ? 1 - (top - first) : 1) * alpha);
      }
    }
  }
}

/** Smooth one-dimensional value noise with a few octaves, 0..1, seeded from the picture's generator. */
function ridgeNoise(random, octaves = 4) {
  const lattice = Array.from({ length: 256 }, () => random());
  const at = (i) => lattice[((i % 256) + 256) % 256];
  const smooth = (x) => {
    const i = Math.floor(x);
    const f = x - i;
    const t = f * f * (3 - 2 * f);
    return at(i) + (at(i + 1) - at(i)) * t;
  };
  const offset = random() * 100;
  return (x) => {
    let sum = 0;
    let weight = 1;
    let total = 0;
    let frequency = 1;
    for (let o = 0; o < octaves; o += 1) {
      sum += smooth(x * frequency + offset) * weight;
      total += weight;
      weight *= 0.5;
      frequency *= 2.1;
    }
    return sum / total;
  };
}

// ---------------------------------------------------------------------------------------------------------
// Motifs shared by the zone pictures. Sizes are fractions of the picture's width (`u`).

function ridge(c, random, { base, amp, freq = 3, color, alpha = 1, steps = 0 }) {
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

function water(c, random, { y, top, bottom, shimmer }) {
  const h = c.height;
  for (let row = Math.floor(y * h); row < h; row += 1) {
    const color = mix(top, bottom, (row - y * h) / (h - y * h));
    for (let x = 0; x < c.width; x += 1) c.blend(x, row, color, 1);
  }
  const u = c.width;
  for (let i = 0; i < 40; i += 1) {
    const wy = (y + random() * (1 - y)) * h;
    const wx = random() * u;
    const len = (0.02 + random() * 0.08) * u * (wy / h);
    c.rect(wx, wy, wx + len, wy + Math.max(1, u * 0.002), shimmer, 0.35);
  }
}

function stars(c, random, count, color, maxY = 0.5) {
  for (let i = 0; i < count; i += 1) {
    const r = (0.001 + random() * 0.0025) * c.width;
    c.ellipse(random() * c.width, random() * maxY * c.height, r, r, color, 0.4 + random() * 0.6);
  }
}

function sun(c, x, y, r, color, halo = 0.5) {
  const u = c.width;
  c.glow(x * u, y * c.height, r * u * 4, color, halo);
  c.ellipse(x * u, y * c.height, r * u, r * u, color);
}

function clouds(c, random, { count, y0, y1, color, alpha = 0.8 }) {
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

function conifers(c, random, { y, count, height, color, snow = null, spread = 1 }) {
  const u = c.width;
  for (let i = 0; i < count; i += 1) {
    const x = random() * u;
    const base = (y + random() * 0.08 * spread) * c.height;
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

function roundTrees(c, random, { y, count, size, color, trunk }) {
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

function deadTree(c, random, x, base, h, color) {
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

function houses(c, random, { y, count, width, height, walls, roof, light, x0 = 0, x1 = 1, pointed = true }) {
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

function tower(c, { x, base, width, height, wall, roof, top = 'spire', light = null, stripes = null }) {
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
  if (top === 'spire') {
    c.polygon([cx - w * 0.55, t, cx + w * 0.55, t, cx, t - w * 1.4], roof);
  } else if (top === 'crenel') {
    for (let k = -2; k <= 2; k += 2)
      c.rect(cx + k * w * 0.18 - w * 0.09, t - w * 0.2, cx + k * w * 0.18 + w * 0.09, t, wall);
  } else if (top === 'beacon') {
    c.rect(cx - w * 0.35, t - w * 0.5, cx + w * 0.35, t, light);
    c.polygon([cx - w * 0.5, t - w * 0.5, cx + w * 0.5, t - w * 0.5, cx, t - w * 0.95], roof);
  }
  if (light && top !== 'beacon') {
    for (let wy = t + w * 0.4; wy < b - w * 0.5; wy += w * 0.9)
      c.rect(cx - w * 0.08, wy, cx + w * 0.08, wy + w * 0.3, light);
  }
  return { cx, top: t };
}

function castle(c, { x, base, width, wall, roof, light }) {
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

function pagoda(c, { x, base, width, levels, wall, roof }) {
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

function pyramid(c, { x, base, width, light, dark }) {
  const u = c.width;
  const b = base * c.height;
  const w = width * u;
  const cx = x * u;
  const [apexX, apexY] = [cx + w * 0.05, b - w * 0.62];
  c.polygon([cx - w / 2, b, apexX, apexY, cx + w * 0.12, b], light);
  c.polygon([cx + w * 0.12, b, apexX, apexY, cx + w / 2, b], dark);
}

function crystals(c, random, { y, count, height, colors }) {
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

function flakes(c, random, count, color) {
  for (let i = 0; i < count; i += 1) {
    const r = (0.0015 + random() * 0.003) * c.width;
    c.ellipse(random() * c.width, random() * c.height, r, r, color, 0.5 + random() * 0.5);
  }
}

function wisps(c, random, { count, y0, y1, color, size = 0.03 }) {
  for (let i = 0; i < count; i += 1) {
    const x = random() * c.width;
    const y = (y0 + random() * (y1 - y0)) * c.height;
    const r = size * c.width * (0.5 + random());
    c.glow(x, y, r, color, 0.5);
    c.ellipse(x, y, r * 0.08, r * 0.08, mix(color, [255, 255, 255], 0.6));
  }
}

function birds(c, random, { count, y0, y1, color, size = 0.02 }) {
  for (let i = 0; i < count; i += 1) {
    const x = random() * c.width;
    const y = (y0 + random() * (y1 - y0)) * c.height;
    const s = size * c.width * (0.6 + random() * 0.8);
    const t = Math.max(1.5, s * 0.12);
    c.line(x - s, y - s * 0.35, x, y, t, color);
    c.line(x, y, x + s, y - s * 0.35, t, color);
  }
}

function stalactites(c, random, { count, length, color }) {
  const u = c.width;
  for (let i = 0; i < count; i += 1) {
    const x = random() * u;
    const w = (0.02 + random() * 0.04) * u;
    c.polygon([x - w / 2, 0, x + w / 2, 0, x, length * c.height * (0.3 + random())], color);
  }
}

function flames(c, random, { y, count, height, colors }) {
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

function smoke(c, random, { x, y, color, puffs = 8, size = 0.03 }) {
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

function palm(c, x, base, size, trunk, leaves) {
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

function ship(c, x, base, size, hull, sail) {
  const u = c.width;
  const cx = x * u;
  const b = base * c.height;
  const w = size * u;
  c.polygon([cx - w / 2, b - w * 0.12, cx + w / 2, b - w * 0.12, cx + w * 0.35, b, cx - w * 0.35, b], hull);
  c.line(cx, b - w * 0.12, cx, b - w * 0.7, Math.max(2, w * 0.025), hull);
  c.rect(cx - w * 0.22, b - w * 0.65, cx + w * 0.22, b - w * 0.25, sail);
}

// ---------------------------------------------------------------------------------------------------------
// The zone pictures, one recipe per artwork kind.

const P = rgb;

const artworkRecipes = {
  arena(c, r) {
    c.gradient([0, P('#f6c28b'), 0.6, P('#f9e3b4'), 1, P('#c98c4f')]);
    sun(c, 0.75, 0.2, 0.05, P('#fff3d0'));
    ridge(c, r, { base: 0.62, amp: 0.12, color: P('#c9915d') });
    const u = c.width;
    c.ellipse(u / 2, 0.72 * c.height, 0.42 * u, 0.2 * u, P('#8a5a3a'));
    c.ellipse(u / 2, 0.7 * c.height, 0.4 * u, 0.17 * u, P('#b9825a'));
    for (let k = 0; k < 11; k += 1) {
      const ax = u * (0.14 + k * 0.072);
      c.rect(ax, 0.66 * c.height, ax + 0.035 * u, 0.74 * c.height, P('#5e3a26'));
      c.ellipse(ax + 0.0175 * u, 0.66 * c.height, 0.0175 * u, 0.0175 * u, P('#5e3a26'));
    }
    c.ellipse(u / 2, 0.86 * c.height, 0.3 * u, 0.08 * u, P('#e6c48c'));
  },
  canyon(c, r) {
    c.gradient([0, P('#7fb3d5'), 0.5, P('#f4d6a8'), 1, P('#f0b27a')]);
    sun(c, 0.3, 0.18, 0.04, P('#fff7e0'), 0.4);
    ridge(c, r, { base: 0.55, amp: 0.3, color: P('#e0a57a'), steps: 4, freq: 5 });
    // Two walls, high at the edges and open in the middle, cut into terraces and striped with strata.
    const noise = ridgeNoise(r);
    const tops = new Float32Array(c.width);
    for (let x = 0; x < c.width; x += 1) {
      const side = Math.abs(x / c.width - 0.5) * 2;
      const height = 0.03 + 0.8 * side * side + 0.12 * noise((x / c.width) * 6);
      tops[x] = c.height * (1 - Math.round(height * 8) / 8);
    }
    c.columns(tops, P('#b9583a'));
    const strata = [P('#a44a30'), P('#c9714a'), P('#8e3b26'), P('#d88a5a')];
    for (let band = 0; band < 14; band += 1) {
      const y0 = c.height * (0.25 + band * 0.055);
      const bottoms = new Float32Array(c.width).fill(y0 + c.height * 0.02);
      c.columns(
        tops.map((top) => Math.max(top, y0)),
        strata[band % strata.length],
        0.55,
        bottoms,
      );
    }
    water(c, r, { y: 0.93, top: P('#4f8fa8'), bottom: P('#2d5d72'), shimmer: P('#d8f0ff') });
  },
  carnival(c, r) {
    c.gradient([0, P('#2b1a4a'), 0.7, P('#7a3b6e'), 1, P('#3a2040')]);
    stars(c, r, 60, P('#fff6d8'));
    const u = c.width;
    const colors = [P('#e74c3c'), P('#f1c40f'), P('#3498db'), P('#2ecc71')];
    for (let k = 0; k < 4; k += 1) {
      const cx = u * (0.15 + k * 0.24);
      const w = u * (0.18 + r() * 0.06);
      const base = c.height * 0.85;
      const h = w * 0.9;
      for (let s = 0; s < 6; s += 1) {
        const a = cx - w / 2 + (s * w) / 6;
        c.polygon([a, base, a + w / 6, base, cx, base - h], s % 2 ? P('#fdf2e9') : colors[k]);
      }
      c.line(cx, base - h, cx, base - h - w * 0.15, Math.max(2, w * 0.02), P('#fdf2e9'));
      c.glow(cx, base - h * 0.3, w * 0.8, P('#ffd27f'), 0.15);
    }
    for (let k = 0; k < 14; k += 1) {
      const bx = r() * u;
      const by = r() * c.height * 0.5;
      c.ellipse(bx, by, u * 0.018, u * 0.024, colors[k % 4], 0.9);
      c.line(bx, by + u * 0.024, bx + u * 0.005, by + u * 0.07, 1.5, P('#fdf2e9'));
    }
    c.rect(0, c.height * 0.85, u, c.height, P('#2a1530'));
  },
  castle(c, r) {
    c.gradient([0, P('#6a8caf'), 0.65, P('#dce8f0'), 1, P('#8fae6d')]);
    clouds(c, r, { count: 5, y0: 0.08, y1: 0.3, color: P('#ffffff'), alpha: 0.7 });
    ridge(c, r, { base: 0.6, amp: 0.15, color: P('#8aa0b8'), alpha: 0.8 });
    ridge(c, r, { base: 0.72, amp: 0.1, color: P('#6f9a52') });
    castle(c, {
      x: 0.5,
      base: 0.68,
      width: 0.5,
      wall: P('#9a9aa6'),
      roof: P('#3b4a7a'),
      light: P('#ffe08a'),
    });
    ridge(c, r, { base: 0.92, amp: 0.08, color: P('#557d3b') });
  },
  cave(c, r) {
    c.gradient([0, P('#1b2a3a'), 1, P('#3d5a6c')]);
    c.glow(c.width / 2, c.height * 0.65, c.width * 0.45, P('#7fd1c8'), 0.5);
    ridge(c, r, { base: 0.95, amp: 0.2, color: P('#22313d') });
    crystals(c, r, { y: 0.8, count: 6, height: 0.12, colors: [P('#5ed1c6'), P('#7b9cff')] });
    stalactites(c, r, { count: 26, length: 0.3, color: P('#121c26') });
    const u = c.width;
    const h = c.height;
    for (let y = 0; y < h; y += 1) {
      for (let x = 0; x < u; x += 1) {
        const dx = (x - u / 2) / (u * 0.42);
        const dy = (y - h * 0.62) / (h * 0.5);
        const d = Math.sqrt(dx * dx + dy * dy);
        if (d > 1) c.blend(x, y, P('#0c131a'), clamp01((d - 1) * 12));
      }
    }
  },
  city(c, r) {
    c.gradient([0, P('#1d2b53'), 0.6, P('#7e4e8a'), 1, P('#f0a36b')]);
    stars(c, r, 50, P('#fff8e7'), 0.35);
    sun(c, 0.7, 0.62, 0.06, P('#ffd59a'), 0.35);
    houses(c, r, {
      y: 0.8,
      count: 16,
      width: 0.09,
      height: 0.3,
      walls: [P('#3b2f5c'), P('#2e2550')],
      roof: P('#2a2148'),
      light: P('#ffd98a'),
      pointed: false,
    });
    houses(c, r, {
      y: 0.92,
      count: 14,
      width: 0.1,
      height: 0.22,
      walls: [P('#221b3d'), P('#1b1530')],
      roof: P('#17122a'),
      light: P('#ffcf6b'),
      pointed: false,
    });
    c.rect(0, c.height * 0.92, c.width, c.height, P('#120e22'));
  },
  clock_tower(c, r) {
    c.gradient([0, P('#314d79'), 0.7, P('#e9b48a'), 1, P('#5a4a5c')]);
    clouds(c, r, { count: 4, y0: 0.1, y1: 0.35, color: P('#f6d7c3'), alpha: 0.6 });
    houses(c, r, {
      y: 0.9,
      count: 10,
      width: 0.12,
      height: 0.12,
      walls: [P('#4a3c52')],
      roof: P('#3a2d40'),
      light: P('#ffd27f'),
    });
    const { cx, top } = tower(c, {
      x: 0.5,
      base: 0.95,
      width: 0.16,
      height: 0.62,
      wall: P('#6b5a70'),
      roof: P('#2f2438'),
      light: P('#ffd27f'),
    });
    const u = c.width;
    const cy = top + u * 0.1;
    c.ellipse(cx, cy, u * 0.055, u * 0.055, P('#f8f0dc'));
    c.line(cx, cy, cx, cy - u * 0.04, Math.max(2, u * 0.006), P('#2f2438'));
    c.line(cx, cy, cx + u * 0.03, cy + u * 0.01, Math.max(2, u * 0.006), P('#2f2438'));
  },
  crystal_tower(c, r) {
    c.gradient([0, P('#120f2e'), 0.7, P('#3b2f7a'), 1, P('#1a1640')]);
    stars(c, r, 90, P('#e7e3ff'));
    ridge(c, r, { base: 0.85, amp: 0.12, color: P('#231d4d') });
    const u = c.width;
    const cx = u / 2;
    const base = c.height * 0.85;
    c.glow(cx, base - u * 0.35, u * 0.45, P('#9d8cff'), 0.4);
    c.polygon(
      [cx - u * 0.08, base, cx - u * 0.05, base - u * 0.55, cx, base - u * 0.72, cx, base],
      P('#8f7df0'),
    );
    c.polygon(
      [cx, base, cx, base - u * 0.72, cx + u * 0.05, base - u * 0.55, cx + u * 0.08, base],
      P('#c6bcff'),
    );
    crystals(c, r, { y: 0.86, count: 8, height: 0.1, colors: [P('#7d6bf0'), P('#5fa8ff')] });
  },
  desert(c, r) {
    c.gradient([0, P('#5fa3d9'), 0.55, P('#f7e3b5'), 1, P('#e0a95f')]);
    sun(c, 0.72, 0.2, 0.055, P('#fffbe8'), 0.5);
    ridge(c, r, { base: 0.62, amp: 0.08, freq: 1.5, color: P('#eac387') });
    ridge(c, r, { base: 0.75, amp: 0.12, freq: 1.2, color: P('#deab68') });
    ridge(c, r, { base: 0.92, amp: 0.14, freq: 1, color: P('#c98d4b') });
    for (let k = 0; k < 4; k += 1) {
      const x = (0.1 + r() * 0.8) * c.width;
      const b = (0.8 + r() * 0.1) * c.height;
      const h = c.width * 0.07;
      c.line(x, b, x, b - h, h * 0.18, P('#4f7d3a'));
      c.line(x - h * 0.25, b - h * 0.5, x - h * 0.25, b - h * 0.8, h * 0.12, P('#4f7d3a'));
      c.line(x - h * 0.25, b - h * 0.5, x, b - h * 0.5, h * 0.12, P('#4f7d3a'));
    }
  },
  estate(c, r) {
    c.gradient([0, P('#8fc1e3'), 0.6, P('#e8f3f8'), 1, P('#7fb069')]);
    clouds(c, r, { count: 4, y0: 0.08, y1: 0.3, color: P('#ffffff') });
    ridge(c, r, { base: 0.62, amp: 0.06, color: P('#9cc47f') });
    houses(c, r, {
      y: 0.66,
      count: 1,
      width: 0.5,
      height: 0.16,
      walls: [P('#efe3cf')],
      roof: P('#5d6d8a'),
      light: P('#8ab0d8'),
      x0: 0.5,
      x1: 0.5,
    });
    c.rect(0, c.height * 0.66, c.width, c.height, P('#77a65e'));
    c.polygon(
      [
        c.width * 0.47,
        c.height * 0.66,
        c.width * 0.53,
        c.height * 0.66,
        c.width * 0.7,
        c.height,
        c.width * 0.3,
        c.height,
      ],
      P('#e5d6b4'),
    );
    roundTrees(c, r, { y: 0.78, count: 8, size: 0.04, color: P('#3f7a3a'), trunk: P('#5a4030') });
  },
  forest(c, r) {
    c.gradient([0, P('#a8d5c2'), 0.6, P('#e9f5e1'), 1, P('#4d7a4a')]);
    sun(c, 0.25, 0.22, 0.045, P('#fffbe0'), 0.45);
    ridge(c, r, { base: 0.58, amp: 0.18, color: P('#8fb8a0') });
    conifers(c, r, { y: 0.62, count: 40, height: 0.12, color: P('#5d8f6a') });
    conifers(c, r, { y: 0.78, count: 30, height: 0.2, color: P('#3b6b47') });
    conifers(c, r, { y: 0.95, count: 16, height: 0.3, color: P('#22472d') });
  },
  foundry(c, r) {
    c.gradient([0, P('#3a3a48'), 0.7, P('#b56a3b'), 1, P('#2a2024')]);
    const u = c.width;
    for (const x of [0.22, 0.4, 0.7]) {
      c.rect((x - 0.03) * u, 0.35 * c.height, (x + 0.03) * u, 0.8 * c.height, P('#3b2d2d'));
      smoke(c, r, { x, y: 0.3, color: P('#8d8591'), size: 0.035 });
    }
    houses(c, r, {
      y: 0.85,
      count: 5,
      width: 0.2,
      height: 0.16,
      walls: [P('#4a3636'), P('#3e2e2e')],
      roof: P('#2c2020'),
      light: P('#ff9d3b'),
      pointed: false,
    });
    c.glow(u * 0.5, c.height * 0.85, u * 0.5, P('#ff8a2b'), 0.35);
    c.rect(0, c.height * 0.85, u, c.height, P('#1e1618'));
  },
  frozen_forest(c, r) {
    c.gradient([0, P('#9fb8d9'), 0.6, P('#eef4fb'), 1, P('#dfe8f2')]);
    ridge(c, r, { base: 0.55, amp: 0.2, color: P('#c2d2e6') });
    conifers(c, r, { y: 0.65, count: 34, height: 0.12, color: P('#6f8ea8'), snow: P('#f6fbff') });
    conifers(c, r, { y: 0.85, count: 18, height: 0.24, color: P('#3f5f7a'), snow: P('#ffffff') });
    c.rect(0, c.height * 0.93, c.width, c.height, P('#f3f7fc'));
    flakes(c, r, 180, P('#ffffff'));
  },
  griffin_ranch(c, r) {
    c.gradient([0, P('#7ec4e8'), 0.6, P('#fdf1d6'), 1, P('#a3c46b')]);
    clouds(c, r, { count: 5, y0: 0.1, y1: 0.3, color: P('#ffffff') });
    ridge(c, r, { base: 0.6, amp: 0.16, color: P('#b9cf86') });
    ridge(c, r, { base: 0.78, amp: 0.08, color: P('#8cb25a') });
    const u = c.width;
    for (let k = 0; k < 14; k += 1)
      c.rect(u * k * 0.075, c.height * 0.8, u * k * 0.075 + u * 0.012, c.height * 0.88, P('#7a5a3a'));
    c.rect(0, c.height * 0.82, u, c.height * 0.83, P('#7a5a3a'));
    c.rect(0, c.height * 0.85, u, c.height * 0.86, P('#7a5a3a'));
    birds(c, r, { count: 4, y0: 0.15, y1: 0.4, color: P('#7b4b2a'), size: 0.06 });
  },
  grove(c, r) {
    c.gradient([0, P('#c9e7b3'), 0.6, P('#f6f9df'), 1, P('#5e8c3e')]);
    c.glow(c.width * 0.5, c.height * 0.3, c.width * 0.5, P('#fffbd1'), 0.6);
    ridge(c, r, { base: 0.7, amp: 0.08, color: P('#87b05c') });
    roundTrees(c, r, { y: 0.7, count: 14, size: 0.05, color: P('#5a9a48'), trunk: P('#6b4a2f') });
    roundTrees(c, r, { y: 0.88, count: 8, size: 0.08, color: P('#3d7a35'), trunk: P('#4f3623') });
    wisps(c, r, { count: 14, y0: 0.4, y1: 0.85, color: P('#fff6a6'), size: 0.02 });
  },
  inferno(c, r) {
    c.gradient([0, P('#1a0505'), 0.6, P('#7a1408'), 1, P('#ff7b1c')]);
    ridge(c, r, { base: 0.6, amp: 0.25, color: P('#2b0a06'), steps: 6 });
    flames(c, r, { y: 0.9, count: 26, height: 0.22, colors: [P('#c0260f'), P('#ff6a1a'), P('#ffd04a')] });
    wisps(c, r, { count: 30, y0: 0.1, y1: 0.7, color: P('#ff9a3a'), size: 0.012 });
  },
  island(c, r) {
    c.gradient([0, P('#4fb3e8'), 0.55, P('#c9ecf7'), 1, P('#1e7fb0')]);
    sun(c, 0.2, 0.18, 0.05, P('#fffbe8'), 0.4);
    clouds(c, r, { count: 4, y0: 0.1, y1: 0.3, color: P('#ffffff') });
    water(c, r, { y: 0.6, top: P('#35a7d8'), bottom: P('#0f5f8c'), shimmer: P('#e8fbff') });
    const u = c.width;
    c.ellipse(u * 0.55, c.height * 0.66, u * 0.3, u * 0.08, P('#f2d8a0'));
    c.ellipse(u * 0.55, c.height * 0.64, u * 0.22, u * 0.06, P('#5fa24a'));
    palm(c, 0.48, 0.63, 0.22, P('#7a5a36'), P('#2f7d32'));
    palm(c, 0.62, 0.64, 0.17, P('#7a5a36'), P('#3e8e3a'));
  },
  jungle(c, r) {
    c.gradient([0, P('#bfe3a8'), 0.5, P('#e6f4cf'), 1, P('#24502a')]);
    ridge(c, r, { base: 0.5, amp: 0.2, color: P('#8fbf7a') });
    roundTrees(c, r, { y: 0.55, count: 30, size: 0.05, color: P('#5e9a4a'), trunk: P('#4e3a22') });
    roundTrees(c, r, { y: 0.75, count: 22, size: 0.08, color: P('#357a36'), trunk: P('#3e2c18') });
    roundTrees(c, r, { y: 0.98, count: 12, size: 0.12, color: P('#1f5a28'), trunk: P('#2e2012') });
    for (let k = 0; k < 12; k += 1) {
      const x = r() * c.width;
      c.line(
        x,
        0,
        x + (r() - 0.5) * c.width * 0.05,
        c.height * (0.2 + r() * 0.3),
        Math.max(2, c.width * 0.004),
        P('#2f6b2a'),
      );
    }
  },
  lighthouse(c, r) {
    c.gradient([0, P('#14213d'), 0.6, P('#3d5a80'), 1, P('#0b132b')]);
    stars(c, r, 70, P('#f1f5ff'));
    const u = c.width;
    c.polygon(
      [u * 0.6, c.height * 0.3, u * 1.2, c.height * 0.1, u * 1.2, c.height * 0.5],
      P('#fff2b3'),
      0.25,
    );
    water(c, r, { y: 0.75, top: P('#2b4870'), bottom: P('#0d1a30'), shimmer: P('#fff2b3') });
    c.ellipse(u * 0.6, c.height * 0.78, u * 0.22, u * 0.06, P('#26303d'));
    tower(c, {
      x: 0.6,
      base: 0.77,
      width: 0.11,
      height: 0.45,
      wall: P('#f2f2f2'),
      roof: P('#a83232'),
      top: 'beacon',
      light: P('#fff2b3'),
      stripes: P('#c0392b'),
    });
    c.glow(u * 0.6, c.height * 0.3, u * 0.2, P('#fff2b3'), 0.6);
  },
  monastery(c, r) {
    c.gradient([0, P('#f2c9a0'), 0.6, P('#fbe8d3'), 1, P('#9c8a7a')]);
    sun(c, 0.3, 0.3, 0.05, P('#fff3e0'), 0.4);
    ridge(c, r, { base: 0.5, amp: 0.3, color: P('#c3a38e') });
    ridge(c, r, { base: 0.8, amp: 0.25, color: P('#8a7467') });
    pagoda(c, { x: 0.55, base: 0.62, width: 0.22, levels: 3, wall: P('#f3e6d0'), roof: P('#8f3b2b') });
    clouds(c, r, { count: 3, y0: 0.6, y1: 0.75, color: P('#fff5ec'), alpha: 0.7 });
  },
  mountain_fortress(c, r) {
    c.gradient([0, P('#4a5d7a'), 0.6, P('#c9d3e0'), 1, P('#5b6470')]);
    ridge(c, r, { base: 0.55, amp: 0.3, color: P('#8c98a8') });
    const tops = ridge(c, r, { base: 0.85, amp: 0.35, color: P('#59616d') });
    // The fortress sits on the highest point of the middle half, so it is never cut by the edge.
    let peak = Math.floor(c.width / 4);
    for (let x = peak; x < (c.width * 3) / 4; x += 1) if (tops[x] < tops[peak]) peak = x;
    castle(c, {
      x: peak / c.width,
      base: tops[peak] / c.height + 0.04,
      width: 0.3,
      wall: P('#4b5159'),
      roof: P('#2a2f38'),
      light: P('#ffcf70'),
    });
    flakes(c, r, 60, P('#ffffff'));
  },
  mountains(c, r) {
    c.gradient([0, P('#5d8ac4'), 0.6, P('#e3eef8'), 1, P('#6d7f91')]);
    sun(c, 0.8, 0.18, 0.04, P('#ffffff'), 0.35);
    const back = ridge(c, r, { base: 0.7, amp: 0.6, color: P('#9fb4cc'), freq: 2.5 });
    const snowNoise = ridgeNoise(r, 3);
    for (let x = 0; x < c.width; x += 1) {
      const snowLine = c.height * (0.34 + 0.08 * snowNoise((x / c.width) * 12));
      for (let y = Math.floor(back[x]); y < snowLine; y += 1) c.blend(x, y, P('#ffffff'), 0.85);
    }
    ridge(c, r, { base: 0.75, amp: 0.3, color: P('#6c829b') });
    ridge(c, r, { base: 0.95, amp: 0.2, color: P('#44566b') });
  },
  ninja_temple(c, r) {
    c.gradient([0, P('#2c1e3d'), 0.6, P('#b8476b'), 1, P('#2a1a2e')]);
    sun(c, 0.5, 0.35, 0.12, P('#ffd6d6'), 0.3);
    ridge(c, r, { base: 0.7, amp: 0.2, color: P('#5a2d4a') });
    pagoda(c, { x: 0.5, base: 0.85, width: 0.3, levels: 4, wall: P('#2b1b2c'), roof: P('#140c16') });
    for (let k = 0; k < 30; k += 1)
      c.ellipse(r() * c.width, r() * c.height, c.width * 0.006, c.width * 0.004, P('#ffb7c5'), 0.8);
    c.rect(0, c.height * 0.85, c.width, c.height, P('#140c16'));
  },
  overworld(c, r) {
    c.gradient([0, P('#79b8e0'), 0.45, P('#e7f3fa'), 1, P('#6aa84f')]);
    clouds(c, r, { count: 6, y0: 0.05, y1: 0.3, color: P('#ffffff') });
    ridge(c, r, { base: 0.45, amp: 0.15, color: P('#a3b8c9'), freq: 2 });
    const u = c.width;
    const fields = [P('#9cc25b'), P('#c9b458'), P('#7fae4d'), P('#b7cf6a')];
    for (let row = 0; row < 6; row += 1) {
      const y0 = 0.5 + row * row * 0.014 + row * 0.02;
      const y1 = 0.5 + (row + 1) * (row + 1) * 0.014 + (row + 1) * 0.02;
      let x = -r() * 0.2;
      while (x < 1) {
        const w = 0.12 + r() * 0.2;
        c.rect(x * u, y0 * c.height, (x + w) * u, y1 * c.height, fields[Math.floor(r() * fields.length)]);
        x += w;
      }
    }
    c.polygon(
      [u * 0.48, c.height * 0.5, u * 0.52, c.height * 0.5, u * 0.7, c.height, u * 0.5, c.height],
      P('#d9c69a'),
    );
    roundTrees(c, r, { y: 0.6, count: 10, size: 0.025, color: P('#3f7a3a'), trunk: P('#5a4030') });
    houses(c, r, {
      y: 0.58,
      count: 4,
      width: 0.04,
      height: 0.03,
      walls: [P('#f0e0c0')],
      roof: P('#a0452f'),
      light: null,
    });
  },
  prison(c, r) {
    c.gradient([0, P('#30343a'), 1, P('#5c6168')]);
    const u = c.width;
    for (let row = 0; row < 10; row += 1) {
      for (let col = 0; col < 8; col += 1) {
        const x = (col + (row % 2) * 0.5) * u * 0.14 - u * 0.05;
        const y = row * c.height * 0.1;
        c.rect(x, y, x + u * 0.135, y + c.height * 0.095, mix(P('#4a4f57'), P('#62676f'), r()));
      }
    }
    c.rect(u * 0.25, c.height * 0.2, u * 0.75, c.height * 0.6, P('#141820'));
    c.glow(u * 0.5, c.height * 0.3, u * 0.3, P('#c7d6ff'), 0.4);
    sun(c, 0.6, 0.3, 0.04, P('#eef2ff'), 0.2);
    for (let k = 0; k < 7; k += 1)
      c.rect(u * (0.26 + k * 0.075), c.height * 0.2, u * (0.28 + k * 0.075), c.height * 0.6, P('#22262c'));
    c.rect(u * 0.24, c.height * 0.58, u * 0.76, c.height * 0.62, P('#22262c'));
  },
  pyramid(c, r) {
    c.gradient([0, P('#f39c4a'), 0.5, P('#fbd89b'), 1, P('#e4b06a')]);
    sun(c, 0.25, 0.3, 0.07, P('#fff0c8'), 0.45);
    ridge(c, r, { base: 0.72, amp: 0.06, freq: 1.3, color: P('#e9c080') });
    pyramid(c, { x: 0.6, base: 0.74, width: 0.62, light: P('#f2cd86'), dark: P('#b9853e') });
    pyramid(c, { x: 0.25, base: 0.76, width: 0.3, light: P('#efc47a'), dark: P('#a87636') });
    ridge(c, r, { base: 0.95, amp: 0.1, freq: 1, color: P('#d39a52') });
  },
  river_of_the_dead(c, r) {
    c.gradient([0, P('#0c1412'), 0.6, P('#23362f'), 1, P('#0a0f0d')]);
    c.glow(c.width * 0.5, c.height * 0.3, c.width * 0.12, P('#d8f5e0'), 0.5);
    ridge(c, r, { base: 0.6, amp: 0.1, color: P('#14201c') });
    water(c, r, { y: 0.68, top: P('#1f5a49'), bottom: P('#0b1f19'), shimmer: P('#9effd0') });
    for (let k = 0; k < 5; k += 1) deadTree(c, r, r(), 0.66, 0.18 + r() * 0.1, P('#070a09'));
    wisps(c, r, { count: 16, y0: 0.55, y1: 0.95, color: P('#7dffc4'), size: 0.025 });
    ship(c, 0.45, 0.82, 0.16, P('#0a0f0d'), P('#3e6b5c'));
  },
  ruins(c, r) {
    c.gradient([0, P('#b8c9d9'), 0.6, P('#f1ece1'), 1, P('#a69a7c')]);
    ridge(c, r, { base: 0.62, amp: 0.1, color: P('#c6bba0') });
    const u = c.width;
    for (let k = 0; k < 7; k += 1) {
      const x = u * (0.1 + k * 0.13);
      const h = c.height * (0.15 + r() * 0.35);
      const base = c.height * 0.8;
      c.rect(x, base - h, x + u * 0.06, base, P('#e2d8c3'));
      c.rect(x + u * 0.04, base - h, x + u * 0.06, base, P('#c4b79b'));
      c.polygon([x, base - h, x + u * 0.06, base - h, x + u * 0.03, base - h - u * 0.03 * r()], P('#e2d8c3'));
    }
    c.rect(0, c.height * 0.8, u, c.height, P('#9a8d6f'));
    roundTrees(c, r, { y: 0.86, count: 6, size: 0.03, color: P('#6f8a4d'), trunk: P('#5a4a30') });
  },
  sea(c, r) {
    c.gradient([0, P('#5aa9e6'), 0.5, P('#d9f0fb'), 1, P('#1d5f8c')]);
    sun(c, 0.7, 0.3, 0.05, P('#fff8dc'), 0.5);
    clouds(c, r, { count: 5, y0: 0.08, y1: 0.35, color: P('#ffffff') });
    water(c, r, { y: 0.5, top: P('#3a93c7'), bottom: P('#0d3b5e'), shimmer: P('#ffffff') });
    ship(c, 0.3, 0.58, 0.12, P('#5b3a26'), P('#f6f0e2'));
    birds(c, r, { count: 6, y0: 0.15, y1: 0.4, color: P('#2f3e4e') });
  },
  sky_realm(c, r) {
    c.gradient([0, P('#8ec5ff'), 0.6, P('#f2f8ff'), 1, P('#ffd9ec')]);
    clouds(c, r, { count: 10, y0: 0.5, y1: 0.95, color: P('#ffffff'), alpha: 0.9 });
    const u = c.width;
    for (const [x, y, w] of [
      [0.3, 0.45, 0.28],
      [0.72, 0.3, 0.18],
      [0.8, 0.62, 0.14],
    ]) {
      c.polygon(
        [(x - w / 2) * u, y * c.height, (x + w / 2) * u, y * c.height, x * u, y * c.height + w * u * 0.7],
        P('#8c7a6b'),
      );
      c.ellipse(x * u, y * c.height, (w / 2) * u, w * u * 0.08, P('#7cc86a'));
      tower(c, {
        x,
        base: y,
        width: w * 0.15,
        height: w * 0.4,
        wall: P('#fffaf0'),
        roof: P('#6fa8dc'),
      });
    }
    clouds(c, r, { count: 4, y0: 0.1, y1: 0.3, color: P('#ffffff'), alpha: 0.6 });
  },
  spider_forest(c, r) {
    c.gradient([0, P('#1c1a2b'), 0.6, P('#3e3a5a'), 1, P('#151320')]);
    c.glow(c.width * 0.7, c.height * 0.25, c.width * 0.1, P('#e8e4ff'), 0.6);
    for (let k = 0; k < 9; k += 1) deadTree(c, r, r(), 0.95, 0.3 + r() * 0.3, P('#0d0c14'));
    const u = c.width;
    for (const [cx, cy, size] of [
      [0.3, 0.3, 0.14],
      [0.78, 0.55, 0.1],
    ]) {
      const R = size * u;
      for (let k = 0; k < 8; k += 1) {
        const a = (k / 8) * Math.PI * 2;
        c.line(
          cx * u,
          cy * c.height,
          cx * u + Math.cos(a) * R,
          cy * c.height + Math.sin(a) * R,
          1.5,
          P('#d7d3ea'),
          0.7,
        );
      }
      for (let ring = 1; ring <= 4; ring += 1) {
        for (let k = 0; k < 8; k += 1) {
          const a0 = (k / 8) * Math.PI * 2;
          const a1 = ((k + 1) / 8) * Math.PI * 2;
          const rr = (R * ring) / 4.5;
          c.line(
            cx * u + Math.cos(a0) * rr,
            cy * c.height + Math.sin(a0) * rr,
            cx * u + Math.cos(a1) * rr,
            cy * c.height + Math.sin(a1) * rr,
            1.2,
            P('#d7d3ea'),
            0.5,
          );
        }
      }
    }
    c.rect(0, c.height * 0.94, u, c.height, P('#0d0c14'));
  },
  swamp(c, r) {
    c.gradient([0, P('#5b6b4a'), 0.6, P('#a9b48a'), 1, P('#2f3a26')]);
    ridge(c, r, { base: 0.6, amp: 0.08, color: P('#6f7d55') });
    water(c, r, { y: 0.68, top: P('#55613f'), bottom: P('#252d1c'), shimmer: P('#c8d49a') });
    for (let k = 0; k < 6; k += 1) deadTree(c, r, r(), 0.7 + r() * 0.2, 0.2 + r() * 0.15, P('#2a2a1c'));
    wisps(c, r, { count: 20, y0: 0.4, y1: 0.9, color: P('#e8ff9a'), size: 0.015 });
  },
  temple(c) {
    c.gradient([0, P('#ffcf8a'), 0.6, P('#fff1d6'), 1, P('#c7a46b')]);
    sun(c, 0.5, 0.28, 0.08, P('#fff8e5'), 0.5);
    const u = c.width;
    const base = c.height * 0.8;
    for (let step = 0; step < 4; step += 1) {
      c.rect(
        u * (0.15 - step * 0.03),
        base + step * u * 0.03,
        u * (0.85 + step * 0.03),
        base + (step + 1) * u * 0.03,
        P('#e8d5b0'),
      );
    }
    c.rect(u * 0.2, base - u * 0.02, u * 0.8, base, P('#d8c39a'));
    for (let k = 0; k < 6; k += 1)
      c.rect(u * (0.23 + k * 0.1), base - u * 0.3, u * (0.27 + k * 0.1), base - u * 0.02, P('#f4e8d0'));
    c.rect(u * 0.18, base - u * 0.34, u * 0.82, base - u * 0.3, P('#e2cfa6'));
    c.polygon([u * 0.16, base - u * 0.34, u * 0.84, base - u * 0.34, u * 0.5, base - u * 0.46], P('#d4bc8e'));
  },
  tower(c, r) {
    c.gradient([0, P('#3a2e5c'), 0.7, P('#c77d8a'), 1, P('#40334a')]);
    stars(c, r, 40, P('#fff0f5'), 0.3);
    ridge(c, r, { base: 0.85, amp: 0.12, color: P('#3b2c45') });
    tower(c, {
      x: 0.5,
      base: 0.85,
      width: 0.14,
      height: 0.55,
      wall: P('#5c4a6e'),
      roof: P('#2a1f38'),
      light: P('#ffd27f'),
    });
    c.glow(c.width * 0.5, c.height * 0.3, c.width * 0.12, P('#ffd27f'), 0.25);
  },
  town(c, r) {
    c.gradient([0, P('#86c1e8'), 0.6, P('#eef7fb'), 1, P('#9fc27a')]);
    clouds(c, r, { count: 5, y0: 0.05, y1: 0.3, color: P('#ffffff') });
    ridge(c, r, { base: 0.6, amp: 0.12, color: P('#a8c98a') });
    houses(c, r, {
      y: 0.7,
      count: 12,
      width: 0.1,
      height: 0.08,
      walls: [P('#f2e2c4'), P('#e9d3b0'), P('#f5ead8')],
      roof: P('#b4553a'),
      light: P('#6c8fb0'),
    });
    tower(c, { x: 0.5, base: 0.72, width: 0.06, height: 0.2, wall: P('#e4d6bc'), roof: P('#8a3a2a') });
    houses(c, r, {
      y: 0.86,
      count: 8,
      width: 0.14,
      height: 0.1,
      walls: [P('#efdcb8'), P('#e3c89c')],
      roof: P('#9e4631'),
      light: P('#5d7f9f'),
    });
    c.rect(0, c.height * 0.9, c.width, c.height, P('#c9b58c'));
  },
  toy_town(c, r) {
    c.gradient([0, P('#ffd1e8'), 0.6, P('#fff6fb'), 1, P('#b5e6a8')]);
    clouds(c, r, { count: 5, y0: 0.05, y1: 0.3, color: P('#ffffff') });
    const colors = [P('#ff6b6b'), P('#ffd93d'), P('#6bcbff'), P('#8be28b'), P('#c99bff')];
    houses(c, r, {
      y: 0.72,
      count: 10,
      width: 0.11,
      height: 0.1,
      walls: colors,
      roof: P('#ff8c42'),
      light: P('#ffffff'),
    });
    houses(c, r, {
      y: 0.9,
      count: 7,
      width: 0.15,
      height: 0.12,
      walls: colors,
      roof: P('#5b7cfa'),
      light: P('#ffffff'),
    });
    for (let k = 0; k < 8; k += 1) {
      const x = r() * c.width;
      const s = c.width * 0.03;
      c.rect(x, c.height * 0.94 - s, x + s, c.height * 0.94, colors[k % colors.length]);
    }
    c.rect(0, c.height * 0.94, c.width, c.height, P('#8fd47f'));
  },
  tundra(c, r) {
    c.gradient([0, P('#0f1d33'), 0.55, P('#2f4d6e'), 1, P('#dce7f2')]);
    stars(c, r, 60, P('#ffffff'), 0.4);
    // Aurora curtains: bright at their wavy lower edge, fading upwards.
    for (const [color, shift] of [
      [P('#5dffb0'), 0],
      [P('#7fc8ff'), 0.07],
    ]) {
      const noise = ridgeNoise(r, 3);
      for (let x = 0; x < c.width; x += 1) {
        const edge = c.height * (0.22 + shift + 0.16 * noise((x / c.width) * 3));
        const length = c.height * (0.12 + 0.1 * noise((x / c.width) * 9 + 5));
        for (let y = Math.max(0, Math.floor(edge - length)); y < edge; y += 1) {
          c.blend(x, y, color, 0.4 * (1 - (edge - y) / length));
        }
      }
    }
    ridge(c, r, { base: 0.62, amp: 0.1, color: P('#8ea6c0') });
    ridge(c, r, { base: 0.75, amp: 0.04, color: P('#e6eef7') });
    flakes(c, r, 100, P('#ffffff'));
  },
  underground_city(c, r) {
    c.gradient([0, P('#0e0c12'), 0.7, P('#3a2b2a'), 1, P('#151013')]);
    c.glow(c.width * 0.5, c.height * 0.75, c.width * 0.6, P('#ffb56b'), 0.35);
    houses(c, r, {
      y: 0.8,
      count: 14,
      width: 0.08,
      height: 0.22,
      walls: [P('#4a3a3a'), P('#3c2f30')],
      roof: P('#2a2022'),
      light: P('#ffc97a'),
      pointed: false,
    });
    houses(c, r, {
      y: 0.92,
      count: 10,
      width: 0.1,
      height: 0.14,
      walls: [P('#2c2224')],
      roof: P('#1e1719'),
      light: P('#ffb35a'),
      pointed: false,
    });
    stalactites(c, r, { count: 34, length: 0.3, color: P('#07060a') });
    c.rect(0, c.height * 0.92, c.width, c.height, P('#0c0a0d'));
  },
  viking_village(c, r) {
    c.gradient([0, P('#6d8aa8'), 0.55, P('#dfe8ef'), 1, P('#33506b')]);
    ridge(c, r, { base: 0.5, amp: 0.3, color: P('#8aa0b4') });
    water(c, r, { y: 0.68, top: P('#4b6c88'), bottom: P('#1f3347'), shimmer: P('#e6f0f7') });
    houses(c, r, {
      y: 0.66,
      count: 6,
      width: 0.14,
      height: 0.06,
      walls: [P('#6b4a32'), P('#5a3d28')],
      roof: P('#3d2b1e'),
      light: P('#ffcc70'),
      x0: 0.05,
      x1: 0.6,
    });
    ship(c, 0.72, 0.8, 0.2, P('#4a3020'), P('#c0392b'));
    for (let k = 0; k < 4; k += 1)
      c.rect(
        c.width * (0.67 + k * 0.035),
        c.height * 0.8 - c.width * 0.1,
        c.width * (0.685 + k * 0.035),
        c.height * 0.8 - c.width * 0.085,
        P('#e8d8b0'),
      );
  },
  volcano(c, r) {
    c.gradient([0, P('#2a1a1a'), 0.6, P('#8a3a22'), 1, P('#2a1410')]);
    const u = c.width;
    smoke(c, r, { x: 0.5, y: 0.3, color: P('#5a4a48'), puffs: 9, size: 0.05 });
    c.polygon(
      [u * 0.05, c.height, u * 0.42, c.height * 0.35, u * 0.58, c.height * 0.35, u * 0.95, c.height],
      P('#3a2420'),
    );
    c.glow(u * 0.5, c.height * 0.35, u * 0.25, P('#ff7a1a'), 0.7);
    for (let k = 0; k < 5; k += 1) {
      let x = u * (0.46 + r() * 0.08);
      let y = c.height * 0.36;
      for (let s = 0; s < 6; s += 1) {
        const nx = x + (r() - 0.5) * u * 0.08;
        const ny = y + c.height * 0.08;
        c.line(x, y, nx, ny, Math.max(2, u * 0.008), P('#ff9a2a'));
        x = nx;
        y = ny;
      }
    }
    ridge(c, r, { base: 1.02, amp: 0.12, color: P('#1e1210') });
  },
};

const largeArtworkKinds = new Set([
  'canyon',
  'castle',
  'cave',
  'city',
  'desert',
  'forest',
  'frozen_forest',
  'grove',
  'inferno',
  'island',
  'jungle',
  'mountain_fortress',
  'mountains',
  'overworld',
  'pyramid',
  'river_of_the_dead',
  'ruins',
  'sea',
  'sky_realm',
  'spider_forest',
  'swamp',
  'temple',
  'town',
  'tundra',
  'underground_city',
  'volcano',
]);

// ---------------------------------------------------------------------------------------------------------
// The guide pictures: a quiet sketch of each screen the guide talks about.

const guideTheme = {
  background: P('#1b1e24'),
  panel: P('#252a33'),
  raised: P('#2f3541'),
  text: P('#c9d1dc'),
  faint: P('#6b7686'),
  accent: P('#d9a441'),
  green: P('#5bbf7a'),
  blue: P('#5a9bd8'),
};

function textLines(c, random, { x, y, width, count, height, color, gap = 1.9 }) {
  for (let k = 0; k < count; k += 1) {
    const w = width * (0.35 + random() * 0.65);
    c.rect(x, y + k * height * gap, x + w, y + k * height * gap + height, color);
  }
}

function frame(c, title) {
  const t = guideTheme;
  c.rect(0, 0, c.width, c.height, t.background);
  c.rect(0, 0, c.width, 44, t.panel);
  c.rect(16, 16, 16 + 20 * title, 28, t.accent);
  for (let k = 0; k < 5; k += 1) c.rect(c.width - 90 - k * 90, 16, c.width - 30 - k * 90, 28, t.raised);
}

const guideRecipes = {
  main(c, r) {
    const t = guideTheme;
    frame(c, 6);
    c.rect(12, 56, 820, c.height - 64, t.panel);
    textLines(c, r, { x: 28, y: 72, width: 760, count: 38, height: 8, color: t.text });
    for (let k = 0; k < 10; k += 1) {
      const y = 72 + Math.floor(r() * 38) * 15.2;
      c.rect(28, y, 28 + 60 + r() * 120, y + 8, [t.green, t.accent, t.blue][k % 3]);
    }
    c.rect(12, c.height - 56, 820, c.height - 12, t.raised);
    c.rect(832, 56, c.width - 12, 380, t.panel);
    c.rect(832, 392, c.width - 12, c.height - 12, t.panel);
    for (let k = 0; k < 4; k += 1) {
      c.rect(848, 76 + k * 72, 1000, 88 + k * 72, t.text);
      c.rect(848, 98 + k * 72, c.width - 28, 112 + k * 72, t.raised);
      c.rect(
        848,
        98 + k * 72,
        848 + (c.width - 876) * (0.3 + r() * 0.7),
        112 + k * 72,
        k % 2 ? t.blue : t.green,
      );
    }
    textLines(c, r, { x: 848, y: 410, width: 300, count: 20, height: 7, color: t.faint, gap: 2.4 });
  },
  settings(c, r) {
    const t = guideTheme;
    frame(c, 5);
    c.rect(0, 0, c.width, c.height, t.background, 0.6);
    const x0 = 200;
    const x1 = c.width - 200;
    c.rect(x0, 90, x1, c.height - 70, t.panel);
    c.rect(x0, 90, x1, 140, t.raised);
    for (let k = 0; k < 5; k += 1)
      c.rect(x0 + 20 + k * 130, 108, x0 + 120 + k * 130, 122, k === 0 ? t.accent : t.faint);
    for (let row = 0; row < 11; row += 1) {
      const y = 170 + row * 46;
      c.rect(x0 + 30, y, x0 + 30 + 180 + r() * 140, y + 12, t.text);
      const on = r() < 0.5;
      c.ellipse(x1 - 70, y + 6, 22, 12, on ? t.green : t.faint);
      c.ellipse(on ? x1 - 60 : x1 - 80, y + 6, 9, 9, t.text);
    }
  },
  map(c, r) {
    const t = guideTheme;
    frame(c, 3);
    c.rect(12, 56, c.width - 12, c.height - 12, P('#20262e'));
    const cell = 56;
    const rooms = [];
    for (let gy = 2; gy < 13; gy += 1) {
      for (let gx = 2; gx < 20; gx += 1) if (r() < 0.45) rooms.push([gx * cell, gy * cell]);
    }
    const has = new Set(rooms.map(([x, y]) => `${x},${y}`));
    for (const [x, y] of rooms) {
      if (has.has(`${x + cell},${y}`)) c.line(x, y, x + cell, y, 3, t.faint);
      if (has.has(`${x},${y + cell}`)) c.line(x, y, x, y + cell, 3, t.faint);
    }
    for (const [x, y] of rooms) c.rect(x - 12, y - 12, x + 12, y + 12, r() < 0.15 ? t.accent : t.blue);
    const [hx, hy] = rooms[Math.floor(rooms.length / 2)];
    c.glow(hx, hy, 60, t.accent, 0.6);
    c.rect(c.width - 260, 70, c.width - 24, 260, t.panel);
    textLines(c, r, { x: c.width - 244, y: 90, width: 200, count: 10, height: 7, color: t.text });
  },
  profiles(c, r) {
    const t = guideTheme;
    frame(c, 4);
    c.rect(12, 56, 340, c.height - 12, t.panel);
    for (let k = 0; k < 12; k += 1) {
      c.rect(24, 70 + k * 52, 328, 112 + k * 52, k === 2 ? t.raised : t.panel);
      c.rect(36, 84 + k * 52, 36 + 120 + r() * 140, 96 + k * 52, k === 2 ? t.accent : t.text);
    }
    c.rect(352, 56, c.width - 12, c.height - 12, t.background);
    for (let k = 0; k < 8; k += 1) {
      const y = 76 + k * 84;
      c.rect(372, y, c.width - 32, y + 70, t.panel);
      c.rect(388, y + 14, 388 + 100 + r() * 120, y + 26, t.blue);
      c.rect(388, y + 40, 388 + 300 + r() * 400, y + 52, t.faint);
    }
  },
  library(c, r) {
    const t = guideTheme;
    frame(c, 4);
    c.rect(12, 56, c.width - 12, 100, t.panel);
    c.rect(24, 68, 420, 88, t.raised);
    for (let row = 0; row < 4; row += 1) {
      for (let col = 0; col < 5; col += 1) {
        const x = 24 + col * 234;
        const y = 116 + row * 170;
        c.rect(x, y, x + 220, y + 156, t.panel);
        c.rect(x + 12, y + 12, x + 208, y + 80, mix(t.blue, t.green, r()), 0.6);
        textLines(c, r, { x: x + 12, y: y + 94, width: 190, count: 3, height: 8, color: t.text, gap: 2.2 });
      }
    }
  },
};

// ---------------------------------------------------------------------------------------------------------
// Jobs

function artworkJob(kind) {
  const size = largeArtworkKinds.has(kind) ? largeArtworkSize : smallArtworkSize;
  return { kind: 'artwork', name: kind, path: join(artworkFolder, `${kind}.png`), width: size, height: size };
}

function guideJob(key) {
  return {
    kind: 'guide',
    name: key,
    path: join(guideFolder, `${key}.jpg`),
    width: guideWidth,
    height: guideHeight,
  };
}

function render(job) {
  const canvas = new Canvas(job.width, job.height);
  const random = seededRandom(`${job.kind}:${job.name}`);
  if (job.kind === 'artwork') {
    artworkRecipes[job.name](canvas, random);
    return PNG.sync.write(
      { width: job.width, height: job.height, data: canvas.data },
      { colorType: 2, inputColorType: 2, inputHasAlpha: false, filterType: 1, deflateLevel: 6 },
    );
  }
  guideRecipes[job.name](canvas, random);
  const rgba = Buffer.alloc(job.width * job.height * 4, 255);
  for (let i = 0, j = 0; i < canvas.data.length; i += 3, j += 4) {
    rgba[j] = canvas.data[i];
    rgba[j + 1] = canvas.data[i + 1];
    rgba[j + 2] = canvas.data[i + 2];
  }
  return jpeg.encode({ width: job.width, height: job.height, data: rgba }, 85).data;
}

function write(job) {
  const bytes = render(job);
  const temporary = `${job.path}.${process.pid}.tmp`;
  writeFileSync(temporary, bytes);
  renameSync(temporary, job.path);
}

function isUpToDate(path, scriptTime) {
  try {
    return statSync(path).mtimeMs >= scriptTime;
  } catch {
    return false;
  }
}

async function main() {
  const force = process.argv.includes('--force');
  const scriptTime = statSync(scriptPath).mtimeMs;
  const jobs = [
    ...Object.keys(artworkRecipes).map(artworkJob),
    ...Object.keys(guideRecipes).map(guideJob),
  ].filter((job) => force || !isUpToDate(job.path, scriptTime));
  if (jobs.length === 0) return;
  mkdirSync(artworkFolder, { recursive: true });
  mkdirSync(guideFolder, { recursive: true });

  // The largest pictures first, spread over a few threads, so the slowest ones do not finish last alone.
  jobs.sort((a, b) => b.width * b.height - a.width * a.height);
  const threads = Math.max(1, Math.min(availableParallelism(), 8, jobs.length));
  const started = Date.now();
  let next = 0;
  await Promise.all(
    Array.from(
      { length: threads },
      () =>
        new Promise((resolve, reject) => {
          const worker = new Worker(scriptPath, { workerData: { role: 'painter' } });
          const feed = () => {
            if (next < jobs.length) worker.postMessage(jobs[next++]);
            else worker.terminate().then(resolve, reject);
          };
          worker.on('message', feed);
          worker.on('error', reject);
          feed();
        }),
    ),
  );
  console.log(`generated ${jobs.length} pictures in ${((Date.now() - started) / 1000).toFixed(1)} s`);
}

if (isMainThread) {
  main().catch((error) => {
    console.error(
      `Could not generate the pictures: ${error instanceof Error ? error.message : String(error)}`,
    );
    process.exit(1);
  });
} else if (workerData?.role === 'painter') {
  parentPort.on('message', (job) => {
    write(job);
    parentPort.postMessage(job.name);
  });
}
