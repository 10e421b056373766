import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { normalizeProfiles } from '../../automation/profilesStore';
import { defaultFrames } from '../../character/framesSettings';
import { defaultPrefs } from '../../foundation/prefs';
import { renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import { BackupPanel, backupPanelTexts } from './BackupPanel';
import { backupFileTexts, type HostCall } from './backupFiles';
import {
  hostileBackupText,
  ownSettings,
  refusedTriggerSentence,
  RestoringWindow,
} from '../../testing/restoreTesting';
import { backupTexts, buildSettingsBackup, type ParsedBackup } from './settingsBackup';

const text = buildSettingsBackup(normalizeProfiles({}), defaultFrames, defaultPrefs, '0.2.62', new Date(0), [
  'Kesh',
]);

let rendered: Rendered | undefined;
let restored: ParsedBackup[];

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  vi.restoreAllMocks();
  localStorage.clear();
});

const settle = () => act(async () => new Promise((resolve) => setTimeout(resolve, 0)));
const button = (name: string) =>
  [...document.querySelectorAll('button')].find((candidate) => candidate.textContent === name);
const press = async (name: string) => {
  const found = button(name);
  if (!found) throw new Error(`No button ${name}.`);
  await act(async () => found.click());
  await settle();
};
const status = () => document.querySelector('[role="status"]')?.textContent ?? '';

async function show(
  host: HostCall,
  restore: (backup: ParsedBackup) => Promise<void> = async (backup) => {
    restored.push(backup);
  },
) {
  restored = [];
  rendered = renderInPage(<BackupPanel text={() => text} restore={restore} host={host} />);
  await settle();
}

describe('the backup panel', () => {
  it('names the backup file and restores it after the confirmation', async () => {
    await show((command) =>
      Promise.resolve(
        command === 'backup_read'
          ? { path: '/home/p/Documents/Varnholt New Client/settings-backup.json', text }
          : null,
      ),
    );
    expect(document.querySelector('code')?.textContent).toBe(
      '/home/p/Documents/Varnholt New Client/settings-backup.json',
    );
    expect(button('Import from Varnholt Client')).toBeUndefined();
    await press('Restore from the backup file');
    expect(document.querySelector('[role="alertdialog"]')?.textContent).toContain(
      'Replace your settings with this backup?',
    );
    await press('Restore the backup');
    expect(restored.map((backup) => backup.characters)).toEqual([['Kesh']]);
    expect(status()).toBe(backupPanelTexts.restored);
  });

  it('explains browser storage when there is no host', async () => {
    await show(null);
    expect(document.body.textContent).toContain('Settings are saved in this browser for this site.');
    expect(button('Restore from the backup file')).toBeUndefined();
  });

  it.each([
    ['a refusal of the parser', '{"varnholtBackup": 2, "profiles": {"profiles": []}}', backupTexts.notBackup],
    ['text that is not JSON', 'hello', backupTexts.unreadable],
    ['a backup over 5 MB', text + ' '.repeat(5 * 1024 * 1024), backupFileTexts.tooLarge],
  ])('shows %s for pasted text', async (_case, pasted, message) => {
    await show(null);
    await press('Restore from text…');
    expect(button('Restore this')?.disabled).toBe(true);
    typeInto(document.querySelector('textarea') as HTMLTextAreaElement, pasted);
    await press('Restore this');
    expect(status()).toBe(message);
    expect(restored).toEqual([]);
  });

  it('refuses a chosen file over 5 MB, and shows a failed restore', async () => {
    await show(null, () => Promise.reject(new Error(backupTexts.storageFailed)));
    const chooser = document.querySelector('input[type="file"]') as HTMLInputElement;
    const large = new File(['x'.repeat(5 * 1024 * 1024 + 1)], 'big.json');
    Object.defineProperty(chooser, 'files', { value: [large], configurable: true });
    await act(async () => chooser.dispatchEvent(new Event('change', { bubbles: true })));
    await settle();
    expect(status()).toBe(backupFileTexts.tooLarge);

    Object.defineProperty(chooser, 'files', { value: [new File([text], 'b.json')], configurable: true });
    await act(async () => chooser.dispatchEvent(new Event('change', { bubbles: true })));
    await settle();
    await press('Restore the backup');
    expect(document.querySelector('[role="alertdialog"]')).toBeNull();
    expect(status()).toBe(backupTexts.storageFailed);
  });

  it('opens the paste area with the text when the clipboard refuses', async () => {
    await show(null);
    Object.defineProperty(navigator, 'clipboard', {
      value: { writeText: () => Promise.reject(new Error('denied')) },
      configurable: true,
    });
    await press('Copy everything as text');
    expect(status()).toBe(backupPanelTexts.copyByHand);
    expect((document.querySelector('textarea') as HTMLTextAreaElement).value).toBe(text);
  });

  it('refuses pasted text whose trigger could freeze the client, and leaves every stored key as it was', async () => {
    const { frame, expectUnchanged } = ownSettings();
    restored = [];
    rendered = renderInPage(
      <RestoringWindow frame={frame}>
        {(backup) => <BackupPanel text={backup.currentText} restore={backup.applyRestored} host={null} />}
      </RestoringWindow>,
    );
    await settle();
    await press('Restore from text…');
    typeInto(document.querySelector('textarea') as HTMLTextAreaElement, hostileBackupText);
    await press('Restore this');
    await press('Restore the backup');
    // The pattern's verdict comes from the analyser, in tasks of its own.
    await vi.waitFor(() => expect(status()).toContain(refusedTriggerSentence), { timeout: 10_000 });
    expectUnchanged();
  });
});
