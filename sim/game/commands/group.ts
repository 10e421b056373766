import { Character } from '../beings';
import { groupMembers } from '../packages';
import { findPerson, type CommandDef } from './context';

export const groupCommands: readonly CommandDef[] = [
  {
    name: 'follow',
    summary: 'follow someone (follow self to stop)',
    run: ({ game, ch, session, args }) => {
      if (args === '' || args.toLowerCase() === 'self' || ch.matches(args)) {
        if (!ch.leader) return session.print('You are not following anyone.\n');
        const leader = ch.leader;
        game.unfollow(ch);
        session.print(`You stop following ${leader.name}.\n`);
        leader.session?.print(`${ch.name} stops following you.\n`);
        return;
      }
      const target = findPerson(ch, args);
      if (!(target instanceof Character)) return session.print('There is no player by that name here.\n');
      if (target.leader === ch)
        return session.print(`${target.name} follows you already; you cannot follow each other.\n`);
      game.follow(ch, target);
      session.print(`You now follow ${target.name}.\n`);
      target.session?.print(`${ch.name} now follows you.\n`);
    },
  },
  {
    name: 'group',
    summary: 'show your group, or add or remove a follower: group <name>',
    run: ({ game, ch, session, args }) => {
      if (args === '') {
        const members = groupMembers(ch);
        if (members.length < 2)
          return session.print("You are not in a group. Let others follow you, then 'group <name>'.\n");
        const lines = members.map(
          (m) =>
            ` ${m === members[0] ? '[Leader]' : '        '} ${m.name.padEnd(12)} ${m.hp}/${m.maxHp}hp ${m.mana}/${m.maxMana}m ${m.mv}/${m.maxMv}mv\n`,
        );
        return session.print(`Your group:\n${lines.join('')}`);
      }
      if (ch.leader) return session.print('Only the one who leads can group others.\n');
      const follower = ch.followers.find((f) => f.matches(args));
      if (!follower) return session.print('Nobody by that name follows you.\n');
      if (follower.grouped) {
        game.unfollow(follower);
        session.print(`${follower.name} is no longer a member of your group.\n`);
        follower.session?.print(`You are no longer a member of ${ch.name}'s group.\n`);
        return;
      }
      follower.grouped = true;
      ch.grouped = true;
      session.print(`${follower.name} is now a member of your group.\n`);
      follower.session?.print(`You are now a member of ${ch.name}'s group.\n`);
      game.groupChanged(ch);
    },
  },
];
