/**
 * What the player typed before: a list per session, newest first, kept in memory for the life of the page,
 * with a prefix search that walks it with the arrow keys. Secrets never enter it.
 */
import { hasHiddenSecret } from '../session/secrets';

/** The most entries a history keeps. */
export const HISTORY_LIMIT = 200;
/** A shorter command (after trimming) is not worth recalling. */
export const HISTORY_MIN_LENGTH = 3;

/** Sent texts, newest first. */
export type CommandHistory = readonly string[];

/** A search through the history, started by the first Up. */
export interface HistorySearch {
  /** What was typed before searching; entries must begin with it (ignoring case). */
  readonly query: string;
  /** The text to restore when the search runs past the newest entry. */
  readonly original: string;
  /** The entry shown now; -1 before the first. */
  readonly index: number;
}

/** A search step: the text to show and the search to go on with (none once it ended). */
export interface HistoryStep {
  readonly text: string;
  readonly search: HistorySearch | null;
}

/**
 * The history with `text` put first and cut to `HISTORY_LIMIT`; the same history when the text carries a
 * secret, is shorter than `HISTORY_MIN_LENGTH` once trimmed, or repeats the newest entry.
 */
export function pushHistory(history: CommandHistory, text: string, separator: string): CommandHistory {
  if (hasHiddenSecret(text, separator)) return history;
  if (text.trim().length < HISTORY_MIN_LENGTH) return history;
  if (history[0] === text) return history;
  return [text, ...history].slice(0, HISTORY_LIMIT);
}

/**
 * One step of the prefix search. Up goes to the next older entry that begins with the query and gives
 * nothing when none is left; Down goes to the next newer one, and past the newest match gives back the
 * text typed before the search and ends it. Down without a search gives nothing.
 */
export function historySearch(
  history: CommandHistory,
  text: string,
  search: HistorySearch | null,
  direction: 'up' | 'down',
): HistoryStep | undefined {
  if (direction === 'down' && search === null) return undefined;
  const current = search ?? { query: text, original: text, index: -1 };
  const query = current.query.toLowerCase();
  const matches = (index: number) => history[index].toLowerCase().startsWith(query);
  if (direction === 'up') {
    for (let index = current.index + 1; index < history.length; index += 1) {
      if (matches(index)) return { text: history[index], search: { ...current, index } };
    }
    return undefined;
  }
  for (let index = Math.min(current.index, history.length) - 1; index >= 0; index -= 1) {
    if (matches(index)) return { text: history[index], search: { ...current, index } };
  }
  return { text: current.original, search: null };
}

/**
 * The search Up starts from while the last sent text is still in the input, selected: an empty query, so
 * every entry matches, that steps over the newest entry when that is the kept text itself.
 */
export function searchFromKept(history: CommandHistory, kept: string): HistorySearch {
  return { query: '', original: kept, index: history[0] === kept ? 0 : -1 };
}

const histories = new WeakMap<object, CommandHistory>();

/** The history of a session (or of any other owner, such as the shared command box); empty at first. */
export function historyOf(owner: object): CommandHistory {
  return histories.get(owner) ?? [];
}

/** Replaces the history of an owner; it is dropped with the owner. */
export function setHistoryOf(owner: object, history: CommandHistory): void {
  histories.set(owner, history);
}
