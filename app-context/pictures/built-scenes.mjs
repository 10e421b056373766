import { mix, rgb as P } from './color.mjs';
import { crystals, ridge, stalactites, water } from './land.mjs';
import { roundTrees } from './plants.mjs';
import { birds, clouds, flakes, smoke, stars, sun } from './sky.mjs';
import { castle, houses, pagoda, pyramid, ship, tower } from './structures.mjs';

/** The zones around buildings, one recipe per artwork kind: the recipe paints a whole canvas, drawing every
 * random choice from `r`. */
export const builtScenes = {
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
  ninja_temple(c, r) {
    c.gradient([0, P('#2c1e3d'), 0.6, P('#b8476b'), 1, P('#2a1a2e')]);
    sun(c, 0.5, 0.35, 0.12, P('#ffd6d6'), 0.3);
    ridge(c, r, { base: 0.7, amp: 0.2, color: P('#5a2d4a') });
    pagoda(c, { x: 0.5, base: 0.85, width: 0.3, levels: 4, wall: P('#2b1b2c'), roof: P('#140c16') });
    for (let k = 0; k < 30; k += 1)
      c.ellipse(r() * c.width, r() * c.height, c.width * 0.006, c.width * 0.004, P('#ffb7c5'), 0.8);
    c.rect(0, c.height * 0.85, c.width, c.height, P('#140c16'));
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
};
