/** The drop-rate overview's texts: a reward row's chance per kill and the random Forged gear setting. */
import type { DropDisplay, DropRow } from './gearDisplay';
import { percentText, perMilleText } from './gearTexts';

/** The fallback random Forged chance, per mille, of a mob rule without a chance where the zone has none. */
const FORGE_FALLBACK = 80;
const forgeTiers = ['By mob level', 'Newbie', 'Mid', 'Upper', 'High', 'Ultra', 'Endgame'];

/** A reward row's chance per kill: its drop chance within the executions that reach it. */
export const dropChancePerKill = (row: DropRow): number => (row.chance * row.frequency) / 100;

export function dropChanceText(row: DropRow): string {
  const reached = row.frequency !== 100 ? ' when this reward is reached' : '';
  return `${percentText(dropChancePerKill(row))} named Mythic chance per kill${reached}`;
}

/** Where a reward row's chance comes from. */
export function dropRowSummary(row: DropRow): string {
  if (row.mode === 'override') return 'Custom chance for this reward.';
  if (row.mode !== 'default') return 'Configured chance for this reward.';
  return row.recommendedBossSize === null
    ? 'Boss size has not been reviewed; existing chance is kept.'
    : `Uses the ${row.recommendedBossSize}-character default.`;
}

/** Why a row with an activation roll drops less often than its configured chance; null without one. */
export function activationText(row: DropRow): string | null {
  if (row.frequency === 100) return null;
  return (
    `The game first makes a ${percentText(row.frequency)} activation roll, then this item’s ` +
    `${percentText(row.chance)} drop roll. Together that is ${percentText(dropChancePerKill(row))} if ` +
    'execution reaches this reward.'
  );
}

/** The random Forged chance: the mob rule's, else the zone's, else the fallback; without a rule the zone's. */
export function randomForgeChanceText(forge: NonNullable<DropDisplay['randomForge']>): string {
  const zone = forge.zone?.chance;
  if (forge.override)
    return perMilleText(forge.override.chance > 0 ? forge.override.chance : (zone ?? FORGE_FALLBACK));
  return zone === undefined ? 'No zone rule' : perMilleText(zone);
}

export function randomForgeLevelText(forge: NonNullable<DropDisplay['randomForge']>): string {
  const tier = forge.override?.tier ?? 0;
  const name = tier >= 0 && tier < forgeTiers.length ? forgeTiers[tier] : 'Custom tier';
  return `${forge.override ? name : forgeTiers[0]} · mob level ${forge.level}`;
}
