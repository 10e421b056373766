/**
 * Everything around logging a character in: the saved names, the character chooser with its marks for
 * stored passwords, reading a stored password for a login, the offer to remember a character after its
 * first login, forgetting a character, and reconnecting or replacing a window's character.
 *
 * Passwords go only to the desktop app's credential store. In a browser there is none: names are
 * remembered, passwords are typed each time. A failing store never blocks a login.
 */
import { Listeners } from '../../common/listeners';
import {
  loadCharacterNames,
  saveCharacterNames,
  withCharacterName,
  withoutCharacterName,
} from '../../session/characterNames';
import { armLoginAutomation, onFirstCharacterName, shouldOfferSave } from '../../session/loginAutomation';
import type { SessionTarget } from '../../session/transportTypes';
import { windowById, type CharacterWindows, type LoginWatch } from './characterWindows';
import type { PasswordStore } from './passwordStore';

export const loginTexts = {
  readFailed: 'The password store could not be read. Enter the password yourself.',
  passwordSaved: "Name saved. Password kept in this computer's credential store, not in settings backups.",
  saveFailed: 'Could not save the password. You can save the name alone instead.',
  forgetFailed: 'Could not remove the stored password. The saved character was left unchanged.',
  forgotten: (name: string) =>
    `${name} was removed from saved characters and this computer's stored passwords.`,
} as const;

/** The targets a character's passwords may be stored for, and how the forget question names them. */
const passwordTargets: readonly { readonly target: SessionTarget; readonly label: string }[] = [
  { target: 'direct', label: 'Live Game' },
  { target: 'development', label: 'Dev/Test' },
  { target: 'telnet', label: 'Telnet' },
];

/** "a", "a and b", "a, b and c". */
function spokenList(items: readonly string[]): string {
  return items.length <= 1
    ? items.join('')
    : `${items.slice(0, -1).join(', ')} and ${items[items.length - 1]}`;
}

export interface Chooser {
  /** The window whose character the choice replaces; null adds a window. */
  readonly forWindow: string | null;
  /** Desktop app only: saved name to whether a password is stored for it; a name without answer is absent. */
  readonly marks: Readonly<Record<string, boolean>>;
}

export interface RememberOffer {
  /** The name as the game reported it. */
  readonly name: string;
  readonly target: SessionTarget;
  readonly passwordShown: boolean;
  readonly password: string;
  readonly error: string;
  /** A password is being saved. */
  readonly saving: boolean;
}

export interface ForgetQuestion {
  readonly name: string;
  /** The passwords are being removed. */
  readonly busy: boolean;
}

export interface LoginState {
  readonly names: readonly string[];
  readonly chooser: Chooser | null;
  readonly offer: RememberOffer | null;
  readonly forget: ForgetQuestion | null;
}

export interface CharacterLoginOptions {
  readonly windows: CharacterWindows;
  /** The desktop app's credential store; none in a browser. */
  readonly passwords: PasswordStore | null;
  /** Shows a notice. */
  readonly banner: (text: string) => void;
  /** Called after the remember offer went away. */
  readonly offerClosed?: () => void;
}

export class CharacterLogin {
  private current: LoginState;
  private readonly changes = new Listeners<[]>();
  /** Rises with every change of the chooser, so that late answers about marks are dropped. */
  private chooserRound = 0;
  private markedTarget: SessionTarget | undefined;

  constructor(private readonly options: CharacterLoginOptions) {
    this.current = { names: loadCharacterNames(), chooser: null, offer: null, forget: null };
    options.windows.onChange(() => {
      if (this.current.chooser?.forWindow === null && options.windows.state.target !== this.markedTarget) {
        this.askMarks();
      }
    });
  }

  get state(): LoginState {
    return this.current;
  }

  onChange(listener: () => void): () => void {
    return this.changes.add(listener);
  }

  private get desktop(): boolean {
    return this.options.passwords !== null;
  }

  /** Opens the chooser to add a window (null) or to replace the character of window `forWindow`. */
  openChooser(forWindow: string | null): void {
    this.replace({ chooser: { forWindow, marks: {} } });
    this.askMarks();
  }

  closeChooser(): void {
    if (this.current.chooser === null) return;
    this.chooserRound += 1;
    this.replace({ chooser: null });
  }

  /** "New character" (no offer) or the chooser's last button (with the offer). */
  chooseNewCharacter(offerSave: boolean): void {
    const replaceId = this.current.chooser?.forWindow ?? undefined;
    this.closeChooser();
    this.openCharacter(undefined, offerSave, undefined, replaceId);
  }

  /**
   * Creates a character window, or replaces the character of window `replaceId`, logging in with the name
   * and password when given; with `offerSave`, the first name the game reports opens the remember offer.
   */
  openCharacter(name?: string, offerSave = false, password?: string, replaceId?: string): void {
    this.options.windows.open({ name, replaceId, login: this.loginWatch(name, password, offerSave) });
  }

  /** Logs a saved character in, with its stored password in the desktop app unless saving was chosen. */
  async connectSavedCharacter(name: string, saveChosen = false): Promise<void> {
    const replaceId = this.current.chooser?.forWindow ?? undefined;
    const target = this.targetOf(replaceId);
    this.closeChooser();
    const password = this.desktop && !saveChosen ? await this.storedPassword(name, target) : null;
    this.openCharacter(
      name,
      shouldOfferSave(this.desktop, saveChosen, password),
      password ?? undefined,
      replaceId,
    );
  }

  /** Connects a closed window again, with its login name and, in the desktop app, its stored password. */
  async reconnectCharacter(id: string): Promise<void> {
    const window = windowById(this.options.windows.state, id);
    if (window?.session.data.state !== 'closed') return;
    const { loginName } = window;
    const password =
      this.desktop && loginName !== undefined
        ? await this.storedPassword(loginName, window.session.target)
        : null;
    this.options.windows.reconnect(id, this.loginWatch(loginName, password ?? undefined, false));
  }

  /** Puts another character into window `id`: a named one logs in by itself where a password is stored. */
  async replaceCharacter(id: string, name?: string, saveChosen = false): Promise<void> {
    const window = windowById(this.options.windows.state, id);
    if (!window) return;
    const password =
      name !== undefined && this.desktop && !saveChosen
        ? await this.storedPassword(name, window.session.target)
        : null;
    const offer = name === undefined ? saveChosen : shouldOfferSave(this.desktop, saveChosen, password);
    this.openCharacter(name, offer, password ?? undefined, id);
  }

  /** Saves the name for the character menu and makes it the login name of the windows playing it. */
  rememberCharacterName(name: string): void {
    this.options.windows.setLoginName(name);
    const names = withCharacterName(this.current.names, name);
    if (names === this.current.names) return;
    saveCharacterNames(names);
    this.setNames(names);
  }

  /** "Save name". */
  saveOfferedName(): void {
    const { offer } = this.current;
    if (!offer) return;
    this.rememberCharacterName(offer.name);
    this.closeOffer();
  }

  /** "Save name and password" while the password field is hidden: shows it. */
  showPasswordField(): void {
    const { offer } = this.current;
    if (offer && !offer.passwordShown) this.replace({ offer: { ...offer, passwordShown: true, error: '' } });
  }

  setOfferPassword(password: string): void {
    const { offer } = this.current;
    if (offer) this.replace({ offer: { ...offer, password } });
  }

  /** Stores the offer's password; on success remembers the name too and closes the offer. */
  async saveCharacterPassword(): Promise<void> {
    const { offer } = this.current;
    const passwords = this.options.passwords;
    if (!offer || offer.password === '' || offer.saving || passwords === null) return;
    const saving = { ...offer, saving: true, error: '' };
    this.replace({ offer: saving });
    try {
      await passwords.set(offer.name, offer.target, offer.password);
    } catch {
      if (this.current.offer === saving)
        this.replace({ offer: { ...saving, saving: false, error: loginTexts.saveFailed } });
      return;
    }
    this.rememberCharacterName(offer.name);
    if (this.current.offer === saving) this.closeOffer();
    this.options.banner(loginTexts.passwordSaved);
  }

  /** "Not now", Escape, or after saving. */
  closeOffer(): void {
    if (this.current.offer === null) return;
    this.replace({ offer: null });
    this.options.offerClosed?.();
  }

  askForget(name: string): void {
    this.replace({ forget: { name, busy: false } });
  }

  cancelForget(): void {
    if (this.current.forget && !this.current.forget.busy) this.replace({ forget: null });
  }

  /**
   * Forgets a character: its stored passwords for every target, then its name. The name goes only when
   * every password went, so that the player can try again; the notice says exactly what happened.
   */
  async forgetCharacter(name: string): Promise<void> {
    const passwords = this.options.passwords;
    this.replace({ forget: { name, busy: true } });
    const outcomes = passwords
      ? await Promise.allSettled(passwordTargets.map(({ target }) => passwords.delete(name, target)))
      : [];
    this.replace({ forget: null });
    const failed = passwordTargets.filter((_target, index) => outcomes[index]?.status === 'rejected');
    if (failed.length === 0) {
      const names = withoutCharacterName(this.current.names, name);
      saveCharacterNames(names);
      this.setNames(names);
      this.options.banner(loginTexts.forgotten(name));
    } else if (failed.length === passwordTargets.length) {
      this.options.banner(loginTexts.forgetFailed);
    } else {
      const removed = passwordTargets.filter((each) => !failed.includes(each));
      this.options.banner(
        `Removed the stored password of ${name} for ${spokenList(removed.map((each) => each.label))}, ` +
          `but not for ${spokenList(failed.map((each) => each.label))}. ` +
          `${name} stays in the character menu so that you can try again.`,
      );
    }
  }

  /** The saved names after a settings restore. */
  restoreNames(names: readonly string[]): void {
    saveCharacterNames(names);
    this.setNames(names);
  }

  /** Once, after the first render in a browser playing the live game: the chooser, or a new window. */
  browserStart(): void {
    if (this.desktop || this.options.windows.state.target !== 'direct') return;
    if (this.current.names.length > 0) this.openChooser(null);
    else this.openCharacter(undefined, true);
  }

  private loginWatch(name: string | undefined, password: string | undefined, offerSave: boolean): LoginWatch {
    return (session) => {
      const stopAutomation = armLoginAutomation(session, name, password);
      if (!offerSave) return stopAutomation;
      const stopOffer = onFirstCharacterName(session, (reported) =>
        this.replace({
          offer: {
            name: reported,
            target: session.target,
            passwordShown: this.desktop && name !== undefined,
            password: '',
            error: '',
            saving: false,
          },
        }),
      );
      return () => {
        stopAutomation();
        stopOffer();
      };
    };
  }

  private targetOf(windowId: string | undefined): SessionTarget {
    const { state } = this.options.windows;
    return windowById(state, windowId ?? null)?.session.target ?? state.target;
  }

  /** The stored password; null when there is none or the store cannot be read (the player is told). */
  private async storedPassword(name: string, target: SessionTarget): Promise<string | null> {
    try {
      return (await this.options.passwords?.get(name, target)) ?? null;
    } catch {
      this.options.banner(loginTexts.readFailed);
      return null;
    }
  }

  /** Asks the store, for every saved name at once, whether it holds a password for the chooser's target. */
  private askMarks(): void {
    const { chooser } = this.current;
    const passwords = this.options.passwords;
    if (chooser === null || passwords === null) return;
    const round = ++this.chooserRound;
    const target = this.targetOf(chooser.forWindow ?? undefined);
    this.markedTarget = target;
    this.replace({ chooser: { ...chooser, marks: {} } });
    for (const name of this.current.names) {
      passwords.get(name, target).then(
        (password) => {
          const current = this.current.chooser;
          if (round !== this.chooserRound || current === null) return;
          this.replace({ chooser: { ...current, marks: { ...current.marks, [name]: password !== null } } });
        },
        // A name whose answer failed simply carries no mark.
        () => undefined,
      );
    }
  }

  private setNames(names: readonly string[]): void {
    this.replace({ names });
    if (this.current.chooser !== null) this.askMarks();
  }

  private replace(change: Partial<LoginState>): void {
    this.current = { ...this.current, ...change };
    this.changes.emit();
  }
}
