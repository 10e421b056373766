/**
 * An account's achievements, bounties and rankings, worked out from the state of its characters, its
 * vault and its bank deposits each time they are asked for. An achievement keeps the second the game
 * first saw it reached, so its date does not move later.
 */
import { BASE_VAULT_SLOTS, type AccountHoldings } from './account-holdings';
import type { Character } from './beings';
import type { Game } from './game';
import type { JsonObject } from '../json';

interface AchievementRule {
  readonly id: string;
  readonly name: string;
  readonly description: string;
  /** Bonus vault slots it gives once earned. */
  readonly slots: number;
  readonly target: number;
  current(members: readonly Character[], holdings: AccountHoldings): number;
}

const achievementRules: readonly AchievementRule[] = [
  {
    id: 'first-deposit',
    name: 'First Deposit',
    description: 'Deposit coins at a bank.',
    slots: 1,
    target: 1,
    current: (_, holdings) => Math.min(1, holdings.deposits.length),
  },
  {
    id: 'vault-keeper',
    name: 'Vault Keeper',
    description: 'Keep 5 items in the gear vault.',
    slots: 2,
    target: 5,
    current: (_, holdings) => holdings.vault.length,
  },
  {
    id: 'seasoned',
    name: 'Seasoned',
    description: 'Bring a character to level 10.',
    slots: 2,
    target: 10,
    current: (members) => Math.max(0, ...members.map((ch) => ch.level)),
  },
  {
    id: 'wealthy',
    name: 'Wealthy',
    description: "Keep 5,000 coins in the account's shared bank.",
    slots: 5,
    target: 5000,
    current: (_, holdings) => holdings.bank,
  },
];

const SECONDS_PER_WEEK = 7 * 24 * 3600;
/** The bounty week turns at Monday 00:00 UTC; the epoch fell on a Thursday. */
const WEEK_OFFSET = 4 * 24 * 3600;
const LEVEL_30 = 30;

function nowSeconds(): number {
  return Math.floor(Date.now() / 1000);
}

/** Records newly reached achievements and returns each with its state. */
function achievementsOf(game: Game, account: string, now: number): JsonObject[] {
  const members = game.accountMembers(account);
  const holdings = game.accounts.of(account);
  return achievementRules.map((rule) => {
    const current = Math.min(rule.target, rule.current(members, holdings));
    if (current >= rule.target && !holdings.earned.has(rule.id)) holdings.earned.set(rule.id, now);
    return {
      id: rule.id,
      name: rule.name,
      description:
        rule.target > 1 ? `${rule.description} Progress ${current}/${rule.target}.` : rule.description,
      earned: holdings.earned.get(rule.id) ?? null,
      ...(rule.target > 1 ? { progress: { current, target: rule.target } } : {}),
      slots: rule.slots,
    };
  });
}

/** Vault slots earned by achievements, on top of the base. */
export function bonusSlots(game: Game, account: string): number {
  const earned = achievementsOf(game, account, nowSeconds());
  return earned.reduce((sum, entry) => sum + (entry['earned'] === null ? 0 : Number(entry['slots'])), 0);
}

export function vaultSlots(game: Game, account: string): number {
  return BASE_VAULT_SLOTS + bonusSlots(game, account);
}

/** The week's bounty: the world's fiercest mobiles, complete while one of them lies dead. */
function weeklyBounty(game: Game, now: number): JsonObject {
  const endsAt = Math.floor((now - WEEK_OFFSET) / SECONDS_PER_WEEK + 1) * SECONDS_PER_WEEK + WEEK_OFFSET;
  const defs = [...game.world.mobDefs.values()].sort((a, b) => b.level - a.level).slice(0, 3);
  const targets = defs.map((def) => {
    const home = game.world.zoneOf(def.vnum);
    const alive = [...game.world.rooms.values()].some((room) =>
      room.mobs.some((mob) => mob.def.vnum === def.vnum),
    );
    return { name: def.name, zone: home?.name ?? 'Unknown', level: def.level, complete: !alive };
  });
  const rows = game
    .everyCharacter()
    .filter((ch) => ch.level >= 5)
    .map((ch) => ({ name: ch.name, value: ch.level }))
    .sort((a, b) => b.value - a.value);
  return { endsAt, targets, rows };
}

export function progressReply(game: Game, account: string): JsonObject {
  const now = nowSeconds();
  const members = game.accountMembers(account);
  const achievements = achievementsOf(game, account, now);
  const zones = game.world.def.zones;
  const visitedZones = new Set(members.flatMap((ch) => (ch.session ? [ch.room.zone.name] : [])));
  return {
    account,
    achievements,
    bonusSlots: bonusSlots(game, account),
    level30: members.filter((ch) => ch.level >= LEVEL_30).map((ch) => ch.className),
    weeklyBounty: weeklyBounty(game, now),
    zoneHunt: {
      visited: visitedZones.size,
      total: zones.length,
      remaining: zones.map((zone) => zone.name).filter((name) => !visitedZones.has(name)),
    },
  };
}

function board(id: string, title: string, rows: { name: string; value: number }[]): JsonObject {
  return { id, title, rows: rows.filter((row) => row.value > 0).sort((a, b) => b.value - a.value) };
}

/** Coins deposited per character since a time. */
function depositBoard(game: Game, id: string, since: number): JsonObject {
  const totals = new Map<string, number>();
  for (const [, holdings] of game.accounts.entries()) {
    for (const deposit of holdings.deposits) {
      if (deposit.at >= since)
        totals.set(deposit.character, (totals.get(deposit.character) ?? 0) + deposit.amount);
    }
  }
  return board(
    id,
    'Coins deposited',
    [...totals].map(([name, value]) => ({ name, value })),
  );
}

export function leaderboardsReply(game: Game): JsonObject {
  const now = nowSeconds();
  const characters = game.everyCharacter();
  const levels = board(
    'level',
    'Highest level',
    characters.map((ch) => ({ name: ch.name, value: ch.level })),
  );
  // The bank is the account's, so wealth is ranked by account: its bank and what its members carry.
  const wealth = board(
    'wealth',
    'Wealth',
    game.accounts.entries().map(([account, holdings]) => ({
      name: account,
      value: holdings.bank + game.accountMembers(account).reduce((sum, ch) => sum + ch.gold, 0),
    })),
  );
  const vaults = board(
    'vault',
    'Largest vault',
    game.accounts.entries().map(([account, holdings]) => ({ name: account, value: holdings.vault.length })),
  );
  const periods = [
    { id: 'today', boards: [depositBoard(game, 'deposits-today', now - 24 * 3600)] },
    { id: 'week', boards: [depositBoard(game, 'deposits-week', now - SECONDS_PER_WEEK)] },
    { id: 'month', boards: [depositBoard(game, 'deposits-month', now - 30 * 24 * 3600)] },
    { id: 'all', boards: [levels, wealth, depositBoard(game, 'deposits-all', 0)] },
  ];
  return {
    periods,
    boards: [...periods.flatMap((period) => period.boards), vaults],
    recentFinds: game.accounts.recentFinds.map(({ item, kind, finder, at }) => ({ item, kind, finder, at })),
    weeklyBounty: weeklyBounty(game, now),
  };
}
