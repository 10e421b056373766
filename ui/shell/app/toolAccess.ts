/**
 * What the toolbar and the tools menu offer depends on who is logged in: builders get the build tools,
 * a connected implementor the staff tools, and any engine that has not finished moving its features over
 * gets the migration bar. Each rule reads the sessions as they are now.
 */
import { isConnectedImplementor } from '../../session/builder/staffRequests';
import type { BuilderSession } from '../../session/builder/builderSession';
import type { FeatureStatus, SessionData } from '../../session/sessionData';

type StatusOnly = { readonly data: Pick<SessionData, 'status'> };

/** The character level that opens the implementor tools. */
const implementorLevel = 40;

/** Some window's character carries the game's builder flag. */
export function someBuilder(sessions: readonly StatusOnly[]): boolean {
  return sessions.some((session) => session.data.status?.builder === true);
}

/** Some window is a connected implementor on the engine interface: the Review Desk, loot history, companions. */
export function someImplementor(sessions: readonly BuilderSession[]): boolean {
  return sessions.some(isConnectedImplementor);
}

/** Some window plays an implementor over the engine interface: the server deployment console. */
export function deploymentOffered(
  sessions: readonly (StatusOnly & { readonly directApi: boolean })[],
): boolean {
  return sessions.some((session) => session.directApi && session.data.status?.level === implementorLevel);
}

export interface MigrationEntry {
  readonly name: string;
  readonly text: string;
}

const statusWords = (status: FeatureStatus) =>
  status === 'not-ported' ? 'not yet ported' : 'partially ported';

/**
 * The features some window's engine has not finished, one entry per name; where windows disagree, the later
 * window's report wins. Empty when every engine reports everything implemented.
 */
export function migrationEntries(
  sessions: readonly { readonly data: Pick<SessionData, 'engineFeatures'> }[],
): MigrationEntry[] {
  const byName = new Map<string, MigrationEntry>();
  for (const session of sessions) {
    for (const [name, feature] of Object.entries(session.data.engineFeatures ?? {})) {
      if (feature.status === 'implemented') continue;
      const detail = feature.detail ? ` — ${feature.detail}` : '';
      byName.set(name, { name, text: `${name}: ${statusWords(feature.status)}${detail}` });
    }
  }
  return [...byName.values()];
}
