// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  forgeConfigHint,
  forgeConfigSchema,
  forgeRuntimeDescription,
  forgeRuntimeRecords,
  NO_REPRESENTED_CONFIGURATION,
  plainForgeLoadHint,
  PLAIN_FORGELOAD_HINT,
  validateForgeConfig,
  type ForgeConfigHead,
} from './forgeConfig';

const schemas = [...forgeRuntimeRecords.keys()];
const schemaOf = (version: string) => schemas.find((schema) => schema.endsWith(`-${version}`)) as string;
const record = (version: string) => ({ ...forgeRuntimeRecords.get(schemaOf(version)) });

const inactive = {
  scope: 'prototype-configuration',
  generationActive: false,
  runtimeEffectsAvailable: false,
  revision: 0,
};
const active = (version: string, extra: Record<string, unknown> = {}) => ({
  scope: 'prototype-configuration',
  generationActive: true,
  runtimeEffectsAvailable: true,
  runtimeAvailability: record(version),
  revision: 4,
  ...extra,
});

describe('the runtime records', () => {
  it('are ten, each adding its flags to the one before', () => {
    expect(schemas.map((schema) => schema.split('-').at(-1))).toEqual([
      'v1',
      'v2',
      'v3',
      'v4',
      'v5',
      'v6',
      'v7',
      'v8',
      'v9',
      'v14',
    ]);
    expect(record('v1')).toMatchObject({
      adminLoad: true,
      savedTuning: true,
      zoneRules: false,
      rentRestore: false,
    });
    expect(record('v2')).toMatchObject({
      plainForgeLoad: true,
      plainForgeLoadOptions: false,
      adminLoad: true,
    });
    expect(record('v9')).toMatchObject({
      qualityForgeLoadCommonBaseFollowups: true,
      generatedCommonRingWearRemove: true,
      mythic: false,
    });
    expect(record('v14')).toMatchObject({
      generatedCommonRingWearRemove: true,
      zoneRules: true,
      rentRestore: true,
      crystalFusion: true,
      fusedCrystalEquipRemove: true,
    });
  });
});

describe('validateForgeConfig', () => {
  const refused: [string, unknown][] = [
    ['no reply', undefined],
    ['another scope', { ...inactive, scope: 'live' }],
    ['active without a record', { ...active('v4'), runtimeAvailability: undefined }],
    ['inactive with a record', { ...inactive, runtimeAvailability: record('v1') }],
    ['generation active without runtime effects', { ...active('v1'), runtimeEffectsAvailable: false }],
    ['a record with one extra key', active('v3', { runtimeAvailability: { ...record('v3'), fusion: true } })],
    [
      'a record missing a key',
      active('v14', { runtimeAvailability: { ...record('v14'), rerolls: undefined } }),
    ],
    [
      'a record with one value changed',
      active('v2', { runtimeAvailability: { ...record('v2'), mythic: true } }),
    ],
    ['an unknown schema', active('v9', { runtimeAvailability: { ...record('v9'), schema: 'v10' } })],
    ['a negative revision', { ...inactive, revision: -1 }],
    ['a revision past the safe whole numbers', { ...inactive, revision: 2 ** 53 }],
    ['a revision as text', { ...inactive, revision: '3' }],
  ];
  it.each(refused)('refuses %s', (_name, reply) => {
    expect(() => validateForgeConfig(reply as Record<string, unknown>)).toThrow(NO_REPRESENTED_CONFIGURATION);
  });

  it.each([
    ['an inactive configuration', inactive, 'inactive'],
    ['the first bounded schema', active('v1'), schemaOf('v1')],
    ['the full runtime', active('v14'), schemaOf('v14')],
  ])('accepts %s', (_name, reply, schema) => {
    expect(validateForgeConfig(reply)).toBe(reply);
    expect(forgeConfigSchema(reply)).toBe(schema);
  });

  it('names the schema of an active reply without a record "invalid"', () => {
    expect(forgeConfigSchema({ generationActive: true })).toBe('invalid');
  });
});

describe('forgeRuntimeDescription', () => {
  it.each<[string, ForgeConfigHead | null, string]>([
    ['while loading', null, 'Loading verified Forge runtime availability…'],
    [
      'inactive',
      inactive,
      'Prototype configuration only. Forge generation is not active; saved values have no runtime effects.',
    ],
    [
      'v1',
      active('v1'),
      'Bounded admin LOAD is available for supported generic Forge objects. Saved generic tuning affects those new objects. Source command permissions and context checks still apply. Zone rules, world resets, automatic drops, equip/remove, Mythic, crafting, rerolls and rent restore remain inactive.',
    ],
    [
      'v14',
      active('v14'),
      'Forge tuning and zone drop rules save to the game and take effect at once. Forged gear, world resets, automatic drops, equip and remove, crystal fusion, named Mythic drops, crafting, rerolls and rent all run in this engine.',
    ],
  ])('%s', (_name, reply, text) => {
    expect(forgeRuntimeDescription(reply)).toBe(text);
  });

  it('gives each bounded schema its own text, naming what stays inactive', () => {
    const texts = ['v2', 'v3', 'v4', 'v5', 'v6', 'v7', 'v8', 'v9'].map((v) =>
      forgeRuntimeDescription(active(v)),
    );
    expect(new Set(texts).size).toBe(8);
    for (const text of texts) expect(text).toMatch(/rerolls and rent restore remain inactive\./);
    const [v2, v3, v4, v5, v6, v7, v8, v9] = texts as string[];
    expect(v2).toContain('one explicit non-class base in an empty object population');
    expect(v3).toContain('(ring → ring, ring → neck, neck → ring, sword → sword)');
    expect(v3).not.toContain('Quality FORGELOAD');
    expect(v4).toContain(
      'Quality FORGELOAD accepts only 41000 followed by one full name: poor, common, fine, superior, exceptional or perfect',
    );
    expect(v5).toBe(
      v4?.replace('only 41000 followed', 'only 41000 (ring), 41001 (sword) or 41002 (neck), followed'),
    );
    expect(v6).toContain('41001 (sword), 41002 (neck), 41003 (body) or 41012 (wrist)');
    expect(v7).toContain('one same-Game second 41000 command with plain or fine');
    expect(v8).toContain('After a first common-quality command on any of the five bases');
    expect(v9).toContain('After a first common-quality command on any of the five bases');
    expect(v9).toContain('automatic drops, all equip/remove outside this narrow V9 scope, Mythic');
    expect(v9).toContain('One WEAR RING then REMOVE RING sequence');
  });

  it.each([
    ['v3', undefined],
    ['v4', PLAIN_FORGELOAD_HINT],
    ['v9', PLAIN_FORGELOAD_HINT],
    ['v14', undefined],
  ])('adds the plain FORGELOAD hint for %s only from v4 to v9', (version, hint) => {
    expect(plainForgeLoadHint(active(version))).toBe(hint);
  });
});

describe('forgeConfigHint', () => {
  const zonesHelp =
    'Choose which zones drop forged gear, its theme, and its chance per player per kill. The mob’s level sets the tier unless it has an override in medit.';
  const noZoneEffects =
    'Saved zone rules have no runtime effects. Chances describe the represented source configuration; they do not enable automatic drops or affect admin LOAD.';
  it.each<[string, ForgeConfigHead | null, string, string | undefined]>([
    ['nothing loaded', null, 'stat', undefined],
    ['v14 zones', active('v14'), 'zones', zonesHelp],
    [
      'v14 tables',
      active('v14'),
      'stat',
      'Saved tuning takes effect at once for every forged item the game makes.',
    ],
    ['v1 zones', active('v1'), 'zones', noZoneEffects],
    ['inactive zones', inactive, 'zones', noZoneEffects],
    [
      'v2 tables',
      active('v2'),
      'armor',
      'Saved generic tuning affects supported admin LOAD and plain FORGELOAD objects. Plain FORGELOAD accepts only its two verified tuning contexts. Drop-only tuning remains unused; unsupported combinations refuse before creation.',
    ],
    [
      'v9 tables',
      active('v9'),
      'stat',
      'Saved generic tuning affects supported admin LOAD and plain FORGELOAD objects. Plain FORGELOAD accepts only its two verified tuning contexts. Drop-only tuning remains unused; unsupported combinations refuse before creation.',
    ],
    [
      'v1 tables',
      active('v1'),
      'misc',
      'Saved generic tuning affects supported admin LOAD objects only. Drop-only tuning remains unused; unsupported tuning combinations make LOAD refuse before creation.',
    ],
    [
      'inactive tables',
      inactive,
      'stat',
      'Author the represented tuning values below. These saved prototype values do not change drops or item stats.',
    ],
  ])('%s', (_name, reply, tab, hint) => {
    expect(forgeConfigHint(reply, tab)).toBe(hint);
  });
});
