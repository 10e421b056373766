/**
 * A settings restore as the main window runs it, for the tests of the ways a user restores: a real frame,
 * which judges trigger patterns as the client does, with the window's own restore; the user's settings in
 * storage; and a backup that the client must refuse whole.
 */
import { useState, type ReactNode } from 'react';
import { expect } from 'vitest';
import { testProfile, testStore, textTrigger } from './automationTesting';
import { normalizeFrames } from '../character/framesSettings';
import { MainFrame } from '../shell/app/mainFrame';
import { defaultLayout, type LayoutSettings } from '../shell/layout';
import { defaultPrefs } from '../foundation/prefs';
import { popoutSizeKey, storageKeys } from '../foundation/storageKeys';
import {
  useMainWindowBackup,
  type BackupPlatform,
  type MainWindowBackup,
} from '../shell/backup/mainWindowBackup';
import { buildSettingsBackup } from '../shell/backup/settingsBackup';

/** How the client's refusal of the hostile backup's trigger begins. */
export const refusedTriggerSentence = 'The pattern of the trigger "Catch" repeats parts';

/**
 * A complete backup that would replace every kind of setting, and whose one regex trigger backtracks
 * without bound on a line of "a"s: the client refuses it.
 */
export const hostileBackupText = buildSettingsBackup(
  testStore([
    testProfile('theirs', {
      name: 'Theirs',
      triggers: [
        textTrigger('(a|a)*b', [], {
          name: 'Catch',
          when: { kind: 'text', match: 'regex', pattern: '(a|a)*b' },
        }),
      ],
    }),
  ]),
  normalizeFrames({ buffShow: 'all', hideFriendlyPets: true }),
  { ...defaultPrefs, fontSize: 22 },
  '0.2.62',
  new Date(Date.UTC(2026, 4, 1)),
  ['Aldric', 'Sefa'],
  {
    theme: 'dark',
    target: 'development',
    mapZoom: 2,
    mapKeepGameFocused: false,
    paneFontSizes: { chat: 20 },
    layout: { ...defaultLayout, chatOpen: false },
  },
);

/**
 * The user's own settings as earlier runs of the client stored them, and a frame that loaded them.
 * `withProfiles` false leaves the profiles out, as on the first start that offers a backup.
 * `expectUnchanged` checks that every stored key still holds its exact text and the frame its store.
 */
export function ownSettings(withProfiles = true): { frame: MainFrame; expectUnchanged: () => void } {
  const own: [string, unknown][] = [
    [storageKeys.prefs, { ...defaultPrefs, fontSize: 15 }],
    [storageKeys.frames, normalizeFrames({ buffShow: 'missing' })],
    [storageKeys.characterNames, ['Kesh']],
    [storageKeys.theme, 'light'],
    [storageKeys.layout, { ...defaultLayout, gridCol: 30 }],
    [storageKeys.target, 'direct'],
    [storageKeys.mapZoom, 1.25],
    [popoutSizeKey('pane'), 18],
  ];
  if (withProfiles) own.push([storageKeys.profiles, testStore([testProfile('mine', { name: 'Mine' })])]);
  for (const [key, value] of own) localStorage.setItem(key, JSON.stringify(value));
  const frame = new MainFrame({
    desktop: false,
    passwords: null,
    prefs: defaultPrefs,
    layout: defaultLayout,
  });
  const stored = storedTexts();
  const store = frame.automation.store;
  return {
    frame,
    expectUnchanged: () => {
      expect(storedTexts()).toEqual(stored);
      expect(frame.automation.store).toBe(store);
    },
  };
}

/** Every stored key with its exact text. */
function storedTexts(): Record<string, string | null> {
  const keys = Array.from({ length: localStorage.length }, (_, index) => localStorage.key(index) ?? '');
  return Object.fromEntries(keys.map((key) => [key, localStorage.getItem(key)]));
}

export interface RestoringWindowProps {
  readonly frame: MainFrame;
  /** The browser's by default. */
  readonly platform?: BackupPlatform;
  /** What the window shows beside the backup offer, given the window's backup. */
  readonly children?: (backup: MainWindowBackup) => ReactNode;
}

/** The main window's backup over a real frame: its offer bar and whatever restores through it. */
export function RestoringWindow({ frame, platform, children }: RestoringWindowProps) {
  const [prefs, setPrefs] = useState(defaultPrefs);
  const [layout, replaceLayout] = useState(defaultLayout);
  const setLayout = (change: Partial<LayoutSettings>) => replaceLayout((old) => ({ ...old, ...change }));
  const backup = useMainWindowBackup(frame, { prefs, setPrefs, layout, setLayout }, platform);
  return (
    <div>
      {backup.bar}
      {children?.(backup)}
    </div>
  );
}
