import { afterEach, describe, expect, it } from 'vitest';
import { CharacterLogin, loginTexts } from './characterLogin';
import { CharacterWindows } from './characterWindows';
import { game, MemoryPasswords, TestSessions } from '../../testing/frameTesting';

const prefs = { separator: ';', channelsInMud: false, linkedPlay: false };
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

/** The login flow of the desktop app (with a password store) or of a browser, on the local telnet game. */
function loginFlow(desktop: boolean, savedNames: string[] = []) {
  localStorage.setItem('characters.names.v1', JSON.stringify(savedNames));
  const sessions = new TestSessions();
  // The test pipes speak telnet; the browser's sessions reach the same game through them.
  const windows = new CharacterWindows({ desktop: true, createSession: sessions.create, prefs: () => prefs });
  windows.setTarget('telnet');
  const passwords = new MemoryPasswords();
  const toasts: string[] = [];
  const login = new CharacterLogin({
    windows,
    passwords: desktop ? passwords : null,
    banner: (text) => toasts.push(text),
  });
  const window = (index: number) => {
    const found = windows.state.windows[index];
    if (!found) throw new Error(`There is no window ${index + 1}.`);
    return { ...found, pipe: sessions.pipe(found.session), sent: () => sessions.sent(found.session) };
  };
  /** The game of window `index` asks for name and password and lets `name` in. */
  const playLogin = (index: number, name: string) => {
    const { pipe } = window(index);
    pipe.handlers.open();
    game.askName(pipe);
    game.askPassword(pipe);
    game.logIn(pipe, name);
  };
  return { login, windows, passwords, toasts, sessions, window, playLogin };
}

const storedNames = () => localStorage.getItem('characters.names.v1');

afterEach(() => localStorage.clear());

describe('logging in a saved character in the desktop app', () => {
  it('logs in by itself with the stored password and offers nothing', async () => {
    const flow = loginFlow(true, ['Aldric']);
    await flow.passwords.set('aldric', 'telnet', 'greatsword');
    flow.login.openChooser(null);
    await flow.login.connectSavedCharacter('Aldric');
    flow.playLogin(0, 'Aldric');

    expect(flow.window(0).sent()).toEqual(['Aldric', 'greatsword']);
    expect(flow.login.state).toMatchObject({ chooser: null, offer: null });
    expect(flow.window(0).loginName).toBe('Aldric');
  });

  it('offers to save after the login, with the password field shown, when no password is stored or saving was chosen', async () => {
    for (const [stored, chosen] of [
      [false, false],
      [true, true],
    ] as const) {
      const flow = loginFlow(true, ['Aldric']);
      if (stored) await flow.passwords.set('Aldric', 'telnet', 'greatsword');
      await flow.login.connectSavedCharacter('Aldric', chosen);
      flow.playLogin(0, 'Aldric');
      expect(flow.window(0).sent()).toEqual(['Aldric']);
      expect(flow.login.state.offer).toEqual({
        name: 'Aldric',
        target: 'telnet',
        passwordShown: true,
        password: '',
        error: '',
        saving: false,
      });
    }
  });

  it('goes on without a password, and says so, when the store cannot be read', async () => {
    const flow = loginFlow(true, ['Aldric']);
    flow.passwords.failing.add('get');
    await flow.login.connectSavedCharacter('Aldric');
    flow.playLogin(0, 'Aldric');
    expect(flow.toasts).toEqual([loginTexts.readFailed]);
    expect(flow.window(0).sent()).toEqual(['Aldric']);
    expect(flow.login.state.offer?.name).toBe('Aldric');
  });
});

describe('the remember offer', () => {
  it('saves the name and the password, or keeps the offer open with its error when the store refuses', async () => {
    const flow = loginFlow(true);
    flow.login.openChooser(null);
    flow.login.chooseNewCharacter(true);
    flow.playLogin(0, 'Mirelle');
    expect(flow.login.state.offer).toMatchObject({ name: 'Mirelle', passwordShown: false });

    flow.login.showPasswordField();
    await flow.login.saveCharacterPassword();
    expect(flow.passwords.calls).toEqual([]);

    flow.passwords.failing.add('set');
    flow.login.setOfferPassword('sunlight');
    await flow.login.saveCharacterPassword();
    expect(flow.login.state.offer).toMatchObject({
      error: loginTexts.saveFailed,
      saving: false,
      password: 'sunlight',
    });
    expect(storedNames()).toBe('[]');

    flow.passwords.failing.clear();
    await flow.login.saveCharacterPassword();
    expect(flow.passwords.entries.get('mirelle/telnet')).toBe('sunlight');
    expect(flow.login.state.offer).toBeNull();
    expect(storedNames()).toBe('["Mirelle"]');
    expect(flow.window(0).loginName).toBe('Mirelle');
    expect(flow.toasts).toEqual([loginTexts.passwordSaved]);
  });

  it('keeps the first spelling of a name saved twice', () => {
    const flow = loginFlow(false, ['Aldric']);
    flow.login.openCharacter(undefined, true);
    flow.playLogin(0, 'ALDRIC');
    flow.login.saveOfferedName();
    expect(storedNames()).toBe('["Aldric"]');
    expect(flow.login.state).toMatchObject({ names: ['Aldric'], offer: null });
  });

  it('never offers in a browser for a saved name', async () => {
    const flow = loginFlow(false, ['Aldric']);
    await flow.login.connectSavedCharacter('Aldric');
    flow.playLogin(0, 'Aldric');
    expect(flow.login.state.offer).toBeNull();
    expect(flow.passwords.calls).toEqual([]);
  });
});

describe('the chooser', () => {
  it('marks the saved names that have a password for its target, dropping answers that come too late', async () => {
    const flow = loginFlow(true, ['Aldric', 'Mirelle', 'Sefa']);
    await flow.passwords.set('Aldric', 'telnet', 'greatsword');
    await flow.passwords.set('Mirelle', 'direct', 'sunlight');
    flow.passwords.calls.length = 0;

    flow.login.openChooser(null);
    await settle();
    expect(flow.login.state.chooser?.marks).toEqual({ Aldric: true, Mirelle: false, Sefa: false });

    flow.windows.setTarget('direct');
    flow.login.closeChooser();
    await settle();
    expect(flow.login.state.chooser).toBeNull();

    flow.passwords.failing.add('get');
    flow.login.openChooser(null);
    await settle();
    expect(flow.login.state.chooser?.marks).toEqual({});
    expect(flow.passwords.calls.map(([, name, target]) => `${name}/${target}`)).toEqual([
      'Aldric/telnet',
      'Mirelle/telnet',
      'Sefa/telnet',
      'Aldric/direct',
      'Mirelle/direct',
      'Sefa/direct',
      'Aldric/direct',
      'Mirelle/direct',
      'Sefa/direct',
    ]);
  });

  it('adds nothing with four windows in "add" mode, and replaces the window it was opened for', () => {
    const flow = loginFlow(false);
    for (let count = 0; count < 4; count += 1) flow.login.openCharacter();
    flow.login.openChooser(null);
    flow.login.chooseNewCharacter(false);
    expect(flow.windows.state.windows).toHaveLength(4);

    const before = flow.window(2).session;
    flow.login.openChooser('s3');
    flow.login.chooseNewCharacter(false);
    expect(flow.windows.state.windows.map((window) => window.id)).toEqual(['s1', 's2', 's3', 's4']);
    expect(flow.window(2).session).not.toBe(before);
  });
});

describe('forgetting a character', () => {
  it.each([
    ['every deletion succeeds', [], ['Mirelle'], loginTexts.forgotten('Aldric')],
    ['every deletion fails', ['delete'], ['Aldric', 'Mirelle'], loginTexts.forgetFailed],
    [
      'some deletions fail',
      ['delete:telnet'],
      ['Aldric', 'Mirelle'],
      'Removed the stored password of Aldric for Live Game and Dev/Test, but not for Telnet. ' +
        'Aldric stays in the character menu so that you can try again.',
    ],
  ])('when %s, reports what happened', async (_case, failing, names, toast) => {
    const flow = loginFlow(true, ['Aldric', 'Mirelle']);
    for (const operation of failing) flow.passwords.failing.add(operation);
    flow.login.askForget('Aldric');
    await flow.login.forgetCharacter('Aldric');

    expect(flow.passwords.calls.map(([operation, , target]) => `${operation}:${target}`)).toEqual([
      'delete:direct',
      'delete:development',
      'delete:telnet',
    ]);
    expect(flow.login.state).toMatchObject({ names, forget: null });
    expect(JSON.parse(storedNames() ?? 'null')).toEqual(names);
    expect(flow.toasts).toEqual([toast]);
  });

  it('drops the name in a browser without asking any store', async () => {
    const flow = loginFlow(false, ['Aldric']);
    await flow.login.forgetCharacter('aldric');
    expect(flow.login.state.names).toEqual([]);
    expect(flow.passwords.calls).toEqual([]);
  });
});

describe('reconnecting and replacing', () => {
  it('reconnects only a closed window, with its login name and its stored password', async () => {
    const flow = loginFlow(true, ['Aldric']);
    await flow.passwords.set('Aldric', 'telnet', 'greatsword');
    await flow.login.connectSavedCharacter('Aldric');
    flow.playLogin(0, 'Aldric');

    await flow.login.reconnectCharacter('s1');
    expect(flow.sessions.created[0].generation).toBe(1);

    flow.window(0).pipe.handlers.close('The game closed the connection.');
    await flow.login.reconnectCharacter('s1');
    flow.playLogin(0, 'Aldric');
    expect(flow.window(0).sent()).toEqual(['Aldric', 'greatsword', 'Aldric', 'greatsword']);
  });

  it('replaces a character: a named one logs in with its stored password, an unnamed one offers when asked', async () => {
    const flow = loginFlow(true);
    await flow.passwords.set('Sefa', 'telnet', 'fireball');
    flow.login.openCharacter();
    await flow.login.replaceCharacter('s1', 'Sefa');
    flow.playLogin(0, 'Sefa');
    expect(flow.window(0).sent()).toEqual(['Sefa', 'fireball']);
    expect(flow.login.state.offer).toBeNull();

    await flow.login.replaceCharacter('s1', undefined, true);
    flow.playLogin(0, 'Tamsin');
    expect(flow.login.state.offer).toMatchObject({ name: 'Tamsin', passwordShown: false });
    await flow.login.replaceCharacter('s9', 'Sefa');
    expect(flow.windows.state.windows).toHaveLength(1);
  });
});

describe('the start in a browser', () => {
  it('opens the chooser when names are saved, else a window with the offer; the desktop app opens nothing', () => {
    const withNames = loginFlow(false, ['Aldric']);
    withNames.windows.setTarget('direct');
    withNames.login.browserStart();
    expect(withNames.login.state.chooser).toEqual({ forWindow: null, marks: {} });

    const without = loginFlow(false);
    without.windows.setTarget('direct');
    without.login.browserStart();
    expect(without.windows.state.windows).toHaveLength(1);

    const desktop = loginFlow(true, ['Aldric']);
    desktop.windows.setTarget('direct');
    desktop.login.browserStart();
    expect(desktop.login.state.chooser).toBeNull();
    expect(desktop.windows.state.windows).toHaveLength(0);
  });
});
