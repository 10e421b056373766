import type { GameRecord } from '../../session/sessionData';
import type { LuaRunContext } from '../automationEnv';
import type { Profile } from '../profileRecords';

/** A logged-in character window as the Profiles window lists it. */
export interface LoggedInWindow {
  readonly name: string;
  readonly className: string;
  /** The game status of the character (what it knows, its cooldowns, songs and spells). */
  readonly status: GameRecord;
}

/** A logged-in character that can run a named group of the profile's autopilot rules. */
export interface AutopilotCharacter {
  /** Its window's id. */
  readonly id: string;
  /** The character's name and the game it plays on. */
  readonly label: string;
  readonly groups: readonly string[];
  /** The chosen group; empty for the ungrouped rules only. */
  readonly group: string;
  readonly auto: boolean;
}

/** One window's recent texts for the line picker: game lines newest first, then chat, without repeats. */
export interface RecentLines {
  readonly name: string;
  readonly lines: readonly string[];
}

/** How a Lua run ended; a message only with "error". */
export interface ScriptResult {
  readonly status: 'finished' | 'stopped' | 'error';
  readonly message?: string;
}

/**
 * What the Scripts tab needs of the client's Lua runner: runs it can start, stop and count. `run` returns
 * the function that stops the run, or nothing when the runner refused to start it.
 */
export interface ScriptRunner {
  count(): number;
  onChange(listener: () => void): () => void;
  stopAll(): void;
  run(
    code: string,
    context: LuaRunContext,
    onResult: (result: ScriptResult) => void,
  ): (() => void) | undefined;
}

/** Changes the shown profile by `change` of its latest version. */
export type ProfileChange = (change: (profile: Profile) => Profile) => void;
