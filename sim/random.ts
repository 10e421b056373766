/**
 * A small seeded generator (mulberry32) so that fights, loot and synthetic worlds come out the
 * same on every run with the same seed: tests and benchmarks compare like with like.
 */
export class Random {
  private state: number;

  constructor(seed: number) {
    this.state = seed >>> 0;
  }

  /** A float in [0, 1). */
  next(): number {
    this.state = (this.state + 0x6d2b79f5) >>> 0;
    let t = this.state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  }

  /** A whole number from `low` to `high`, both included. */
  between(low: number, high: number): number {
    return low + Math.floor(this.next() * (high - low + 1));
  }

  /** The sum of `count` throws of a die with `sides` sides. */
  dice(count: number, sides: number): number {
    let total = 0;
    for (let i = 0; i < count; i++) total += this.between(1, Math.max(1, sides));
    return total;
  }

  /** True with the given chance in per cent. */
  percent(chance: number): boolean {
    return this.next() * 100 < chance;
  }

  pick<T>(list: readonly T[]): T {
    const item = list[Math.floor(this.next() * list.length)];
    if (item === undefined) throw new Error('Random.pick needs a non-empty list.');
    return item;
  }
}
