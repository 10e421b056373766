/**
 * Characters' passwords in the desktop app's credential store, one entry per name and game target. The
 * page never keeps them anywhere else. Every call rejects with the host's sentence when the store fails.
 */
import { invoke } from '../../host';
import type { SessionTarget } from '../../session/transportTypes';

export interface PasswordStore {
  /** The stored password, or null when none is stored. */
  get(name: string, target: SessionTarget): Promise<string | null>;
  set(name: string, target: SessionTarget, password: string): Promise<void>;
  /** Removing an entry that does not exist succeeds. */
  delete(name: string, target: SessionTarget): Promise<void>;
}

/** The store of the desktop host. */
export const hostPasswordStore: PasswordStore = {
  async get(name, target) {
    const stored = await invoke('credential_get', { name, target });
    if (stored === null || typeof stored === 'string') return stored;
    // Anything else is not a password; it is reported like any other failure to read.
    throw 'The password store gave an answer that is not a password.';
  },
  async set(name, target, password) {
    await invoke('credential_set', { name, target, password });
  },
  async delete(name, target) {
    await invoke('credential_delete', { name, target });
  },
};
