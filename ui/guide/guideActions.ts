/**
 * What the guide may send for its character: the novice guide's two commands, which the game grants only
 * through level 8, and a class's help text, which any logged-in character may ask for.
 */
import type { SessionData } from '../session/sessionData';

/** What sending needs of a session or its mirror. */
export interface GuideSession {
  readonly id: string;
  readonly data: SessionData;
  send(line: string): void;
}

export const CHOOSE_LOGGED_IN_FOR_ACTION = 'Choose a logged-in character to use this action.';
export const BEGINNER_LEVELS_ONLY =
  'Available through level 8. Use Map to find a walking route at higher levels.';
export const CHOOSE_LOGGED_IN_FIRST = 'Choose a logged-in character first.';

/** The last level the novice guide serves. */
const LAST_BEGINNER_LEVEL = 8;

/** Connected, and the game has said who the character is. */
export function isLoggedIn(data: SessionData): boolean {
  return data.state === 'connected' && data.status !== null;
}

/** The level the game reports for the character, when it reports one. */
export function levelOf(data: SessionData): unknown {
  return data.status?.['level'];
}

/** Why a novice-guide command cannot be sent for this character; empty when it can. */
export function guideActionGate(session: GuideSession | undefined): string {
  if (!session || !isLoggedIn(session.data)) return CHOOSE_LOGGED_IN_FOR_ACTION;
  const level = levelOf(session.data);
  const beginner =
    Number.isInteger(level) && (level as number) >= 1 && (level as number) <= LAST_BEGINNER_LEVEL;
  return beginner ? '' : BEGINNER_LEVELS_ONLY;
}

/**
 * Sends `command` for the guide character through the session's ordinary send and returns the status line
 * to show; when refused, nothing is sent and the line says why.
 */
export function sendForGuideCharacter(
  session: GuideSession | undefined,
  name: string,
  command: string,
  gated: boolean,
): string {
  if (!session || !isLoggedIn(session.data)) return CHOOSE_LOGGED_IN_FIRST;
  if (gated) {
    const refusal = guideActionGate(session);
    if (refusal !== '') return refusal;
  }
  session.send(command);
  return `Sent ${command} to ${name}. Read the game's reply in that character's window.`;
}
