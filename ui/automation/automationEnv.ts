/**
 * What the automation engine is given by the main window's frame, and what it needs of a session. Every
 * member of `AutomationEnv` is read when it is used, so the frame may implement them as getters over its
 * current state (the session list, the master and focus, the preferences).
 */
import type { GameSession } from '../session/gameSession';
import type { AlertSound, Profile } from './profileRecords';
import type { RunValues } from './substitutions';

/** What automation uses of a character window's session; a `GameSession` has it. */
export type AutomationSession = Pick<
  GameSession,
  | 'id'
  | 'data'
  | 'separator'
  | 'channelsInMud'
  | 'gameApiUrl'
  | 'directApi'
  | 'request'
  | 'send'
  | 'onLines'
  | 'onData'
  | 'onChannel'
  | 'resumeIfCommandInvalid'
  | 'queuedCommands'
  | 'expander'
  | 'queuedClientCommand'
>;

/** A logged-in character as automation addresses it. */
export interface AutomationCharacter {
  /** The id of its window's session. */
  readonly id: string;
  readonly name: string;
  readonly className: string;
}

/** What one Lua run is given: its captures and values, and the two ways it may act. */
export interface LuaRunContext {
  /** Index 0 the whole matched line (absent for "#script"), then the captures. */
  readonly matches: readonly string[];
  /** The character's name. */
  readonly name: string;
  /** The arguments text of "#script" or of a "script" step. */
  readonly args?: string;
  readonly values: RunValues;
  /** Hands one command to the character; `stillValid` is the runner's own test for the run. */
  send(text: string, stillValid: () => boolean): void;
  /** Shows a message. */
  echo(text: string): void;
  /** Asks the character's session to drop queued commands that are no longer valid. */
  cancelPending(): void;
}

/** Runs Lua code for a window; shows a result that carries a message as "Lua <name>: <message>". */
export type LuaRun = (code: string, context: LuaRunContext, name: string) => void;

/** The autopilot's entries into the engine: the frame's tick and "#autogroup". */
export interface AutopilotHooks {
  tick(): void;
  /** Chooses or reports the window's autopilot group; an empty text reports. */
  changeAutopilotGroup(session: AutomationSession, text: string): void;
}

export interface AutomationEnv {
  /** The character windows' sessions, in window order. */
  readonly sessions: readonly AutomationSession[];
  readonly masterId: string | null;
  readonly focusId: string | null;
  /** The buff names on the frames' checklists: the "everyone" list, then the "tank" list. */
  readonly watched: readonly string[];
  /** Shows a short notice. */
  banner(text: string): void;
  /** Plays an alert sound at the alert volume; without a sound player alerts are silent. */
  readonly play?: (sound: AlertSound) => void;
  /** The Lua runner; without it scripts cannot start and say so. */
  readonly lua?: LuaRun;
  /** Minutes without typing after which the autopilot holds; 0 never. */
  readonly idleMinutes: number;
  /** Whether automated commands are echoed with a note saying where they came from. */
  readonly notes: boolean;
  /** The autopilot; without it "#autogroup" is taken but does nothing and the tick is idle. */
  readonly autopilot?: AutopilotHooks;
  /** The clock in milliseconds; the system clock when absent. */
  now?(): number;
}

/**
 * What requests between windows, client commands and key bindings ask of the engine: the frame's services,
 * the character windows and how to reach each one.
 */
export interface CharacterWindows {
  readonly env: AutomationEnv;
  /** The logged-in characters, only those on the same game as `session` when it is given. */
  characters(session?: AutomationSession): AutomationCharacter[];
  sessionById(id: string | null): AutomationSession | undefined;
  /** The profiles the session's character runs: Everyone, then its own. */
  profilesOf(session: AutomationSession): Profile[];
}
