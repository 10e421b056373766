/**
 * The gear vault of an account: which carried items may go in, how an item is described in the vault's
 * list, and the "vault" command that moves gear in and out in a vault room.
 */
import { classOrder } from './classes';
import type { Character, Item } from './beings';
import { vaultSlots } from './account-progress';
import { findItem, firstWord, type CommandContext, type CommandDef } from './commands/context';

export const vaultTexts = {
  notGear: 'Only gear you can wear or wield goes in the vault.',
  notHere: 'You can only do that in a vault room.',
  full: 'The vault of your account is full.',
  noSuchItem: 'You do not have that.',
  noSuchSlot: 'The vault has nothing at that number.',
  usage: "Type 'vault deposit <item>' or 'vault withdraw <number>'.",
} as const;

/** The kind of gear an item is: its wear slot, or its type for a weapon or light. */
export function gearOf(item: Item): string {
  return item.slot ?? item.def.type.toLowerCase();
}

/** Why the item may not go in the vault, or undefined when it may. */
export function isVaultable(item: Item): string | undefined {
  return item.slot === undefined ? vaultTexts.notGear : undefined;
}

/** The classes allowed to use the item as a bit mask, when its flags forbid some; else undefined. */
export function classBit(item: Item): number | undefined {
  const flags = item.def.flags ?? [];
  const banned = classOrder.filter((name) => flags.includes(`ANTI_${name.replace(' ', '_').toUpperCase()}`));
  if (banned.length === 0) return undefined;
  return classOrder.reduce((mask, name, bit) => (banned.includes(name) ? mask : mask | (1 << bit)), 0);
}

export function itemStats(item: Item): string {
  const applies = (item.def.applies ?? []).map(
    (apply) => `${apply.stat} ${apply.by >= 0 ? '+' : ''}${apply.by}`,
  );
  return applies.length > 0 ? applies.join(', ') : 'no bonuses';
}

/** The everyday verb for a carried item, with the word that names it. */
export function quickUse(item: Item): { verb: string; target: string } | undefined {
  const verb = item.def.type === 'POTION' ? 'quaff' : item.slot ? 'wear' : undefined;
  const target = item.def.keywords.split(/\s+/)[0];
  return verb && target ? { verb, target } : undefined;
}

/** "#<n>:<vnum>" names the n-th carried item when it still is that kind of item; else a keyword. */
function carriedItem(ch: Character, words: string): Item | undefined {
  const numbered = /^#(\d+):(\d+)$/.exec(words);
  if (!numbered) return findItem(ch.inventory, words);
  const item = ch.inventory[Number(numbered[1]) - 1];
  return item?.def.vnum === Number(numbered[2]) ? item : undefined;
}

function deposit({ game, ch, session }: CommandContext, words: string): void {
  const item = carriedItem(ch, words);
  if (!item) return session.print(`${vaultTexts.noSuchItem}\n`);
  const refusal = isVaultable(item);
  if (refusal) return session.print(`${refusal}\n`);
  const holdings = game.accounts.of(ch.account);
  if (holdings.vault.length >= vaultSlots(game, ch.account)) return session.print(`${vaultTexts.full}\n`);
  ch.inventory = ch.inventory.filter((carried) => carried !== item);
  holdings.vault.push(item);
  session.print(`You store ${item.name} in the vault.\n`);
}

function withdraw({ game, ch, session }: CommandContext, words: string): void {
  const holdings = game.accounts.of(ch.account);
  const index = /^\d+$/.test(words) ? Number(words) - 1 : -1;
  const item = holdings.vault[index];
  if (!item) return session.print(`${vaultTexts.noSuchSlot}\n`);
  holdings.vault.splice(index, 1);
  ch.inventory.push(item);
  session.print(`You take ${item.name} from the vault.\n`);
}

export const vaultCommands: readonly CommandDef[] = [
  {
    name: 'vault',
    summary: "keep gear in your account's vault",
    run: (ctx) => {
      if (ctx.ch.room.def.place?.kind !== 'vault') return ctx.session.print(`${vaultTexts.notHere}\n`);
      const [action, rest] = firstWord(ctx.args);
      if (action === 'deposit' && rest !== '') return deposit(ctx, rest);
      if (action === 'withdraw' && rest !== '') return withdraw(ctx, rest);
      ctx.session.print(`${vaultTexts.usage}\n`);
    },
  },
];
