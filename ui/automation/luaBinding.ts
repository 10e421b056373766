/**
 * Binding Lua runs to a character window: which script "#script <name>" means, what a run is given, and
 * for how long it may speak for the character. The runner itself (workers, limits) is the frame's `lua`.
 */
import type { AutomationEnv, AutomationSession, LuaRunContext } from './automationEnv';
import type { Profile } from './profileRecords';
import { profileScripts } from './ruleGroups';
import { characterName, isPlaying } from './sessionFacts';
import type { RunValues } from './substitutions';

const luaTexts = {
  scriptUsage: 'Use #script <name> [arguments]. Find scripts in Profiles.',
  noScript: (name: string, character: string) => `No Lua script “${name}” for ${character}.`,
  /** The runner's own words for a worker that cannot start, which is what a missing runner amounts to. */
  noRunner: (name: string) => `Lua ${name || 'script'}: Could not start the Lua worker.`,
} as const;

/** What Lua runs ask of the engine. */
export interface LuaServices {
  readonly env: AutomationEnv;
  profilesOf(session: AutomationSession): Profile[];
  /** Sends a script's command through the send cap, dropping any "#script" it comes to. */
  sendScriptCommand(session: AutomationSession, text: string, note: string, stillValid: () => boolean): void;
}

/**
 * Runs Lua code for the character with the captures, the arguments text and the values of the run. The run
 * speaks for the character only while it is the same login on the same connection and `stillValid` holds;
 * its commands go out with the note "Lua: <name>".
 */
export type RunLua = (
  session: AutomationSession,
  code: string,
  scriptName: string,
  matches: readonly string[],
  args: string | undefined,
  values: RunValues,
  stillValid?: () => boolean,
) => void;

/**
 * Runs the script of the character's profiles with that name (without case; its own profile's wins over
 * Everyone's), or says there is none.
 */
export type RunNamedScript = (
  session: AutomationSession,
  name: string,
  args: string,
  matches: readonly string[],
  values: RunValues,
  stillValid?: () => boolean,
) => void;

/** The engine's two ways of running Lua for a window. */
export function luaEntries(services: LuaServices): { runLua: RunLua; runNamedScript: RunNamedScript } {
  const { env } = services;
  const runLua: RunLua = (session, code, scriptName, matches, args, values, stillValid) => {
    if (session.data.status === null || code.trim() === '') return;
    if (env.lua === undefined) {
      env.banner(luaTexts.noRunner(scriptName));
      return;
    }
    const { epoch } = session.data;
    const name = characterName(session.data);
    const live = () =>
      session.data.state === 'connected' &&
      session.data.epoch === epoch &&
      characterName(session.data) === name &&
      (stillValid?.() ?? true);
    const context: LuaRunContext = {
      matches,
      name,
      ...(args !== undefined && { args }),
      values,
      send: (text, runnerValid) => {
        if (live() && runnerValid()) {
          services.sendScriptCommand(session, text, `Lua: ${scriptName}`, () => live() && runnerValid());
        }
      },
      echo: (text) => {
        if (live()) env.banner(text);
      },
      cancelPending: () => session.resumeIfCommandInvalid(),
    };
    env.lua(code, context, scriptName);
  };

  const runNamedScript: RunNamedScript = (session, name, args, matches, values, stillValid) => {
    if (!isPlaying(session.data)) return;
    const script = profileScripts(services.profilesOf(session)).get(name.toLowerCase());
    if (script === undefined) {
      env.banner(name === '' ? luaTexts.scriptUsage : luaTexts.noScript(name, characterName(session.data)));
      return;
    }
    runLua(session, script.code, script.name, matches, args, values, stillValid);
  };

  return { runLua, runNamedScript };
}
