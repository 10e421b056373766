import type { Character } from '../beings';
import type { Game } from '../game';
import { Colour, colour } from '../markup';
import type { ShopDef } from '../world-types';
import { findItem, plural, type CommandContext, type CommandDef } from './context';

function shopHere(game: Game, ch: Character): ShopDef | undefined {
  return game.world.def.shops.find(
    (shop) => shop.room === ch.room.vnum && ch.room.mobs.some((mob) => mob.def.vnum === shop.keeper),
  );
}

function atBank(ch: Character): boolean {
  return ch.room.def.place?.kind === 'bank';
}

function coins(amount: number): string {
  return colour(plural(amount, 'gold coin'), Colour.gold);
}

function amountOf(args: string): number | undefined {
  return /^\d{1,9}$/.test(args) ? Number(args) : undefined;
}

function shopCommand(run: (ctx: CommandContext, shop: ShopDef) => void) {
  return (ctx: CommandContext): void => {
    const shop = shopHere(ctx.game, ctx.ch);
    if (!shop) return ctx.session.print('There is no shop here.\n');
    run(ctx, shop);
  };
}

function bankCommand(run: (ctx: CommandContext) => void) {
  return (ctx: CommandContext): void => {
    if (!atBank(ctx.ch)) return ctx.session.print('You can only do that at a bank.\n');
    run(ctx);
  };
}

export const tradeCommands: readonly CommandDef[] = [
  {
    name: 'list',
    summary: 'see what a shop sells',
    run: shopCommand(({ game, session }, shop) => {
      const rows = shop.sells.flatMap((vnum) => {
        const def = game.world.itemDefs.get(vnum);
        return def ? [`${String(def.cost).padStart(6)}  ${colour(def.name, Colour.item)}\n`] : [];
      });
      session.print(`  Price  Item\n${rows.join('')}`);
    }),
  },
  {
    name: 'buy',
    summary: 'buy something from a shop',
    run: shopCommand(({ game, ch, session, args }, shop) => {
      const wanted = args.toLowerCase();
      const vnum = shop.sells.find((v) => {
        const def = game.world.itemDefs.get(v);
        return (
          def !== undefined && wanted !== '' && def.keywords.split(/\s+/).some((k) => k.startsWith(wanted))
        );
      });
      if (vnum === undefined) return session.print("Hilda says, 'I do not sell that.'\n");
      const item = game.world.createItem(vnum);
      if (ch.gold < item.def.cost)
        return session.print(`Hilda says, 'That costs ${item.def.cost}; you cannot afford it.'\n`);
      ch.gold -= item.def.cost;
      ch.inventory.push(item);
      session.print(`You buy ${item.name} for ${coins(item.def.cost)}.\n`);
    }),
  },
  {
    name: 'sell',
    summary: 'sell something you carry to a shop',
    run: shopCommand(({ ch, session, args }) => {
      const item = findItem(ch.inventory, args);
      if (!item) return session.print('You do not have that.\n');
      const price = Math.max(1, Math.floor(item.def.cost / 2));
      ch.inventory = ch.inventory.filter((i) => i !== item);
      ch.gold += price;
      session.print(`You sell ${item.name} for ${coins(price)}.\n`);
    }),
  },
  {
    name: 'balance',
    summary: "how much gold your account's shared bank keeps",
    run: bankCommand(({ game, ch, session }) =>
      session.print(`Your balance is ${coins(game.accounts.of(ch.account).bank)}.\n`),
    ),
  },
  {
    name: 'deposit',
    summary: "put gold in your account's shared bank",
    run: bankCommand(({ game, ch, session, args }) => {
      const amount = args === 'all' ? ch.gold : amountOf(args);
      if (amount === undefined || amount <= 0) return session.print('Deposit how much?\n');
      if (amount > ch.gold) return session.print('You do not have that much gold.\n');
      const holdings = game.accounts.of(ch.account);
      ch.gold -= amount;
      holdings.bank += amount;
      holdings.deposits.push({ character: ch.name, amount, at: Math.floor(Date.now() / 1000) });
      session.print(`You deposit ${coins(amount)}. Your balance is ${coins(holdings.bank)}.\n`);
    }),
  },
  {
    name: 'withdraw',
    summary: "take gold out of your account's shared bank",
    run: bankCommand(({ game, ch, session, args }) => {
      const holdings = game.accounts.of(ch.account);
      const amount = args === 'all' ? holdings.bank : amountOf(args);
      if (amount === undefined || amount <= 0) return session.print('Withdraw how much?\n');
      if (amount > holdings.bank)
        return session.print('The bank does not keep that much for your account.\n');
      holdings.bank -= amount;
      ch.gold += amount;
      session.print(`You withdraw ${coins(amount)}. Your balance is ${coins(holdings.bank)}.\n`);
    }),
  },
];
