import { describe, expect, it } from 'vitest';
import { FIGHT_SIZE_REFUSAL, generateFight, type GeneratedFight } from './boss-fights';
import { parseProcedureList } from './procedures';

const fight = (level: number, size: number, seed: number): GeneratedFight => {
  const made = generateFight(level, size, seed);
  if (typeof made === 'string') throw new Error(made);
  return made;
};

const breaths = (made: GeneratedFight) => made.entries.filter(([name]) => name === 'mob_breath');

describe('generated boss fights', () => {
  it.each([
    // size, phases, tier 1, tier 2, tier 3, heal rows
    [3, 1, 1, 0, 0, 0],
    [6, 2, 1, 1, 0, 1],
    [9, 3, 1, 2, 1, 2],
    [12, 4, 1, 3, 2, 3],
  ])(
    'for %i characters: %i phases, tiers %i/%i/%i and %i phase rows the game can run',
    (size, phases, tier1, tier2, tier3, phaseRows) => {
      for (const seed of [0, 1, 77, 2147483646]) {
        const made = fight(30, size, seed);
        expect(made).toMatchObject({ partySize: size, level: 30, phases });
        expect(made.tierCounts).toEqual({ tier1, tier2, tier3, phaseRows, total: made.entries.length });
        expect(made.entries).toHaveLength(tier1 + tier2 + tier3 + phaseRows);
        expect(made.phaseThresholds).toHaveLength(phases - 1);
        const healed = made.entries.filter(([name]) => name === 'mob_heal_self').map((entry) => entry[3]);
        expect(healed).toEqual(made.phaseThresholds);
        const thresholds = [100, ...made.phaseThresholds, 0];
        expect(thresholds).toEqual([...thresholds].sort((a, b) => b - a));
        // Each breath strikes with its own kind of damage, and none with "any".
        const kinds = breaths(made).map((entry) => entry[8]);
        expect(new Set(kinds).size).toBe(kinds.length);
        expect(kinds).not.toContain(0);
        expect(made.counters).toHaveLength(made.entries.length);
        // What the game generates it also accepts as a mobile's list.
        expect(parseProcedureList(made.entries.map((entry) => entry.join(' ')).join(';'), 'mob')).toEqual(
          made.entries,
        );
      }
    },
  );

  it('gives the same fight for the same seed and another for another seed', () => {
    expect(fight(25, 9, 4242)).toEqual(fight(25, 9, 4242));
    const seeds = Array.from({ length: 8 }, (_, seed) => JSON.stringify(fight(25, 9, seed)));
    expect(new Set(seeds).size).toBeGreaterThan(1);
  });

  it('hits harder for a stronger boss and a larger group, within what a breath may deal', () => {
    const main = (level: number, size: number) => breaths(fight(level, size, 9))[0]?.[3] ?? 0;
    expect(main(10, 3)).toBeLessThan(main(30, 3));
    expect(main(30, 3)).toBeLessThan(main(30, 12));
    expect(main(1, 3)).toBeGreaterThanOrEqual(1);
    const heaviest = Math.max(...breaths(fight(39, 12, 3)).map((entry) => entry[3]));
    expect(heaviest).toBeLessThanOrEqual(2000);
    expect(fight(2000, 12, 3).entries.every((entry) => entry[0] !== 'mob_breath' || entry[3] === 2000)).toBe(
      true,
    );
  });

  it.each([0, 2, 4, 15, -3, 6.5])('refuses a group of %d', (size) => {
    expect(generateFight(30, size, 1)).toBe(FIGHT_SIZE_REFUSAL);
  });
});
