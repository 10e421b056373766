/**
 * What a Build window's `BuilderClient` is bound to: one connection of one character. Any change of the
 * session's state, connection epoch, character name, level or engine features needs a new client.
 */
import type { SessionData } from '../../session/sessionData';

/** The binding as one comparable text; null while the session cannot build (not connected, no status). */
export function clientKey(data: SessionData): string | null {
  const { state, status, epoch, engineFeatures } = data;
  if (state !== 'connected' || status === null) return null;
  return JSON.stringify([state, epoch ?? 0, status.name ?? null, status.level ?? null, engineFeatures ?? null]);
}
