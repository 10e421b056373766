/**
 * A mobile form's world for tests and the workbench page: the catalogues an engine sends builders, with
 * boss sizes, several named drops, boss presets and reference stats, and a level-39 boss as a builder meets it.
 */
import type { MobRecord } from '../build/model/prototypeRecord';
import type { BuilderMeta } from '../session/builder/prototypeRequests';

const bossPreset = (partySize: number, step: number) => ({
  partySize,
  level: 39,
  hpRange: [6000 + step * 6000, 9000 + step * 8000],
  hitDice: [12 + step * 12, 255, 6000 + step * 6000 - (12 + step * 12)],
  damageDice: [6 + step, 8 + step, 20 + step * 10],
  armor: -60 - step * 20,
  hitroll: 25 + step * 5,
  thac0: -5 - step * 5,
  gold: 5000 + step * 5000,
  experience: 400000 + step * 300000,
  noFleeDefault: step >= 2,
  requiredFlags: ['SNTNL', 'AWARE'],
  requiredAffects: step >= 1 ? ['SANCT'] : [],
});

export function mobMeta(extra: Partial<Record<string, unknown>> = {}): BuilderMeta {
  return {
    dirs: [],
    sectors: [],
    room_flags: [],
    positions: [
      'dead',
      'mortally wounded',
      'incapacitated',
      'stunned',
      'sleeping',
      'resting',
      'sitting',
      'fighting',
      'standing',
    ],
    action: [
      'SPC',
      'SNTNL',
      'SCAV',
      'ISNPC',
      'AWARE',
      'AGR',
      'ST-ZNE',
      '!FLEE',
      'MH0',
      'MH1',
      'MEM',
      'UU_TEMP',
      'HELPER',
    ],
    affects: ['BLIND', 'INVIS', 'DET-INVIS', 'SANCT', 'INFRA', 'FLY', 'SNEAK', 'UNUSED_12'],
    wear: [],
    item_types: [],
    extra: [],
    extra2: [],
    wear_spells: [],
    apply: [],
    boss_size: true,
    mythic_multiple: true,
    forge_brackets: ['novice', 'adept', 'veteran', 'champion', 'legend', 'endgame'],
    forge_themes: ['ember', 'frost', 'verdant', 'shadow_veil', 'radiant'],
    forge_archetypes: ['warrior', 'caster', 'rogue', 'healer'],
    boss_stats_presets: [bossPreset(3, 0), bossPreset(6, 1), bossPreset(9, 2), bossPreset(12, 3)],
    mob_suggestions: [
      [20, 10, 2, 180, 260, 2, 8, 6, 400, 12000],
      [39, 0, -20, 2600, 3400, 5, 10, 20, 3000, 180000],
      [40, -2, -30, 3400, 4400, 6, 10, 24, 4000, 240000],
      [41, -4, -40, 4400, 5600, 6, 12, 28, 5000, 320000],
    ],
    ...extra,
  };
}

/** The warden of a raid zone: level 39, its own Forge rule and two named drops, reviewed for six characters. */
export function levelBoss(patch: Partial<MobRecord> = {}): MobRecord {
  return {
    kind: 'mob',
    vnum: 3290,
    revision: 12,
    zone: 32,
    keywords: 'warden ashen gate',
    short: 'the Ashen Gate Warden',
    long: 'The Ashen Gate Warden stands watch here, embers drifting from its armor.\r\n',
    description:
      'Plates of blackened iron are riveted straight into its flesh, and the heat of a forge still breathes\r\nfrom the seams.',
    level: 39,
    alignment: -750,
    gold: 12000,
    exp: 900000,
    armor: -80,
    hitroll: 30,
    position: 8,
    sex: 0,
    hitdice: [24, 255, 11976],
    damdice: [7, 9, 30],
    flags: ['ISNPC', 'SNTNL', 'AWARE', 'MH0', 'MH1'],
    affects: ['SANCT', 'DET-INVIS'],
    forge: { tier: 5, chance: 250, theme: 1, bias: 0, cap: 2 },
    forgeZone: { theme: 4, chance: 80 },
    mythic: { source: 3215, chance: 600, configuredChance: 250, override: false },
    mythics: [
      { source: 3215, chance: 600, configuredChance: 250, override: false },
      { source: 3216, chance: 150, configuredChance: 150, override: true },
    ],
    bossSize: 6,
    specs: { list: [] },
    ...patch,
  };
}
