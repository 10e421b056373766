import { Character, Mobile, type Being } from './beings';
import { Colour, colour } from './markup';
import { isBard } from './bard';
import { isDruid, keepsGuardian, loseCompanions } from './companions';
import { poisonedHit } from './envenom';
import { kiFromBlow } from './monk';
import { groupMembers } from './packages';
import { TEMPLE_ROOM, type Game } from './game';
import type { Room } from './world';
import { claimBossTreasure, dropNamedMythics } from './treasure';
import { dropForgedGear } from './forge-drops';

/** Damage verbs by size of the blow: what the attacker reads, and what everyone else reads. */
const verbs: readonly [number, string, string][] = [
  [2, 'scratch', 'scratches'],
  [5, 'hit', 'hits'],
  [9, 'strike', 'strikes'],
  [14, 'maul', 'mauls'],
];
const biggestVerb: [number, string, string] = [Infinity, 'massacre', 'massacres'];

export interface Blow {
  ability: string;
  /** Damage multiplier (backstab). */
  multiplier?: number;
  /** The blow cannot miss (magic). */
  sure?: boolean;
  /** Fixed damage instead of a weapon roll. */
  damage?: number;
}

export function capitalise(text: string): string {
  return text.charAt(0).toUpperCase() + text.slice(1);
}

/** Sets who a being fights and tells a character when it enters or leaves combat. */
function setFighting(game: Game, being: Being, target: Being | null): void {
  const was = being.fighting !== null;
  being.fighting = target;
  const now = target !== null;
  if (was !== now && being instanceof Character) game.gmcp(being, 'Combat.State', { active: now });
}

/** Starts a fight; the victim fights back at once unless it is busy with someone else. */
export function startFight(game: Game, attacker: Being, victim: Being): void {
  if (attacker.fighting === null) setFighting(game, attacker, victim);
  if (victim.fighting === null) setFighting(game, victim, attacker);
  game.roomChanged(attacker.room);
}

/** Ends every fight the being takes part in, on both sides. */
export function stopFighting(game: Game, being: Being): void {
  setFighting(game, being, null);
  for (const other of being.room?.people() ?? []) {
    if (other.fighting === being) setFighting(game, other, null);
  }
}

function weaponDamage(game: Game, attacker: Being): number {
  if (attacker instanceof Mobile) {
    const [count, sides, bonus] = attacker.def.damageDice;
    return game.random.dice(count, sides) + bonus;
  }
  const weapon = attacker.equipment.get('wield');
  const base = weapon
    ? game.random.dice(weapon.def.values[1] ?? 1, weapon.def.values[2] ?? 4)
    : game.random.dice(1, 3);
  return base + Math.floor(attacker.level / 3);
}

function hitChance(attacker: Being, victim: Being): number {
  const hitroll = attacker.hitBonus() + (attacker instanceof Mobile ? attacker.def.hitroll : 0);
  const armour = victim.armorBonus() + (victim instanceof Mobile ? 10 - victim.def.armor : 0);
  return Math.max(10, Math.min(95, 65 + 3 * (attacker.level - victim.level) + 4 * hitroll - 2 * armour));
}

function swingLine(ch: Character, text: string): void {
  ch.session?.printTagged('swing', text);
}

/** One attack: a roll to hit, then damage. Starts the fight when there was none. */
export function attack(game: Game, attacker: Being, victim: Being, blow: Blow): void {
  startFight(game, attacker, victim);
  if (!blow.sure && !game.random.percent(hitChance(attacker, victim))) {
    announceMiss(game, attacker, victim, blow.ability);
    return;
  }
  const rolled = blow.damage ?? weaponDamage(game, attacker) + attacker.damageBonus();
  dealDamage(game, attacker, victim, Math.max(1, Math.round(rolled * (blow.multiplier ?? 1))), blow.ability);
  if (attacker instanceof Character && blow.damage === undefined) poisonedHit(game, attacker, victim);
  if (attacker instanceof Character) kiFromBlow(game, attacker);
}

function announceMiss(game: Game, attacker: Being, victim: Being, ability: string): void {
  const what = ability === 'hit' ? '' : ` with your ${ability}`;
  const event = {
    kind: 'miss',
    amount: 0,
    source: attacker.name,
    target: victim.name,
    ability,
    source_npc: attacker.isNpc,
    target_npc: victim.isNpc,
    killed: false,
  };
  for (const ch of attacker.room.characters) {
    if (ch === attacker) swingLine(ch, `You miss ${victim.name}${what}.\n`);
    else if (ch === victim) swingLine(ch, `${capitalise(attacker.name)} misses you.\n`);
    else swingLine(ch, `${capitalise(attacker.name)} misses ${victim.name}.\n`);
    game.gmcp(ch, 'Combat.Event', event);
  }
}

/** Damage from an attacker (or from an effect when `attacker` is null), with kill handling. */
export function dealDamage(
  game: Game,
  attacker: Being | null,
  victim: Being,
  amount: number,
  ability: string,
): void {
  const room = victim.room;
  const before = victim.hpPercent;
  victim.hp -= amount;
  const killed = victim.hp <= 0;
  if (attacker) {
    const [, second, third] = verbs.find(([limit]) => amount <= limit) ?? biggestVerb;
    const how = ability === 'hit' ? '' : ` with ${ability === 'backstab' ? 'a backstab' : `your ${ability}`}`;
    for (const ch of room.characters) {
      if (ch === attacker) {
        swingLine(ch, colour(`You ${second} ${victim.name}${how}. [${amount}]`, Colour.hitDealt) + '\n');
        if (ch.session?.options.media) game.playSound(ch, 'hit');
      } else if (ch === victim) {
        swingLine(
          ch,
          colour(`${capitalise(attacker.name)} ${third} you. [${amount}]`, Colour.hitTaken) + '\n',
        );
      } else swingLine(ch, `${capitalise(attacker.name)} ${third} ${victim.name}.\n`);
    }
  }
  const event = {
    kind: 'damage',
    amount,
    source: attacker ? attacker.name : ability,
    target: victim.name,
    ability,
    source_npc: attacker ? attacker.isNpc : true,
    target_npc: victim.isNpc,
    killed,
  };
  for (const ch of room.characters) game.gmcp(ch, 'Combat.Event', event);
  if (victim instanceof Character) {
    game.sendVitals(victim);
    if (!killed && before >= 25 && victim.hpPercent < 25) {
      victim.session?.print(colour('You are badly hurt!\n', Colour.warning));
      game.playSound(victim, 'lowhp');
    }
  }
  if (killed) kill(game, attacker, victim);
  else game.roomChanged(room);
}

/** Healing with its combat event, so meters count it. */
export function heal(
  game: Game,
  healer: Character,
  target: Character,
  amount: number,
  ability: string,
): void {
  const gained = Math.max(0, Math.min(target.maxHp - target.hp, amount));
  target.hp += gained;
  const event = {
    kind: 'heal',
    amount: gained,
    source: healer.name,
    target: target.name,
    ability,
    source_npc: false,
    target_npc: false,
    killed: false,
  };
  for (const ch of healer.room.characters) game.gmcp(ch, 'Combat.Event', event);
  game.sendVitals(target);
  game.roomChanged(target.room);
}

function kill(game: Game, killer: Being | null, victim: Being): void {
  const room = victim.room;
  stopFighting(game, victim);
  if (victim instanceof Mobile) {
    game.toRoom(room, colour(`${capitalise(victim.name)} is dead! R.I.P.`, Colour.warning) + '\n');
    game.world.removeMobile(victim);
    const drops = [...victim.inventory, ...victim.equipment.values()];
    for (const item of drops) {
      room.items.push(item);
      game.toRoom(room, `${capitalise(victim.name)} drops ${item.name}.\n`);
    }
    dropNamedMythics(game, victim, room, killer?.name ?? '');
    dropForgedGear(game, victim, room, killer?.name ?? '');
    if (killer instanceof Character) reward(game, killer, victim, room);
  } else if (victim instanceof Character) {
    die(game, victim, room);
  }
  game.roomChanged(room);
}

/** Experience is split among the killer's group members in the room; the killer takes the gold. */
function reward(game: Game, killer: Character, victim: Mobile, room: Room): void {
  const sharers = groupMembers(killer).filter((member) => member.room === room);
  const share = Math.max(1, Math.floor(victim.def.exp / sharers.length));
  for (const member of sharers) game.gainExperience(member, share, victim.name);
  game.gainGold(killer, victim.def.gold, victim.name);
  claimBossTreasure(game, killer, victim);
}

/** A character's death: it wakes at the temple with little health and some experience lost. */
export function die(game: Game, ch: Character, room: Room): void {
  ch.session?.print(colour('You are dead! Everything goes dark...\n', Colour.warning));
  game.toRoom(room, `${ch.name} is dead! R.I.P.\n`, ch);
  game.gmcp(ch, 'Char.Death', { room: room.vnum });
  stopFighting(game, ch);
  ch.poison = null;
  ch.songs.clear();
  loseCompanions(ch);
  ch.exp = Math.max(0, ch.exp - Math.floor(ch.exp / 20));
  ch.hp = Math.max(1, Math.floor(ch.maxHp / 10));
  ch.mv = Math.floor(ch.maxMv / 2);
  const temple = game.world.room(TEMPLE_ROOM) ?? room;
  game.remove(ch);
  game.place(ch, temple);
  ch.session?.print('You wake before the altar of the Temple of the Dawn, weak but alive.\n');
  game.sendVitals(ch);
  // Death silenced the bard's songs and parted the character from its companions.
  if (isBard(ch) || keepsGuardian(ch) || isDruid(ch)) game.sendStatus(ch);
  game.sendRoom(ch);
  game.roomChanged(room);
  game.roomChanged(temple);
}

/** One combat round for every fight in the world, and aggressive mobiles looking for one. */
export function combatRound(game: Game): void {
  const rooms = new Set(game.online.map((ch) => ch.room));
  for (const room of rooms) {
    for (const being of room.people()) {
      if (being.hp <= 0 || being.room !== room) continue;
      const target = being.fighting;
      if (target && target.room === room && target.hp > 0) {
        attack(game, being, target, { ability: 'hit' });
      } else if (target) {
        setFighting(game, being, null);
      } else if (being instanceof Mobile && being.def.flags.includes('AGR') && !room.peaceful) {
        const prey = room.characters.find((ch) => !ch.isImmortal && ch.hp > 0);
        if (prey) {
          game.toRoom(room, `${capitalise(being.name)} attacks ${prey.name}!\n`, prey);
          prey.session?.print(colour(`${capitalise(being.name)} attacks you!`, Colour.warning) + '\n');
          attack(game, being, prey, { ability: 'hit' });
        }
      }
      poisonOnHit(game, being);
    }
  }
  for (const ch of [...game.online]) poisonTick(game, ch);
}

function poisonOnHit(game: Game, being: Being): void {
  if (!(being instanceof Mobile) || !being.def.poison) return;
  const victim = being.fighting;
  if (!(victim instanceof Character) || victim.poison || victim.hp <= 0) return;
  if (!game.random.percent(being.def.poison.chance)) return;
  victim.poison = {
    id: game.newEffectId(),
    roundsLeft: being.def.poison.rounds,
    damage: being.def.poison.damage,
    source: being.name,
  };
  const text = `${capitalise(being.name)}'s bite leaves poison in your blood!`;
  victim.session?.print(
    victim.session.markup.effect(victim.poison.id, 'r', colour(text, Colour.warning)) + '\n',
  );
  game.gmcp(victim, 'Effect.Update', { id: victim.poison.id, rounds: victim.poison.roundsLeft });
}

function poisonTick(game: Game, ch: Character): void {
  const poison = ch.poison;
  if (!poison || ch.hp <= 0) return;
  poison.roundsLeft--;
  ch.session?.print(ch.session.markup.effect(poison.id, 'r', 'The poison burns in your veins!') + '\n');
  if (poison.roundsLeft > 0) game.gmcp(ch, 'Effect.Update', { id: poison.id, rounds: poison.roundsLeft });
  else {
    ch.poison = null;
    game.gmcp(ch, 'Effect.End', { id: poison.id });
    ch.session?.print('You feel the poison leave your body.\n');
  }
  dealDamage(game, null, ch, poison.damage, 'poison');
}
