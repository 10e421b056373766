/**
 * Where a settings backup comes from and goes to outside browser storage: the desktop host's backup files,
 * a chosen file, a download and the clipboard.
 */
import { isJsonRecord } from '../../common/jsonShape';
import { invoke, isDesktop } from '../../host';
import { parseSettingsBackup, type ParsedBackup } from './settingsBackup';

/** The largest backup file read: far beyond any real setup, small enough to read in one go. */
export const maxBackupFileBytes = 5 * 1024 * 1024;

export const backupFileTexts = {
  tooLarge: 'Choose a settings backup smaller than 5 MB.',
} as const;

/** Calls a host command; null in a browser. */
export type HostCall = ((command: string) => Promise<unknown>) | null;

const desktopHost: HostCall = isDesktop ? (command) => invoke(command) : null;

/** A backup the host read: the file's path and its checked document. */
export interface NativeBackup {
  readonly path: string;
  readonly backup: ParsedBackup;
}

/**
 * This client's backup file ("this") or the earlier client's ("old"), read by the desktop host and parsed.
 * Null in a browser, and when the host fails, finds no file or the file is not a backup.
 */
export async function readNativeBackup(
  which: 'this' | 'old' = 'this',
  host: HostCall = desktopHost,
): Promise<NativeBackup | null> {
  if (host === null) return null;
  let found: unknown;
  try {
    found = await host(which === 'old' ? 'backup_read_old_client' : 'backup_read');
  } catch {
    return null;
  }
  if (!isJsonRecord(found) || typeof found.path !== 'string' || typeof found.text !== 'string') return null;
  const backup = parseSettingsBackup(found.text);
  return typeof backup === 'string' ? null : { path: found.path, backup };
}

function parsedOrThrown(text: string): ParsedBackup {
  const backup = parseSettingsBackup(text);
  if (typeof backup === 'string') throw new Error(backup);
  return backup;
}

/** The parsed backup of a chosen file; throws the sentence that says why not. */
export async function readBackupFile(file: Blob): Promise<ParsedBackup> {
  // Measured before it is read: a huge file is refused without holding its text.
  if (file.size > maxBackupFileBytes) throw new Error(backupFileTexts.tooLarge);
  return parsedOrThrown(await file.text());
}

/** The parsed backup of pasted text, held to the size of a backup file; throws the sentence why not. */
export function readBackupText(text: string): ParsedBackup {
  // Every UTF-16 unit is at least one UTF-8 byte, so a text that long is too large without encoding it.
  if (text.length > maxBackupFileBytes || new TextEncoder().encode(text).length > maxBackupFileBytes)
    throw new Error(backupFileTexts.tooLarge);
  return parsedOrThrown(text);
}

/** "varnholt-settings-YYYY-MM-DD.json" of the UTC date. */
export function backupFileName(now: Date = new Date()): string {
  return `varnholt-settings-${now.toISOString().slice(0, 10)}.json`;
}

/** Offers the text as a JSON download; throws when the page cannot start one. */
export function downloadBackup(text: string, now: Date = new Date()): void {
  const address = URL.createObjectURL(new Blob([text], { type: 'application/json' }));
  const link = document.createElement('a');
  link.href = address;
  link.download = backupFileName(now);
  link.click();
  // The download has begun by then; the address would otherwise hold the text until the page closes.
  setTimeout(() => URL.revokeObjectURL(address), 1_000);
}

/** True when the platform clipboard took the text; false without one or when it refused. */
export async function copyToClipboard(text: string): Promise<boolean> {
  try {
    if (typeof navigator.clipboard?.writeText !== 'function') return false;
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    return false;
  }
}
