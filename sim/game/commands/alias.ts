import { aliasRefusal } from '../account-holdings';
import type { PlayerSession } from '../session';
import { firstWord, type CommandDef } from './context';

export const aliasTexts = {
  none: 'You have no aliases.',
  noSuchAlias: 'You have no alias by that name.',
} as const;

/**
 * One "alias" command over a list of aliases: no words list them, a name alone removes one, a name with
 * commands sets it. `change` stores a change and says why it could not, as the list's owner rules.
 */
export function runAliasCommand(
  session: PlayerSession,
  args: string,
  aliases: ReadonlyMap<string, string>,
  change: {
    set(name: string, command: string): string | undefined;
    remove(name: string): string | undefined;
  },
): void {
  const [name, command] = firstWord(args);
  if (name === '') {
    const rows = [...aliases].map(([each, commands]) => `${each.padEnd(12)} ${commands}\n`);
    return session.print(rows.length > 0 ? rows.join('') : `${aliasTexts.none}\n`);
  }
  const refusal = command === '' ? change.remove(name) : change.set(name, command);
  session.print(`${refusal ?? `Alias ${name} ${command === '' ? 'removed' : 'set'}.`}\n`);
}

/** A character's own aliases: "alias" lists them, "alias <name>" removes one, "alias <name> <commands>" sets it. */
export const aliasCommands: readonly CommandDef[] = [
  {
    name: 'alias',
    summary: 'keep your own short names for commands',
    run: ({ ch, session, args }) =>
      runAliasCommand(session, args, ch.aliases, {
        set: (name, command) => {
          const refusal = aliasRefusal(name, command);
          if (refusal === undefined) ch.aliases.set(name, command);
          return refusal;
        },
        remove: (name) => (ch.aliases.delete(name) ? undefined : aliasTexts.noSuchAlias),
      }),
  },
];
