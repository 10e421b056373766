import { describe, expect, it } from 'vitest';
import { normalizeProfiles } from '../../automation/profilesStore';
import { defaultFrames } from '../../character/framesSettings';
import { defaultPrefs } from '../../foundation/prefs';
import {
  backupFileName,
  backupFileTexts,
  maxBackupFileBytes,
  readBackupFile,
  readBackupText,
  readNativeBackup,
} from './backupFiles';
import { backupTexts, buildSettingsBackup } from './settingsBackup';

const text = buildSettingsBackup(normalizeProfiles({}), defaultFrames, defaultPrefs, '0.2.62', new Date(0), [
  'Aldric',
]);

describe('the host backup files', () => {
  it.each([
    ['a browser', null, 'this', null],
    ['a failing host', () => Promise.reject('No folder.'), 'this', null],
    ['no file', () => Promise.resolve(null), 'this', null],
    ['a file that is not a backup', () => Promise.resolve({ path: '/b.json', text: '{}' }), 'this', null],
  ] as const)('give nothing in %s', async (_case, host, which, expected) => {
    await expect(readNativeBackup(which, host)).resolves.toBe(expected);
  });

  it.each([
    ['this', 'backup_read'],
    ['old', 'backup_read_old_client'],
  ] as const)('read the %s file through %s', async (which, command) => {
    const asked: string[] = [];
    const found = await readNativeBackup(which, (called) => {
      asked.push(called);
      return Promise.resolve({ path: '/home/a/b.json', text });
    });
    expect(asked).toEqual([command]);
    expect(found?.path).toBe('/home/a/b.json');
    expect(found?.backup.characters).toEqual(['Aldric']);
  });
});

describe('a pasted backup text', () => {
  it.each([
    ['exactly 5 MB of a backup', ' '.repeat(maxBackupFileBytes - text.length) + text, null],
    ['a byte over 5 MB', ' '.repeat(maxBackupFileBytes + 1 - text.length) + text, backupFileTexts.tooLarge],
    // Fewer characters than the limit, but two bytes each once stored or sent.
    ['over 5 MB only in UTF-8', 'é'.repeat(maxBackupFileBytes / 2 + 1), backupFileTexts.tooLarge],
    ['a small text that is not a backup', '{}', backupTexts.notBackup],
  ])('of %s is judged like a chosen file', (_case, pasted, refusal) => {
    if (refusal === null) expect(readBackupText(pasted)).toMatchObject({ characters: ['Aldric'] });
    else expect(() => readBackupText(pasted)).toThrow(refusal);
  });
});

describe('a chosen backup file', () => {
  it('is refused above 5 MB without being read', async () => {
    const file = new Blob(['x'.repeat(maxBackupFileBytes + 1)]);
    await expect(readBackupFile(file)).rejects.toThrow(backupFileTexts.tooLarge);
  });

  it('of exactly 5 MB is read and judged by its content', async () => {
    const file = new Blob([' '.repeat(maxBackupFileBytes - text.length), text]);
    await expect(readBackupFile(file)).resolves.toMatchObject({ version: '0.2.62' });
    await expect(readBackupFile(new Blob(['{}']))).rejects.toThrow(backupTexts.notBackup);
  });

  it('is downloaded under the UTC date', () => {
    expect(backupFileName(new Date(Date.UTC(2026, 2, 4, 23, 30)))).toBe('varnholt-settings-2026-03-04.json');
  });
});
