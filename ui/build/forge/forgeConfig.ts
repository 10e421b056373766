/**
 * The prototype Forge configuration as an engine reports it: the reply's shape, the ten runtime records
 * that say what the engine does with saved values, and the status text for each.
 */
import { isJsonRecord, isWhole } from '../../common/jsonShape';
import { forgeTabs, type ForgeRow, type ForgeZoneRules } from './forgeTables';

export const CONFIGURATION_SCOPE = 'prototype-configuration';
export const NO_REPRESENTED_CONFIGURATION =
  'The engine returned no represented prototype Forge configuration.';

/** What a reply's runtime record says the engine does with saved values. */
export type ForgeRuntimeAvailability = Readonly<Record<string, string | boolean>>;

/** The fields every configuration reply carries. */
export interface ForgeConfigHead {
  readonly scope: string;
  readonly generationActive: boolean;
  readonly runtimeEffectsAvailable: boolean;
  readonly runtimeAvailability?: ForgeRuntimeAvailability;
  readonly revision: number;
}

/** The tables of one revision. */
export interface ForgeConfigTables extends ForgeConfigHead {
  readonly rows: readonly ForgeRow[];
}

/** The zone rules of one revision. */
export type ForgeConfigZones = ForgeConfigHead & ForgeZoneRules;

const allOff = {
  zoneRules: false,
  worldResets: false,
  automaticDrops: false,
  equipRemove: false,
  mythic: false,
  crafting: false,
  rerolls: false,
  rentRestore: false,
};

/** Each schema and the flags it adds to the one before. */
const schemaSteps: readonly (readonly [string, Readonly<Record<string, boolean>>])[] = [
  ['generic-admin-load-v1', { adminLoad: true, savedTuning: true, ...allOff }],
  ['generic-admin-load-plain-forgeload-v2', { plainForgeLoad: true, plainForgeLoadOptions: false }],
  ['generic-admin-load-plain-forgeload-sequence-v3', { repeatedPlainForgeLoad: true }],
  ['generic-admin-load-plain-forgeload-quality-v4', { qualityForgeLoad: true }],
  ['generic-admin-load-plain-forgeload-quality-bases-v5', { qualityForgeLoadAdditionalBases: true }],
  ['generic-admin-load-plain-forgeload-quality-body-wrist-v6', { qualityForgeLoadBodyWristBases: true }],
  ['generic-admin-load-plain-forgeload-quality-followup-v7', { qualityForgeLoadSameGameFollowups: true }],
  [
    'generic-admin-load-plain-forgeload-quality-common-followups-v8',
    { qualityForgeLoadCommonBaseFollowups: true },
  ],
  ['generic-admin-load-plain-forgeload-common-ring-wear-remove-v9', { generatedCommonRingWearRemove: true }],
  [
    'generic-admin-load-plain-forgeload-common-ring-native-gear-constructors-v14',
    {
      zoneRules: true,
      worldResets: true,
      automaticDrops: true,
      equipRemove: true,
      mythic: true,
      crafting: true,
      rerolls: true,
      rentRestore: true,
      crystalFusion: true,
      fusedCrystalEquipRemove: true,
    },
  ],
];

/** The ten runtime records, each the one before with its own flags, keyed by schema. */
export const forgeRuntimeRecords: ReadonlyMap<string, ForgeRuntimeAvailability> = new Map(
  schemaSteps.reduce<[string, ForgeRuntimeAvailability][]>((records, [schema, adds]) => {
    const before = records.at(-1)?.[1] ?? {};
    return [...records, [schema, { ...before, ...adds, schema }]];
  }, []),
);

/** The schema of a reply: its runtime record's when generation is active, "invalid" without one. */
export function forgeConfigSchema(reply: Pick<ForgeConfigHead, 'generationActive' | 'runtimeAvailability'>) {
  if (!reply.generationActive) return 'inactive';
  const schema = reply.runtimeAvailability?.schema;
  return typeof schema === 'string' ? schema : 'invalid';
}

/** Whether `value` has exactly the keys and values of one of the ten runtime records. */
function isRuntimeRecord(value: unknown): value is ForgeRuntimeAvailability {
  if (!isJsonRecord(value) || typeof value.schema !== 'string') return false;
  const record = forgeRuntimeRecords.get(value.schema);
  if (record === undefined) return false;
  const keys = Object.keys(value);
  return keys.length === Object.keys(record).length && keys.every((key) => value[key] === record[key]);
}

/** The reply when it represents a prototype configuration; otherwise throws the engine's lack of one. */
export function validateForgeConfig<T extends Readonly<Record<string, unknown>>>(
  reply: T | null | undefined,
): T & ForgeConfigHead {
  const fail = () => new Error(NO_REPRESENTED_CONFIGURATION);
  if (!isJsonRecord(reply) || reply.scope !== CONFIGURATION_SCOPE) throw fail();
  const { generationActive, runtimeEffectsAvailable, runtimeAvailability } = reply;
  const inactive =
    generationActive === false && runtimeEffectsAvailable === false && runtimeAvailability === undefined;
  const active =
    generationActive === true && runtimeEffectsAvailable === true && isRuntimeRecord(runtimeAvailability);
  const revision = reply.revision;
  if (!(inactive || active) || !isWhole(revision) || revision < 0) throw fail();
  return reply as T & ForgeConfigHead;
}

const v14 =
  'Forge tuning and zone drop rules save to the game and take effect at once. Forged gear, world resets, automatic drops, equip and remove, crystal fusion, named Mythic drops, crafting, rerolls and rent all run in this engine.';
const v1 =
  'Bounded admin LOAD is available for supported generic Forge objects. Saved generic tuning affects those new objects. Source command permissions and context checks still apply. Zone rules, world resets, automatic drops, equip/remove, Mythic, crafting, rerolls and rent restore remain inactive.';
const inactive =
  'Prototype configuration only. Forge generation is not active; saved values have no runtime effects.';
export const LOADING_RUNTIME = 'Loading verified Forge runtime availability…';

const bounded =
  'Bounded admin LOAD and plain FORGELOAD are available for supported generic Forge objects. Saved generic tuning affects those new objects. Source command permissions and context checks still apply.';
const plainOnce =
  ' Plain FORGELOAD needs one explicit non-class base in an empty object population, a small known player room and one of two supported tuning contexts.';
const plainSequence =
  ' The first plain FORGELOAD needs a non-class base and no objects; in a two-player test room the same actor may make one follow-up (ring → ring, ring → neck, neck → ring, sword → sword). A third FORGELOAD and foreign, imported or restored gear are refused.';
const quality = (bases: string) =>
  ` Quality FORGELOAD accepts only ${bases} followed by one full name: poor, common, fine, superior, exceptional or perfect, with no objects, a two-player room and one of two tuning contexts.`;
const qualityFollowups = ' After a quality command, further quality or plain commands are refused.';
const sameGameFollowup =
  ' After a first 41000 common command, one same-Game second 41000 command with plain or fine is allowed in the measured two-player default or 275-cost context, creating exactly two items; other follow-ups are refused.';
const commonBaseFollowup =
  ' After a first common-quality command on any of the five bases, one same-Game second command by the same actor on that same base with plain or fine is allowed, in the default or 275-cost context; others are refused.';
const inactiveList = (equipRemove: string) =>
  ` FORGELOAD options, zone rules, world resets, automatic drops, ${equipRemove}, Mythic, crafting, rerolls and rent restore remain inactive.`;
const ringWearRemove =
  '\n\nOne WEAR RING then REMOVE RING sequence is allowed for a generated common ring (41000) by the same actor in the same Game, with two Warriors at levels 40 and 20, in the default 250- or public 275-cost context.';

const ringSwordNeck = '41000 (ring), 41001 (sword) or 41002 (neck),';
const fiveBases = '41000 (ring), 41001 (sword), 41002 (neck), 41003 (body) or 41012 (wrist),';
const equip = inactiveList('equip/remove');

/** The status texts of the bounded test schemas. */
const boundedTexts: Readonly<Record<string, string>> = {
  'generic-admin-load-plain-forgeload-v2': bounded + plainOnce + equip,
  'generic-admin-load-plain-forgeload-sequence-v3': bounded + plainSequence + equip,
  'generic-admin-load-plain-forgeload-quality-v4':
    bounded + plainSequence + quality('41000') + qualityFollowups + equip,
  'generic-admin-load-plain-forgeload-quality-bases-v5':
    bounded + plainSequence + quality(ringSwordNeck) + qualityFollowups + equip,
  'generic-admin-load-plain-forgeload-quality-body-wrist-v6':
    bounded + plainSequence + quality(fiveBases) + qualityFollowups + equip,
  'generic-admin-load-plain-forgeload-quality-followup-v7':
    bounded + plainSequence + quality(fiveBases) + sameGameFollowup + equip,
  'generic-admin-load-plain-forgeload-quality-common-followups-v8':
    bounded + plainSequence + quality(fiveBases) + commonBaseFollowup + equip,
  'generic-admin-load-plain-forgeload-common-ring-wear-remove-v9':
    bounded +
    plainSequence +
    quality(fiveBases) +
    commonBaseFollowup +
    inactiveList('all equip/remove outside this narrow V9 scope') +
    ringWearRemove,
};

const V14 = 'generic-admin-load-plain-forgeload-common-ring-native-gear-constructors-v14';

/** What the engine's runtime does with saved values, by the zones reply (null while it loads). */
export function forgeRuntimeDescription(reply: ForgeConfigHead | null | undefined): string {
  if (!reply) return LOADING_RUNTIME;
  const schema = forgeConfigSchema(reply);
  if (schema === V14) return v14;
  if (schema in boundedTexts) return boundedTexts[schema] as string;
  return reply.runtimeAvailability ? v1 : inactive;
}

/** The hint of the bounded quality schemas, v4 to v9. */
export const PLAIN_FORGELOAD_HINT =
  'Plain FORGELOAD keeps its separate scope: a first non-class base with no existing objects, then at most one follow-up by the same actor: ring → ring, ring → neck, neck → ring or sword → sword. A third command, gear from other sources, imports/restores and arbitrary existing inventories are refused.';

const qualitySchemas = schemaSteps.slice(3, 9).map(([schema]) => schema);

/** The hint the configuration view adds for a reply, or undefined when it adds none. */
export const plainForgeLoadHint = (reply: ForgeConfigHead | null | undefined): string | undefined =>
  reply && qualitySchemas.includes(forgeConfigSchema(reply)) ? PLAIN_FORGELOAD_HINT : undefined;

const boundedSchemas = schemaSteps.slice(1, 9).map(([schema]) => schema);

/** The configuration view's hint under its tabs for the tab `tab`, by the runtime the zones reply reports. */
export function forgeConfigHint(reply: ForgeConfigHead | null | undefined, tab: string): string | undefined {
  if (!reply) return undefined;
  const schema = forgeConfigSchema(reply);
  if (schema === V14)
    return tab === 'zones'
      ? forgeTabs[0]?.help
      : 'Saved tuning takes effect at once for every forged item the game makes.';
  if (tab === 'zones')
    return 'Saved zone rules have no runtime effects. Chances describe the represented source configuration; they do not enable automatic drops or affect admin LOAD.';
  if (boundedSchemas.includes(schema))
    return 'Saved generic tuning affects supported admin LOAD and plain FORGELOAD objects. Plain FORGELOAD accepts only its two verified tuning contexts. Drop-only tuning remains unused; unsupported combinations refuse before creation.';
  if (reply.runtimeAvailability)
    return 'Saved generic tuning affects supported admin LOAD objects only. Drop-only tuning remains unused; unsupported tuning combinations make LOAD refuse before creation.';
  return 'Author the represented tuning values below. These saved prototype values do not change drops or item stats.';
}
