import { clamp01, mix } from './color.mjs';

/** Splits a flat list a0, b0, a1, b1, ... into pairs [a, b]. */
function pairs(flat) {
  const result = [];
  for (let i = 0; i < flat.length; i += 2) result.push([flat[i], flat[i + 1]]);
  return result;
}

/** An RGB raster with anti-aliased shapes; coordinates are pixels, y grows downwards. */
export class Canvas {
  constructor(width, height) {
    this.width = width;
    this.height = height;
    // Clamped, so that blended values round to the nearest step instead of being cut off.
    this.data = new Uint8ClampedArray(width * height * 3);
  }

  /** Lays `color` over one pixel with the given opacity; pixels outside and opacities of 0 are ignored. */
  blend(x, y, color, alpha) {
    if (!(alpha > 0) || x < 0 || y < 0 || x >= this.width || y >= this.height) return;
    const i = (y * this.width + x) * 3;
    const a = alpha > 1 ? 1 : alpha;
    this.data[i] += (color[0] - this.data[i]) * a;
    this.data[i + 1] += (color[1] - this.data[i + 1]) * a;
    this.data[i + 2] += (color[2] - this.data[i + 2]) * a;
  }

  /** Paints one whole row in `color`. */
  row(y, color) {
    for (let x = 0; x < this.width; x += 1) this.blend(x, y, color, 1);
  }

  /** Vertical gradient over the whole width; `flatStops` is position (0..1 of the height), colour, ... */
  gradient(flatStops) {
    const stops = pairs(flatStops);
    for (let y = 0; y < this.height; y += 1) {
      const t = y / (this.height - 1);
      let k = 0;
      while (k < stops.length - 2 && t > stops[k + 1][0]) k += 1;
      const [t0, c0] = stops[k];
      const [t1, c1] = stops[k + 1];
      this.row(y, mix(c0, c1, clamp01((t - t0) / (t1 - t0))));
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
    const edge = Math.min(rx, ry);
    this.#shade(cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1, color, (x, y) => {
      const dx = (x + 0.5 - cx) / rx;
      const dy = (y + 0.5 - cy) / ry;
      return clamp01((1 - Math.sqrt(dx * dx + dy * dy)) * edge + 0.5) * alpha;
    });
  }

  /** A soft light: full strength at the centre, fading to nothing at the radius. */
  glow(cx, cy, radius, color, strength) {
    this.#shade(cx - radius, cy - radius, cx + radius, cy + radius, color, (x, y) => {
      const d = Math.hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
      return d < 1 ? strength * (1 - d) * (1 - d) : 0;
    });
  }

  /** A convex polygon given as a flat list of corners, x0, y0, x1, y1, ..., in either winding; edges are
   * anti-aliased. */
  polygon(corners, color, alpha = 1) {
    const points = pairs(corners);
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
    const xs = points.map((p) => p[0]);
    const ys = points.map((p) => p[1]);
    this.#shade(
      Math.min(...xs) - 1,
      Math.min(...ys) - 1,
      Math.max(...xs) + 1,
      Math.max(...ys) + 1,
      color,
      (x, y) => {
        let inside = Infinity;
        for (const [nx, ny, c] of edges) {
          const d = nx * (x + 0.5) + ny * (y + 0.5) + c;
          if (d < inside) inside = d;
        }
        return clamp01(inside + 0.5) * alpha;
      },
    );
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

  /** Blends `color` over every pixel of the box (its bounds rounded outwards and clipped to the canvas)
   * with the opacity `alphaAt(x, y)` gives for that pixel. */
  #shade(left, top, right, bottom, color, alphaAt) {
    const xs = Math.max(0, Math.floor(left));
    const xe = Math.min(this.width - 1, Math.ceil(right));
    const ys = Math.max(0, Math.floor(top));
    const ye = Math.min(this.height - 1, Math.ceil(bottom));
    for (let y = ys; y <= ye; y += 1) {
      for (let x = xs; x <= xe; x += 1) this.blend(x, y, color, alphaAt(x, y));
    }
  }
}
