import { attune } from '../attunement';
import { endSong, play } from '../bard';
import { callSpirit } from '../companions';
import { shareInsight } from '../insight';
import { knownAbilities } from '../inspection';
import { chooseDiscipline } from '../monk';
import { shadowClone } from '../ninja';
import { findPerson, type CommandDef } from './context';

/**
 * The skills of single classes. They come last in the command table, so a typed prefix keeps meaning the
 * everyday command it always meant ("p" is pray, "re" is reply, "i" is inventory).
 */
export const classCommands: readonly CommandDef[] = [
  {
    name: 'attune',
    summary: 'choose your school of magic: attune fire, ice, lightning or arcane (magic users)',
    run: ({ game, ch, session, args }) => session.print(`${attune(game, ch, args)}\n`),
  },
  {
    name: 'discipline',
    summary: 'choose how you fight: discipline mountain or flow (monks)',
    run: ({ game, ch, session, args }) => session.print(`${chooseDiscipline(game, ch, args)}\n`),
  },
  {
    name: 'play',
    summary: "start a song: play '<song>' (bards)",
    run: ({ game, ch, session, args }) => session.print(`${play(game, ch, args)}\n`),
  },
  {
    name: 'end',
    summary: 'stop playing a song: end <song> (bards)',
    run: ({ game, ch, session, args }) => session.print(`${endSong(game, ch, args)}\n`),
  },
  {
    name: 'insight',
    summary: 'study a creature and share what you see with the room (magic users)',
    run: ({ game, ch, session, args }) =>
      session.print(`${shareInsight(game, ch, args === '' ? undefined : findPerson(ch, args))}\n`),
  },
  {
    name: 'clone',
    summary: 'split off a shadow clone that draws blows away from you (ninjas)',
    run: ({ game, ch, session }) => session.print(`${shadowClone(game, ch)}\n`),
  },
  {
    name: 'spiritbond',
    summary: 'bind a spirit companion to your side (druids)',
    run: ({ game, ch, session }) => session.print(`${callSpirit(game, ch, false)}\n`),
  },
  {
    name: 'rekindle',
    summary: 'call your fallen spirit companion back in a fight (druids)',
    run: ({ game, ch, session }) => session.print(`${callSpirit(game, ch, true)}\n`),
  },
  {
    name: 'skills',
    summary: 'the skills and spells you know',
    run: ({ ch, session }) => {
      const known = knownAbilities(ch).map((ability) => ({
        text: ` ${ability.name.padEnd(16)} ${ability.kind}\n`,
        mark: { source: 'ability' as const, name: ability.name },
      }));
      session.printMarked([
        { text: 'You know:\n' },
        ...(known.length > 0 ? known : [{ text: ' Nothing yet.\n' }]),
      ]);
    },
  },
];
