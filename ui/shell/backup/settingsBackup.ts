/**
 * The settings backup document: the user's whole client setup (automation profiles, frame settings,
 * preferences, saved character names and display settings, never passwords) as one JSON text. The same
 * text goes to the host's backup file, to downloads, to the clipboard and to the game account, and comes
 * back from all of them. Reading checks the whole document before anything changes; restoring writes every
 * key or none, and always leaves the autopilot switches off.
 */
import { isJsonRecord } from '../../common/jsonShape';
import type { ProfilesStore } from '../../automation/profileRecords';
import { normalizeProfiles } from '../../automation/profilesStore';
import { normalizeCharacterNames } from '../../session/characterNames';
import { normalizeFrames, type FramesSettings } from '../../character/framesSettings';
import { normalizePrefs, type ClientPrefs } from '../../foundation/prefs';
import { storageKeys } from '../../foundation/storageKeys';
import {
  displaySettingsEntries,
  validateDisplaySettings,
  type ClientDisplaySettings,
  type StorageEntry,
} from './displaySettings';

/** A backup read and checked, ready to restore. */
export interface ParsedBackup {
  /** When it was written, as the document says; empty when it does not. */
  readonly saved: string;
  /** The client version that wrote it; empty when unknown. */
  readonly version: string;
  /** Normalised, with every autopilot switch off. */
  readonly profiles: ProfilesStore;
  readonly frames: FramesSettings;
  readonly prefs: ClientPrefs;
  /** Valid names, unique ignoring case; absent when the document has no list of names. */
  readonly characters?: readonly string[];
  readonly client?: ClientDisplaySettings;
}

export const backupTexts = {
  unreadable: 'That text could not be read. Paste the whole backup.',
  notBackup: 'That is not a Varnholt settings backup.',
  incompleteProfile: 'A profile in this backup is incomplete. No settings were changed.',
  invalidPrefs: 'Invalid client preferences.',
  invalidFrames: 'Invalid frame settings.',
  storageFailed: 'Settings could not be stored on this computer. Free some storage and try again.',
} as const;

/** The store as a backup carries it: autopilot switches are never part of a backup. */
const withoutSwitches = (store: ProfilesStore): ProfilesStore => ({ ...store, auto: {} });

/**
 * The document text, indented by one space per level. `client`, when given, is checked first and its
 * problem thrown: a document this client writes must read back.
 */
export function buildSettingsBackup(
  store: ProfilesStore,
  frames: FramesSettings,
  prefs: ClientPrefs,
  version: string,
  date: Date = new Date(),
  characters: readonly string[] = [],
  client?: unknown,
): string {
  const checked = client === undefined ? undefined : validateDisplaySettings(client);
  const document = {
    varnholtBackup: 1,
    saved: date.toISOString(),
    version,
    profiles: withoutSwitches(store),
    frames,
    prefs,
    characters,
    ...(checked && { client: checked }),
  };
  return JSON.stringify(document, null, 1);
}

const isText = (value: unknown): value is string => typeof value === 'string';
const isFiniteNumber = (value: unknown): boolean => typeof value === 'number' && Number.isFinite(value);
const listOf = (value: unknown, item: (entry: Readonly<Record<string, unknown>>) => boolean): boolean =>
  Array.isArray(value) && value.every((entry) => isJsonRecord(entry) && item(entry));

/** Whether a profile has every part a restore relies on; normalising fills in only the optional parts. */
function isCompleteProfile(value: unknown): boolean {
  if (!isJsonRecord(value)) return false;
  return (
    isText(value.id) &&
    isText(value.name) &&
    Array.isArray(value.classes) &&
    value.classes.every(isText) &&
    listOf(
      value.triggers,
      (trigger) => isText(trigger.name) && Boolean(trigger.when) && Array.isArray(trigger.actions),
    ) &&
    listOf(value.aliases, (alias) => isText(alias.word) && isText(alias.expansion)) &&
    listOf(value.requests, (request) => isText(request.name) && isText(request.command)) &&
    listOf(
      value.autopilot,
      (rule) => isText(rule.command) && isFiniteNumber(rule.every) && Array.isArray(rule.when),
    ) &&
    isFiniteNumber(value.pauseBelow)
  );
}

function readDocument(document: unknown): ParsedBackup | string {
  if (
    !isJsonRecord(document) ||
    document.varnholtBackup !== 1 ||
    !isJsonRecord(document.profiles) ||
    !Array.isArray(document.profiles.profiles)
  )
    return backupTexts.notBackup;
  if (!document.profiles.profiles.every(isCompleteProfile)) return backupTexts.incompleteProfile;
  if (document.prefs !== undefined && !isJsonRecord(document.prefs)) return backupTexts.invalidPrefs;
  if (document.frames !== undefined && !isJsonRecord(document.frames)) return backupTexts.invalidFrames;
  return {
    saved: isText(document.saved) ? document.saved : '',
    version: isText(document.version) ? document.version : '',
    profiles: withoutSwitches(normalizeProfiles(document.profiles)),
    frames: normalizeFrames(document.frames ?? {}),
    prefs: normalizePrefs(document.prefs ?? {}),
    ...(Array.isArray(document.characters) && {
      characters: normalizeCharacterNames(document.characters),
    }),
    ...(document.client !== undefined && { client: validateDisplaySettings(document.client) }),
  };
}

/** The parsed backup of a text, or the sentence that says why it is refused. */
export function parseSettingsBackup(text: string): ParsedBackup | string {
  try {
    return readDocument(JSON.parse(text) as unknown);
  } catch {
    return backupTexts.unreadable;
  }
}

/** Every storage key a restore of `backup` writes, with its value; an absent value removes the key. */
export function restoreEntries(backup: ParsedBackup): StorageEntry[] {
  return [
    [storageKeys.profiles, withoutSwitches(backup.profiles)],
    [storageKeys.frames, backup.frames],
    [storageKeys.prefs, backup.prefs],
    ...(backup.characters ? [[storageKeys.characterNames, backup.characters] as StorageEntry] : []),
    ...(backup.client ? displaySettingsEntries(backup.client) : []),
  ];
}

/** The part of browser storage a restore uses. */
export type BackupStorage = Pick<Storage, 'getItem' | 'setItem' | 'removeItem'>;

/**
 * Writes every key of the backup, or none: when one write fails, each listed key gets its old text back
 * (an absent one stays absent) and the storage sentence is thrown. When an old text cannot be read,
 * nothing is written: it could not be put back.
 */
export function restoreSettingsBackup(backup: ParsedBackup, storage: BackupStorage): void {
  const entries = restoreEntries(backup);
  let kept: (string | null)[];
  try {
    kept = entries.map(([key]) => storage.getItem(key));
  } catch {
    throw new Error(backupTexts.storageFailed);
  }
  try {
    for (const [key, value] of entries) {
      if (value === undefined) storage.removeItem(key);
      else storage.setItem(key, JSON.stringify(value));
    }
  } catch {
    const attempt = (step: () => void) => {
      try {
        step();
      } catch {
        // Putting back is best effort: a key that refuses stays as the failed restore left it.
      }
    };
    for (const [key] of entries) attempt(() => storage.removeItem(key));
    entries.forEach(([key], index) => {
      const old = kept[index];
      if (old !== null && old !== undefined) attempt(() => storage.setItem(key, old));
    });
    throw new Error(backupTexts.storageFailed);
  }
}

const counted = (count: number, word: string) =>
  `${count} ${count === 1 ? word : word.endsWith('s') ? `${word}es` : `${word}s`}`;

/** "<n> profiles, <n> triggers, <n> aliases, <n> keys" of the backup's store. */
export function summarizeBackup(backup: ParsedBackup): string {
  const { profiles, keys } = backup.profiles;
  const triggers = profiles.reduce((sum, profile) => sum + profile.triggers.length, 0);
  const aliases = profiles.reduce((sum, profile) => sum + profile.aliases.length, 0);
  return [
    counted(profiles.length, 'profile'),
    counted(triggers, 'trigger'),
    counted(aliases, 'alias'),
    counted(keys.length, 'key'),
  ].join(', ');
}

/** The date and time in the user's locale; "an unknown date" when the text is not a date. */
export function formatSavedDate(text: string): string {
  const time = Date.parse(text);
  return Number.isNaN(time) ? 'an unknown date' : new Date(time).toLocaleString();
}
