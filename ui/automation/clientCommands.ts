/**
 * The client's own "#" commands, which never reach the game: "#script <name> [arguments]" runs a Lua
 * script of the character's profiles and "#autogroup [group]" chooses or reports its autopilot group. Either
 * may be addressed to other windows with a who word first ("#cl #script heal").
 */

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
