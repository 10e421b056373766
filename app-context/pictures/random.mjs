// Every picture draws its randomness from one generator seeded with its name, so it is reproducible.

/** A seeded generator (mulberry32) of numbers in 0..1. */
export function seededRandom(name) {
  let seed = 2166136261;
  for (let i = 0; i < name.length; i += 1) seed = Math.imul(seed ^ name.charCodeAt(i), 16777619);
  return () => {
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

/** Smooth one-dimensional value noise with a few octaves, 0..1, seeded from the picture's generator. */
export function ridgeNoise(random, octaves = 4) {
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
