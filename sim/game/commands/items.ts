import { bladeChanged } from '../envenom';
import type { Character, Item } from '../beings';
import { heal } from '../combat';
import { Colour, colour } from '../markup';
import type { Game } from '../game';
import { isWand } from '../wands';
import { itemSpellNames } from '../item-values';
import { countPrefix, findItem, type CommandDef } from './context';
import { classRestriction, stackMark, stacks, wearSlots } from '../inspection';
import type { MarkedText } from '../session';

const slotNames: Record<string, string> = {
  wield: 'wielded',
  hold: 'held',
  head: 'worn on head',
  shield: 'worn as shield',
  body: 'worn on body',
  finger: 'worn on finger',
};

function itemList(items: readonly Item[]): MarkedText[] {
  if (items.length === 0) return [{ text: ' Nothing.\n' }];
  return stacks(items).map(({ first, items: like }) => ({
    text: ` ${countPrefix(like)}${colour(first.name, Colour.item)}\n`,
    mark: stackMark('inventory', like),
  }));
}

function wear(ch: Character, item: Item): string {
  const slot = item.slot;
  if (!slot) return 'You cannot wear that.';
  if (item.def.level > ch.level && !ch.isImmortal)
    return `You must be level ${item.def.level} to use ${item.name}.`;
  if (item.def.flags?.includes(classRestriction[ch.className])) return `Your class cannot use ${item.name}.`;
  if (ch.equipment.has(slot)) return 'You are already using something there; remove it first.';
  ch.inventory = ch.inventory.filter((i) => i !== item);
  ch.equipment.set(slot, item);
  return slot === 'wield'
    ? `You wield ${item.name}.`
    : slot === 'hold'
      ? `You hold ${item.name}.`
      : `You wear ${item.name}.`;
}

/** What changes when a character takes up or puts away an item: its blade's poison, its wand in hand. */
function equipmentChanged(game: Game, ch: Character, item: Item | undefined): void {
  if (item?.slot === 'wield') bladeChanged(game, ch);
  if (isWand(item)) game.sendStatus(ch);
}

/** "wield" and "hold": wear, but only what goes to that one slot. */
function slotCommand(name: 'wield' | 'hold', summary: string): CommandDef {
  return {
    name,
    summary,
    run: ({ game, ch, session, args }) => {
      const item = findItem(ch.inventory, args);
      if (item && item.slot !== name) return session.print(`You cannot ${name} that.\n`);
      session.print(`${item ? wear(ch, item) : 'You do not have that.'}\n`);
      equipmentChanged(game, ch, item);
    },
  };
}

export const itemCommands: readonly CommandDef[] = [
  {
    name: 'inventory',
    summary: 'what you carry',
    run: ({ ch, session }) =>
      session.printMarked([{ text: 'You are carrying:\n' }, ...itemList(ch.inventory)]),
  },
  {
    name: 'equipment',
    summary: 'what you wear and wield',
    run: ({ ch, session }) => {
      const lines = [...ch.equipment.entries()].map(([slot, item]) => ({
        text: `<${slotNames[slot] ?? slot}>`.padEnd(18) + `${colour(item.name, Colour.item)}\n`,
        mark: { source: 'equipment' as const, slot: wearSlots[slot]?.slot ?? 0, id: String(item.id) },
      }));
      session.printMarked([
        { text: 'You are using:\n' },
        ...(lines.length > 0 ? lines : [{ text: ' Nothing.\n' }]),
      ]);
    },
  },
  {
    name: 'get',
    summary: 'pick something up (get all takes everything)',
    run: ({ game, ch, session, args }) => {
      const items =
        args === 'all' ? [...ch.room.items] : [findItem(ch.room.items, args)].filter((i) => i !== undefined);
      if (items.length === 0) {
        return session.print(
          args === ''
            ? 'Get what?\n'
            : args === 'all'
              ? 'There is nothing here to take.\n'
              : 'You do not see that here.\n',
        );
      }
      for (const item of items) {
        ch.room.items.splice(ch.room.items.indexOf(item), 1);
        ch.inventory.push(item);
        session.print(`You get ${item.name}.\n`);
        game.toRoom(ch.room, `${ch.name} gets ${item.name}.\n`, ch);
      }
    },
  },
  {
    name: 'drop',
    summary: 'put something down',
    run: ({ game, ch, session, args }) => {
      const items =
        args === 'all' ? [...ch.inventory] : [findItem(ch.inventory, args)].filter((i) => i !== undefined);
      if (items.length === 0) {
        return session.print(
          args === '' ? 'Drop what?\n' : args === 'all' ? 'You carry nothing.\n' : 'You do not have that.\n',
        );
      }
      for (const item of items) {
        ch.inventory = ch.inventory.filter((i) => i !== item);
        ch.room.items.push(item);
        session.print(`You drop ${item.name}.\n`);
        game.toRoom(ch.room, `${ch.name} drops ${item.name}.\n`, ch);
      }
    },
  },
  {
    name: 'wear',
    summary: 'wear, wield or hold something you carry',
    run: ({ game, ch, session, args }) => {
      const item = findItem(ch.inventory, args);
      session.print(`${item ? wear(ch, item) : 'You do not have that.'}\n`);
      equipmentChanged(game, ch, item);
    },
  },
  slotCommand('wield', 'wield a weapon'),
  slotCommand('hold', 'hold a light, a wand or another item in your hand'),
  {
    name: 'remove',
    summary: 'take off something you wear',
    run: ({ game, ch, session, args }) => {
      const entry = [...ch.equipment.entries()].find(([, item]) => item.matches(args));
      if (!entry) return session.print('You are not using that.\n');
      ch.equipment.delete(entry[0]);
      ch.inventory.push(entry[1]);
      equipmentChanged(game, ch, entry[1]);
      session.print(`You stop using ${entry[1].name}.\n`);
    },
  },
  {
    name: 'quaff',
    summary: 'drink a potion',
    run: ({ game, ch, session, args }) => {
      const item = findItem(ch.inventory, args);
      if (!item) return session.print('You do not have that.\n');
      if (item.def.type !== 'POTION') return session.print('You cannot drink that.\n');
      ch.inventory = ch.inventory.filter((i) => i !== item);
      session.print(`You quaff ${item.name}.\n`);
      if (itemSpellNames(item.def).includes('cure light')) {
        session.print('You feel better!\n');
        heal(game, ch, ch, game.random.dice(2, 8) + 2, 'cure light');
      }
    },
  },
];
