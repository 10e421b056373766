/**
 * The main window's character windows: at most four game sessions, each with an id that is never used
 * twice in the page's life, the master and the focused window, the game target for new windows, and the
 * order in which everything that lives beside a session subscribes to it.
 *
 * The state is one snapshot, replaced on every change; listeners hear of each replacement.
 */
import { GameSession } from '../../session/gameSession';
import { Listeners } from '../../common/listeners';
import { onFirstCharacterName } from '../../session/loginAutomation';
import { statusName } from '../../session/sessionData';
import type { SessionTarget } from '../../session/transportTypes';
import { readStoredJson, writeStoredJson } from '../../foundation/storage';
import { storageKeys } from '../../foundation/storageKeys';

/** The most character windows the client plays at once. */
export const maxCharacterWindows = 4;

export interface CharacterWindow {
  /** "s1", "s2", …; a replacement keeps the id of the window it replaces. */
  readonly id: string;
  /** Its game target (`session.target`) is fixed when the window is made; a replacement keeps it. */
  readonly session: GameSession;
  /** The name the window logs in with; reconnecting uses it. None when the window was opened without one. */
  readonly loginName?: string;
}

export interface WindowsState {
  /** In grid order; a replacement takes the place of the window it replaces. */
  readonly windows: readonly CharacterWindow[];
  readonly masterId: string | null;
  readonly focusId: string | null;
  /** The game new character windows connect to. */
  readonly target: SessionTarget;
}

/**
 * Something that lives beside every session from its window's opening to its closing: the automation
 * engine, the chat log, the combat meters, the gold tracker, the window hub, the builder-command hook.
 * Called with the new session before it connects; returns the function that detaches it.
 */
export type SessionAttachment = (session: GameSession) => () => void;

/** What one opening does at login: the login watchers. Returns the function that stops them. */
export type LoginWatch = (session: GameSession) => () => void;

/** The preferences every session takes over. */
export interface SessionPrefs {
  readonly separator: string;
  readonly channelsInMud: boolean;
  readonly linkedPlay: boolean;
}

export interface CharacterWindowsOptions {
  /** Whether the desktop app runs this page: only it offers the local telnet target. */
  readonly desktop: boolean;
  /** Makes the session of a new window; tests bring their own transports. */
  readonly createSession?: (id: string, target: SessionTarget) => GameSession;
  /** Attached to every new session in this order, after its login watchers and before any view. */
  readonly attachments?: readonly SessionAttachment[];
  /** The current preferences. */
  readonly prefs: () => SessionPrefs;
}

export interface OpenRequest {
  /** The name the window logs in with, if any. */
  readonly name?: string;
  /** The window whose character this one replaces. */
  readonly replaceId?: string;
  /** The login watchers of this opening; armed before anything else subscribes to the session. */
  readonly login: LoginWatch;
}

const targets: readonly SessionTarget[] = ['direct', 'development', 'telnet'];

/** The stored target for new windows; "direct" when absent or unknown, and in a browser also for "telnet". */
export function storedTarget(desktop: boolean): SessionTarget {
  const stored = readStoredJson(storageKeys.target, 'direct');
  const target = targets.find((each) => each === stored) ?? 'direct';
  return target === 'telnet' && !desktop ? 'direct' : target;
}

/** The windows in the order they are shown and numbered: the master first, then the others in list order. */
export function shownOrder(state: Pick<WindowsState, 'windows' | 'masterId'>): readonly CharacterWindow[] {
  const master = state.windows.find((window) => window.id === state.masterId);
  return master ? [master, ...state.windows.filter((window) => window !== master)] : state.windows;
}

/** The character window with this id. */
export function windowById(
  state: Pick<WindowsState, 'windows'>,
  id: string | null,
): CharacterWindow | undefined {
  return id === null ? undefined : state.windows.find((window) => window.id === id);
}

export class CharacterWindows {
  private current: WindowsState;
  private counter = 0;
  /** Per window id: the login watchers of the current opening, and everything else that was attached. */
  private readonly loginStops = new Map<string, () => void>();
  private readonly detachers = new Map<string, () => void>();
  private readonly changes = new Listeners<[]>();

  constructor(private readonly options: CharacterWindowsOptions) {
    this.current = { windows: [], masterId: null, focusId: null, target: storedTarget(options.desktop) };
    // Written back at once, so that a value the page could not use is replaced in storage.
    writeStoredJson(storageKeys.target, this.current.target);
  }

  get state(): WindowsState {
    return this.current;
  }

  onChange(listener: () => void): () => void {
    return this.changes.add(listener);
  }

  /** Sets the target for new windows and stores it; "telnet" is only for the desktop app. */
  setTarget(target: SessionTarget): void {
    if (target === 'telnet' && !this.options.desktop) return;
    writeStoredJson(storageKeys.target, target);
    if (target !== this.current.target) this.replace({ target });
  }

  /**
   * Opens a character window, or replaces the character of an existing one. Without a window to replace,
   * nothing happens when all windows are in use; a replacement of a window that is gone does nothing either.
   * The new window becomes the focused one, and the master when there is none. Returns it.
   */
  open(request: OpenRequest): CharacterWindow | undefined {
    const replaced =
      request.replaceId === undefined ? undefined : windowById(this.current, request.replaceId);
    if (request.replaceId !== undefined && replaced === undefined) return undefined;
    if (replaced === undefined && this.current.windows.length >= maxCharacterWindows) return undefined;
    if (replaced) this.release(replaced);

    const id = replaced?.id ?? `s${++this.counter}`;
    const target = replaced?.session.target ?? this.current.target;
    const session = this.options.createSession?.(id, target) ?? new GameSession(id, target);
    // The login watchers must see every line first; automation comes next, the views last of all.
    this.loginStops.set(id, request.login(session));
    const prefs = this.options.prefs();
    const detach: (() => void)[] = [];
    if (prefs.linkedPlay) detach.push(this.returnFocusAtLogin(session));
    session.separator = prefs.separator;
    session.setChannelsInMud(prefs.channelsInMud);
    for (const attach of this.options.attachments ?? []) detach.push(attach(session));
    this.detachers.set(id, () => detach.forEach((stop) => stop()));

    const window: CharacterWindow =
      request.name === undefined ? { id, session } : { id, session, loginName: request.name };
    const windows = replaced
      ? this.current.windows.map((each) => (each === replaced ? window : each))
      : [...this.current.windows, window];
    this.replace({ windows, masterId: this.current.masterId ?? id, focusId: id });
    session.connect();
    return window;
  }

  /**
   * Connects a window again with new login watchers, which subscribe after everything else of the window.
   * Only for a window whose session is closed; returns whether it reconnected.
   */
  reconnect(id: string, login: LoginWatch): boolean {
    const window = windowById(this.current, id);
    if (window?.session.data.state !== 'closed') return false;
    this.loginStops.get(id)?.();
    this.loginStops.set(id, login(window.session));
    window.session.connect();
    return true;
  }

  /**
   * Closes a window: its watchers stop, its session is disconnected and everything attached is detached.
   * A master or focus that goes with it passes to the first remaining window.
   */
  close(id: string): void {
    const window = windowById(this.current, id);
    if (!window) return;
    this.release(window);
    const windows = this.current.windows.filter((each) => each !== window);
    const first = windows[0]?.id ?? null;
    this.replace({
      windows,
      masterId: this.current.masterId === id ? first : this.current.masterId,
      focusId: this.current.focusId === id ? first : this.current.focusId,
    });
  }

  focus(id: string): void {
    if (windowById(this.current, id) && this.current.focusId !== id) this.replace({ focusId: id });
  }

  makeMaster(id: string): void {
    if (windowById(this.current, id) && this.current.masterId !== id) this.replace({ masterId: id });
  }

  /** Gives `name` as login name to every window whose logged-in character has that name, ignoring case. */
  setLoginName(name: string): void {
    const lower = name.toLowerCase();
    let changed = false;
    const windows = this.current.windows.map((window) => {
      if (statusName(window.session.data)?.toLowerCase() !== lower || window.loginName === name)
        return window;
      changed = true;
      return { ...window, loginName: name };
    });
    if (changed) this.replace({ windows });
  }

  /** Hands the player's command separator and channel choice to every session. */
  applyPrefs(prefs: SessionPrefs): void {
    for (const { session } of this.current.windows) {
      session.separator = prefs.separator;
      session.setChannelsInMud(prefs.channelsInMud);
    }
  }

  /** Stops the window's watchers and attachments and ends its connection; the list is left to the caller. */
  private release(window: CharacterWindow): void {
    this.loginStops.get(window.id)?.();
    this.loginStops.delete(window.id);
    window.session.disconnect();
    this.detachers.get(window.id)?.();
    this.detachers.delete(window.id);
  }

  /**
   * In linked play a character that logs in in a new window gives the focus back to the master, so that
   * the player goes on typing where they were. Only while the new window still has the focus.
   */
  private returnFocusAtLogin(session: GameSession): () => void {
    let pending: ReturnType<typeof setTimeout> | undefined;
    const stopWatching = onFirstCharacterName(session, () => {
      const { masterId, focusId } = this.current;
      if (masterId === null || masterId === session.id || focusId !== session.id) return;
      pending = setTimeout(() => {
        pending = undefined;
        if (this.current.focusId === session.id) this.focus(masterId);
      }, 0);
    });
    return () => {
      stopWatching();
      if (pending !== undefined) clearTimeout(pending);
    };
  }

  private replace(change: Partial<WindowsState>): void {
    this.current = { ...this.current, ...change };
    this.changes.emit();
  }
}
