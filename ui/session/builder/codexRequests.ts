/** The builder's private export: the pass for its HTTP path and the file in hexadecimal chunks. */
import { BuilderClient, findPackage, GAME_DID_NOT_ANSWER, type BuilderPackage } from './builderClient';

export const BUILDER_ACCESS_CHANGED = 'Builder access changed. Reopen this view.';
export const LIBRARY_NEEDS_ENGINE = 'The builder Library needs the direct engine API.';

async function codexRequest(
  client: BuilderClient,
  method: string,
  params: Readonly<Record<string, unknown>>,
): Promise<Record<string, unknown>> {
  if (client.isDisposed || client.session.data.state !== 'connected') throw new Error(BUILDER_ACCESS_CHANGED);
  const { events } = await client.direct(method, params, LIBRARY_NEEDS_ENGINE);
  const event: BuilderPackage | undefined = findPackage(events, method);
  const error = event?.data.error;
  if (event === undefined || (error !== undefined && error !== null && error !== '')) {
    throw new Error(typeof error === 'string' && error !== '' ? error : GAME_DID_NOT_ANSWER);
  }
  return event.data;
}

/** "Builder.Codex.Pass": {pass, seconds} as the game sent them (checked by the caller). */
export function codexPass(client: BuilderClient): Promise<Record<string, unknown>> {
  return codexRequest(client, 'Builder.Codex.Pass', {});
}

/** "Builder.Codex.File": one chunk {offset, hex, stamp, size, more} as the game sent it. */
export function codexPart(
  client: BuilderClient,
  name: string,
  offset: number,
): Promise<Record<string, unknown>> {
  return codexRequest(client, 'Builder.Codex.File', { name, offset });
}
