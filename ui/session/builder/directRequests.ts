/**
 * Builder requests the engine interface answers directly: atomic batches, revision history, the zone map
 * information and the player editor. They bypass the client's queue and have the session's own time-out.
 */
import {
  BuilderClient,
  findPackage,
  GAME_DID_NOT_ANSWER,
  messageOf,
  type DirectReply,
} from './builderClient';
import { listOf, type Payload } from './builderReplies';
import { decodeFieldEncodings } from '../byteStrings';

export const PREVIEW_NEEDS_ENGINE = 'Atomic preview requires the direct engine API.';
export const BATCH_NEEDS_ENGINE = 'Atomic changes require the direct engine API.';
export const HISTORY_NEEDS_ENGINE = 'Revision history requires the direct engine API.';
export const REVERT_NEEDS_ENGINE = 'Restoring a revision requires the direct engine API.';
export const ZONE_MAP_NEEDS_ENGINE = 'World map info needs the direct engine API.';
export const PLAYER_EDITOR_NEEDS_ENGINE = 'The player editor needs the direct engine API.';
export const NO_BATCH_VALIDATION = 'The engine returned no batch validation result.';
export const NO_REVISION_HISTORY = 'The engine returned no builder revision history.';
export const REVISION_NOT_RESTORED = 'The engine did not restore that revision.';

const eventData = (reply: DirectReply, pkg: string): Payload | undefined =>
  findPackage(reply.events, pkg)?.data;

export async function validateBatch(client: BuilderClient, operations: readonly unknown[]): Promise<unknown> {
  const { data } = await client.direct('Builder.Validate', { operations }, PREVIEW_NEEDS_ENGINE, true);
  if (data.validation === undefined || data.validation === null) throw new Error(NO_BATCH_VALIDATION);
  return data.validation;
}

export async function commitBatch(
  client: BuilderClient,
  operations: readonly unknown[],
  expectedRevisions: Readonly<Record<string, number>>,
): Promise<{ committed: boolean; validation: unknown }> {
  const { data } = await client.direct(
    'Builder.Batch',
    { operations, expectedRevisions },
    BATCH_NEEDS_ENGINE,
    true,
  );
  return { committed: data.committed === true, validation: data.validation };
}

export async function history(client: BuilderClient, kind: string, vnum: number) {
  const { data } = await client.direct('Builder.History', { kind, vnum }, HISTORY_NEEDS_ENGINE, true);
  if (!Array.isArray(data.history) || !Number.isSafeInteger(data.revision))
    throw new Error(NO_REVISION_HISTORY);
  const decode = (value: unknown, encodings: unknown) =>
    value === null ? null : decodeFieldEncodings(value, encodings);
  return {
    history: listOf(data.history).map((entry) => {
      const { beforeFieldEncodings, afterFieldEncodings, ...rest } = entry as Payload;
      return {
        ...rest,
        before: decode(rest.before, beforeFieldEncodings),
        after: decode(rest.after, afterFieldEncodings),
      };
    }),
    revision: data.revision as number,
  };
}

export async function revert(
  client: BuilderClient,
  kind: string,
  vnum: number,
  revision: number,
  expectedRevision: number,
): Promise<Payload | undefined> {
  const reply = await client.direct(
    'Builder.Revert',
    { kind, vnum, revision, expectedRevision },
    REVERT_NEEDS_ENGINE,
    true,
  );
  const result = eventData(reply, 'Builder.Result');
  if (result?.ok !== true) throw new Error(messageOf(result, REVISION_NOT_RESTORED));
  return eventData(reply, 'Builder.Data');
}

/** The event `pkg` of the reply, or the result's message (or "The game did not answer.") as a failure. */
async function read(client: BuilderClient, method: string, params: Payload, refusal: string, pkg: string) {
  const reply = await client.direct(method, params, refusal);
  const data = eventData(reply, pkg);
  if (data === undefined) throw new Error(messageOf(eventData(reply, 'Builder.Result'), GAME_DID_NOT_ANSWER));
  return data;
}

/** A change: the result's ok and message (default "The game did not answer.") with the event `pkg`. */
async function change(client: BuilderClient, method: string, params: Payload, refusal: string, pkg: string) {
  const reply = await client.direct(method, params, refusal);
  const result = eventData(reply, 'Builder.Result');
  return {
    ok: result?.ok === true,
    message: messageOf(result, GAME_DID_NOT_ANSWER),
    data: eventData(reply, pkg),
  };
}

export const zoneMap = (client: BuilderClient, zone: number) =>
  read(client, 'Builder.Zone.Map', { zone }, ZONE_MAP_NEEDS_ENGINE, 'Builder.Zone.Map');
export const zoneMapSet = (client: BuilderClient, zone: number, field: string, value: unknown) =>
  change(client, 'Builder.Zone.Map.Set', { zone, field, value }, ZONE_MAP_NEEDS_ENGINE, 'Builder.Zone.Map');
export const playerGet = (client: BuilderClient, name: string) =>
  read(client, 'Builder.Player.Get', { name }, PLAYER_EDITOR_NEEDS_ENGINE, 'Builder.Player');
export const playerSet = (client: BuilderClient, name: string, field: string, value: unknown) =>
  change(client, 'Builder.Player.Set', { name, field, value }, PLAYER_EDITOR_NEEDS_ENGINE, 'Builder.Player');
