/**
 * Item and drop reviews as the game sends them, for the gear review's tests and the workbench: a runed
 * longsword a chieftain drops, its saved profile, and Oskel's suggestion for it.
 */
import { builderMeta, flatProfile, weapon } from './mythicTesting';
import type { BossReview } from '../build/review/reviewPage';
import type { BuilderMeta } from '../session/builder/prototypeRequests';

/** The game's extra flags in its own order; a flag's place is its bit. */
export const gearMeta = (): BuilderMeta =>
  builderMeta({
    extra: [
      'GLOW',
      'HUM',
      'DARK',
      'LOCK',
      'EVIL',
      'INVIS',
      'MAG',
      'NODROP',
      'BLESS',
      'ANTI-GOOD',
      'ANTI-EVIL',
      'ANTI-NEUTRAL',
      'NEUTRAL',
      'GOOD',
      'NOMORT',
      'NOMAGE',
      'NOCLER',
      'NOTHF',
      'NOWAR',
      'NOPAL',
      'NOAPAL',
      'NONINJA',
      'NOMONK',
      'RESERVED',
      'LIMITED',
      'NOPURGE',
      'NORENT',
      'SPEC',
      'NODONATE',
      'NODRUID',
      'NOBARD',
      'HIDDEN',
    ],
  });

export const gearItem = () => weapon();

const savedState = {
  values: [0, 3, 8, 3, 20],
  extraFlags: '0',
  affects: [
    { location: 1, modifier: 3 },
    { location: 18, modifier: 8 },
  ],
  keywords: 'sword runed',
};

function suggestedProfile() {
  const profile = flatProfile();
  profile.weights = [600000, 250000, 100000, 40000, 9000, 1000];
  profile.grades[5] = { ...profile.grades[5], dice: [3, 4, 8, 9], bonusChance: 1000, more: [1000, 0] };
  return profile;
}

export function gearProposal(patch: Record<string, unknown> = {}): Record<string, unknown> {
  return {
    key: 'item:3020',
    proposalId: 'proposal-3020',
    sourceFingerprint: 'f3020',
    objectRevision: 4,
    draft: {
      before: savedState,
      after: {
        ...savedState,
        extraFlags: '64',
        affects: [{ location: 1, modifier: 4 }, savedState.affects[1]],
        keywords: 'sword runed relic',
      },
      profile: suggestedProfile(),
    },
    summary: 'Add a Mythic roll profile, set MAG and raise STR by one point.',
    reason:
      'a runed longsword drops from a boss as a named Mythic reward but has no roll profile of its own.',
    archetype: 'striker',
    disposition: 'activate_and_rework',
    state: 'pending',
    currentClasses: ['Warrior', 'Paladin', 'Thief'],
    usableClasses: ['Warrior', 'Paladin'],
    source: 'Oskel’s gear pass',
    createdAt: '2026-12-01 18:20',
    carriers: [{ vnum: 3263, name: 'the goblin chieftain', chances: [{ percent: 60 }] }],
    ...patch,
  };
}

const summary = { approved: {}, changed: false, archived: false, needsWork: '', recommendations: 0 };

/** The item review of the longsword; without a saved profile unless one is given. */
export function itemReview(
  profile: unknown = null,
  proposal: Record<string, unknown> | null = gearProposal(),
): BossReview {
  return {
    ...summary,
    key: 'item:3020',
    kind: 'item',
    vnum: 3020,
    name: 'a runed longsword',
    version: 2,
    fingerprint: 'f3020',
    content: {},
    display: {
      object: { type: 5, ...savedState },
      context: {
        mythicProfile: profile,
        generationRules: {
          weights: [500000, 260000, 150000, 70000, 19000, 1000],
          coreLow: [0, 50, 65, 80, 95, 105, 120],
          coreHigh: [0, 75, 90, 105, 115, 125, 140],
        },
      },
    },
    ...(proposal && { proposal }),
  };
}

/** The drop review of the longsword: an activation roll before its chance, and a mob Forge rule. */
export function dropReview(): BossReview {
  return {
    ...summary,
    key: 'drop:3263:3020',
    kind: 'drop',
    vnum: 3020,
    name: 'a runed longsword',
    version: 1,
    fingerprint: 'd3020',
    content: {},
    display: {
      item: 3020,
      randomForge: { override: { tier: 6, chance: 0 }, zone: { chance: 50 }, level: 38 },
      rows: [{ chance: 40, frequency: 50, mode: 'default', recommendedBossSize: 6 }],
      special: [{ description: 'The chieftain’s banner drops after the second phase.' }],
    },
  };
}
