/**
 * What a game account holds for all its characters besides the client settings: the shared bank, the
 * forge shards, the gear vault, the account aliases, the saved prompt, the achievements it has earned and
 * the deposits its bank took; and the finds every account may see.
 */
import type { Item } from './beings';

/** Vault slots every account starts with; achievements add more. */
export const BASE_VAULT_SLOTS = 20;
/** What ten more vault slots would cost, in coins. */
export const NEXT_SLOTS_COST = 25_000;
/** The longest prompt the game keeps. */
export const MAX_PROMPT_LENGTH = 79;
export const MAX_ALIAS_NAME = 63;
export const MAX_ALIAS_COMMAND = 2047;

export const holdingTexts = {
  promptBlank: 'Type a prompt before saving it.',
  promptLong: `A prompt may hold at most ${MAX_PROMPT_LENGTH} characters.`,
  noSavedPrompt: 'This account has no saved prompt to apply.',
  aliasName: `An alias name is one word of at most ${MAX_ALIAS_NAME} characters.`,
  aliasCommand: `Alias commands need 1 to ${MAX_ALIAS_COMMAND} characters.`,
  noAlias: 'That account alias does not exist.',
  staleAliases: 'The account aliases changed since you looked. Reload them before copying.',
  noCharacterAliases: 'This character has no aliases of its own to copy.',
} as const;

/** Why `name` and `command` cannot be an alias, or undefined when they can; the same rules for both kinds. */
export function aliasRefusal(name: string, command: string): string | undefined {
  if (!/^\S{1,63}$/.test(name)) return holdingTexts.aliasName;
  if (command.trim() === '' || command.length > MAX_ALIAS_COMMAND) return holdingTexts.aliasCommand;
  return undefined;
}

/** How many finds the game keeps for everyone to see. */
export const RECENT_FINDS = 10;

/** A treasure a character found, shown to every player. */
export interface Find {
  readonly item: string;
  readonly kind: 'mythic' | 'perfect';
  readonly finder: string;
  /** Seconds since the epoch. */
  readonly at: number;
}

export interface Deposit {
  readonly character: string;
  readonly amount: number;
  /** Seconds since the epoch. */
  readonly at: number;
}

export class AccountHoldings {
  /** Coins in the bank every member of the account draws on. */
  bank = 0;
  /** Shards its members gathered from bosses, spent at the Forge by any of them. */
  forgeShards = 0;
  readonly vault: Item[] = [];
  readonly aliases = new Map<string, string>();
  /** Rises on every alias change, so a copy offered against an older list can be refused. */
  aliasRevision = 1;
  prompt = '';
  /** The prompt each character of the account uses, by lower-case name; absent is the game's default. */
  readonly activePrompts = new Map<string, string>();
  /** Achievement id to the second it was first earned. */
  readonly earned = new Map<string, number>();
  readonly deposits: Deposit[] = [];

  setAlias(name: string, command: string): string | undefined {
    const refusal = aliasRefusal(name, command);
    if (refusal) return refusal;
    this.aliases.set(name, command);
    this.aliasRevision += 1;
    return undefined;
  }

  deleteAlias(name: string): string | undefined {
    if (!this.aliases.delete(name)) return holdingTexts.noAlias;
    this.aliasRevision += 1;
    return undefined;
  }

  /**
   * Replaces every account alias with a character's own, as long as the list is still the one the player
   * saw at `revision`.
   */
  copyAliases(revision: number, own: ReadonlyMap<string, string>): string | undefined {
    if (revision !== this.aliasRevision) return holdingTexts.staleAliases;
    if (own.size === 0) return holdingTexts.noCharacterAliases;
    this.aliases.clear();
    for (const [name, command] of own) this.aliases.set(name, command);
    this.aliasRevision += 1;
    return undefined;
  }

  savePrompt(prompt: string): string | undefined {
    if (prompt.trim() === '') return holdingTexts.promptBlank;
    if (prompt.length > MAX_PROMPT_LENGTH) return holdingTexts.promptLong;
    this.prompt = prompt;
    return undefined;
  }

  applyPrompt(character: string): string | undefined {
    if (this.prompt === '') return holdingTexts.noSavedPrompt;
    this.activePrompts.set(character.toLowerCase(), this.prompt);
    return undefined;
  }

  activePrompt(character: string): string {
    return this.activePrompts.get(character.toLowerCase()) ?? '';
  }
}

/**
 * The commands an account alias stands for when typed with `args`: a "*" not after "$" separates
 * commands, "$1" is the first word of the arguments and "$*" all of them.
 */
export function expandAlias(command: string, args: string): string[] {
  const first = args.split(/\s+/)[0] ?? '';
  return command
    .split(/(?<!\$)\*/)
    .map((part) => part.replaceAll('$1', first).replaceAll('$*', args).trim())
    .filter((part) => part !== '');
}

/** Every account's holdings, made on first use; accounts compare without case. */
export class AccountBook {
  private readonly byAccount = new Map<string, { name: string; holdings: AccountHoldings }>();
  /** The latest finds of any account, newest first. */
  recentFinds: readonly Find[] = [];

  recordFind(find: Find): void {
    this.recentFinds = [find, ...this.recentFinds].slice(0, RECENT_FINDS);
  }

  of(account: string): AccountHoldings {
    const key = account.toLowerCase();
    let entry = this.byAccount.get(key);
    if (!entry) {
      entry = { name: account, holdings: new AccountHoldings() };
      this.byAccount.set(key, entry);
    }
    return entry.holdings;
  }

  /** Each account with holdings, by its name as first spelled. */
  entries(): [string, AccountHoldings][] {
    return [...this.byAccount.values()].map(({ name, holdings }) => [name, holdings]);
  }
}
