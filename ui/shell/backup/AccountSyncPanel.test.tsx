import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { Listeners } from '../../common/listeners';
import { normalizeProfiles } from '../../automation/profilesStore';
import { defaultFrames } from '../../character/framesSettings';
import { idleSessionData, type SessionData } from '../../session/sessionData';
import { defaultPrefs } from '../../foundation/prefs';
import { renderInPage, type Rendered } from '../../testing/testRender';
import { AccountSyncPanel, accountSyncTexts, type SyncWindow } from './AccountSyncPanel';
import {
  hostileBackupText,
  ownSettings,
  refusedTriggerSentence,
  RestoringWindow,
} from '../../testing/restoreTesting';
import { buildSettingsBackup, type ParsedBackup } from './settingsBackup';

/** One game account in memory, answering the account requests as the game does. */
class Account {
  settings = '';
  saved = '';
  readonly asked: string[] = [];
  constructor(public name: string) {}
}

class Window implements SyncWindow {
  data: SessionData;
  readonly directApi = true;
  private readonly changes = new Listeners<[]>();
  /** Runs before the answer of the next request goes out. */
  beforeAnswer: (() => void) | null = null;
  constructor(
    readonly id: string,
    character: string,
    public account: Account,
  ) {
    this.data = {
      ...idleSessionData,
      state: 'connected',
      epoch: 1,
      status: { name: character, account: account.name },
    };
  }
  onData(listener: () => void) {
    return this.changes.add(listener);
  }
  change(data: Partial<SessionData>) {
    this.data = { ...this.data, ...data };
    this.changes.emit();
  }
  request(method: string, params: Readonly<Record<string, unknown>> = {}): Promise<unknown> {
    return Promise.resolve().then(() => {
      this.beforeAnswer?.();
      this.beforeAnswer = null;
      const account = this.account;
      account.asked.push(method);
      if (method === 'Account.ClientSettings.Set') {
        account.settings = String(params.settings);
        account.saved = '2026-06-01T10:00:00.000Z';
      }
      const event =
        method === 'Account.Get'
          ? { package: 'Account.Data', data: { account: account.name } }
          : {
              package: 'Account.ClientSettings',
              data: { account: account.name, settings: account.settings, saved: account.saved },
            };
      return { events: [event] };
    });
  }
}

const documentOf = (characters: string[]) =>
  buildSettingsBackup(normalizeProfiles({}), defaultFrames, defaultPrefs, '0.2.62', new Date(0), characters);

let rendered: Rendered | undefined;
let local = documentOf(['Aldric']);
let restored: ParsedBackup[] = [];

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  restored = [];
  local = documentOf(['Aldric']);
  localStorage.clear();
});

async function show(windows: Window[]) {
  rendered = renderInPage(
    <AccountSyncPanel
      sessions={windows}
      names={new Map(windows.map((window) => [window.id, window.id]))}
      startId={windows[0]?.id ?? null}
      text={() => local}
      restore={(backup) => {
        restored.push(backup);
        return Promise.resolve();
      }}
    />,
  );
  await settle();
}

const settle = () => act(async () => new Promise((resolve) => setTimeout(resolve, 0)));
const button = (name: string) =>
  [...document.querySelectorAll('button')].find((candidate) => candidate.textContent === name);
const press = async (name: string) => {
  const found = button(name);
  if (!found) throw new Error(`No button ${name}.`);
  await act(async () => found.click());
  await settle();
};
const shown = (role: string) => document.querySelector(`[role="${role}"]`)?.textContent ?? '';

describe('syncing settings with the game account', () => {
  it('sends the settings from one computer and loads them on another, with an undo copy', async () => {
    const harth = new Account('Harth');
    await show([new Window('s1', 'Aldric', harth)]);
    expect(document.body.textContent).toContain('Account: Harth · no settings stored yet');
    await press('Sync settings to account');
    expect(document.querySelector('[role="alertdialog"]')?.textContent).toContain(
      'Replace settings stored on Harth?',
    );
    await press('Sync to account');
    expect(shown('status')).toBe(accountSyncTexts.synced('Harth'));
    expect(harth.settings).toBe(local);
    rendered?.unmount();

    local = documentOf(['Sefa']);
    await show([new Window('s1', 'Mirelle', harth)]);
    await press('Sync settings from account');
    expect(document.querySelector('[role="alertdialog"]')?.textContent).toContain(
      'Load settings from Harth?',
    );
    await press('Load account settings');
    expect(shown('status')).toBe(accountSyncTexts.loaded('Harth'));
    expect(restored.map((backup) => backup.characters)).toEqual([['Aldric']]);
    await press('Undo last settings load');
    expect(restored.map((backup) => backup.characters)).toEqual([['Aldric'], ['Sefa']]);
    expect(shown('status')).toBe(accountSyncTexts.undone);
    expect(button('Undo last settings load')).toBeUndefined();
  });

  it('refuses a document over 1 MiB of UTF-8, and allows exactly 1 MiB', async () => {
    const harth = new Account('Harth');
    await show([new Window('s1', 'Aldric', harth)]);
    const base = documentOf(['Aldric']);
    // The padding goes where JSON allows it: after the closing brace.
    local = base + ' '.repeat(1024 * 1024 - new TextEncoder().encode(base).length + 1);
    await press('Sync settings to account');
    expect(shown('alert')).toBe(accountSyncTexts.tooLarge);
    local = local.slice(0, -1);
    await press('Sync settings to account');
    expect(shown('alert')).toBe('');
    expect(document.querySelector('[role="alertdialog"]')).not.toBeNull();
  });

  it('loads nothing when the character or its account changed between the review and the confirmation', async () => {
    const harth = new Account('Harth');
    harth.settings = documentOf(['Oswin']);
    const window = new Window('s1', 'Aldric', harth);
    await show([window]);
    await press('Sync settings from account');
    act(() => window.change({ status: { name: 'Kesh', account: 'Harth' } }));
    await settle();
    // The changed identity starts the panel over; a review of the old character is gone, and the panel
    // says why until the user asks again, also past a reconnection.
    expect(document.querySelector('[role="alertdialog"]')).toBeNull();
    expect(shown('alert')).toBe(accountSyncTexts.changedCharacter);
    act(() => window.change({ epoch: 2 }));
    await settle();
    expect(shown('alert')).toBe(accountSyncTexts.changedCharacter);
    expect(restored).toEqual([]);
    await press('Sync settings from account');
    expect(shown('alert')).toBe('');
    // The game moved the character to another account; the panel learns it from the answer only.
    const ivy = new Account('Ivy');
    ivy.settings = harth.settings;
    window.beforeAnswer = () => (window.account = ivy);
    await press('Load account settings');
    expect(restored).toEqual([]);
    expect(shown('alert')).toBe(accountSyncTexts.changedSettings);
  });

  it('loads nothing when the stored settings changed since the review', async () => {
    const harth = new Account('Harth');
    harth.settings = documentOf(['Oswin']);
    await show([new Window('s1', 'Aldric', harth)]);
    await press('Sync settings from account');
    harth.settings = documentOf(['Fenna']);
    await press('Load account settings');
    expect(restored).toEqual([]);
    expect(shown('alert')).toBe(accountSyncTexts.changedSettings);
  });

  it('says when the account holds nothing or the character has none', async () => {
    const nobody = new Account('');
    await show([new Window('s1', 'Tamsin', nobody)]);
    expect(shown('status')).toBe(accountSyncTexts.noAccount);
    expect(button('Sync settings to account')?.disabled).toBe(true);
  });

  it('loads nothing from an account whose settings hold a trigger that could freeze the client', async () => {
    const { frame, expectUnchanged } = ownSettings();
    const harth = new Account('Harth');
    harth.settings = hostileBackupText;
    const windows = [new Window('s1', 'Aldric', harth)];
    rendered = renderInPage(
      <RestoringWindow frame={frame}>
        {(backup) => (
          <AccountSyncPanel
            sessions={windows}
            names={new Map([['s1', 'Aldric']])}
            startId="s1"
            text={backup.currentText}
            restore={backup.applyRestored}
          />
        )}
      </RestoringWindow>,
    );
    await settle();
    await press('Sync settings from account');
    await press('Load account settings');
    // The pattern's verdict comes from the analyser, in tasks of its own.
    await vi.waitFor(() => expect(shown('alert')).toContain(refusedTriggerSentence), { timeout: 10_000 });
    expectUnchanged();
    expect(button('Undo last settings load')).toBeUndefined();
  });
});
