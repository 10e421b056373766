// Colours are [red, green, blue] triples of 0..255; blending may leave fractions, which the canvas rounds.

/** Parses "#rrggbb". */
export function rgb(hex) {
  const value = Number.parseInt(hex.slice(1), 16);
  return [(value >> 16) & 255, (value >> 8) & 255, value & 255];
}

/** The colour `t` of the way from `a` to `b`. */
export function mix(a, b, t) {
  return [a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t];
}

export const clamp01 = (value) => (value < 0 ? 0 : value > 1 ? 1 : value);
