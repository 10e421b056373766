/**
 * The prototype Forge configuration's four engine requests. They share one road: only over the engine
 * interface and a live client, a refusing result throws its message, and a save needs the engine's ok.
 * What each gives is the reply package, which the configuration's own rules check.
 */
import { findPackage, messageOf, type BuilderClient } from './builderClient';
import type { Params, Payload } from './builderReplies';
import { forgeCellParams } from './lootRequests';
import type { JsonValue } from '../gmcpMessage';

export const CONFIGURATION_NEEDS_ENGINE = 'Prototype Forge configuration requires the direct engine API.';
export const RECONNECT_BEFORE_CONFIGURING = 'Reconnect before configuring Forge; your draft is kept.';
export const CONFIGURATION_NOT_SAVED = 'Prototype Forge configuration was not saved.';
export const CONFIGURATION_SAVE_UNCONFIRMED =
  'The engine did not confirm the prototype Forge configuration save.';

async function configurationRequest(
  client: BuilderClient,
  method: string,
  params: Params,
  replyPackage: string,
  save: boolean,
): Promise<Payload | undefined> {
  if (!client.session.directApi) throw new Error(CONFIGURATION_NEEDS_ENGINE);
  if (client.isDisposed || client.session.data.state !== 'connected')
    throw new Error(RECONNECT_BEFORE_CONFIGURING);
  const { events } = await client.direct(method, params, CONFIGURATION_NEEDS_ENGINE, true);
  const result = findPackage(events, 'Builder.Result')?.data;
  if (result !== undefined && result.ok !== true) throw new Error(messageOf(result, CONFIGURATION_NOT_SAVED));
  if (save && result === undefined) throw new Error(CONFIGURATION_SAVE_UNCONFIRMED);
  return findPackage(events, replyPackage)?.data;
}

const withRevision = (revision: number | undefined): Params => (revision === undefined ? {} : { revision });

/** One page of the tables; the revision goes with every page after the first. */
export const forgeConfigPage = (client: BuilderClient, page: number, revision?: number) =>
  configurationRequest(
    client,
    'Builder.Forge.Config.Get',
    { page, ...withRevision(page > 0 ? revision : undefined) },
    'Builder.Forge.Config',
    false,
  );

export const forgeConfigZones = (client: BuilderClient, revision?: number) =>
  configurationRequest(
    client,
    'Builder.Forge.Config.Zones',
    withRevision(revision),
    'Builder.Forge.Config.Zones',
    false,
  );

/** A table cell of `row` ([table, key, field, index, …]) set to `value`, or back to its default. */
export const forgeConfigSet = (
  client: BuilderClient,
  row: readonly JsonValue[],
  value: number | 'default',
  revision: number,
) =>
  configurationRequest(
    client,
    'Builder.Forge.Config.Set',
    { ...forgeCellParams(row, value), revision },
    'Builder.Forge.Config.Row',
    true,
  );

/** A zone rule {zone, theme, chance, cap} or a removal {zone, off: 1}, against `revision`. */
export const forgeConfigZone = (client: BuilderClient, rule: Params, revision: number) =>
  configurationRequest(
    client,
    'Builder.Forge.Config.Zone',
    { ...rule, revision },
    'Builder.Forge.Config.Zones',
    true,
  );
