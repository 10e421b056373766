import type { Character } from '../beings';
import { Colour, colour } from '../markup';
import { groupMembers } from '../packages';
import { firstWord, type CommandDef } from './context';

/**
 * Delivers one message on a channel: every listener gets "Comm.Channel" data, and the game text
 * too unless its client asked to read channels only as data.
 */
function speak(
  channel: string,
  speaker: Character,
  listeners: readonly Character[],
  text: string,
  lineFor: (listener: Character) => string,
): void {
  for (const listener of listeners) {
    const session = listener.session;
    if (!session) continue;
    const line = lineFor(listener);
    session.gmcp('Comm.Channel', { channel, line, text, talker: speaker.name, self: listener === speaker });
    if (session.options.channelText || !session.terminal.gmcpEnabled) session.print(`${line}\n`);
  }
}

export const communicationCommands: readonly CommandDef[] = [
  {
    name: 'say',
    summary: "speak to everyone in the room (or start a line with ')",
    run: ({ ch, session, args }) => {
      if (args === '') return session.print('Say what?\n');
      speak('say', ch, ch.room.characters, args, (l) =>
        colour(l === ch ? `You say, '${args}'` : `${ch.name} says, '${args}'`, Colour.say),
      );
    },
  },
  {
    name: 'gossip',
    summary: 'speak to everyone in the game (or start a line with .)',
    run: ({ game, ch, session, args }) => {
      if (args === '') return session.print('Gossip what?\n');
      speak('gossip', ch, game.online, args, (l) =>
        colour(l === ch ? `You gossip, '${args}'` : `${ch.name} gossips, '${args}'`, Colour.gossip),
      );
    },
  },
  {
    name: 'tell',
    summary: 'speak to one player anywhere: tell <name> <message>',
    run: ({ game, ch, session, args }) => {
      const [name, message] = firstWord(args);
      if (name === '' || message === '') return session.print('Tell whom what?\n');
      const target = game.findOnline(name);
      if (!target) return session.print('Nobody by that name is playing.\n');
      tell(ch, target, message);
    },
  },
  {
    name: 'reply',
    summary: 'answer the last one who told you something',
    run: ({ game, ch, session, args }) => {
      if (args === '') return session.print('Reply what?\n');
      const target = ch.lastTeller ? game.findOnline(ch.lastTeller) : undefined;
      if (!target) return session.print('You have nobody to reply to.\n');
      tell(ch, target, args);
    },
  },
  {
    name: 'gsay',
    summary: 'speak to your group',
    run: ({ ch, session, args }) => {
      if (args === '') return session.print('Tell your group what?\n');
      const members = groupMembers(ch);
      if (members.length < 2) return session.print('You are not in a group.\n');
      speak('gsay', ch, members, args, (l) =>
        colour(
          l === ch ? `You tell the group, '${args}'` : `${ch.name} tells the group, '${args}'`,
          Colour.group,
        ),
      );
    },
  },
];

function tell(from: Character, to: Character, message: string): void {
  if (to === from) {
    from.session?.print('You talk to yourself for a while.\n');
    return;
  }
  to.lastTeller = from.name;
  speak('tell', from, [from, to], message, (l) =>
    colour(
      l === from ? `You tell ${to.name}, '${message}'` : `${from.name} tells you, '${message}'`,
      Colour.tell,
    ),
  );
}
