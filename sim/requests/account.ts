import type { AccountHoldings } from '../game/account-holdings';
import { MAX_PROMPT_LENGTH, NEXT_SLOTS_COST } from '../game/account-holdings';
import { leaderboardsReply, progressReply, vaultSlots } from '../game/account-progress';
import { promptTokens } from '../game/account-prompt';
import type { Character } from '../game/beings';
import { classBit, gearOf, isVaultable, itemStats, quickUse } from '../game/vault';
import type { JsonObject, JsonValue } from '../json';
import type { RequestContext, RequestFamily, RequestOutcome } from './family';
import { refuse } from './family';

const NOT_LOGGED_IN = 'Log a character in first.';
/** Items in one page of the inventory or vault lists. */
export const ACCOUNT_PAGE_SIZE = 10;

/** Account requests belong to a logged-in character. */
function withCharacter(
  context: RequestContext,
  answer: (character: Character) => RequestOutcome,
): RequestOutcome {
  const character = context.session.character;
  return character ? answer(character) : refuse(NOT_LOGGED_IN);
}

function reply(pkg: string, data: JsonValue): RequestOutcome {
  return { ok: true, events: [{ package: pkg, data }] };
}

/** A refusal sentence, or the reply built after the change it guarded. */
function changed(refusal: string | undefined, answer: () => RequestOutcome): RequestOutcome {
  return refusal === undefined ? answer() : refuse(refusal);
}

function clientSettings(context: RequestContext, account: string): RequestOutcome {
  const stored = context.game.accountSettings.get(account);
  return reply('Account.ClientSettings', { account, settings: stored.settings, saved: stored.saved });
}

function holdingsOf(context: RequestContext, character: Character): AccountHoldings {
  return context.game.accounts.of(character.account);
}

function accountData(context: RequestContext, character: Character): JsonObject {
  const place = character.room.def.place?.kind;
  return {
    account: character.account,
    members: context.game.accountCharacters(character.account),
    bank: holdingsOf(context, character).bank,
    at_bank: place === 'bank',
    at_vault: place === 'vault',
    used: holdingsOf(context, character).vault.length,
    slots: vaultSlots(context.game, character.account),
    next_slots_cost: NEXT_SLOTS_COST,
    forge_shards: holdingsOf(context, character).forgeShards,
  };
}

/** The page asked for, clamped to a whole number from 0. */
function pageOf(params: JsonObject): number {
  const page = params['page'];
  return typeof page === 'number' && Number.isInteger(page) && page > 0 ? page : 0;
}

function paged(pkg: string, page: number, items: JsonObject[]): RequestOutcome {
  const start = page * ACCOUNT_PAGE_SIZE;
  return reply(pkg, {
    page,
    items: items.slice(start, start + ACCOUNT_PAGE_SIZE),
    more: items.length > start + ACCOUNT_PAGE_SIZE,
  });
}

function carried(character: Character): JsonObject[] {
  return character.inventory.map((item, index) => {
    const use = quickUse(item);
    const refusal = isVaultable(item);
    return {
      n: index + 1,
      item: item.name,
      ...(use ? { use: use.verb, target: use.target } : {}),
      eligible: refusal === undefined,
      ...(refusal === undefined ? {} : { reason: refusal }),
      vnum: item.def.vnum,
      inspectionRef: { source: 'inventory', id: String(item.id) },
    };
  });
}

function vaulted(holdings: AccountHoldings): JsonObject[] {
  return holdings.vault.map((item, index) => {
    const mask = classBit(item);
    return {
      n: index + 1,
      slot: gearOf(item),
      level: item.def.level,
      item: item.name,
      stats: itemStats(item),
      ...(mask === undefined ? {} : { class_mask: mask }),
      inspectionRef: { source: 'vault', id: String(item.id) },
    };
  });
}

function aliasesReply(context: RequestContext, character: Character): RequestOutcome {
  const holdings = holdingsOf(context, character);
  return reply('Account.Aliases', {
    account: character.account,
    aliases: [...holdings.aliases].map(([name, command]) => ({ name, command })),
    revision: holdings.aliasRevision,
    characterAliases: [...character.aliases].map(([name, command]) => ({ name, command })),
    character: character.name,
  });
}

function promptReply(context: RequestContext, character: Character): RequestOutcome {
  const holdings = holdingsOf(context, character);
  return reply('Account.Prompt', {
    account: character.account,
    prompt: holdings.prompt,
    activePrompt: holdings.activePrompt(character.name),
    maxLength: MAX_PROMPT_LENGTH,
    tokens: promptTokens(),
  });
}

function text(params: JsonObject, key: string): string {
  const value = params[key];
  return typeof value === 'string' ? value : '';
}

type Answer = (context: RequestContext, character: Character, params: JsonObject) => RequestOutcome;

function accountRequest(answer: Answer) {
  return {
    handle: (context: RequestContext, params: JsonObject) =>
      withCharacter(context, (character) => answer(context, character, params)),
  };
}

/** "Account.*": the character's account, what it holds and the client settings kept with it. */
export const accountRequests: RequestFamily = {
  'Account.Get': accountRequest((context, character) =>
    reply('Account.Data', accountData(context, character)),
  ),
  'Account.Inventory': accountRequest((_, character, params) =>
    paged('Account.Inventory', pageOf(params), carried(character)),
  ),
  'Account.Vault': accountRequest((context, character, params) =>
    paged('Account.Vault', pageOf(params), vaulted(holdingsOf(context, character))),
  ),
  'Account.Aliases.Get': accountRequest(aliasesReply),
  'Account.Aliases.Set': accountRequest((context, character, params) =>
    changed(holdingsOf(context, character).setAlias(text(params, 'name'), text(params, 'command')), () =>
      aliasesReply(context, character),
    ),
  ),
  'Account.Aliases.Delete': accountRequest((context, character, params) =>
    changed(holdingsOf(context, character).deleteAlias(text(params, 'name')), () =>
      aliasesReply(context, character),
    ),
  ),
  'Account.Aliases.UseCharacter': accountRequest((context, character, params) => {
    const revision = params['revision'];
    const seen = typeof revision === 'number' ? revision : Number.NaN;
    return changed(holdingsOf(context, character).copyAliases(seen, character.aliases), () =>
      aliasesReply(context, character),
    );
  }),
  'Account.Prompt.Get': accountRequest(promptReply),
  'Account.Prompt.Set': accountRequest((context, character, params) =>
    changed(holdingsOf(context, character).savePrompt(text(params, 'prompt')), () =>
      promptReply(context, character),
    ),
  ),
  'Account.Prompt.Apply': accountRequest((context, character) =>
    changed(holdingsOf(context, character).applyPrompt(character.name), () =>
      promptReply(context, character),
    ),
  ),
  'Account.Prompt.Clear': accountRequest((context, character) => {
    holdingsOf(context, character).prompt = '';
    return promptReply(context, character);
  }),
  'Account.Progress.Get': accountRequest((context, character) =>
    reply('Account.Progress', progressReply(context.game, character.account)),
  ),
  'Account.Progress.Leaderboards': accountRequest((context) =>
    reply('Account.Leaderboards', leaderboardsReply(context.game)),
  ),
  'Account.ClientSettings.Get': {
    transports: ['engine'],
    handle: (context) => withCharacter(context, (character) => clientSettings(context, character.account)),
  },
  'Account.ClientSettings.Set': {
    transports: ['engine'],
    handle: (context, params) =>
      withCharacter(context, (character) => {
        const stored = context.game.accountSettings.set(character.account, params['settings']);
        return typeof stored === 'string' ? refuse(stored) : clientSettings(context, character.account);
      }),
  },
};
