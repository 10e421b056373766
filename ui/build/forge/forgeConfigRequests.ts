/**
 * Reading and saving the prototype Forge configuration: every reply is checked before it is believed, and
 * the tables of one load must all come from one revision and one runtime schema.
 */
import type { BuilderClient } from '../../session/builder/builderClient';
import {
  forgeConfigPage,
  forgeConfigSet,
  forgeConfigZone,
  forgeConfigZones,
} from '../../session/builder/forgeRequests';
import type { Params } from '../../session/builder/builderReplies';
import {
  forgeConfigSchema,
  validateForgeConfig,
  type ForgeConfigHead,
  type ForgeConfigTables,
  type ForgeConfigZones,
} from './forgeConfig';
import { forgeRowOf, forgeZoneRulesOf, type ForgeRow } from './forgeTables';

export const CONFIGURATION_CHANGED_WHILE_PAGING =
  'Prototype Forge configuration changed while loading; reload before saving.';
export const CONFIGURATION_TOO_LONG = 'The prototype Forge configuration was too long to finish loading.';
const PAGE_LIMIT = 60;

/** The head of a reply, the runtime record copied. */
function headOf(reply: ForgeConfigHead): ForgeConfigHead {
  const { scope, generationActive, runtimeEffectsAvailable, runtimeAvailability, revision } = reply;
  return {
    scope,
    generationActive,
    runtimeEffectsAvailable,
    ...(runtimeAvailability && { runtimeAvailability: { ...runtimeAvailability } }),
    revision,
  };
}

const rowsOf = (value: unknown): ForgeRow[] =>
  (value as unknown[]).flatMap((row) => {
    const read = forgeRowOf(row);
    return read ? [read] : [];
  });

/** Every table page of one revision, 60 pages at most. */
export async function loadForgeConfigTables(client: BuilderClient): Promise<ForgeConfigTables> {
  let first: ForgeConfigHead | undefined;
  const rows: ForgeRow[] = [];
  for (let page = 0; page < PAGE_LIMIT; page++) {
    const reply = validateForgeConfig(await forgeConfigPage(client, page, first?.revision));
    const sameLoad =
      reply.page === page &&
      Array.isArray(reply.rows) &&
      (first === undefined ||
        (reply.revision === first.revision && forgeConfigSchema(reply) === forgeConfigSchema(first)));
    if (!sameLoad) throw new Error(CONFIGURATION_CHANGED_WHILE_PAGING);
    first ??= headOf(reply);
    rows.push(...rowsOf(reply.rows));
    if (reply.more !== true) return { ...first, rows };
  }
  throw new Error(CONFIGURATION_TOO_LONG);
}

const zonesOf = (reply: ForgeConfigHead & Readonly<Record<string, unknown>>): ForgeConfigZones => ({
  ...headOf(reply),
  ...forgeZoneRulesOf(reply),
});

/** The zone rules, of `revision` when given. */
export const readForgeConfigZones = async (client: BuilderClient, revision?: number) =>
  zonesOf(validateForgeConfig(await forgeConfigZones(client, revision)));

/** Saves one cell against `revision`; gives the reply's head and the stored row (the sent one if it has none). */
export async function saveForgeConfigRow(
  client: BuilderClient,
  row: ForgeRow,
  value: number | 'default',
  revision: number,
): Promise<{ head: ForgeConfigHead; row: ForgeRow }> {
  const reply = validateForgeConfig(await forgeConfigSet(client, row, value, revision));
  return { head: headOf(reply), row: forgeRowOf(reply.row) ?? row };
}

/** Saves a zone rule or a removal against `revision`; gives the new zone rules. */
export const saveForgeConfigZone = async (client: BuilderClient, rule: Params, revision: number) =>
  zonesOf(validateForgeConfig(await forgeConfigZone(client, rule, revision)));
