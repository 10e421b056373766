/**
 * The client settings each game account keeps: one text per account, stored as the client sends it (the
 * game never reads it) with the time it was stored. Characters of one account share it.
 */

/** The most a stored settings text may hold, in UTF-8 bytes. */
export const MAX_ACCOUNT_SETTINGS_BYTES = 1024 * 1024;

export const accountSettingsTexts = {
  notText: 'Send the client settings as text.',
  tooLarge: "Your settings exceed the account's 1 MB limit. Reduce large scripts or triggers before syncing.",
} as const;

export interface StoredSettings {
  readonly settings: string;
  /** ISO 8601 time of the last store; empty when nothing was stored. */
  readonly saved: string;
}

const nothingStored: StoredSettings = { settings: '', saved: '' };

export class AccountSettings {
  private readonly byAccount = new Map<string, StoredSettings>();

  constructor(private readonly now: () => Date = () => new Date()) {}

  /** What the account holds; accounts compare without case. */
  get(account: string): StoredSettings {
    return this.byAccount.get(account.toLowerCase()) ?? nothingStored;
  }

  /** Replaces the account's text; returns the sentence of the refusal, or what is stored now. */
  set(account: string, settings: unknown): StoredSettings | string {
    if (typeof settings !== 'string') return accountSettingsTexts.notText;
    if (Buffer.byteLength(settings, 'utf8') > MAX_ACCOUNT_SETTINGS_BYTES)
      return accountSettingsTexts.tooLarge;
    const stored = { settings, saved: this.now().toISOString() };
    this.byAccount.set(account.toLowerCase(), stored);
    return stored;
  }
}
