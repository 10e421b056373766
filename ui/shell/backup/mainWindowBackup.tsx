/**
 * The settings backup as the main window runs it: the current document, a restore that the whole window
 * takes at once, the backup offer at the first start, and the desktop auto-save 1.5 s after the last
 * change. The auto-save waits while the offer waits for its answer: writing near-default settings then
 * would replace the very backup the user is about to restore.
 */
import { useCallback, useEffect, useRef, useState, type ReactElement } from 'react';
import type { ProfilesStore } from '../../automation/profileRecords';
import { hasSavedProfiles } from '../../automation/profilesStore';
import { invoke, isDesktop } from '../../host';
import type { FramesSettings } from '../../character/framesSettings';
import type { SessionTarget } from '../../session/transportTypes';
import { BackupBar } from '../app/Bars';
import { clientVersion } from '../../foundation/clientIdentity';
import type { LayoutSettings } from '../layout';
import type { ClientPrefs } from '../../foundation/prefs';
import { onStoredKeyChange } from '../../foundation/storage';
import { storageKeys } from '../../foundation/storageKeys';
import { onThemeStored, storedTheme, type ThemeName } from '../theme';
import { onWindowEvent, raiseWindowEvent, windowEvents } from '../../foundation/windowEvents';
import { readNativeBackup, type HostCall } from './backupFiles';
import { readDisplaySettings } from './displaySettings';
import {
  buildSettingsBackup,
  formatSavedDate,
  restoreSettingsBackup,
  summarizeBackup,
  type BackupStorage,
  type ParsedBackup,
} from './settingsBackup';
import { useStore, useSubscription } from '../../components/useStore';

/** How long the auto-save waits after the last change. */
export const autoSaveDelayMs = 1_500;

export const offerTexts = {
  restored: 'Your settings were restored from the backup.',
  imported: 'Your Varnholt Client settings were imported.',
} as const;

/** What the backup needs of the main window's frame. */
export interface BackupFrame {
  readonly automation: { readonly store: ProfilesStore };
  onStoreChange(listener: () => void): () => void;
  /**
   * Judges the restored store (its trigger patterns) and only then runs `writeKeys`, which stores every key
   * of the restore; refuses with the sentence, changing nothing, when the store or the write fails.
   */
  restoreStore(store: ProfilesStore, writeKeys: () => void): Promise<void>;
  readonly frames: FramesSettings;
  updateFrames(frames: FramesSettings): void;
  onFramesChange(listener: () => void): () => void;
  readonly login: {
    readonly state: { readonly names: readonly string[] };
    onChange(listener: () => void): () => void;
    restoreNames(names: readonly string[]): void;
  };
  readonly windows: {
    readonly state: { readonly target: SessionTarget };
    onChange(listener: () => void): () => void;
    setTarget(target: SessionTarget): void;
  };
  readonly toasts: { show(text: string): void };
}

/** The main window's settings that live in its React state. */
export interface BackupWindowSettings {
  readonly prefs: ClientPrefs;
  readonly setPrefs: (prefs: ClientPrefs) => void;
  readonly layout: LayoutSettings;
  readonly setLayout: (change: Partial<LayoutSettings>) => void;
}

/** Where the backup reads and writes outside the page. */
export interface BackupPlatform {
  readonly desktop: boolean;
  readonly host: HostCall;
  readonly write: ((text: string) => Promise<unknown>) | null;
  readonly storage: () => BackupStorage;
  /** Whether "profiles.v1" existed when the page loaded. */
  readonly hadProfiles: () => boolean;
}

const desktopPlatform: BackupPlatform = {
  desktop: isDesktop,
  host: isDesktop ? (command) => invoke(command) : null,
  write: isDesktop ? (text) => invoke('backup_write', { text }) : null,
  storage: () => localStorage,
  hadProfiles: hasSavedProfiles,
};

/** The values the current document is made of. */
export interface BackupSources {
  readonly store: ProfilesStore;
  readonly frames: FramesSettings;
  readonly prefs: ClientPrefs;
  readonly names: readonly string[];
  readonly theme: ThemeName;
  readonly layout: LayoutSettings;
  readonly target: SessionTarget;
}

/**
 * The document of the window's settings now. The display settings this window does not hold are read from
 * storage leniently, so one odd stored value is clamped or left out and never stops the backup.
 */
export function currentBackupText(sources: BackupSources, now: Date = new Date()): string {
  const client = {
    ...readDisplaySettings(),
    theme: sources.theme,
    layout: sources.layout,
    target: sources.target,
  };
  return buildSettingsBackup(
    sources.store,
    sources.frames,
    sources.prefs,
    clientVersion,
    now,
    sources.names,
    client,
  );
}

/** Follows the stored theme: this window's writes, other windows' changes and restores. */
function subscribeTheme(changed: () => void): () => void {
  const stops = [
    onThemeStored(changed),
    onStoredKeyChange(storageKeys.theme, changed),
    onWindowEvent(windowEvents.settingsRestored, changed),
  ];
  return () => stops.forEach((stop) => stop());
}

function useSources(frame: BackupFrame, settings: BackupWindowSettings): BackupSources {
  const onStoreChange = useCallback((changed: () => void) => frame.onStoreChange(changed), [frame]);
  const onFramesChange = useCallback((changed: () => void) => frame.onFramesChange(changed), [frame]);
  const store = useSubscription(onStoreChange, () => frame.automation.store);
  const frames = useSubscription(onFramesChange, () => frame.frames);
  const names = useStore(frame.login, (login) => login.state.names);
  const target = useStore(frame.windows, (windows) => windows.state.target);
  const theme = useSubscription(subscribeTheme, storedTheme);
  const { prefs, layout } = settings;
  return { store, frames, prefs, names, theme, layout, target };
}

/** The offer of a backup found at the first start. */
interface Offer {
  readonly backup: ParsedBackup;
  readonly earlierClient: boolean;
}

/** "checking" and "offered" hold the auto-save back; "settled" lets it run. */
type OfferState =
  | { readonly step: 'checking' }
  | { readonly step: 'offered'; readonly offer: Offer }
  | { readonly step: 'settled' };

/** Decides once per page load whether to offer a backup, and asks the host for one when so. */
function useOffer(platform: BackupPlatform): [OfferState, (state: OfferState) => void] {
  const [state, setState] = useState<OfferState>(() =>
    platform.desktop && !platform.hadProfiles() ? { step: 'checking' } : { step: 'settled' },
  );
  const checking = state.step === 'checking';
  useEffect(() => {
    if (!checking) return;
    let live = true;
    void (async () => {
      const own = await readNativeBackup('this', platform.host);
      const found = own ?? (await readNativeBackup('old', platform.host));
      if (!live) return;
      setState(
        found
          ? { step: 'offered', offer: { backup: found.backup, earlierClient: own === null } }
          : { step: 'settled' },
      );
    })();
    return () => {
      live = false;
    };
  }, [checking, platform]);
  return [state, setState];
}

/**
 * Writes the document 1.5 s after the last change of any source or restore (not for the first render),
 * while `enabled`; changes made while not enabled are not written later. A failed write is ignored: the
 * next change writes again.
 */
function useAutoSave(
  sources: BackupSources,
  restores: number,
  enabled: boolean,
  write: BackupPlatform['write'],
): void {
  const seen = useRef<{ readonly sources: BackupSources; readonly restores: number } | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout>>(undefined);
  const latest = useLatest(sources);
  useEffect(() => {
    const before = seen.current;
    seen.current = { sources, restores };
    if (before === null || !enabled || write === null) return;
    const keys = Object.keys(sources) as (keyof BackupSources)[];
    if (before.restores === restores && keys.every((key) => before.sources[key] === sources[key])) return;
    clearTimeout(timer.current);
    timer.current = setTimeout(() => {
      timer.current = undefined;
      write(currentBackupText(latest.current)).catch(() => undefined);
    }, autoSaveDelayMs);
  }, [sources, restores, enabled, write, latest]);
  useEffect(() => () => clearTimeout(timer.current), []);
}

/** A ref that holds the value of the last committed render, for callbacks that run later. */
function useLatest<Value>(value: Value): { readonly current: Value } {
  const ref = useRef(value);
  useEffect(() => {
    ref.current = value;
  });
  return ref;
}

/** What the main window does with the backup. */
export interface MainWindowBackup {
  /** The current document. */
  readonly currentText: () => string;
  /**
   * Restores a backup into storage and into the running window, all of it or nothing; throws the sentence
   * of a refused trigger pattern or of storage that failed.
   */
  readonly applyRestored: (backup: ParsedBackup) => Promise<void>;
  /** The offer bar while a found backup waits for an answer. */
  readonly bar: ReactElement | null;
}

export function useMainWindowBackup(
  frame: BackupFrame,
  settings: BackupWindowSettings,
  platform: BackupPlatform = desktopPlatform,
): MainWindowBackup {
  const sources = useSources(frame, settings);
  const latest = useLatest(sources);
  const [offer, setOffer] = useOffer(platform);
  // A restore from the offer lands while the auto-save still waits; counting it makes the restored
  // settings the next file, however the renders of the restore fall.
  const [restores, setRestores] = useState(0);
  useAutoSave(sources, restores, offer.step === 'settled', platform.write);
  const { setPrefs, setLayout } = settings;

  const currentText = useCallback(() => currentBackupText(latest.current), [latest]);

  const applyRestored = useCallback(
    async (backup: ParsedBackup) => {
      // The whole document is judged before any key is written: a refused pattern must not leave the
      // backup's keys stored for the next start while this run keeps the old store.
      await frame.restoreStore({ ...backup.profiles, auto: {} }, () =>
        restoreSettingsBackup(backup, platform.storage()),
      );
      frame.updateFrames(backup.frames);
      setPrefs(backup.prefs);
      const client = backup.client;
      // The optional layout keys a backup leaves out must go, not stay from the layout replaced.
      if (client?.layout)
        setLayout({
          metersVisible: undefined,
          dockOrder: undefined,
          dockHeights: undefined,
          ...client.layout,
        });
      if (client?.target)
        frame.windows.setTarget(client.target === 'telnet' && !platform.desktop ? 'direct' : client.target);
      raiseWindowEvent(windowEvents.settingsRestored);
      if (backup.characters) frame.login.restoreNames(backup.characters);
    },
    [frame, platform, setPrefs, setLayout],
  );

  let bar: ReactElement | null = null;
  if (offer.step === 'offered') {
    const { backup, earlierClient } = offer.offer;
    const restore = () => {
      applyRestored(backup).then(
        () => {
          setOffer({ step: 'settled' });
          setRestores((count) => count + 1);
          frame.toasts.show(earlierClient ? offerTexts.imported : offerTexts.restored);
        },
        (failure: unknown) => frame.toasts.show(failure instanceof Error ? failure.message : String(failure)),
      );
    };
    bar = (
      <BackupBar
        key="backup"
        offer={{ earlierClient, date: formatSavedDate(backup.saved), summary: summarizeBackup(backup) }}
        onRestore={restore}
        onStartFresh={() => setOffer({ step: 'settled' })}
      />
    );
  }
  return { currentText, applyRestored, bar };
}
