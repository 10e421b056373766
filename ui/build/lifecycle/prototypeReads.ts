/** The lifecycle's reads of a saved prototype, checked as every builder's tool reads "Builder.Data". */
import { get, preview } from '../../session/builder/prototypeRequests';
import type { BuilderClient } from '../../session/builder/builderClient';
import { parsePrototypeRecord } from '../model/prototypeData';
import type { PrototypeKind } from '../model/prototypeRecord';

export const readPrototype = async (client: BuilderClient, kind: PrototypeKind, vnum: number) =>
  parsePrototypeRecord(await get(client, kind, vnum));

export const previewPrototype = async (client: BuilderClient, kind: PrototypeKind, vnum: number) =>
  parsePrototypeRecord(await preview(client, kind, vnum));

/** A number typed in a digits-only field: a safe whole number of 0 or more, or nothing. */
export function typedNumber(text: string): number | undefined {
  if (!/^\d+$/.test(text.trim())) return undefined;
  const number = Number(text.trim());
  return Number.isSafeInteger(number) ? number : undefined;
}
