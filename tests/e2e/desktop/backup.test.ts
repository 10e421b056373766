// The settings backup in the real desktop app: a first start with fresh storage and an older backup in the
// Documents folder offers it, writes nothing while the offer waits, restores every part on "Restore it",
// and from then on writes the backup file 1.5 s after a change, also when a stored display value is out of
// range (it is clamped in the file).

import { mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';

import { DesktopClient } from './driver';
import { click } from './pageScripts';

/** An older backup, written out by hand: the format as another computer's client wrote it. */
const oldBackup = {
  varnholtBackup: 1,
  saved: '2026-03-04T05:06:07.000Z',
  version: '0.2.60',
  profiles: {
    profiles: [
      {
        id: 'carried',
        name: 'Carried Over',
        classes: ['Warrior'],
        triggers: [
          {
            id: 't1',
            name: 'Hungry',
            enabled: true,
            scope: 'all',
            when: { kind: 'text', match: 'contains', text: 'You are hungry' },
            actions: [{ kind: 'send', command: 'eat bread' }],
          },
        ],
        aliases: [{ id: 'a1', word: 'gg', expansion: 'get gold' }],
        requests: [],
        autopilot: [],
        pauseBelow: 35,
      },
    ],
    keys: [{ id: 'k1', combo: 'F5', command: 'score', actor: 'focused' }],
    auto: { aldric: true },
  },
  frames: { buffShow: 'all', hideFriendlyPets: true },
  prefs: { fontSize: 18, keepInput: true },
  characters: ['Aldric', 'ALDRIC', 'Mirelle'],
  client: {
    theme: 'forgebound',
    target: 'development',
    mapZoom: 1.75,
    mapKeepGameFocused: false,
    paneFontSizes: { chat: 15 },
    layout: { chatOpen: false, gridCol: 40, dockWidth: 300 },
  },
};
const oldText = JSON.stringify(oldBackup, null, 2);

/** How long the auto-save waits after the last change. */
const autoSaveDelayMs = 1_500;

describe('the settings backup of the desktop app', () => {
  let client: DesktopClient;
  let home: string;
  let backupFile: string;

  beforeAll(async () => {
    home = mkdtempSync(join(tmpdir(), 'varnholt-backup-'));
    mkdirSync(join(home, 'config'), { recursive: true });
    writeFileSync(join(home, 'config', 'user-dirs.dirs'), 'XDG_DOCUMENTS_DIR="$HOME/Documents"\n');
    const folder = join(home, 'Documents', 'Varnholt New Client');
    mkdirSync(folder, { recursive: true });
    backupFile = join(folder, 'settings-backup.json');
    writeFileSync(backupFile, oldText);
    client = await DesktopClient.launch({ home });
    await client.pageReady('main');
  });

  afterAll(async () => {
    await client?.stop();
    rmSync(home, { recursive: true, force: true });
  });

  const stored = (key: string) =>
    client.eval<unknown>(
      'main',
      `const text = localStorage.getItem(${JSON.stringify(key)}); return text === null ? null : JSON.parse(text);`,
    );

  /** Chooses a game in the toolbar, as the user does: a change the auto-save follows. */
  const chooseGame = (target: string) =>
    client.eval(
      'main',
      `const select = document.querySelector('select[aria-label="Game to connect to"]');
      select.value = ${JSON.stringify(target)};
      select.dispatchEvent(new Event('change', { bubbles: true }));
      return select.value;`,
    );

  /**
   * Resolves once every auto-save the page had set going is on disk, without guessing how long a busy
   * machine takes: the page's own timer of the auto-save's delay, set once the last change is drawn, runs
   * after the auto-save's timer, and the host answers the page's calls in order, so its answer to a read
   * comes after any write asked for before it.
   */
  const autoSavesWritten = () =>
    client.eval(
      'main',
      `await new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn)));
      await new Promise((waited) => setTimeout(waited, ${autoSaveDelayMs}));
      await window.__VARNHOLT_HOST__.invoke('backup_read');
      return true;`,
    );

  const barText = () =>
    client.eval<string | null>('main', `return document.querySelector('.backup-bar')?.textContent ?? null;`);

  it('offers the backup found, and writes nothing while the offer waits', async () => {
    const text = await client.until('the backup offer', async () => (await barText()) ?? false);
    expect(text).toContain('A settings backup from ');
    expect(text).toContain(' was found');
    // Everyone and the class starters join the carried profile when the store is read.
    expect(text).toMatch(/\(\d+ profiles, 1 trigger, 1 alias, 1 key\)\./);
    await client.snapshot('main', join('test-artifacts', 'backup-offer.png'));

    expect(await chooseGame('telnet')).toBe('telnet');
    await autoSavesWritten();
    expect(readFileSync(backupFile, 'utf8')).toBe(oldText);
    expect(existsSync(join(home, 'Documents', 'Varnholt New Client', 'settings-backup.previous.json'))).toBe(
      false,
    );
  });

  it('restores every part on "Restore it"', async () => {
    expect(await client.eval('main', click('Restore it'))).toBe(true);
    await client.until('the restored toast', () =>
      client.eval<boolean>(
        'main',
        `return document.body.textContent.includes('Your settings were restored from the backup.');`,
      ),
    );
    // The toast may be drawn a frame before the bar leaves.
    await client.until('the offer bar to leave', async () => (await barText()) === null);
    const profiles = (await stored('profiles.v1')) as { profiles: { name: string }[]; auto: object };
    expect(profiles.profiles.map((profile) => profile.name)).toContain('Carried Over');
    expect(profiles.auto).toEqual({});
    expect(await stored('frames.v1')).toMatchObject({ buffShow: 'all', hideFriendlyPets: true });
    expect(await stored('prefs.v1')).toMatchObject({ fontSize: 18, keepInput: true });
    expect(await stored('characters.names.v1')).toEqual(['Aldric', 'Mirelle']);
    expect(await stored('theme')).toBe('forgebound');
    expect(await stored('target')).toBe('development');
    expect(await stored('map.zoom.v1')).toBe(1.75);
    expect(await stored('map.keep-game-focused.v1')).toBe(false);
    expect(await stored('popout.size.chat')).toBe(15);
    expect(await stored('layout.v1')).toMatchObject({ chatOpen: false, gridCol: 40, dockWidth: 300 });
    expect(await client.eval('main', 'return document.documentElement.dataset.theme ?? null')).toBe(
      'forgebound',
    );
    expect(
      await client.eval(
        'main',
        `return document.querySelector('select[aria-label="Game to connect to"]').value`,
      ),
    ).toBe('development');
    await client.snapshot('main', join('test-artifacts', 'backup-restored.png'));
  });

  it('writes the file 1.5 s after the next change, a stored zoom out of range clamped', async () => {
    // The restore itself is saved first: wait for that write, and any other it set going, to land.
    await client.until(
      'the restored settings in the file',
      async () => readFileSync(backupFile, 'utf8') !== oldText,
    );
    const previous = join(home, 'Documents', 'Varnholt New Client', 'settings-backup.previous.json');
    expect(readFileSync(previous, 'utf8')).toBe(oldText);
    await autoSavesWritten();
    const before = statSync(backupFile).mtimeMs;

    await client.eval('main', `localStorage.setItem('map.zoom.v1', '7'); return true;`);
    const changedAt = Date.now();
    await chooseGame('direct');
    await client.until('a new backup file', async () => statSync(backupFile).mtimeMs !== before);
    expect(Date.now() - changedAt).toBeGreaterThanOrEqual(autoSaveDelayMs - 100);
    const written = JSON.parse(readFileSync(backupFile, 'utf8')) as typeof oldBackup;
    expect(written.varnholtBackup).toBe(1);
    expect(written.client).toMatchObject({ mapZoom: 2.5, target: 'direct', theme: 'forgebound' });
    expect(written.characters).toEqual(['Aldric', 'Mirelle']);
    expect(written.profiles.auto).toEqual({});
    expect(readFileSync(previous, 'utf8')).toBe(oldText);
  });
});
