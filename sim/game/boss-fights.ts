/**
 * Random boss fights: the game composes a fight for a group of 3, 6, 9 or 12 characters from the procedures
 * it runs each combat round, its breaths and its self-healing, with amounts scaled by the boss's level and
 * the group's size. The same level, size and seed always give the same fight.
 */
import { damageCategories } from './procedures';
import type { ProcedureDef } from './world-types';
import { Random } from '../random';

export const fightPartySizes = [3, 6, 9, 12] as const;
export const FIGHT_SIZE_REFUSAL = 'A random fight is generated for a group of 3, 6, 9 or 12 characters.';
/** Seeds are whole numbers below 2^31 - 1, as a builder's client draws them. */
export const SEED_LIMIT = 2147483646;

/** The breath damage the game accepts. */
const BREATH_MAX = 2000;

export type TierCounts = {
  tier1: number;
  tier2: number;
  tier3: number;
  phaseRows: number;
  total: number;
};

/** A generated fight as "Builder.BossBuilder.GeneratedFight" carries it. */
export type GeneratedFight = {
  partySize: number;
  level: number;
  phases: number;
  phaseThresholds: number[];
  tierCounts: TierCounts;
  counters: string[];
  entries: ProcedureDef[];
};

const breathDamage = (amount: number) => Math.min(BREATH_MAX, Math.max(1, Math.round(amount)));

/** A damage category other than "any", and not one of `taken`, while one is left. */
function freshCategory(random: Random, taken: number[]): number {
  const open = damageCategories.map((_, i) => i).filter((i) => i > 0 && !taken.includes(i));
  const category = random.pick(open.length > 0 ? open : [1]);
  taken.push(category);
  return category;
}

const breath = (chance: number, damage: number, rounds: number, category: number): ProcedureDef => [
  'mob_breath',
  chance,
  0,
  breathDamage(damage),
  rounds,
  0,
  0,
  0,
  category,
];

const breathCounter = (damage: number, rounds: number, category: number, what: string) =>
  `${what}: ${damageCategories[category] ?? 'any'} breath for about ${breathDamage(damage)} on everyone ` +
  `fighting it every ${rounds} rounds; resist ${damageCategories[category] ?? 'it'} and keep hit points topped up`;

/**
 * A fight for `partySize` characters against a boss of `level`. Every third character adds a phase, in which
 * the boss mends itself below its threshold, and a further breath; from nine characters on the largest
 * breaths come as slow, heavy blasts. Any other group size is refused.
 */
export function generateFight(level: number, partySize: number, seed: number): GeneratedFight | string {
  if (!fightPartySizes.some((size) => size === partySize)) return FIGHT_SIZE_REFUSAL;
  const random = new Random(seed);
  const step = partySize / 3;
  const base = level * (1 + partySize / 6) * (0.9 + 0.2 * random.next());
  const taken: number[] = [];
  const entries: ProcedureDef[] = [];
  const counters: string[] = [];

  const mainRounds = random.between(2, 3);
  const mainCategory = freshCategory(random, taken);
  entries.push(breath(100, base, mainRounds, mainCategory));
  counters.push(breathCounter(base, mainRounds, mainCategory, 'Main breath'));

  const tier2 = step - 1;
  for (let i = 0; i < tier2; i++) {
    const rounds = random.between(3, 5);
    const category = freshCategory(random, taken);
    entries.push(breath(random.between(50, 80), base * 0.6, rounds, category));
    counters.push(breathCounter(base * 0.6, rounds, category, 'Side breath'));
  }

  const tier3 = Math.max(0, step - 2);
  for (let i = 0; i < tier3; i++) {
    const rounds = random.between(6, 8);
    const category = freshCategory(random, taken);
    entries.push(breath(100, base * 2.5, rounds, category));
    counters.push(breathCounter(base * 2.5, rounds, category, 'Heavy blast'));
  }

  const phaseThresholds = Array.from({ length: step - 1 }, (_, i) =>
    Math.round(100 - ((i + 1) * 100) / step + random.between(-5, 5)),
  );
  for (const threshold of phaseThresholds) {
    const heal = random.between(5, 10) + step;
    entries.push(['mob_heal_self', random.between(20, 40), 0, threshold, heal, 0, 0, 0, 0]);
    counters.push(
      `Below ${threshold}% HP it mends ${heal}% of its hit points: save burst damage for that phase`,
    );
  }

  return {
    partySize,
    level,
    phases: step,
    phaseThresholds,
    tierCounts: { tier1: 1, tier2, tier3, phaseRows: phaseThresholds.length, total: entries.length },
    counters,
    entries,
  };
}
