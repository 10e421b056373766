import { aliasRefusal } from '../account-holdings';
import { firstWord, type CommandDef } from './context';

export const aliasTexts = {
  none: 'You have no aliases.',
  noSuchAlias: 'You have no alias by that name.',
} as const;

/** A character's own aliases: "alias" lists them, "alias <name>" removes one, "alias <name> <commands>" sets it. */
export const aliasCommands: readonly CommandDef[] = [
  {
    name: 'alias',
    summary: 'keep your own short names for commands',
    run: ({ ch, session, args }) => {
      const [name, command] = firstWord(args);
      if (name === '') {
        const rows = [...ch.aliases].map(([each, commands]) => `${each.padEnd(12)} ${commands}\n`);
        return session.print(rows.length > 0 ? rows.join('') : `${aliasTexts.none}\n`);
      }
      if (command === '') {
        if (!ch.aliases.delete(name)) return session.print(`${aliasTexts.noSuchAlias}\n`);
        return session.print(`Alias ${name} removed.\n`);
      }
      const refusal = aliasRefusal(name, command);
      if (refusal) return session.print(`${refusal}\n`);
      ch.aliases.set(name, command);
      session.print(`Alias ${name} set.\n`);
    },
  },
];
