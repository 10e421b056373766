// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { bossMob } from '../../testing/lootTesting';
import {
  applyBossStatPreset,
  bossPresetButtonLabel,
  bossPresetSummary,
  bossStatPresets,
  presetForSize,
  type BossStatPreset,
} from './bossStatPresets';

const raid = {
  partySize: 9,
  level: 35,
  hpRange: [9000, 11000],
  hitDice: [20, 50, 9500],
  damageDice: [4, 10, 30],
  armor: -50,
  hitroll: 30,
  thac0: -10,
  gold: 25000,
  experience: 900000,
  noFleeDefault: false,
  requiredFlags: ['SENTINEL', 'NOBASH'],
  requiredAffects: ['SANCTUARY', 'INFRAVISION'],
};

describe('boss stat presets', () => {
  it('keeps the presets of the right shape and drops the rest', () => {
    const presets = bossStatPresets([
      raid,
      { ...raid, partySize: 3, noFleeDefault: true, requiredFlags: 'SENTINEL' },
      { ...raid, partySize: 6, hitDice: [1, 2] },
      { ...raid, partySize: 12, level: '40' },
      null,
      'raid',
    ]);
    expect(presets.map((p) => [p.partySize, p.noFleeDefault, p.requiredFlags])).toEqual([
      [9, false, ['SENTINEL', 'NOBASH']],
      [3, true, []],
    ]);
    expect(bossStatPresets(undefined)).toEqual([]);
    expect(presetForSize(presets, 3)?.partySize).toBe(3);
    expect(presetForSize(presets, 6)).toBeUndefined();
  });

  it.each<[string, boolean, string[]]>([
    ['clears !FLEE and adds the required flags once', false, ['ISNPC', 'SENTINEL', 'NOBASH']],
    ['keeps !FLEE when the preset keeps fleeing off', true, ['ISNPC', '!FLEE', 'SENTINEL', 'NOBASH']],
  ])('staging %s', (_, noFleeDefault, flags) => {
    const [preset] = bossStatPresets([{ ...raid, noFleeDefault }]);
    const mob = bossMob();
    const staged = applyBossStatPreset(mob, preset);
    expect(staged).toEqual({
      ...mob,
      level: 35,
      hitdice: [20, 50, 9500],
      damdice: [4, 10, 30],
      armor: -50,
      hitroll: 30,
      gold: 25000,
      exp: 900000,
      flags,
      affects: ['INFRAVISION', 'SANCTUARY'],
    });
    expect(staged.hitdice).not.toBe(preset.hitDice);
    expect(mob.flags).toContain('!FLEE');
  });

  it.each([
    [3, '3-Char Boss'],
    [6, '6-Char Boss'],
    [9, '9-Char Raid'],
    [12, '12-Char Raid'],
  ])('the button for %s characters reads %s', (size, label) => {
    expect(bossPresetButtonLabel(size)).toBe(label);
  });

  it.each<[string, BossStatPreset | undefined, string]>([
    [
      'a preset',
      bossStatPresets([raid])[0],
      'Level 35 · 9000–11000 HP · 4d10+30 damage · AC -50 · Hitroll 30 (THAC0 -10) · 25000 gold · 900000 XP',
    ],
    [
      'a preset that keeps fleeing off',
      bossStatPresets([{ ...raid, noFleeDefault: true }])[0],
      'Level 35 · 9000–11000 HP · 4d10+30 damage · AC -50 · Hitroll 30 (THAC0 -10) · 25000 gold · 900000 XP · !FLEE',
    ],
    ['no preset', undefined, 'This game has not provided boss presets.'],
  ])('summarises %s', (_, preset, text) => {
    expect(bossPresetSummary(preset)).toBe(text);
  });
});
