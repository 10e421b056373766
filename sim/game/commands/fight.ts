import { Character, type Being } from '../beings';
import { findAbility, knowsAbility, type Ability } from '../classes';
import { attack, heal, stopFighting, capitalise } from '../combat';
import type { Game } from '../game';
import { TEMPLE_ROOM } from '../game';
import { Colour, colour } from '../markup';
import { SECONDS_PER_GAME_HOUR } from '../packages';
import { findPerson, firstWord, type CommandContext, type CommandDef } from './context';
import { summonGuardian } from '../companions';
import { markVictim } from '../attunement';
import { envenom } from '../envenom';
import { startChannel } from '../channel';
import { isMage } from '../attunement';
import { heldWand } from '../wands';
import { itemSpellNames } from '../item-values';
import { spellStopped } from '../procedure-rounds';
import { move } from './movement';

/** Why a character may not attack `victim` here, or an empty text when it may. */
function attackRefusal(ch: Character, victim: Being): string {
  if (victim === ch) return 'You would rather not hurt yourself.';
  if (ch.room.peaceful) return 'The peace of this place is kept; nobody fights here.';
  if (victim instanceof Character) return 'Fighting other players is not allowed in this game.';
  return '';
}

function enemyFor(ch: Character, word: string): Being | string {
  const victim = word === '' ? ch.fighting : findPerson(ch, word);
  if (!victim) return word === '' ? 'At whom?' : 'They are not here.';
  return attackRefusal(ch, victim) || victim;
}

/** "'magic missile' goblin" or "magic missile goblin" or "bless mirelle". */
function parseCast(args: string): [Ability | undefined, string] {
  const quoted = /^'([^']*)'?\s*(.*)$/.exec(args);
  if (quoted) return [findAbility(quoted[1] ?? ''), (quoted[2] ?? '').trim()];
  const words = args.split(/\s+/);
  for (let count = Math.min(words.length, 3); count > 0; count--) {
    const name = words.slice(0, count).join(' ');
    const ability = findAbility(name);
    if (ability && ability.name.startsWith(name.toLowerCase()))
      return [ability, words.slice(count).join(' ')];
  }
  return [undefined, ''];
}

const buffs: Record<
  string,
  { seconds: number; hitroll: number; armor: number; damroll: number; feel: string }
> = {
  armor: {
    seconds: 5 * SECONDS_PER_GAME_HOUR,
    hitroll: 0,
    armor: 2,
    damroll: 0,
    feel: 'You feel someone protecting you.',
  },
  bless: {
    seconds: 4 * SECONDS_PER_GAME_HOUR,
    hitroll: 1,
    armor: 0,
    damroll: 0,
    feel: 'You feel righteous.',
  },
  strength: {
    seconds: 3 * SECONDS_PER_GAME_HOUR,
    hitroll: 0,
    armor: 0,
    damroll: 2,
    feel: 'You feel stronger.',
  },
};

function applyBuff(game: Game, target: Character, name: string): void {
  const buff = buffs[name];
  if (!buff) return;
  target.session?.print(`${buff.feel}\n`);
  game.addAffect(target, {
    name,
    secondsLeft: buff.seconds,
    hitroll: buff.hitroll,
    armor: buff.armor,
    damroll: buff.damroll,
  });
}

function cast({ game, ch, session, args }: CommandContext): void {
  const [ability, targetWord] = parseCast(args);
  if (!ability || ability.kind !== 'spell' || !knowsAbility(ch.className, ch.level, ability)) {
    return session.print('You do not know that spell.\n');
  }
  if (ch.mana < ability.mana && !ch.isImmortal) return session.print('You do not have enough mana.\n');
  if (spellStopped(game, ch.room, ability.name)) return session.print('Something here stops your spell.\n');
  if (ability.target === 'enemy') {
    const victim = enemyFor(ch, targetWord);
    if (typeof victim === 'string') return session.print(`${victim}\n`);
    // The mark goes on before the mana is spent: the missile flies while the attunement holds.
    markVictim(game, ch, victim);
    spend(game, ch, ability);
    if (ability.name === 'ice storm') return startChannel(game, ch, ability.name, victim);
    const amount = game.random.dice(1, 6) + Math.floor(ch.level / 2) + 1;
    attack(game, ch, victim, { ability: ability.name, sure: true, damage: amount });
    return;
  }
  if (ability.name === 'guardian angel' || ability.name === 'infernal pact') {
    if (ch.guardian)
      return session.print(
        `Your ${ch.className === 'Paladin' ? 'guardian angel' : 'demon'} is already at your side.\n`,
      );
    spend(game, ch, ability);
    return session.print(`${summonGuardian(game, ch)}\n`);
  }
  const target = targetWord === '' ? ch : findPerson(ch, targetWord);
  if (!(target instanceof Character)) return session.print('Cast it on whom?\n');
  spend(game, ch, ability);
  session.print(`You utter the words, '${ability.name}'.\n`);
  game.toRoom(ch.room, `${ch.name} utters the words, '${ability.name}'.\n`, ch);
  if (ability.name === 'cure light') {
    target.session?.print('You feel better!\n');
    heal(game, ch, target, game.random.dice(1, 8) + Math.floor(ch.level / 2), ability.name);
  } else applyBuff(game, target, ability.name);
}

/** "use <wand> <target>": the held wand casts its spell at a foe for one charge. */
function useWand({ game, ch, session, args }: CommandContext): void {
  const [word, targetWord] = firstWord(args);
  const wand = heldWand(ch);
  if (wand === undefined || !wand.matches(word))
    return session.print('You are not holding a wand like that.\n');
  if (!isMage(ch) && !ch.isImmortal) return session.print('You cannot work out how to use a wand.\n');
  if (wand.charges <= 0) return session.print(`${capitalise(wand.name)} has no charges left.\n`);
  const victim = enemyFor(ch, targetWord);
  if (typeof victim === 'string') return session.print(`${victim}\n`);
  wand.charges -= 1;
  session.print(`You point ${wand.name} at ${victim.name}.\n`);
  game.toRoom(ch.room, `${ch.name} points ${wand.name} at ${victim.name}.\n`, ch);
  const spell = itemSpellNames(wand.def)[0] ?? 'magic missile';
  attack(game, ch, victim, {
    ability: spell,
    sure: true,
    damage: game.random.dice(1, 6) + (wand.def.values[0] ?? 1),
  });
  if (wand.charges === 0) session.print(`${capitalise(wand.name)} goes dull: its last charge is spent.\n`);
}

function spend(game: Game, ch: Character, ability: Ability): void {
  if (ch.isImmortal || ability.mana === 0) return;
  ch.mana -= ability.mana;
  game.sendVitals(ch);
}

function skill(name: 'kick' | 'backstab') {
  return ({ game, ch, session, args }: CommandContext): void => {
    const ability = findAbility(name);
    if (!ability || !knowsAbility(ch.className, ch.level, ability))
      return session.print('You do not know how.\n');
    const victim = enemyFor(ch, args);
    if (typeof victim === 'string') return session.print(`${victim}\n`);
    if (name === 'kick') {
      if (!ch.fighting) return session.print('You can only kick someone you are fighting.\n');
      attack(game, ch, victim, {
        ability: 'kick',
        damage: game.random.dice(1, 6) + Math.floor(ch.level / 3),
      });
      return;
    }
    if (!ch.equipment.has('wield')) return session.print('You need to wield a weapon to backstab.\n');
    if (ch.fighting || victim.fighting)
      return session.print('You cannot sneak up on someone who is fighting.\n');
    attack(game, ch, victim, { ability: 'backstab', multiplier: 3 });
  };
}

export const fightCommands: readonly CommandDef[] = [
  {
    name: 'kill',
    summary: 'attack a creature',
    run: ({ game, ch, session, args }) => {
      if (args === '') return session.print('Kill whom?\n');
      if (ch.fighting) return session.print('You are already fighting!\n');
      const victim = enemyFor(ch, args);
      if (typeof victim === 'string') return session.print(`${victim}\n`);
      attack(game, ch, victim, { ability: 'hit' });
    },
  },
  { name: 'kick', summary: 'kick the one you fight (warriors, thieves)', run: skill('kick') },
  { name: 'backstab', summary: 'open a fight with a stab in the back (thieves)', run: skill('backstab') },
  { name: 'cast', summary: "cast a spell: cast 'spell' [target]", run: cast },
  { name: 'use', summary: 'use a held wand on a foe: use <wand> <target> (magic users)', run: useWand },
  {
    name: 'envenom',
    summary: 'coat your wielded blade in poison (thieves)',
    run: ({ game, ch, session }) => session.print(`${envenom(game, ch)}\n`),
  },
  {
    name: 'flee',
    summary: 'run from a fight',
    run: ({ game, ch, session }) => {
      if (!ch.fighting) return session.print('You are not fighting anyone.\n');
      const ways = [...ch.room.exits.values()].filter((exit) => !exit.door?.closed);
      if (ways.length === 0 || !game.random.percent(60))
        return session.print('PANIC! You could not escape!\n');
      const way = game.random.pick(ways);
      game.toRoom(ch.room, `${ch.name} panics and flees!\n`, ch);
      session.print(colour('You flee head over heels!\n', Colour.warning));
      stopFighting(game, ch);
      move(game, ch, way.dir);
    },
  },
  {
    name: 'consider',
    summary: 'judge how hard a fight would be',
    run: ({ ch, session, args }) => {
      const victim = findPerson(ch, firstWord(args)[0]);
      if (!victim) return session.print('Consider killing whom?\n');
      const diff = victim.level - ch.level;
      const verdict =
        diff <= -5
          ? 'Now where did that chicken go?'
          : diff <= -2
            ? 'Easy.'
            : diff <= 1
              ? 'The perfect match!'
              : diff <= 3
                ? 'You would need some luck!'
                : diff <= 6
                  ? 'You would need a lot of luck and great equipment!'
                  : 'Death will thank you for your gift.';
      session.print(`${capitalise(victim.name)}: ${verdict}\n`);
    },
  },
  {
    name: 'pray',
    summary: 'ask the temple priest for a blessing',
    run: ({ game, ch, session }) => {
      if (ch.room.vnum !== TEMPLE_ROOM || !ch.room.mobs.some((mob) => mob.def.vnum === 3062)) {
        return session.print('You pray, but nobody seems to be listening.\n');
      }
      session.print('Brother Aldwin lays a hand on your head and murmurs a blessing.\n');
      applyBuff(game, ch, 'bless');
    },
  },
];
