/** The rules of the game-scripts panel at the foot of each prototype form. */
import { NO_ANSWER_RECONNECT, NO_ANSWER_TRY_AGAIN } from '../../session/builder/builderClient';
import type { HostScriptRow, ScriptListRow } from './triggerRecord';

/** The scripts of the host's kind that are not on the target yet, as "Add an existing script…" offers them. */
export const addableScripts = (
  all: readonly ScriptListRow[],
  host: number,
  on: readonly HostScriptRow[],
): ScriptListRow[] =>
  all.filter((row) => row.host === host && !on.some((script) => script.vnum === row.vnum));

export const addableLabel = (row: ScriptListRow): string =>
  `#${row.vnum} · ${row.name}${row.active ? '' : ' (off)'}`;

/**
 * The panel's sentence for a failure. A game that does not know the request answers without the package the
 * panel waits for; a time-out of the builder client is a time-out and says so.
 */
export function hostScriptsError(text: string): string {
  if (text === NO_ANSWER_TRY_AGAIN || text === NO_ANSWER_RECONNECT) return text;
  return text.includes('did not answer') ? 'The game needs an update before this list works.' : text;
}
