/**
 * Which Forge view a character gets. Over the engine interface the client trusts an engine's Forge only
 * when it reports the source it was built from and that source is the one this client was written against.
 */
import { isJsonRecord, isWhole } from '../../common/jsonShape';
import type { EngineFeatures } from '../../session/sessionData';
import { featureAvailabilityText } from '../../session/builder/staffRequests';

export type ForgeEditMode = 'world' | 'edit' | 'configuration' | 'read-only' | 'unavailable';

/** The engine source commit whose Forge semantics this client implements; compared exactly. */
export const FORGE_REFERENCE_COMMIT = '6f1d2c9a4b7e03d58a21c4f9e6b0d7a35c82e1f4';

/** The Forge fields of the game's builder catalogues. */
export interface ForgeMeta {
  readonly forge_admin?: unknown;
  readonly forge_write_available?: unknown;
  readonly forge_config_available?: unknown;
  readonly forge_source?: unknown;
}

const sha256 = /^[0-9a-f]{64}$/i;

/** Whether the engine reports the Forge source this client was built against. */
export function forgeSourceVerified(source: unknown): boolean {
  if (!isJsonRecord(source)) return false;
  const digest = source.zoneConfigSha256;
  return (
    source.semantics === 'D6-only' &&
    source.referenceCommit === FORGE_REFERENCE_COMMIT &&
    (digest === null || (typeof digest === 'string' && sha256.test(digest))) &&
    isWhole(source.zoneRuleCount) &&
    isWhole(source.zoneRuleCapacity)
  );
}

const implemented = (features: EngineFeatures | undefined, key: string) =>
  features?.[key]?.status === 'implemented';

/** The Forge view for a character: none, the live editor, the configuration, read-only, or unavailable. */
export function forgeEditMode(
  directApi: boolean,
  forgeAdmin: boolean,
  meta: ForgeMeta | null | undefined,
  engineFeatures: EngineFeatures | undefined,
): ForgeEditMode {
  if (!forgeAdmin) return 'world';
  if (!directApi) return 'edit';
  const verified = forgeSourceVerified(meta?.forge_source);
  if (
    meta?.forge_config_available === true &&
    implemented(engineFeatures, 'builder.forge_config') &&
    verified
  )
    return 'configuration';
  if (meta?.forge_write_available === false && verified) return 'read-only';
  if (meta?.forge_write_available === true && implemented(engineFeatures, 'builder.forge')) return 'edit';
  return 'unavailable';
}

/** The read-only view's account of the engine's Forge source. */
export function forgeSourceSummary(meta: ForgeMeta | null | undefined): string {
  const summary =
    'Forge catalog and zone settings are available to inspect. Editing is not ported in the direct engine.';
  const source = meta?.forge_source;
  const count = isJsonRecord(source) ? source.zoneRuleCount : undefined;
  return isWhole(count) ? `${summary} The source parser reports ${count} zone rules.` : summary;
}

/** The Build window's Forge button: back to the world while a Forge view is open, else the mode's view. */
export function forgeToggleLabel(mode: ForgeEditMode, open: boolean): string {
  if (open) return 'Back to the world';
  if (mode === 'configuration') return 'Forge configuration · prototype';
  if (mode === 'read-only') return 'Forged gear · read only';
  if (mode === 'unavailable') return 'Forged gear unavailable';
  return 'Forged gear';
}

/** Why the Forge is unavailable: the engine's word on "builder.forge", else that it reported nothing. */
export const forgeUnavailableReason = (features: EngineFeatures | undefined): string =>
  featureAvailabilityText(features, 'builder.forge') ??
  'Native Forge read/write capabilities have not been reported.';

export const FORGE_UNAVAILABLE_HEADING = 'Forged gear editor unavailable in the direct engine.';
export const FORGE_UNVERIFIED = 'The engine has not reported a verified Forge capability.';
export const FORGE_CONNECTION_CHANGED =
  'The Forge connection changed. Unsaved local Forge configuration drafts were discarded; reload saved values before continuing.';
