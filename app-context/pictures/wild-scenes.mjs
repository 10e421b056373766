import { clamp01, rgb as P } from './color.mjs';
import { crystals, flames, ridge, stalactites, water } from './land.mjs';
import { conifers, deadTree, palm, roundTrees } from './plants.mjs';
import { ridgeNoise } from './random.mjs';
import { birds, clouds, flakes, smoke, stars, sun, wisps } from './sky.mjs';
import { houses, ship, tower } from './structures.mjs';

/** The zones of open country, one recipe per artwork kind: the recipe paints a whole canvas, drawing every
 * random choice from `r`. */
export const wildScenes = {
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
  forest(c, r) {
    c.gradient([0, P('#a8d5c2'), 0.6, P('#e9f5e1'), 1, P('#4d7a4a')]);
    sun(c, 0.25, 0.22, 0.045, P('#fffbe0'), 0.45);
    ridge(c, r, { base: 0.58, amp: 0.18, color: P('#8fb8a0') });
    conifers(c, r, { y: 0.62, count: 40, height: 0.12, color: P('#5d8f6a') });
    conifers(c, r, { y: 0.78, count: 30, height: 0.2, color: P('#3b6b47') });
    conifers(c, r, { y: 0.95, count: 16, height: 0.3, color: P('#22472d') });
  },
  frozen_forest(c, r) {
    c.gradient([0, P('#9fb8d9'), 0.6, P('#eef4fb'), 1, P('#dfe8f2')]);
    ridge(c, r, { base: 0.55, amp: 0.2, color: P('#c2d2e6') });
    conifers(c, r, { y: 0.65, count: 34, height: 0.12, color: P('#6f8ea8'), snow: P('#f6fbff') });
    conifers(c, r, { y: 0.85, count: 18, height: 0.24, color: P('#3f5f7a'), snow: P('#ffffff') });
    c.rect(0, c.height * 0.93, c.width, c.height, P('#f3f7fc'));
    flakes(c, r, 180, P('#ffffff'));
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
  river_of_the_dead(c, r) {
    c.gradient([0, P('#0c1412'), 0.6, P('#23362f'), 1, P('#0a0f0d')]);
    c.glow(c.width * 0.5, c.height * 0.3, c.width * 0.12, P('#d8f5e0'), 0.5);
    ridge(c, r, { base: 0.6, amp: 0.1, color: P('#14201c') });
    water(c, r, { y: 0.68, top: P('#1f5a49'), bottom: P('#0b1f19'), shimmer: P('#9effd0') });
    for (let k = 0; k < 5; k += 1) deadTree(c, r, r(), 0.66, 0.18 + r() * 0.1, P('#070a09'));
    wisps(c, r, { count: 16, y0: 0.55, y1: 0.95, color: P('#7dffc4'), size: 0.025 });
    ship(c, 0.45, 0.82, 0.16, P('#0a0f0d'), P('#3e6b5c'));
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
