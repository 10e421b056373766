import { firstWord, type CommandDef } from './context';
import { runAliasCommand } from './alias';

export const accountTexts = {
  usage: "Type 'account', 'account alias [<name> [<commands>]]' or 'account prompt [<text>]'.",
  promptSaved: 'Account prompt saved. Type account prompt to use it.',
  promptApplied: 'You now use the saved account prompt.',
} as const;

/** What a player can do with its account by typing: see it, keep its aliases and save or use its prompt. */
export const accountCommands: readonly CommandDef[] = [
  {
    name: 'account',
    summary: 'see your account, its aliases and its saved prompt',
    run: ({ game, ch, session, args }) => {
      const holdings = game.accounts.of(ch.account);
      const [what, rest] = firstWord(args);
      if (what === '') {
        const members = game.accountCharacters(ch.account).join(', ');
        return session.print(`You are on the account ${ch.account}, with ${members}.\n`);
      }
      if (what === 'alias') {
        return runAliasCommand(session, rest, holdings.aliases, {
          set: (name, command) => holdings.setAlias(name, command),
          remove: (name) => holdings.deleteAlias(name),
        });
      }
      if (what === 'prompt') {
        const refusal = rest === '' ? holdings.applyPrompt(ch.name) : holdings.savePrompt(rest);
        const done = rest === '' ? accountTexts.promptApplied : accountTexts.promptSaved;
        return session.print(`${refusal ?? done}\n`);
      }
      session.print(`${accountTexts.usage}\n`);
    },
  },
];
