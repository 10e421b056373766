import { mix, rgb } from './color.mjs';

// A quiet sketch of each screen the guide talks about: panels, bars for lines of text, a few coloured
// highlights. Coordinates are pixels of the fixed guide picture size.

export const guideWidth = 1200;
export const guideHeight = 800;

const theme = {
  background: rgb('#1b1e24'),
  panel: rgb('#252a33'),
  raised: rgb('#2f3541'),
  text: rgb('#c9d1dc'),
  faint: rgb('#6b7686'),
  accent: rgb('#d9a441'),
  green: rgb('#5bbf7a'),
  blue: rgb('#5a9bd8'),
};

/** `count` bars standing for lines of text, of random lengths up to `width`, `gap` line heights apart. */
function textLines(c, random, { x, y, width, count, height, color, gap = 1.9 }) {
  for (let k = 0; k < count; k += 1) {
    const w = width * (0.35 + random() * 0.65);
    c.rect(x, y + k * height * gap, x + w, y + k * height * gap + height, color);
  }
}

/** The window every screen sits in: its top bar with a title `title` letters long and five buttons. */
function frame(c, title) {
  c.rect(0, 0, c.width, c.height, theme.background);
  c.rect(0, 0, c.width, 44, theme.panel);
  c.rect(16, 16, 16 + 20 * title, 28, theme.accent);
  for (let k = 0; k < 5; k += 1) c.rect(c.width - 90 - k * 90, 16, c.width - 30 - k * 90, 28, theme.raised);
}

/** The guide pictures by name; each recipe paints a whole canvas, drawing every random choice from `r`. */
export const guideScenes = {
  main(c, r) {
    frame(c, 6);
    c.rect(12, 56, 820, c.height - 64, theme.panel);
    textLines(c, r, { x: 28, y: 72, width: 760, count: 38, height: 8, color: theme.text });
    for (let k = 0; k < 10; k += 1) {
      const y = 72 + Math.floor(r() * 38) * 15.2;
      c.rect(28, y, 28 + 60 + r() * 120, y + 8, [theme.green, theme.accent, theme.blue][k % 3]);
    }
    c.rect(12, c.height - 56, 820, c.height - 12, theme.raised);
    c.rect(832, 56, c.width - 12, 380, theme.panel);
    c.rect(832, 392, c.width - 12, c.height - 12, theme.panel);
    for (let k = 0; k < 4; k += 1) {
      c.rect(848, 76 + k * 72, 1000, 88 + k * 72, theme.text);
      c.rect(848, 98 + k * 72, c.width - 28, 112 + k * 72, theme.raised);
      c.rect(
        848,
        98 + k * 72,
        848 + (c.width - 876) * (0.3 + r() * 0.7),
        112 + k * 72,
        k % 2 ? theme.blue : theme.green,
      );
    }
    textLines(c, r, { x: 848, y: 410, width: 300, count: 20, height: 7, color: theme.faint, gap: 2.4 });
  },
  settings(c, r) {
    frame(c, 5);
    c.rect(0, 0, c.width, c.height, theme.background, 0.6);
    const x0 = 200;
    const x1 = c.width - 200;
    c.rect(x0, 90, x1, c.height - 70, theme.panel);
    c.rect(x0, 90, x1, 140, theme.raised);
    for (let k = 0; k < 5; k += 1)
      c.rect(x0 + 20 + k * 130, 108, x0 + 120 + k * 130, 122, k === 0 ? theme.accent : theme.faint);
    for (let row = 0; row < 11; row += 1) {
      const y = 170 + row * 46;
      c.rect(x0 + 30, y, x0 + 30 + 180 + r() * 140, y + 12, theme.text);
      const on = r() < 0.5;
      c.ellipse(x1 - 70, y + 6, 22, 12, on ? theme.green : theme.faint);
      c.ellipse(on ? x1 - 60 : x1 - 80, y + 6, 9, 9, theme.text);
    }
  },
  map(c, r) {
    frame(c, 3);
    c.rect(12, 56, c.width - 12, c.height - 12, rgb('#20262e'));
    const cell = 56;
    const rooms = [];
    for (let gy = 2; gy < 13; gy += 1) {
      for (let gx = 2; gx < 20; gx += 1) if (r() < 0.45) rooms.push([gx * cell, gy * cell]);
    }
    const has = new Set(rooms.map(([x, y]) => `${x},${y}`));
    for (const [x, y] of rooms) {
      if (has.has(`${x + cell},${y}`)) c.line(x, y, x + cell, y, 3, theme.faint);
      if (has.has(`${x},${y + cell}`)) c.line(x, y, x, y + cell, 3, theme.faint);
    }
    for (const [x, y] of rooms)
      c.rect(x - 12, y - 12, x + 12, y + 12, r() < 0.15 ? theme.accent : theme.blue);
    const [hx, hy] = rooms[Math.floor(rooms.length / 2)];
    c.glow(hx, hy, 60, theme.accent, 0.6);
    c.rect(c.width - 260, 70, c.width - 24, 260, theme.panel);
    textLines(c, r, { x: c.width - 244, y: 90, width: 200, count: 10, height: 7, color: theme.text });
  },
  profiles(c, r) {
    frame(c, 4);
    c.rect(12, 56, 340, c.height - 12, theme.panel);
    for (let k = 0; k < 12; k += 1) {
      c.rect(24, 70 + k * 52, 328, 112 + k * 52, k === 2 ? theme.raised : theme.panel);
      c.rect(36, 84 + k * 52, 36 + 120 + r() * 140, 96 + k * 52, k === 2 ? theme.accent : theme.text);
    }
    c.rect(352, 56, c.width - 12, c.height - 12, theme.background);
    for (let k = 0; k < 8; k += 1) {
      const y = 76 + k * 84;
      c.rect(372, y, c.width - 32, y + 70, theme.panel);
      c.rect(388, y + 14, 388 + 100 + r() * 120, y + 26, theme.blue);
      c.rect(388, y + 40, 388 + 300 + r() * 400, y + 52, theme.faint);
    }
  },
  library(c, r) {
    frame(c, 4);
    c.rect(12, 56, c.width - 12, 100, theme.panel);
    c.rect(24, 68, 420, 88, theme.raised);
    for (let row = 0; row < 4; row += 1) {
      for (let col = 0; col < 5; col += 1) {
        const x = 24 + col * 234;
        const y = 116 + row * 170;
        c.rect(x, y, x + 220, y + 156, theme.panel);
        c.rect(x + 12, y + 12, x + 208, y + 80, mix(theme.blue, theme.green, r()), 0.6);
        textLines(c, r, {
          x: x + 12,
          y: y + 94,
          width: 190,
          count: 3,
          height: 8,
          color: theme.text,
          gap: 2.2,
        });
      }
    }
  },
};
