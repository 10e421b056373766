/** Crafting recipes, the Forge tables and the Boss Builder. */
import type { BuilderClient } from './builderClient';
import {
  all,
  listOf,
  outcome,
  outcomeOf,
  pageOf,
  paged,
  PROTOTYPE_RESULT,
  refusal,
  type Params,
  type Payload,
} from './builderReplies';
import type { BuilderPackage, ReplyCollector } from './builderClient';
import type { JsonValue } from '../gmcpMessage';

/** Under the recipe rule only a result whose ok is false refuses. */
function okFalse<T>(build: (packages: readonly BuilderPackage[]) => T | undefined): ReplyCollector<T> {
  return (packages) => {
    const last = packages.at(-1);
    if (last?.pkg === PROTOTYPE_RESULT && last.data.ok === false) throw refusal(last.data);
    return build(packages);
  };
}

const payloadOf = (pkg: string) => okFalse((packages) => packages.find((p) => p.pkg === pkg)?.data);

export const assemblyList = async (client: BuilderClient) =>
  listOf((await client.ask('Builder.Assembly.List', {}, payloadOf('Builder.Assembly.List'))).recipes);

export const assemblyGet = (client: BuilderClient, id: number | 'new') =>
  client.ask('Builder.Assembly.Get', { id }, payloadOf('Builder.Assembly.Data'));

export const assemblySave = (client: BuilderClient, recipe: Params) =>
  client.ask(
    'Builder.Assembly.Save',
    recipe,
    okFalse(
      all(null, [PROTOTYPE_RESULT, 'Builder.Assembly.Data', 'Builder.Assembly.List'], (found) => ({
        recipe: found.get('Builder.Assembly.Data') as Payload,
        recipes: listOf(found.get('Builder.Assembly.List')?.recipes),
      })),
    ),
  );

export const assemblyDelete = async (client: BuilderClient, id: number) =>
  client.ask(
    'Builder.Assembly.Delete',
    { id },
    okFalse(
      all(null, [PROTOTYPE_RESULT, 'Builder.Assembly.List'], (found) =>
        listOf(found.get('Builder.Assembly.List')?.recipes),
      ),
    ),
  );

export const forgeRules = (client: BuilderClient) =>
  paged(client, 'Builder.Forge.Get', {}, 60, null, () => pageOf(PROTOTYPE_RESULT, 'Builder.Forge', 'rows'));

/** The cell of `row` ([table, key, field, index, …]) with `value`, or reset: 1 to put back its default. */
export function forgeCellParams(row: readonly JsonValue[], value: JsonValue | 'default'): Params {
  const [table, key, field, index] = row;
  return {
    table: table ?? null,
    key: key ?? null,
    field: field ?? null,
    index: index ?? null,
    ...(value === 'default' ? { reset: 1 } : { value }),
  };
}

/** A Forge table cell set to `value`, or back to its default. */
export function forgeSet(client: BuilderClient, row: readonly JsonValue[], value: JsonValue | 'default') {
  return client.ask('Builder.Forge.Set', forgeCellParams(row, value), (packages) => {
    const result = outcome(PROTOTYPE_RESULT)(packages);
    if (result === undefined) return undefined;
    return { ...result, row: packages.find((p) => p.pkg === 'Builder.Forge.Row')?.data ?? row };
  });
}

export const forgeZones = (client: BuilderClient) =>
  client.ask('Builder.Forge.Zones', {}, (packages) => {
    const last = packages.at(-1);
    if (last?.pkg === PROTOTYPE_RESULT) throw refusal(last.data);
    return last?.pkg === 'Builder.Forge.Zones' ? last.data : undefined;
  });

/** A zone rule saved or removed; a result that is not ok refuses it, whatever zone list came with it. */
export const forgeZone = (client: BuilderClient, rule: Params) =>
  client.ask('Builder.Forge.Zone', rule, (packages) => {
    const zones = packages.find((p) => p.pkg === 'Builder.Forge.Zones');
    const result = packages.find((p) => p.pkg === PROTOTYPE_RESULT);
    if (result && result.data.ok !== true) throw refusal(result.data);
    return zones && result ? { ...outcomeOf(result.data), zones: zones.data } : undefined;
  });

export const bossBuilder = (client: BuilderClient, verb = 'Get', params: Params = {}) =>
  client.ask(`Builder.BossBuilder.${verb}`, params, payloadOf('Builder.BossBuilder.Data'));

export const generateBossFight = (client: BuilderClient, partySize: number, seed?: number) =>
  client.ask(
    'Builder.BossBuilder.GenerateFight',
    { partySize, ...(seed !== undefined && { seed }) },
    payloadOf('Builder.BossBuilder.GeneratedFight'),
  );
