/**
 * The lifecycle's reads of a saved prototype. The client has checked that the game's record is of the kind
 * and number asked for; its fields are the game's, as the editors take them, without the request id the
 * engine interface leaves in the payload.
 */
import { get, preview } from '../../session/builder/prototypeRequests';
import type { BuilderClient } from '../../session/builder/builderClient';
import type { PrototypeKind, PrototypeRecord } from '../model/prototypeRecord';

function recordOf(data: Record<string, unknown>): PrototypeRecord {
  const { request_id: _id, ...record } = data;
  return record as unknown as PrototypeRecord;
}

export const readPrototype = async (client: BuilderClient, kind: PrototypeKind, vnum: number) =>
  recordOf(await get(client, kind, vnum));

export const previewPrototype = async (client: BuilderClient, kind: PrototypeKind, vnum: number) =>
  recordOf(await preview(client, kind, vnum));

/** The text of a failure, as the status line shows it. */
export const failureText = (error: unknown): string => (error instanceof Error ? error.message : String(error));

/** A number typed in a digits-only field: a safe whole number of 0 or more, or nothing. */
export function typedNumber(text: string): number | undefined {
  if (!/^\d+$/.test(text.trim())) return undefined;
  const number = Number(text.trim());
  return Number.isSafeInteger(number) ? number : undefined;
}
