// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { MobForgeRule } from '../model/prototypeRecord';
import {
  effectiveForgeChance,
  forgeCatalogLabel,
  forgeChanceFromPercent,
  newMobForgeRule,
  withZoneForgeChance,
} from './mobForgeRule';

const rule = (chance: number): MobForgeRule => ({ tier: 2, chance, theme: 1, bias: 3, cap: 2 });

describe("a mob's Forge rule", () => {
  it.each<[string, MobForgeRule | null, { theme: number; chance: number } | undefined, number]>([
    ['the mob chance when above 0', rule(50), { theme: 1, chance: 120 }, 50],
    ['the zone chance when the mob chance is 0', rule(0), { theme: 1, chance: 120 }, 120],
    ['the zone chance without a mob rule', null, { theme: 1, chance: 30 }, 30],
    ['the fallback without a zone rule', rule(0), undefined, 80],
    ['the fallback when the zone chance is 0', null, { theme: 0, chance: 0 }, 80],
  ])('drops with %s', (_, forge, forgeZone, chance) => {
    expect(effectiveForgeChance({ forge, forgeZone })).toBe(chance);
  });

  it('starts at the fallback chance in the mob form and on the zone chance in the review editor', () => {
    expect(newMobForgeRule('form')).toEqual({ tier: 0, chance: 80, theme: 0, bias: 0, cap: 0 });
    expect(newMobForgeRule('review')).toEqual({ tier: 0, chance: 0, theme: 0, bias: 0, cap: 0 });
  });

  it.each([
    [8, 80],
    [12.34, 123],
    [0.04, 1],
    [0, 1],
    [100, 1000],
    [250, 1000],
    [Number.NaN, undefined],
  ])('a typed chance of %s%% is kept as %s per mille', (percent, chance) => {
    expect(forgeChanceFromPercent(percent)).toBe(chance);
  });

  it.each<
    [string, MobForgeRule | null, { theme: number; chance: number } | undefined, boolean, MobForgeRule]
  >([
    ['checking hands the chance to the zone', rule(50), undefined, true, rule(0)],
    ['unchecking fixes the zone chance', rule(0), { theme: 1, chance: 120 }, false, rule(120)],
    ['unchecking without a zone fixes the fallback', rule(0), undefined, false, rule(80)],
    [
      'unchecking without a mob rule starts one',
      null,
      { theme: 1, chance: 40 },
      false,
      { ...newMobForgeRule('review'), chance: 40 },
    ],
  ])('the zone chance box: %s', (_, forge, forgeZone, useZone, after) => {
    expect(withZoneForgeChance({ forge, forgeZone }, useZone)).toEqual(after);
  });

  it.each([
    ['ENDGAME_tier', 'Endgame tier'],
    ['dark-elf_war', 'Dark elf war'],
    ['ultra', 'Ultra'],
    ['', ''],
  ])('labels %s as %s', (name, label) => {
    expect(forgeCatalogLabel(name)).toBe(label);
  });
});
