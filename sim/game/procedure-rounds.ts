/**
 * The special procedures the game runs for rooms, mobiles and objects, with the currents of rooms. Each list
 * runs top to bottom once a round; every entry acts by its chance, and one that acts with its skip flag set
 * ends its list for the round.
 */
import { Character, type Being, type Item, type Mobile } from './beings';
import { capitalise, dealDamage } from './combat';
import { transfer } from './commands/movement';
import type { Game } from './game';
import { damageCategories, procedureSpells } from './procedures';
import type { Room } from './world';
import type { ProcedureDef } from './world-types';

/** Runs one list; `act` says whether the entry did anything. */
function runList(
  game: Game,
  list: readonly ProcedureDef[] | undefined,
  act: (entry: ProcedureDef) => boolean,
) {
  for (const entry of list ?? []) {
    const [, chance, skipBelow] = entry;
    if (chance < 100 && !game.random.percent(chance)) continue;
    if (act(entry) && skipBelow === 1) return;
  }
}

function roomProcedure(game: Game, room: Room, [name, , , a1]: ProcedureDef): boolean {
  if (name === 'room_heal') {
    const hurt = room.characters.filter((ch) => ch.hp < ch.maxHp);
    for (const ch of hurt) {
      ch.hp = Math.min(ch.maxHp, ch.hp + Math.max(1, a1));
      ch.session?.print('You feel a little better.\n');
      game.sendVitals(ch);
    }
    return hurt.length > 0;
  }
  if (name === 'room_dump' && room.items.length > 0) {
    for (const item of room.items.splice(0))
      game.toRoom(room, `${capitalise(item.name)} vanishes into the rubbish.\n`);
    return true;
  }
  return false;
}

function mobProcedure(game: Game, mob: Mobile, [name, , , a1, a2, , , , category]: ProcedureDef): boolean {
  const room = mob.room;
  if (name === 'janitor') {
    const item = room.items.shift();
    if (!item) return false;
    mob.inventory.push(item);
    game.toRoom(room, `${capitalise(mob.name)} picks up ${item.name}.\n`);
    return true;
  }
  if (!mob.fighting) return false;
  if (name === 'mob_heal_self' && mob.hp * 100 < mob.maxHp * a1) {
    mob.hp = Math.min(mob.maxHp, mob.hp + Math.max(1, Math.floor((mob.maxHp * a2) / 100)));
    game.toRoom(room, `${capitalise(mob.name)} mends its wounds.\n`);
    game.roomChanged(room);
    return true;
  }
  if (name === 'mob_breath' && game.round % Math.max(1, a2) === 0) {
    const foes = room.characters.filter((ch) => ch.fighting === mob);
    const kind = damageCategories[category] ?? 'any';
    for (const ch of foes) {
      ch.session?.print(`${capitalise(mob.name)} breathes ${kind === 'any' ? '' : `${kind} `}on you!\n`);
      dealDamage(game, null, ch, Math.max(1, a1), 'breath');
    }
    return foes.length > 0;
  }
  return false;
}

/**
 * Procedures belong to the prototype, not to a copy: a saved list takes effect at once for every copy in the
 * game, those already standing included.
 */
const mobSpecs = (game: Game, mob: Mobile) => game.world.mobDefs.get(mob.def.vnum)?.specs;
const itemSpecs = (game: Game, item: Item) => game.world.itemDefs.get(item.def.vnum)?.specs;

/**
 * A room's current carries what lies there, and every mortal standing there, to its destination each time
 * its interval has passed.
 */
function currentRound(game: Game, room: Room): void {
  const motion = room.def.motion;
  const destination = motion && game.world.room(motion.destination);
  if (!motion || !destination || destination === room) return;
  const seconds = game.round * game.roundSeconds;
  if (seconds % motion.interval >= game.roundSeconds) return;
  destination.items.push(...room.items.splice(0));
  for (const ch of room.characters.filter((c) => !c.isImmortal)) {
    if (motion.text) ch.session?.print(`${motion.text}\n`);
    transfer(game, ch, destination);
  }
}

/** One round of every room's currents and procedures, and every mobile's procedures. */
export function procedureRound(game: Game): void {
  for (const room of [...game.world.rooms.values()]) currentRound(game, room);
  for (const room of game.world.rooms.values()) {
    runList(game, room.def.specs, (entry) => roomProcedure(game, room, entry));
    for (const mob of [...room.mobs])
      if (mob.room === room) runList(game, mobSpecs(game, mob), (entry) => mobProcedure(game, mob, entry));
  }
}

/** The spell ids an entry of a spell-blocking procedure lists; none listed blocks every spell. */
function blocks(entry: ProcedureDef, spell: number): boolean {
  const [name, , , ...args] = entry;
  if (name !== 'stop_spell' && name !== 'mob_stop_spell') return false;
  const listed = args.slice(0, name === 'stop_spell' ? 5 : 3).filter((id) => id > 0);
  return listed.length === 0 || listed.includes(spell);
}

/** Whether a room, a mobile in it, or an object lying or carried there stops a spell from being cast. */
export function spellStopped(game: Game, room: Room, spellName: string): boolean {
  const spell = procedureSpells.find(([, name]) => name === spellName)?.[0] ?? -1;
  const beings: Being[] = room.people();
  const items = [
    ...room.items,
    ...beings.flatMap((being) => [...being.inventory, ...being.equipment.values()]),
  ];
  const lists = [
    room.def.specs,
    ...beings.flatMap((being) => (being instanceof Character ? [] : [mobSpecs(game, being as Mobile)])),
    ...items.map((item) => itemSpecs(game, item)),
  ];
  return lists.some((list) => (list ?? []).some((entry) => blocks(entry, spell)));
}
