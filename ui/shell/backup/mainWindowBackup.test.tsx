import { act, useState } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Listeners } from '../../common/listeners';
import type { ProfilesStore } from '../../automation/profileRecords';
import { normalizeProfiles } from '../../automation/profilesStore';
import { normalizeFrames, type FramesSettings } from '../../character/framesSettings';
import type { SessionTarget } from '../../session/transportTypes';
import { defaultLayout, type LayoutSettings } from '../layout';
import { defaultPrefs, type ClientPrefs } from '../../foundation/prefs';
import { renderInPage, type Rendered } from '../../testing/testRender';
import {
  hostileBackupText,
  ownSettings,
  refusedTriggerSentence,
  RestoringWindow,
} from '../../testing/restoreTesting';
import { backupTexts, buildSettingsBackup, parseSettingsBackup } from './settingsBackup';
import {
  autoSaveDelayMs,
  currentBackupText,
  offerTexts,
  useMainWindowBackup,
  type BackupFrame,
  type BackupPlatform,
  type MainWindowBackup,
} from './mainWindowBackup';

/** The parts of the main frame the backup uses, in memory. */
class FakeFrame implements BackupFrame {
  automation = { store: normalizeProfiles({}) };
  frames = normalizeFrames({});
  readonly toasts = { shown: [] as string[], show: (text: string) => this.toasts.shown.push(text) };
  private readonly changes = new Listeners<[]>();
  readonly login = {
    state: { names: [] as readonly string[] },
    onChange: (listener: () => void) => this.changes.add(listener),
    restoreNames: (names: readonly string[]) => {
      this.login.state = { names };
      this.changes.emit();
    },
  };
  readonly windows = {
    state: { target: 'direct' as SessionTarget },
    onChange: (listener: () => void) => this.changes.add(listener),
    setTarget: (target: SessionTarget) => {
      this.windows.state = { target };
      this.changes.emit();
    },
  };
  onStoreChange = (listener: () => void) => this.changes.add(listener);
  onFramesChange = (listener: () => void) => this.changes.add(listener);
  restoreStore(store: ProfilesStore, writeKeys: () => void): Promise<void> {
    try {
      writeKeys();
    } catch (failure) {
      return Promise.reject(failure as Error);
    }
    this.automation = { store };
    this.changes.emit();
    return Promise.resolve();
  }
  updateFrames(frames: FramesSettings): void {
    this.frames = frames;
    this.changes.emit();
  }
}

const backupText = buildSettingsBackup(
  normalizeProfiles({
    profiles: [
      {
        id: 'p1',
        name: 'Warrior',
        classes: [],
        triggers: [],
        aliases: [{ word: 'k', expansion: 'kill' }],
        requests: [],
        autopilot: [],
        pauseBelow: 20,
      },
    ],
    auto: { aldric: true },
  }),
  normalizeFrames({ buffShow: 'all', hideFriendlyPets: true }),
  { ...defaultPrefs, fontSize: 20 },
  '0.2.60',
  new Date(Date.UTC(2026, 4, 1)),
  ['Aldric', 'aldric', 'Mirelle'],
  { theme: 'dark', target: 'telnet', mapZoom: 2, layout: { ...defaultLayout, chatOpen: false } },
);

interface Setup {
  readonly hadProfiles?: boolean;
  readonly files?: { readonly this?: string; readonly old?: string };
  readonly storage?: Storage;
}

let rendered: Rendered | undefined;
let frame: FakeFrame;
let writes: string[];
let result: MainWindowBackup;
let settings: { prefs: ClientPrefs; layout: LayoutSettings; setPrefs: (prefs: ClientPrefs) => void };

async function start(setup: Setup = {}) {
  frame = new FakeFrame();
  writes = [];
  const platform: BackupPlatform = {
    desktop: true,
    host: (command) => {
      const text = command === 'backup_read' ? setup.files?.this : setup.files?.old;
      return Promise.resolve(text === undefined ? null : { path: `/docs/${command}.json`, text });
    },
    write: (text) => {
      writes.push(text);
      return Promise.resolve('/docs/settings-backup.json');
    },
    storage: () => setup.storage ?? localStorage,
    hadProfiles: () => setup.hadProfiles ?? false,
  };
  function Window() {
    const [prefs, setPrefs] = useState(defaultPrefs);
    const [layout, replaceLayout] = useState(defaultLayout);
    const setLayout = (change: Partial<LayoutSettings>) => replaceLayout((old) => ({ ...old, ...change }));
    settings = { prefs, layout, setPrefs };
    result = useMainWindowBackup(frame, { prefs, setPrefs, layout, setLayout }, platform);
    return <div>{result.bar}</div>;
  }
  rendered = renderInPage(<Window />);
  await act(() => vi.advanceTimersByTimeAsync(0));
}

const button = (name: string) =>
  [...document.querySelectorAll('button')].find((candidate) => candidate.textContent === name);

const changePrefs = () =>
  act(() => settings.setPrefs({ ...settings.prefs, keepInput: !settings.prefs.keepInput }));

beforeEach(() => {
  vi.useFakeTimers();
  localStorage.clear();
});
afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  vi.useRealTimers();
  localStorage.clear();
});

describe('the backup offer at the first start', () => {
  it('offers this client backup and writes nothing until it is answered', async () => {
    await start({ files: { this: backupText } });
    const bar = document.querySelector('[role="status"]');
    expect(bar?.textContent).toContain(
      `A settings backup from ${new Date(Date.UTC(2026, 4, 1)).toLocaleString()} was found`,
    );
    expect(bar?.textContent).toContain('(5 profiles, 0 triggers, 1 alias, 0 keys).');
    changePrefs();
    await act(() => vi.advanceTimersByTimeAsync(10 * autoSaveDelayMs));
    expect(writes).toEqual([]);
  });

  it('restores everything from "Restore it" and writes it, and each change after 1.5 s', async () => {
    await start({ files: { this: backupText } });
    changePrefs();
    await act(async () => button('Restore it')?.click());
    expect(button('Restore it')).toBeUndefined();
    expect(frame.toasts.shown).toEqual([offerTexts.restored]);
    expect(frame.automation.store.profiles.map((profile) => profile.name)).toContain('Warrior');
    expect(frame.automation.store.auto).toEqual({});
    expect(frame.frames.hideFriendlyPets).toBe(true);
    expect(settings.prefs.fontSize).toBe(20);
    expect(settings.layout.chatOpen).toBe(false);
    expect(frame.login.state.names).toEqual(['Aldric', 'Mirelle']);
    expect(frame.windows.state.target).toBe('telnet');
    expect(localStorage.getItem('map.zoom.v1')).toBe('2');
    expect(localStorage.getItem('theme')).toBe('"dark"');
    await act(() => vi.advanceTimersByTimeAsync(autoSaveDelayMs));
    expect(writes).toHaveLength(1);
    expect(parseSettingsBackup(writes[0] ?? '')).toMatchObject({ prefs: { fontSize: 20 } });
    await act(() => vi.advanceTimersByTimeAsync(10 * autoSaveDelayMs));
    expect(writes).toHaveLength(1);

    changePrefs();
    await act(() => vi.advanceTimersByTimeAsync(autoSaveDelayMs - 1));
    expect(writes).toHaveLength(1);
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(writes).toHaveLength(2);
    const written = parseSettingsBackup(writes[1] ?? '');
    expect(written).toMatchObject({
      characters: ['Aldric', 'Mirelle'],
      client: { theme: 'dark', mapZoom: 2 },
    });
  });

  it('offers the earlier client file when this client has none', async () => {
    await start({ files: { old: backupText } });
    expect(document.body.textContent).toContain('Your Varnholt Client settings from');
    await act(async () => button('Import them')?.click());
    expect(frame.toasts.shown).toEqual([offerTexts.imported]);
  });

  it('keeps the bar and says why when the restore cannot be stored', async () => {
    const full = {
      getItem: (key: string) => localStorage.getItem(key),
      removeItem: (key: string) => localStorage.removeItem(key),
      setItem: () => {
        throw new Error('QuotaExceededError');
      },
    } as unknown as Storage;
    await start({ files: { this: backupText }, storage: full });
    await act(async () => button('Restore it')?.click());
    expect(frame.toasts.shown).toEqual([backupTexts.storageFailed]);
    expect(button('Restore it')).toBeDefined();
    expect(frame.login.state.names).toEqual([]);
  });

  it('refuses a backup whose trigger could freeze the client, leaving every stored key and the bar', async () => {
    // The pattern's verdict comes from the analyser, in tasks of its own.
    vi.useRealTimers();
    const { frame, expectUnchanged } = ownSettings(false);
    const platform: BackupPlatform = {
      desktop: true,
      host: (command) =>
        Promise.resolve(command === 'backup_read' ? { path: '/docs/b.json', text: hostileBackupText } : null),
      write: () => Promise.resolve(null),
      storage: () => localStorage,
      hadProfiles: () => false,
    };
    rendered = renderInPage(<RestoringWindow frame={frame} platform={platform} />);
    await vi.waitFor(() => expect(button('Restore it')).toBeDefined());
    await act(async () => button('Restore it')?.click());
    await vi.waitFor(
      () => expect(frame.toasts.toasts.map((toast) => toast.text).join()).toContain(refusedTriggerSentence),
      { timeout: 10_000 },
    );
    expectUnchanged();
    expect(localStorage.getItem('profiles.v1')).toBeNull();
    expect(button('Restore it')).toBeDefined();
  });

  it('"Start fresh" changes nothing and lets later changes be saved', async () => {
    await start({ files: { this: backupText } });
    await act(async () => button('Start fresh')?.click());
    expect(document.querySelector('[role="status"]')).toBeNull();
    expect(frame.automation.store.profiles.map((profile) => profile.name)).not.toContain('Warrior');
    changePrefs();
    await act(() => vi.advanceTimersByTimeAsync(autoSaveDelayMs));
    expect(writes).toHaveLength(1);
  });

  it('is not made when profiles were saved before', async () => {
    await start({ hadProfiles: true, files: { this: backupText } });
    expect(result.bar).toBeNull();
  });
});

describe('the auto-save', () => {
  it('waits for 1.5 s of quiet after the last change of any setting', async () => {
    await start({ hadProfiles: true });
    await act(() => vi.advanceTimersByTimeAsync(10 * autoSaveDelayMs));
    expect(writes).toEqual([]);
    changePrefs();
    await act(() => vi.advanceTimersByTimeAsync(1_000));
    act(() => frame.windows.setTarget('development'));
    await act(() => vi.advanceTimersByTimeAsync(1_000));
    act(() => frame.login.restoreNames(['Sefa']));
    await act(() => vi.advanceTimersByTimeAsync(autoSaveDelayMs - 1));
    expect(writes).toEqual([]);
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(writes).toHaveLength(1);
    expect(parseSettingsBackup(writes[0] ?? '')).toMatchObject({
      characters: ['Sefa'],
      client: { target: 'development' },
    });
  });

  it('still writes when a stored display value is out of range', async () => {
    localStorage.setItem('map.zoom.v1', '7');
    localStorage.setItem('popout.size.chat', '90');
    localStorage.setItem('layout.v1', JSON.stringify({ chatOpen: 'yes', widgets: 3 }));
    await start({ hadProfiles: true });
    act(() => frame.updateFrames(normalizeFrames({ buffShow: 'all' })));
    await act(() => vi.advanceTimersByTimeAsync(autoSaveDelayMs));
    expect(writes).toHaveLength(1);
    expect(parseSettingsBackup(writes[0] ?? '')).toMatchObject({
      client: { mapZoom: 2.5, paneFontSizes: {} },
    });
  });
});

describe('the current document', () => {
  it('takes the window theme, layout and target over the stored ones', () => {
    localStorage.setItem('theme', '"light"');
    localStorage.setItem('target', '"telnet"');
    const text = currentBackupText({
      store: normalizeProfiles({}),
      frames: normalizeFrames({}),
      prefs: defaultPrefs,
      names: ['Aldric'],
      theme: 'forgebound',
      layout: { ...defaultLayout, gridCol: 30 },
      target: 'development',
    });
    expect(parseSettingsBackup(text)).toMatchObject({
      version: '0.2.62',
      characters: ['Aldric'],
      client: { theme: 'forgebound', target: 'development', layout: { gridCol: 30 } },
    });
  });
});
