/**
 * What depends on a prototype, and clearing it out of the live world when it is deleted: every copy of a
 * mobile or object disappears with the zone commands, loads and shop lists naming it, and whoever stands in
 * a deleted room is moved to the God Complex.
 */
import { Character, type Being, type Item } from './beings';
import { stopFighting } from './combat';
import { transfer } from './commands/movement';
import type { Game } from './game';
import type { Prototype } from './prototype-records';
import type { ItemDef, MobDef } from './world-types';

/** Where whoever and whatever stood in a deleted room is put. */
const GOD_COMPLEX = 1200;
/** Rooms the game cannot be without: where the dead wake and characters start, and the God Complex. */
const keptRooms: ReadonlyMap<number, string> = new Map([
  [GOD_COMPLEX, 'The God Complex receives everything left in deleted rooms, so it cannot be deleted.'],
  [3001, 'New characters start in the town square, so it cannot be deleted.'],
  [3007, 'The dead wake in the temple, so it cannot be deleted.'],
]);

/** What a prototype is used by, for a builder deciding whether to delete it. */
export interface Uses {
  resets: number;
  shops: number;
  exits: number;
  blocked: string;
}

/** The reset commands, shops and exits that use a prototype, and why the game will not delete it, if so. */
export function prototypeUses(game: Game, proto: Prototype): Uses {
  const world = game.world.def;
  const vnum = proto.def.vnum;
  const resets = game.world.commandsNaming(proto.kind, vnum);
  if (proto.kind === 'room')
    return {
      resets,
      shops: 0,
      exits: world.rooms
        .filter((room) => room.vnum !== vnum)
        .flatMap((room) => room.exits)
        .filter((exit) => exit.to === vnum).length,
      blocked: keptRooms.get(vnum) ?? '',
    };
  if (proto.kind === 'mob') {
    const keeps = world.shops.some((shop) => shop.keeper === vnum);
    return {
      resets,
      shops: 0,
      exits: 0,
      blocked: keeps ? 'It keeps a shop, and a shop cannot be without its keeper.' : '',
    };
  }
  return {
    resets,
    shops: world.shops.filter((shop) => shop.sells.includes(vnum)).length,
    exits: 0,
    blocked: '',
  };
}

/** Moves whoever and whatever is in a room to the God Complex. */
export function evacuateRoom(game: Game, vnum: number): void {
  const room = game.world.room(vnum);
  const haven = game.world.room(GOD_COMPLEX);
  if (!room || !haven) return;
  for (const ch of [...room.characters]) {
    ch.session?.print('The room dissolves around you.\n');
    transfer(game, ch, haven);
  }
  for (const mob of [...room.mobs]) {
    stopFighting(game, mob);
    game.remove(mob);
    game.place(mob, haven);
  }
  haven.items.push(...room.items.splice(0));
  game.roomChanged(haven);
}

/** Takes every copy of a mobile out of the game, and the zone commands that load it. */
export function clearMobile(game: Game, vnum: number): void {
  const world = game.world;
  for (const room of world.rooms.values()) {
    for (const mob of room.mobs.filter((m) => m.def.vnum === vnum)) {
      stopFighting(game, mob);
      world.removeMobile(mob);
    }
    if (!room.def.mobs?.includes(vnum)) continue;
    world.installRoom({ ...room.def, mobs: room.def.mobs.filter((m) => m !== vnum) });
    game.roomChanged(room);
  }
}

/**
 * Takes every copy of an object out of the game, carried, worn, lying about or kept in a vault, and the
 * zone loads and shop lists that name it.
 */
export function clearObject(game: Game, vnum: number): void {
  const world = game.world;
  const holders: Being[] = [...game.everyCharacter()];
  for (const room of world.rooms.values()) {
    room.items.splice(0, room.items.length, ...room.items.filter((item) => item.def.vnum !== vnum));
    for (const item of room.items) emptyOf(item, vnum);
    holders.push(...room.mobs);
    if (room.def.items?.includes(vnum))
      world.installRoom({ ...room.def, items: room.def.items.filter((i) => i !== vnum) });
  }
  for (const holder of holders) dropCopies(holder, vnum);
  for (const [, holdings] of game.accounts.entries()) {
    const kept = holdings.vault.filter((item) => item.def.vnum !== vnum);
    holdings.vault.splice(0, holdings.vault.length, ...kept);
  }
  const without = (list: number[] | undefined) => list?.filter((v) => v !== vnum);
  for (const mob of world.def.mobs)
    if (mob.wears?.includes(vnum) || mob.carries?.includes(vnum))
      world.installMob({ ...mob, wears: without(mob.wears), carries: without(mob.carries) } as MobDef);
  for (const item of world.def.items)
    if (item.contains?.includes(vnum))
      world.installItem({ ...item, contains: without(item.contains) } as ItemDef);
  for (const shop of world.def.shops) shop.sells = shop.sells.filter((v) => v !== vnum);
}

/** Takes every copy of an object from what a character or mobile carries and wears. */
function dropCopies(holder: Being, vnum: number): void {
  const copy = (item: Item) => item.def.vnum === vnum;
  const had = holder.inventory.some(copy) || [...holder.equipment.values()].some(copy);
  holder.inventory = holder.inventory.filter((item) => !copy(item));
  for (const [slot, item] of [...holder.equipment]) if (copy(item)) holder.equipment.delete(slot);
  for (const item of [...holder.inventory, ...holder.equipment.values()]) emptyOf(item, vnum);
  if (had && holder instanceof Character) holder.session?.print('Something you had crumbles to dust.\n');
}

/** Takes every copy of an object out of a container, and out of the containers inside it. */
function emptyOf(container: Item, vnum: number): void {
  container.contents = container.contents.filter((item) => item.def.vnum !== vnum);
  for (const item of container.contents) emptyOf(item, vnum);
}
