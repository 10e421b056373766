/**
 * The rules of the command line that do not depend on a screen: what Enter does with the typed text, when
 * the sent text stays in the input, and which windows take part in linked play.
 */
import { sameTarget } from '../foundation/gameTargets';
import { typedLines } from '../session/commandSplitting';
import { hasHiddenSecret } from '../session/secrets';
import { statusName, type SessionData } from '../session/sessionData';

/** What a command line needs of a `GameSession` or of a pop-out's mirror of one. */
export interface CommandSession {
  /** The character window's id ("s1"). */
  readonly id: string;
  readonly data: SessionData;
  /** The engine address; none for a local telnet session. */
  readonly gameApiUrl?: string | null;
  send(text: string, note?: string, typed?: boolean): void;
  /** Exact lines, no splitting or aliases; a mirror may not offer it. */
  sendLines?(lines: readonly string[]): void;
  connect(): void;
  onData(listener: () => void): () => void;
}

/** True when Enter on a blank input should bring the window back instead of sending. */
export function isOffline(session: CommandSession): boolean {
  return session.data.state === 'closed' || session.data.state === 'idle';
}

/**
 * Sends what was typed. Several lines (as pasted for the game's text editor) go out exactly as written,
 * one after another, without stacking, aliases or pauses; a single line is sent as a typed command. One
 * trailing line break ends the last line rather than adding an empty one.
 */
export function sendTyped(session: CommandSession, text: string): void {
  const lines = typedLines(text);
  if (lines.length === 1) {
    session.send(lines[0], undefined, true);
    return;
  }
  if (lines[lines.length - 1] === '') lines.pop();
  if (session.sendLines) session.sendLines(lines);
  else for (const line of lines) session.send(line, undefined, true);
}

/**
 * True when the sent text should stay in the input, selected, for quick repetition: the player asked for
 * it, the text is not empty and carries no secret, no password is being asked for, and every target is
 * logged in (before login the text is a name or an answer that is never repeated).
 */
export function keepInputAfterSend(
  text: string,
  passwordPrompt: boolean,
  sessions: readonly CommandSession[],
  keepInput: boolean,
  separator: string,
): boolean {
  return (
    keepInput &&
    text !== '' &&
    !passwordPrompt &&
    !hasHiddenSecret(text, separator) &&
    sessions.length > 0 &&
    sessions.every((session) => session.data.status !== null)
  );
}

/** The preferences linked play reads. */
export interface LinkedPlayPrefs {
  readonly linkedPlay: boolean;
  /** Lower-case names; empty links every character. */
  readonly linkedNames: readonly string[];
}

/**
 * The windows that play as one: the sessions on the reference's game, restricted to the named characters
 * when names are given, at most `limit`. Fewer than two is no group at all, so the result is then empty.
 */
export function linkedPlaySessions<Session extends CommandSession>(
  sessions: readonly Session[],
  prefs: LinkedPlayPrefs,
  limit: number,
  reference: Session | null | undefined,
): Session[] {
  if (!prefs.linkedPlay || !reference) return [];
  const names = new Set(prefs.linkedNames.map((name) => name.toLowerCase()));
  const linked = sessions
    .filter((session) => sameTarget(session, reference))
    .filter((session) => names.size === 0 || names.has(statusName(session.data)?.toLowerCase() ?? ''))
    .slice(0, limit);
  return linked.length >= 2 ? linked : [];
}
