/**
 * Account requests of the settings sync against the simulator, on real connections: settings sent by one
 * character's client load in another client of the same account, a telnet session is refused before
 * anything is sent, and the game refuses a text over its limit.
 */
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { normalizeProfiles } from '../../../ui/automation/profilesStore';
import { normalizeFrames } from '../../../ui/character/framesSettings';
import { defaultPrefs } from '../../../ui/foundation/prefs';
import { accountRequest, accountTexts } from '../../../ui/session/accountRequest';
import { buildSettingsBackup, parseSettingsBackup } from '../../../ui/shell/backup/settingsBackup';
import { playing, startSessionWorld, type SessionWorld } from './sessionHarness';

let world: SessionWorld;

beforeAll(async () => {
  world = await startSessionWorld();
});

afterAll(async () => {
  await world?.stop();
});

const settingsOf = (data: Readonly<Record<string, unknown>>) => ({
  account: data.account,
  settings: data.settings,
  saved: data.saved,
});

describe('settings kept on the game account', () => {
  it('go from one client to another client of the same account', async () => {
    const aldric = (await playing(world, 'direct', 'Aldric', 'greatsword')).session;
    const mirelle = (await playing(world, 'direct', 'Mirelle', 'sunlight')).session;
    expect(await accountRequest(aldric, 'Account.Get', 'Account.Data')).toMatchObject({ account: 'Harth' });
    const text = buildSettingsBackup(
      normalizeProfiles({}),
      normalizeFrames({ buffShow: 'all' }),
      { ...defaultPrefs, fontSize: 22 },
      '0.2.62',
      new Date(),
      ['Aldric', 'Mirelle'],
    );
    const stored = await accountRequest(aldric, 'Account.ClientSettings.Set', 'Account.ClientSettings', {
      settings: text,
    });
    expect(settingsOf(stored)).toEqual({ account: 'Harth', settings: text, saved: expect.any(String) });

    const loaded = await accountRequest(mirelle, 'Account.ClientSettings.Get', 'Account.ClientSettings');
    expect(settingsOf(loaded)).toEqual(settingsOf(stored));
    expect(parseSettingsBackup(String(loaded.settings))).toMatchObject({
      prefs: { fontSize: 22 },
      characters: ['Aldric', 'Mirelle'],
    });
  });

  it('are refused over telnet by the client and over the limit by the game', async () => {
    const sefa = (await playing(world, 'telnet', 'Sefa', 'fireball')).session;
    await expect(accountRequest(sefa, 'Account.Get', 'Account.Data')).rejects.toThrow(
      accountTexts.needsDirect,
    );

    const tamsin = (await playing(world, 'direct', 'Tamsin', 'lockpick')).session;
    await expect(
      accountRequest(tamsin, 'Account.ClientSettings.Set', 'Account.ClientSettings', {
        settings: 'x'.repeat(1024 * 1024 + 1),
      }),
    ).rejects.toThrow("Your settings exceed the account's 1 MB limit.");
  });
});
