/**
 * The client's own "#" commands, which never reach the game: "#script <name> [arguments]" runs a Lua
 * script of the character's profiles and "#autogroup [group]" chooses or reports its autopilot group. Either
 * may be addressed to other windows with a who word first ("#cl #script heal").
 */
import type { AutomationSession, CharacterWindows } from './automationEnv';
import type { RunNamedScript } from './luaBinding';
import { characterValues } from './sessionFacts';
import { requestTexts, resolveWho } from './windowRequests';

export type ClientCommand =
  | { readonly kind: 'script'; readonly who?: string; readonly name: string; readonly args: string }
  | { readonly kind: 'autogroup'; readonly who?: string; readonly group: string };

const who = '(?:#([A-Za-z][A-Za-z0-9_-]*)[ \\t]+)?';
const scriptForm = new RegExp(`^${who}#script(?:[ \\t]+([^ \\t]+)(?:[ \\t]+([\\s\\S]*))?)?$`, 'i');
const autogroupForm = new RegExp(`^${who}#autogroup(?:[ \\t]+([\\s\\S]*))?$`, 'i');

/** The client command `text` is (matched on the trimmed text, without case), or undefined. */
export function parseClientCommand(text: string): ClientCommand | undefined {
  const trimmed = text.trim();
  const script = scriptForm.exec(trimmed);
  if (script) {
    const [, target, name = '', args = ''] = script;
    return { kind: 'script', ...(target === undefined ? {} : { who: target }), name, args };
  }
  const autogroup = autogroupForm.exec(trimmed);
  if (autogroup) {
    const [, target, group = ''] = autogroup;
    return { kind: 'autogroup', ...(target === undefined ? {} : { who: target }), group: group.trim() };
  }
  return undefined;
}

/**
 * Runs a "#script" or "#autogroup" command as the session's queue reaches it, in the session's window or in
 * the windows its who word names; false for anything else or when the window has no character, so the
 * command goes to the game. A command whose batch is no longer valid is taken and dropped.
 */
export function runClientCommand(
  windows: CharacterWindows,
  runNamedScript: RunNamedScript,
  session: AutomationSession,
  text: string,
  stillValid?: () => boolean,
): boolean {
  const command = parseClientCommand(text);
  if (command === undefined || session.data.status === null) return false;
  if (stillValid && !stillValid()) return true;
  const targets =
    command.who === undefined
      ? [session]
      : resolveWho(command.who, windows.characters(session)).flatMap(
          (each) => windows.sessionById(each.id) ?? [],
        );
  if (targets.length === 0) windows.env.banner(requestTexts.noWindow(command.who ?? ''));
  for (const target of targets) {
    if (command.kind === 'script') {
      runNamedScript(target, command.name, command.args, [], characterValues(target.data), stillValid);
    } else {
      windows.env.autopilot?.changeAutopilotGroup(target, command.group);
    }
  }
  return true;
}
