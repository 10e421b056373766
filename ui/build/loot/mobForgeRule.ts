/**
 * A mob's own rule for random Forged drops, which stands in for its zone's rule. Chances are per mille; a
 * mob chance of 0 leaves the chance to the zone.
 */
import type { MobForgeRule, MobRecord } from '../model/prototypeRecord';
import { clamp } from '../../common/jsonShape';
import { formatName } from '../../map/library/itemValues';

/** The chance of random Forged drops when neither the mob nor its zone sets one ("8%"). */
export const FALLBACK_FORGE_CHANCE = 80;

/** The per-mille chance a mob drops random Forged gear with. */
export function effectiveForgeChance(mob: Pick<MobRecord, 'forge' | 'forgeZone'>): number {
  if (mob.forge && mob.forge.chance > 0) return mob.forge.chance;
  if (mob.forgeZone && mob.forgeZone.chance > 0) return mob.forgeZone.chance;
  return FALLBACK_FORGE_CHANCE;
}

/**
 * A new mob rule: the mob form starts at the fallback chance; the review editor starts on the zone's chance
 * (0) and offers to leave it.
 */
export const newMobForgeRule = (editor: 'form' | 'review'): MobForgeRule => ({
  tier: 0,
  chance: editor === 'form' ? FALLBACK_FORGE_CHANCE : 0,
  theme: 0,
  bias: 0,
  cap: 0,
});

/** A Forge chance typed in percent, kept within 1 to 1000 per mille; text that is no number gives undefined. */
export const forgeChanceFromPercent = (percent: number): number | undefined =>
  Number.isFinite(percent) ? clamp(Math.round(percent * 10), 1, 1000) : undefined;

/**
 * The review editor's "Use zone chance" box: checking it hands the chance back to the zone (0); unchecking
 * it fixes the chance the mob drops with now, at least 1.
 */
export function withZoneForgeChance(
  mob: Pick<MobRecord, 'forge' | 'forgeZone'>,
  useZone: boolean,
): MobForgeRule {
  const rule = mob.forge ?? newMobForgeRule('review');
  return { ...rule, chance: useZone ? 0 : Math.max(1, effectiveForgeChance(mob)) };
}

/** A Forge catalogue name ("endgame_tier", "dark-elf") as builders read it ("Endgame tier", "Dark elf"). */
export const forgeCatalogLabel = (name: string): string => formatName(name);
