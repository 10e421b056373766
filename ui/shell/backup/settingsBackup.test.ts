import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { normalizeProfiles } from '../../automation/profilesStore';
import { defaultFrames, normalizeFrames } from '../../character/framesSettings';
import { defaultLayout } from '../layout';
import { defaultPrefs, normalizePrefs } from '../../foundation/prefs';
import {
  backupTexts,
  buildSettingsBackup,
  formatSavedDate,
  parseSettingsBackup,
  restoreSettingsBackup,
  summarizeBackup,
  type BackupStorage,
  type ParsedBackup,
} from './settingsBackup';

beforeEach(() => localStorage.clear());
afterEach(() => localStorage.clear());

const completeProfile = (more: Record<string, unknown> = {}) => ({
  id: 'p1',
  name: 'Warrior',
  classes: ['Warrior'],
  triggers: [{ name: 'Flee', when: { kind: 'text', match: 'contains', text: 'You are hurt' }, actions: [] }],
  aliases: [
    { word: 'k', expansion: 'kill $1' },
    { word: 'gt', expansion: 'get all' },
  ],
  requests: [{ name: 'heal', command: 'cast heal $who' }],
  autopilot: [{ command: 'bash', every: 3, when: [] }],
  pauseBelow: 30,
  ...more,
});

const store = normalizeProfiles({
  profiles: [completeProfile()],
  keys: [{ id: 'k1', combo: 'F1', command: 'look', actor: 'focused' }],
  auto: { aldric: true },
});

const parsed = (text: string): ParsedBackup => {
  const backup = parseSettingsBackup(text);
  if (typeof backup === 'string') throw new Error(backup);
  return backup;
};

const documentWith = (change: Record<string, unknown>) =>
  JSON.stringify({
    ...JSON.parse(buildSettingsBackup(store, defaultFrames, defaultPrefs, '0.2.62')),
    ...change,
  });

describe('a written backup', () => {
  const frames = normalizeFrames({ buffShow: 'all', hideFriendlyPets: true });
  const prefs = normalizePrefs({ fontSize: 18, triggerNotes: false });
  const client = {
    theme: 'dark',
    target: 'telnet',
    mapZoom: 1.5,
    paneFontSizes: { chat: 12 },
    layout: defaultLayout,
  };
  const text = buildSettingsBackup(
    store,
    frames,
    prefs,
    '0.2.62',
    new Date(Date.UTC(2026, 0, 2, 3, 4, 5, 6)),
    ['Aldric'],
    client,
  );

  it('is indented JSON with the keys in order and no autopilot switches', () => {
    expect(Object.keys(JSON.parse(text) as object)).toEqual([
      'varnholtBackup',
      'saved',
      'version',
      'profiles',
      'frames',
      'prefs',
      'characters',
      'client',
    ]);
    expect(text.split('\n')[1]).toBe(' "varnholtBackup": 1,');
    expect(text).toContain('"saved": "2026-01-02T03:04:05.006Z"');
    expect((JSON.parse(text) as { profiles: { auto: object } }).profiles.auto).toEqual({});
  });

  it('reads back to the same settings', () => {
    expect(parsed(text)).toEqual({
      saved: '2026-01-02T03:04:05.006Z',
      version: '0.2.62',
      profiles: { ...store, auto: {} },
      frames,
      prefs,
      characters: ['Aldric'],
      client,
    });
  });

  it('refuses display settings out of range', () => {
    expect(() => buildSettingsBackup(store, frames, prefs, '0.2.62', new Date(), [], { mapZoom: 3 })).toThrow(
      'Invalid map zoom.',
    );
  });
});

describe('reading a backup text', () => {
  it.each([
    ['text that is not JSON', '{"varnholtBackup": 1', backupTexts.unreadable],
    ['an invalid client part', documentWith({ client: { mapZoom: 9 } }), backupTexts.unreadable],
    ['a list', '[]', backupTexts.notBackup],
    ['format 2', documentWith({ varnholtBackup: 2 }), backupTexts.notBackup],
    ['a marker that is text', documentWith({ varnholtBackup: '1' }), backupTexts.notBackup],
    ['no profiles', documentWith({ profiles: undefined }), backupTexts.notBackup],
    [
      'a profile list that is not a list',
      documentWith({ profiles: { profiles: {} } }),
      backupTexts.notBackup,
    ],
    [
      'a profile without pauseBelow',
      documentWith({ profiles: { profiles: [completeProfile({ pauseBelow: undefined })] } }),
      backupTexts.incompleteProfile,
    ],
    [
      'a trigger without a condition',
      documentWith({ profiles: { profiles: [completeProfile({ triggers: [{ name: 'x', actions: [] }] })] } }),
      backupTexts.incompleteProfile,
    ],
    [
      'an alias without an expansion',
      documentWith({ profiles: { profiles: [completeProfile({ aliases: [{ word: 'k' }] })] } }),
      backupTexts.incompleteProfile,
    ],
    [
      'a rule with an endless pause',
      documentWith({
        profiles: { profiles: [completeProfile({ autopilot: [{ command: 'x', every: 'x', when: [] }] })] },
      }),
      backupTexts.incompleteProfile,
    ],
    ['prefs that are a list', documentWith({ prefs: [] }), backupTexts.invalidPrefs],
    ['frames that are text', documentWith({ frames: 'none' }), backupTexts.invalidFrames],
  ])('refuses %s', (_case, text, message) => {
    expect(parseSettingsBackup(text)).toBe(message);
  });

  it('keeps valid character names once each, ignoring letter case', () => {
    const backup = parsed(
      documentWith({ characters: ['Aldric', 'ALDRIC', 'aldric', 'x', 'Mirelle', 7, 'Sefa!'] }),
    );
    expect(backup.characters).toEqual(['Aldric', 'Mirelle']);
  });

  it('leaves names and display settings absent when the document has none', () => {
    const backup = parsed(documentWith({ characters: undefined, client: undefined }));
    expect(backup.characters).toBeUndefined();
    expect(backup.client).toBeUndefined();
  });

  it('lays the document preferences over the defaults, and frames too', () => {
    const backup = parsed(documentWith({ prefs: { fontSize: 20 }, frames: undefined }));
    expect(backup.prefs).toEqual({ ...defaultPrefs, fontSize: 20 });
    expect(backup.frames).toEqual(normalizeFrames({}));
  });
});

/** Storage that records every call and refuses the n-th write. */
class RecordingStorage implements BackupStorage {
  readonly values = new Map<string, string>();
  writes = 0;
  constructor(
    private readonly failingWrite = 0,
    private readonly unreadable = '',
  ) {}
  getItem(key: string) {
    if (key === this.unreadable) throw new Error('SecurityError');
    return this.values.get(key) ?? null;
  }
  setItem(key: string, value: string) {
    this.writes += 1;
    if (this.writes === this.failingWrite) throw new Error('QuotaExceededError');
    this.values.set(key, value);
  }
  removeItem(key: string) {
    this.values.delete(key);
  }
}

describe('restoring a backup', () => {
  const full = parsed(
    documentWith({
      characters: ['Mirelle'],
      client: { theme: 'light', mapZoom: 2, paneFontSizes: { chat: 14 } },
    }),
  );

  it('writes every key in order, the text sizes of missing kinds removed', () => {
    const storage = new RecordingStorage();
    storage.values.set('popout.size.map', '20');
    storage.values.set('target', '"telnet"');
    restoreSettingsBackup(full, storage);
    expect([...storage.values.keys()].sort()).toEqual(
      [
        'characters.names.v1',
        'frames.v1',
        'map.zoom.v1',
        'popout.size.chat',
        'prefs.v1',
        'profiles.v1',
        'target',
        'theme',
      ].sort(),
    );
    expect(storage.values.get('target')).toBe('"telnet"');
    expect(storage.values.get('popout.size.chat')).toBe('14');
    expect(JSON.parse(storage.values.get('profiles.v1') ?? '')).toMatchObject({ auto: {} });
  });

  it('leaves display settings alone when the backup has none', () => {
    const storage = new RecordingStorage();
    storage.values.set('theme', '"dark"');
    storage.values.set('characters.names.v1', '["Aldric"]');
    restoreSettingsBackup(parsed(documentWith({ client: undefined, characters: undefined })), storage);
    expect(storage.values.get('theme')).toBe('"dark"');
    expect(storage.values.get('characters.names.v1')).toBe('["Aldric"]');
  });

  it('puts every key back and says so when the third write fails', () => {
    const storage = new RecordingStorage(3);
    storage.values.set('profiles.v1', 'old profiles');
    storage.values.set('frames.v1', 'old frames');
    storage.values.set('theme', '"dark"');
    const before = new Map(storage.values);
    expect(() => restoreSettingsBackup(full, storage)).toThrow(backupTexts.storageFailed);
    expect(storage.values).toEqual(before);
  });

  const counted = new RecordingStorage();
  restoreSettingsBackup(full, counted);
  const writes = Array.from({ length: counted.writes }, (_, index) => index + 1);
  it.each(writes)(`leaves every key as it was when write %i of ${writes.length} fails`, (failing) => {
    const storage = new RecordingStorage(failing);
    storage.values.set('profiles.v1', 'old profiles');
    storage.values.set('characters.names.v1', '["Kesh"]');
    storage.values.set('popout.size.chat', '18');
    storage.values.set('map.zoom.v1', '1.25');
    const before = new Map(storage.values);
    expect(() => restoreSettingsBackup(full, storage)).toThrow(backupTexts.storageFailed);
    expect(storage.values).toEqual(before);
  });

  it('writes nothing when an old value cannot be read, since it could not be put back', () => {
    const storage = new RecordingStorage(0, 'theme');
    storage.values.set('theme', '"dark"');
    storage.values.set('prefs.v1', 'old prefs');
    const before = new Map(storage.values);
    expect(() => restoreSettingsBackup(full, storage)).toThrow(backupTexts.storageFailed);
    expect(storage.values).toEqual(before);
    expect(storage.writes).toBe(0);
  });
});

describe('the summary of a backup', () => {
  const [warrior] = parsed(documentWith({})).profiles.profiles.filter((profile) => profile.id === 'p1');
  const key = store.keys[0];
  it.each([
    [[warrior], [], '1 profile, 1 trigger, 2 aliases, 0 keys'],
    [
      [warrior, { ...warrior, id: 'p2', triggers: [], aliases: warrior.aliases.slice(1) }],
      [key],
      '2 profiles, 1 trigger, 3 aliases, 1 key',
    ],
    [[], [key, key], '0 profiles, 0 triggers, 0 aliases, 2 keys'],
  ])('counts profiles, triggers, aliases and keys (%#)', (profiles, keys, summary) => {
    const backup = parsed(documentWith({}));
    expect(summarizeBackup({ ...backup, profiles: { ...backup.profiles, profiles, keys } })).toBe(summary);
  });
});

describe('the date of a backup', () => {
  it('is the locale date and time, or an unknown date', () => {
    expect(formatSavedDate('2026-01-02T03:04:05.006Z')).toBe(
      new Date(Date.UTC(2026, 0, 2, 3, 4, 5, 6)).toLocaleString(),
    );
    expect(formatSavedDate('')).toBe('an unknown date');
    expect(formatSavedDate('yesterday')).toBe('an unknown date');
  });
});
