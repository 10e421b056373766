// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { EngineFeatures } from '../../session/sessionData';
import {
  FORGE_REFERENCE_COMMIT,
  forgeEditMode,
  forgeSourceSummary,
  forgeToggleLabel,
  forgeUnavailableReason,
  type ForgeMeta,
} from './forgeMode';

const source = {
  semantics: 'D6-only',
  referenceCommit: FORGE_REFERENCE_COMMIT,
  zoneConfigSha256: null,
  zoneRuleCount: 12,
  zoneRuleCapacity: 64,
};
const implemented = { status: 'implemented' as const };
const bothImplemented: EngineFeatures = { 'builder.forge': implemented, 'builder.forge_config': implemented };

const meta = (fields: ForgeMeta = {}, forgeSource: unknown = source): ForgeMeta => ({
  forge_source: forgeSource,
  ...fields,
});

describe('forgeEditMode', () => {
  it.each<[string, boolean, boolean, ForgeMeta | null, EngineFeatures | undefined, string]>([
    ['no Forge rights', true, false, meta({ forge_config_available: true }), bothImplemented, 'world'],
    ['telnet, whatever the gate', false, true, meta({}, { semantics: 'other' }), undefined, 'edit'],
    ['telnet without catalogues', false, true, null, undefined, 'edit'],
    [
      'a verified configuration',
      true,
      true,
      meta({ forge_config_available: true }),
      bothImplemented,
      'configuration',
    ],
    [
      'configuration with a digest in capitals',
      true,
      true,
      meta({ forge_config_available: true }, { ...source, zoneConfigSha256: 'AB'.repeat(32) }),
      bothImplemented,
      'configuration',
    ],
    [
      'configuration whose feature is partial',
      true,
      true,
      meta({ forge_config_available: true, forge_write_available: true }),
      { 'builder.forge': implemented, 'builder.forge_config': { status: 'partial' } },
      'edit',
    ],
    [
      'configuration from another source commit',
      true,
      true,
      meta({ forge_config_available: true }, { ...source, referenceCommit: '0'.repeat(40) }),
      bothImplemented,
      'unavailable',
    ],
    [
      'a short digest',
      true,
      true,
      meta({ forge_write_available: false }, { ...source, zoneConfigSha256: 'ab'.repeat(31) }),
      bothImplemented,
      'unavailable',
    ],
    [
      'a rule count that is not whole',
      true,
      true,
      meta({ forge_write_available: false }, { ...source, zoneRuleCount: 1.5 }),
      bothImplemented,
      'unavailable',
    ],
    [
      'no writing and a verified source',
      true,
      true,
      meta({ forge_write_available: false }),
      undefined,
      'read-only',
    ],
    [
      'writing with the Forge implemented',
      true,
      true,
      meta({ forge_write_available: true }, null),
      bothImplemented,
      'edit',
    ],
    [
      'writing with the Forge not ported',
      true,
      true,
      meta({ forge_write_available: true }),
      { 'builder.forge': { status: 'not-ported' } },
      'unavailable',
    ],
    ['nothing reported', true, true, null, undefined, 'unavailable'],
  ])('%s', (_name, directApi, forgeAdmin, forgeMeta, features, mode) => {
    expect(forgeEditMode(directApi, forgeAdmin, forgeMeta, features)).toBe(mode);
  });
});

describe('the Forge texts', () => {
  it.each([
    [
      meta(),
      'Forge catalog and zone settings are available to inspect. Editing is not ported in the direct engine. The source parser reports 12 zone rules.',
    ],
    [
      meta({}, { ...source, zoneRuleCount: '12' }),
      'Forge catalog and zone settings are available to inspect. Editing is not ported in the direct engine.',
    ],
    [
      null,
      'Forge catalog and zone settings are available to inspect. Editing is not ported in the direct engine.',
    ],
  ])('summarises the Forge source %#', (forgeMeta, text) => {
    expect(forgeSourceSummary(forgeMeta)).toBe(text);
  });

  it.each([
    ['edit', true, 'Back to the world'],
    ['configuration', false, 'Forge configuration · prototype'],
    ['read-only', false, 'Forged gear · read only'],
    ['unavailable', false, 'Forged gear unavailable'],
    ['edit', false, 'Forged gear'],
  ] as const)('labels the toggle in mode %s (open %s) "%s"', (mode, open, label) => {
    expect(forgeToggleLabel(mode, open)).toBe(label);
  });

  it.each<[EngineFeatures | undefined, string]>([
    [undefined, 'builder.forge availability has not been reported by this engine.'],
    [{ 'builder.forge': { status: 'partial', detail: 'Zones only.' } }, 'Zones only.'],
    [{ 'builder.forge': implemented }, 'Native Forge read/write capabilities have not been reported.'],
  ])('says why the Forge is unavailable %#', (features, reason) => {
    expect(forgeUnavailableReason(features)).toBe(reason);
  });
});
