/**
 * Logging a character in by itself: answering the game's name question with the window's name and its
 * first password prompt with a stored password, each at most once, and noticing the first character name
 * the game reports (for the offer to remember it).
 */
import { statusName, type SessionData } from './sessionData';

/** What logging in needs of a session; `GameSession` has it. */
interface LoginSession {
  readonly data: Pick<SessionData, 'state' | 'status' | 'passwordPrompt'>;
  readonly lines: { at(index: number): { readonly text: string } | undefined };
  /** The last `length` characters of the partial line. */
  partialEnd(length: number): string;
  onData(listener: () => void): () => void;
  onLines(listener: () => void): () => void;
  onPartial(listener: () => void): () => void;
  /** Sends the name only while connected, before any status, and only when it is a plain name. */
  sendLoginName(name: string): void;
  /** At a password prompt this sends the text raw: no echo, no history, no splitting. */
  send(text: string): void;
}

/** The game's question; it may arrive split between the last complete line and the partial line. */
const NAME_QUESTION = /By what name do you wish to be known\?/i;
/**
 * How much of the end of the text the question is looked for in. The game asks and then waits, so the
 * question stands at the end; reading only the end keeps a line that never ends from being read again
 * and again as it grows.
 */
const QUESTION_TAIL = 256;

/** A watcher that stops for good: its subscriptions end and a stop after the first does nothing. */
function watcher(): { readonly stopped: () => boolean; keep(stop: () => void): void; stop(): void } {
  const stops: (() => void)[] = [];
  let stopped = false;
  return {
    stopped: () => stopped,
    keep: (stop) => void stops.push(stop),
    stop: () => {
      if (stopped) return;
      stopped = true;
      for (const stop of stops) stop();
    },
  };
}

/** The character is in the game, or the connection is gone: nothing is left to answer. */
const loginOver = (session: LoginSession) => session.data.status !== null || session.data.state === 'closed';

/**
 * Answers the name question with `name` and the first password prompt with `password`, each once, until
 * the character logs in or the session closes. Arm it before connecting: nothing is checked until the
 * session changes. Returns the function that stops every watcher still running.
 */
export function armLoginAutomation(session: LoginSession, name?: string, password?: string): () => void {
  const watchers: ReturnType<typeof watcher>[] = [];

  if (name) {
    const asking = watcher();
    const check = () => {
      if (asking.stopped()) return;
      // The line before the partial one first, so that a question broken across the two is read whole.
      const partial = session.partialEnd(QUESTION_TAIL);
      const lastLine = session.lines.at(-1)?.text ?? '';
      const before = partial.length < QUESTION_TAIL ? lastLine.slice(-QUESTION_TAIL) : '';
      if (!NAME_QUESTION.test(before + partial)) return;
      asking.stop();
      session.sendLoginName(name);
    };
    asking.keep(session.onLines(check));
    asking.keep(session.onPartial(check));
    asking.keep(
      session.onData(() => {
        if (loginOver(session)) asking.stop();
      }),
    );
    watchers.push(asking);
  }

  if (password) {
    const prompting = watcher();
    prompting.keep(
      session.onData(() => {
        if (loginOver(session)) {
          prompting.stop();
        } else if (session.data.passwordPrompt) {
          // A second prompt (after a wrong password) is the player's to answer.
          prompting.stop();
          session.send(password);
        }
      }),
    );
    watchers.push(prompting);
  }

  return () => watchers.forEach((each) => each.stop());
}

/**
 * Calls `callback` once with the first character name the session's status reports after now. Returns
 * the function that stops watching; after it no call comes.
 */
export function onFirstCharacterName(
  session: Pick<LoginSession, 'data' | 'onData'>,
  callback: (name: string) => void,
): () => void {
  const waiting = watcher();
  waiting.keep(
    session.onData(() => {
      if (waiting.stopped()) return;
      const name = statusName(session.data);
      if (name === undefined) return;
      waiting.stop();
      callback(name);
    }),
  );
  return waiting.stop;
}

/**
 * Whether a login should offer to remember the character afterwards: when the player chose saving, or when
 * the desktop app has no password stored for it. A browser never stores passwords, so it offers only when
 * asked.
 */
export function shouldOfferSave(desktop: boolean, chosen: boolean, storedPassword: string | null): boolean {
  return chosen || (desktop && storedPassword === null);
}
