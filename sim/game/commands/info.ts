import { experienceTable } from '../classes';
import { Colour, colour } from '../markup';
import type { CommandDef } from './context';
import { helpPage } from '../help-page';

export const infoCommands: readonly CommandDef[] = [
  {
    name: 'score',
    summary: "your character's state",
    run: ({ game, ch, session }) => {
      const next = experienceTable[ch.level + 1];
      const affects = ch.affects.map((a) => `${a.name} (${Math.ceil(a.secondsLeft)}s)`).join(', ') || 'none';
      session.print(
        [
          `${colour(ch.name, Colour.player)}, level ${ch.level} ${ch.className}.`,
          `Health ${ch.hp}/${ch.maxHp}, mana ${ch.mana}/${ch.maxMana}, movement ${ch.mv}/${ch.maxMv}.`,
          `Experience ${ch.exp}${next === undefined ? '' : `, ${next - ch.exp} more for the next level`}.`,
          `You carry ${colour(`${ch.gold} gold`, Colour.gold)}; your account's bank keeps ${game.accounts.of(ch.account).bank} more.`,
          `Hitroll +${ch.hitBonus()}, damroll +${ch.damageBonus()}, armour ${ch.armorBonus()}.`,
          `Affects: ${affects}.`,
          '',
        ].join('\n'),
      );
    },
  },
  {
    name: 'who',
    summary: 'who is playing',
    run: ({ game, session }) => {
      const lines = game.online.map(
        (ch) =>
          `[${String(ch.level).padStart(2)} ${ch.className.padEnd(10)}] ${colour(ch.name, Colour.player)}\n`,
      );
      session.print(
        `Players\n-------\n${lines.join('')}${game.online.length} ${game.online.length === 1 ? 'player' : 'players'} online.\n`,
      );
    },
  },
  {
    name: 'help',
    summary: 'this help: help <topic>',
    run: ({ game, ch, session, args, commands }) => {
      const m = session.markup;
      if (args.toLowerCase() === 'commands') {
        const rows = commands
          .filter((c) => ch.isImmortal || !c.staff)
          .map((c) => `  ${c.name.padEnd(10)} ${c.summary}\n`);
        return session.print(`Commands:\n${rows.join('')}`);
      }
      const entry = args === '' ? undefined : game.help.find(args);
      if (args !== '' && !entry)
        return session.print(`There is no help on '${args}'. Type 'help' for the topics.\n`);
      if (entry) return session.print(helpPage(entry));
      const links = game.help
        .index()
        .map((e) => m.helpLink(e.keywords.split(',')[0]?.trim().toLowerCase() ?? ''))
        .join(', ');
      session.print(`Help topics: ${m.helpLink('commands')}, ${links}.\nType 'help <topic>' to read one.\n`);
    },
  },
  {
    name: 'quit',
    summary: 'leave the game',
    run: ({ session }) => session.quit(),
  },
];
