/**
 * The main application frame: the long-lived state of the main window and the operations its views, the
 * login flow and later the pop-outs call. The character windows, the login flow, the notices, the pop-outs
 * and the command lines are parts of their own that it builds and joins; it keeps the automation store.
 *
 * Built once per page and kept for the page's life; the React views only render its snapshots.
 */
import { Listeners } from '../../common/listeners';
import { followLibrarySource } from '../../map/librarySource';
import { mapWalk, saveRouteAlias } from './walks';
import { characterClass, characterName, isPlaying } from '../../automation/sessionFacts';
import { AutomationEngine } from '../../automation/automationEngine';
import type { AutomationEnv } from '../../automation/automationEnv';
import { Autopilot } from '../../automation/autopilot';
import { LuaRunner, luaRunOf } from '../../automation/luaRunner';
import { loadLegacyAutomation, loadProfiles, saveProfiles } from '../../automation/profilesStore';
import { storeChangeProblem, storeChangeVerdicts } from '../../automation/regexSafety';
import type { ProfilesStore } from '../../automation/profileRecords';
import { loadWebviewWindows } from '../../host';
import { playTone } from '../../media/tones';
import { ChatLog } from '../../panels/chatLog';
import { CombatMeters } from '../../panels/combatMeters';
import { loadFrames, normalizeFrames, saveFrames, type FramesSettings } from '../../character/framesSettings';
import type { GameSession } from '../../session/gameSession';
import { GoldTracker } from '../../panels/goldTracker';
import type { SessionTarget } from '../../session/transportTypes';
import { WindowHub, type MainWindowMessage } from '../hub/windowHub';
import type { WindowChannel } from '../hub/windowChannel';
import type { HubState, PopoutMessage } from '../hub/windowMessage';
import type { LayoutSettings, ReopenedPopout } from '../layout';
import { openPopout } from '../popouts/openPopout';
import { alertVolumeOf, screenReaderOn, type ClientPrefs } from '../../foundation/prefs';
import { CharacterLogin } from './characterLogin';
import { CommandLines } from './commandLines';
import { CharacterWindows, shownOrder, windowById, type SessionAttachment } from './characterWindows';
import { installKeyRouting } from './keyboardRouting';
import type { PasswordStore } from './passwordStore';
import { PopoutWindows, slotKey } from './popoutWindows';
import { Toasts } from './toasts';

/** A window a pop-out's guide asks the main window to open. */
export type GuideLink = Extract<PopoutMessage, { readonly t: 'open-guide-link' }>;

/** How long a new window waits before its command line takes the keyboard focus. */
const newWindowFocusDelayMs = 50;
/** The automation's beat, which drives the autopilot. */
const automationTickMs = 300;

export const frameTexts = {
  autopilotOff: 'Autopilot is off for every window.',
  storeUnavailable: 'Could not save the alias. Client storage is unavailable.',
} as const;

/** A store that storage refuses is still kept for this visit. */
const saveIfStorageLets = (store: ProfilesStore): void => void saveProfiles(store);

/** A store that storage refuses is not taken: the caller shows the sentence. */
const saveOrRefuse = (store: ProfilesStore): void => {
  if (!saveProfiles(store)) throw new Error(frameTexts.storeUnavailable);
};

export interface MainFrameOptions {
  readonly desktop: boolean;
  /** The desktop app's credential store; none in a browser. */
  readonly passwords: PasswordStore | null;
  readonly prefs: ClientPrefs;
  readonly layout: LayoutSettings;
  /** Makes the session of a new window; tests bring their own transports. */
  readonly createSession?: (id: string, target: SessionTarget) => GameSession;
  /**
   * Attached to every new session after the automation engine, in this order, before any view subscribes:
   * the chat log, the combat meters, the gold tracker, the window hub.
   */
  readonly attachments?: readonly SessionAttachment[];
  /** Merges a change into the stored layout. */
  readonly setLayout?: (change: Partial<LayoutSettings>) => void;
  /** Opens or raises a pop-out; the desktop or browser window by default. */
  readonly openPopout?: (key: string, title: string) => Promise<boolean>;
}

const autopilotOnIn = (store: ProfilesStore) => Object.values(store.auto).some((on) => on);

/** True while a modal dialog is open: focus moves and typing are left to it. */
export const modalDialogOpen = () => document.querySelector('[aria-modal="true"]') !== null;

export class MainFrame {
  readonly toasts = new Toasts();
  readonly windows: CharacterWindows;
  readonly login: CharacterLogin;
  /** Triggers, aliases, requests, client commands and key bindings of every character window. */
  readonly automation: AutomationEngine;
  /** Channel talk of every character, once. */
  readonly chat = new ChatLog();
  readonly meters = new CombatMeters();
  readonly gold = new GoldTracker();
  /** The Lua scripts of every window: triggers, aliases and "#script" start them. */
  readonly lua = new LuaRunner();
  /** Plays the combat rotation of each character with Auto on, on the automation's beat. */
  readonly autopilot: Autopilot;
  /** The side panel's settings; the automation reads its buff checklists. */
  frames: FramesSettings = loadFrames();
  /** While the Settings dialog is open typing stays where the player is, and is not taken to a command line. */
  private settingsOpen = false;
  /** The pop-outs that are open and the layout keys they reopen under. */
  readonly popouts: PopoutWindows;
  /** Serves the pop-outs while `serveWindows` runs; none before and without a channel. */
  private hub: WindowHub | null = null;
  private prefs: ClientPrefs;
  private layout: LayoutSettings;
  /** The command lines keyboard focus moves between. */
  readonly commandLines: CommandLines;
  /** The session each window had at the last change, to notice new and replaced characters. */
  private knownSessions = new Map<string, GameSession>();
  private readonly storeListeners = new Listeners<[]>();
  private readonly framesListeners = new Listeners<[]>();
  private readonly guideLinkListeners = new Listeners<[link: GuideLink]>();
  private readonly autopilotGroupListeners = new Listeners<[]>();
  /** The autopilot rule windows the pop-outs were last told of, as their ids joined by spaces. */
  private toldAutopilotRules = '';
  /** The last store change that waits for verdicts, or behind one that does; later changes follow it. */
  private waitingChange: Promise<unknown> | undefined;

  constructor(private readonly options: MainFrameOptions) {
    this.prefs = options.prefs;
    this.layout = options.layout;
    this.automation = new AutomationEngine(this.automationEnv(), loadProfiles(loadLegacyAutomation()));
    this.autopilot = new Autopilot(this.automation, () => this.autopilotGroupListeners.emit());
    this.windows = new CharacterWindows({
      desktop: options.desktop,
      createSession: options.createSession,
      // Automation sees each line first: a trigger's highlight must be on the line before anything draws it;
      // the hub comes after the other attachments and before the views.
      attachments: [
        (session) => this.automation.attach(session),
        ...(options.attachments ?? []),
        (session) => this.chat.attach(session),
        (session) => this.meters.attach(session),
        (session) => this.gold.attach(session),
        (session) => {
          this.hub?.add(session);
          // A login names the character, and with it the profiles whose rules Auto would run.
          const offData = session.onData(() => this.checkAutopilotRules());
          return () => {
            offData();
            this.hub?.remove(session.id);
          };
        },
      ],
      prefs: () => this.prefs,
    });
    this.commandLines = new CommandLines(this.windows, () => this.singleInput);
    this.popouts = new PopoutWindows({
      open: options.openPopout ?? openPopout,
      banner: (text) => this.banner(text),
      reopened: () => this.layout.popouts,
      setReopened: (popouts) => this.changeLayout({ popouts }),
    });
    this.windows.onChange(() => this.hub?.stateChanged());
    this.login = new CharacterLogin({
      windows: this.windows,
      passwords: options.passwords,
      banner: (text) => this.banner(text),
      offerClosed: () => {
        if (screenReaderOn(this.prefs))
          requestAnimationFrame(() => this.commandLines.focus(this.windows.state.focusId));
      },
    });
    this.windows.onChange(() => this.noticeNewCharacters());
    followLibrarySource(
      () => ({
        sessions: this.windows.state.windows.map((window) => window.session),
        focusId: this.windows.state.focusId,
        masterId: this.windows.state.masterId,
      }),
      (changed) => this.windows.onChange(changed),
    );
  }

  banner(text: string): void {
    this.toasts.show(text);
  }

  /** The preferences and layout in force; every session takes over the separator and channel choice. */
  applySettings(prefs: ClientPrefs, layout: LayoutSettings): void {
    this.prefs = prefs;
    this.layout = layout;
    this.windows.applyPrefs(prefs);
  }

  /**
   * What automation reads of the frame, always the current state: the windows, the side panel's buff
   * checklists, the alert tones, the Lua runner, the autopilot and the preferences.
   */
  private automationEnv(): AutomationEnv {
    // Getters, so that automation reads the frame's state at the time it asks.
    const windows = () => this.windows.state;
    const prefs = () => this.prefs;
    const frames = () => this.frames;
    const autopilot = () => this.autopilot;
    return {
      get sessions() {
        return windows().windows.map((window) => window.session);
      },
      get masterId() {
        return windows().masterId;
      },
      get focusId() {
        return windows().focusId;
      },
      get watched() {
        return [...frames().buffs.everyone, ...frames().buffs.tank];
      },
      banner: (text) => this.banner(text),
      play: (sound) => playTone(sound, alertVolumeOf(prefs())),
      lua: luaRunOf(this.lua, (text) => this.banner(text)),
      get autopilot() {
        return autopilot();
      },
      get idleMinutes() {
        return prefs().autopilotIdle;
      },
      get notes() {
        return prefs().triggerNotes;
      },
    };
  }

  /** True when one shared command box serves every window. */
  get singleInput(): boolean {
    return this.layout.inputMode === 'single' && !screenReaderOn(this.prefs);
  }

  /** Makes the window the focused one and puts the keyboard focus into its command line; not under a modal. */
  focusCharacter(id: string): void {
    if (modalDialogOpen()) return;
    this.windows.focus(id);
    this.commandLines.focus(id);
  }

  closeCharacter(id: string): void {
    const slot = this.windows.state.windows.findIndex((window) => window.id === id) + 1;
    if (slot === 0) return;
    this.windows.close(id);
    this.commandLines.forget(id);
    this.popouts.characterClosed(id, slot);
  }

  /** Opens or raises a pop-out and remembers to reopen it under `layoutKey` at the next start. */
  openPopoutWindow(key: string, title: string, layoutKey: ReopenedPopout): Promise<void> {
    return this.popouts.openWindow(key, title, layoutKey);
  }

  /** Reopens, in the desktop app, the pop-outs that were open when the client last ran. */
  reopenPopouts(): void {
    if (this.options.desktop) void this.popouts.reopenFixed();
  }

  /**
   * Serves the pop-outs over the channel until the page goes away (then every pop-out is told to close) or
   * the returned function is called. Without a channel the main window runs alone.
   */
  serveWindows(channel: WindowChannel | null, page: Window): () => void {
    if (!channel) return () => undefined;
    const hub = new WindowHub({
      channel,
      getState: () => this.hubState(),
      handle: (message) => this.handleWindowMessage(message),
      chat: this.chat,
      saveRouteAlias: (id, name, commands) => {
        const { profileName, saved } = this.addRouteAlias(id, name, commands);
        saved.catch((error: unknown) => this.banner(error instanceof Error ? error.message : String(error)));
        return profileName;
      },
    });
    this.hub = hub;
    for (const { session } of this.windows.state.windows) hub.add(session);
    const close = () => {
      page.removeEventListener('pagehide', close);
      if (this.hub === hub) this.hub = null;
      hub.close();
    };
    page.addEventListener('pagehide', close);
    return close;
  }

  private changeLayout(change: Partial<LayoutSettings>): void {
    // Kept here at once, so that changes made before the next render build on each other.
    this.layout = { ...this.layout, ...change };
    this.options.setLayout?.(change);
  }

  private hubState(): HubState {
    const { windows, masterId, focusId } = this.windows.state;
    const autopilotRules = this.autopilotRuleWindows();
    this.toldAutopilotRules = autopilotRules.join(' ');
    return {
      sessionIds: windows.map((window) => window.id),
      masterId,
      focusId,
      frames: this.frames,
      auto: this.automation.store.auto,
      autopilotRules,
    };
  }

  /** The windows whose character has an autopilot rule switched on. */
  private autopilotRuleWindows(): string[] {
    return this.windows.state.windows
      .filter((window) => this.hasAutopilotRules(window.session))
      .map((window) => window.id);
  }

  /** Tells the pop-outs when a login or a store change gave a window autopilot rules or took them away. */
  private checkAutopilotRules(): void {
    if (this.hub && this.autopilotRuleWindows().join(' ') !== this.toldAutopilotRules)
      this.hub.stateChanged();
  }

  /** What a pop-out asks of the main window. */
  handleWindowMessage(message: MainWindowMessage): void {
    switch (message.t) {
      case 'master':
        this.windows.makeMaster(message.id);
        return;
      case 'focus':
        this.windows.focus(message.id);
        return;
      case 'close-character':
        this.closeCharacter(message.id);
        return;
      case 'reconnect':
        void this.login.reconnectCharacter(message.id);
        return;
      case 'replace-character':
        void this.login.replaceCharacter(message.id, message.name, message.offerSave);
        return;
      case 'quit-client':
        this.quit();
        return;
      case 'closed':
        this.popouts.closed(message.key);
        return;
      case 'hide-chat':
        this.changeLayout({ chatOpen: false });
        return;
      case 'auto':
        this.switchAuto(message.name, message.on);
        return;
      case 'frames':
        this.updateFrames(normalizeFrames(message.frames));
        return;
      case 'map-walk': {
        const sessionOf = (id: string) => {
          const window = windowById(this.windows.state, id);
          return window && { session: window.session, characterName: characterName(window.session.data) };
        };
        void mapWalk(sessionOf, message.id, message.from, message.to, (text) => this.banner(text));
        return;
      }
      case 'open-guide-link':
        this.guideLinkListeners.emit(message);
        return;
    }
  }

  /**
   * Adds a route as a client alias of the window's character, refusing with the reason when it cannot;
   * `saved` settles when the store is saved (strictly: a storage failure is the caller's to show).
   */
  private addRouteAlias(
    id: string,
    word: string,
    commands: readonly string[],
  ): { profileName: string; saved: Promise<void> } {
    const data = windowById(this.windows.state, id)?.session.data;
    const character =
      data && isPlaying(data) ? { name: characterName(data), className: characterClass(data) } : null;
    const result = saveRouteAlias(this.automation.store, character, word, commands);
    if (!result.saved) throw new Error(result.error);
    return { profileName: result.profileName, saved: this.updateStore(result.store, true) };
  }

  /** The Map window's save of a route as an alias; resolves with the profile's name. */
  async saveMapRoute(id: string, word: string, commands: readonly string[]): Promise<string> {
    const { profileName, saved } = this.addRouteAlias(id, word, commands);
    await saved;
    return profileName;
  }

  /**
   * Saves the automation store and keeps it. A store that brings in a trigger pattern which could freeze the
   * client is refused with the sentence that says why, and nothing changes. When the save fails in strict
   * mode nothing changes and the caller gets the error; otherwise the store is kept for this visit even if
   * storage refused it. The store is taken at once unless it brings in regex patterns the analyser has not
   * judged yet; then it is taken when their verdicts are in, and changes asked for meanwhile follow it in
   * order. The promise settles when the store is taken, or is refused with the sentence.
   */
  updateStore(store: ProfilesStore, strict = false): Promise<void> {
    return this.changeStore(() => store, strict ? saveOrRefuse : saveIfStorageLets);
  }

  /**
   * Takes the store of a settings restore, judged like any other, in its turn. Only once the store passes
   * does `writeKeys` run: it stores every key of the restore, this store's included, so a refused store
   * leaves storage exactly as it was. When `writeKeys` throws, the live store stays and the caller gets
   * the error.
   */
  restoreStore(store: ProfilesStore, writeKeys: () => void): Promise<void> {
    return this.changeStore(() => store, writeKeys);
  }

  /**
   * Changes the store by `edit` of the live one (undefined: no change) in its turn: at once when no change
   * is waiting, else after the waiting ones. `save` stores a judged store and throws when it must not be
   * taken; `taken` runs when the new store is taken.
   */
  private changeStore(
    edit: (live: ProfilesStore) => ProfilesStore | undefined,
    save: (store: ProfilesStore) => void = saveIfStorageLets,
    taken?: () => void,
  ): Promise<void> {
    const take = (): Promise<void> | undefined => {
      const live = this.automation.store;
      const next = edit(live);
      if (next === undefined) return undefined;
      const apply = () => {
        const refusal = storeChangeProblem(live, next);
        if (refusal !== undefined) throw new Error(refusal);
        save(next);
        const autoChanged = next.auto !== live.auto;
        this.automation.setStore(next);
        if (autoChanged) this.hub?.stateChanged();
        else this.checkAutopilotRules();
        this.storeListeners.emit();
        taken?.();
      };
      const verdicts = storeChangeVerdicts(live, next);
      if (verdicts !== undefined) return verdicts.then(apply);
      apply();
      return undefined;
    };
    let change: Promise<void> | undefined;
    if (this.waitingChange === undefined) {
      try {
        change = take();
      } catch (error) {
        return Promise.reject(error as Error);
      }
      if (change === undefined) return Promise.resolve();
    } else {
      change = this.waitingChange.then(take);
    }
    // A refused change does not hold up the ones after it.
    const settled = change.catch(() => undefined);
    this.waitingChange = settled;
    void settled.then(() => {
      if (this.waitingChange === settled) this.waitingChange = undefined;
    });
    return change;
  }

  /**
   * Takes new side-panel settings (the Settings dialog, the frames pop-out, a settings restore): stores them
   * and tells the listeners and the pop-outs.
   */
  updateFrames(frames: FramesSettings): void {
    this.frames = frames;
    saveFrames(frames);
    this.framesListeners.emit();
    this.hub?.stateChanged();
  }

  /** Tells the frame whether the Settings dialog is open. */
  setSettingsOpen(open: boolean): void {
    this.settingsOpen = open;
  }

  /** Calls `listener` after every change of the side-panel settings; returns the function that stops it. */
  onFramesChange(listener: () => void): () => void {
    return this.framesListeners.add(listener);
  }

  /**
   * Calls `listener` with every link a pop-out's guide (or the combat overlay) asks the main window to
   * open; the views that own those windows open them. Returns the function that stops it.
   */
  onGuideLink(listener: (link: GuideLink) => void): () => void {
    return this.guideLinkListeners.add(listener);
  }

  /** Calls `listener` after every change of the automation store; returns the function that stops it. */
  onStoreChange(listener: () => void): () => void {
    return this.storeListeners.add(listener);
  }

  /** Switches the autopilot of the character of this name on or off. */
  switchAuto(name: string, on: boolean): void {
    void this.changeStore((live) => ({ ...live, auto: { ...live.auto, [name.toLowerCase()]: on } }));
  }

  /** Whether the session's character's profiles, Everyone's included, have an autopilot rule switched on. */
  hasAutopilotRules(session: GameSession): boolean {
    return this.automation
      .profilesOf(session)
      .some((profile) => profile.autopilot.some((rule) => rule.enabled));
  }

  /** Calls `listener` whenever a character's autopilot group changes, typed or chosen; returns the stop. */
  onAutopilotGroupChange(listener: () => void): () => void {
    return this.autopilotGroupListeners.add(listener);
  }

  /** Some character has its autopilot switched on. */
  get autopilotOn(): boolean {
    return autopilotOnIn(this.automation.store);
  }

  /**
   * Runs the automation's beat while some character has Auto on, for as long as the frame lives; returns
   * the function that stops it. With every Auto off the beat has nothing to do, and an idle client sleeps.
   * The beat after the last Auto goes off still comes, once: it clears the autopilot's warnings.
   */
  startAutomationTick(): () => void {
    let timer: ReturnType<typeof setInterval> | undefined;
    const follow = () => {
      if (this.autopilotOn) {
        timer ??= setInterval(() => this.automation.tick(), automationTickMs);
      } else if (timer !== undefined) {
        clearInterval(timer);
        timer = undefined;
        this.automation.tick();
      }
    };
    follow();
    const stop = this.onStoreChange(follow);
    return () => {
      stop();
      clearInterval(timer);
    };
  }

  /**
   * Quits the client by closing the main window: in the desktop app the host then ends, in a browser the
   * page closes where the browser lets it.
   */
  quit(): void {
    if (!this.options.desktop) {
      window.close();
      return;
    }
    void loadWebviewWindows()
      .then(({ currentWebviewWindow }) => currentWebviewWindow()?.close())
      .catch(() => undefined);
  }

  /**
   * Switches the autopilot off for every character, when any has it on. Each name keeps an entry, now off,
   * so that a later edit of a rule does not switch it on again.
   */
  stopAutopilot(): void {
    const allOff = (auto: ProfilesStore['auto']) =>
      Object.fromEntries(Object.keys(auto).map((name) => [name, false]));
    void this.changeStore(
      (store) => (autopilotOnIn(store) ? { ...store, auto: allOff(store.auto) } : undefined),
      saveIfStorageLets,
      () => this.banner(frameTexts.autopilotOff),
    );
  }

  /** Routes the window's keys to the frame; returns the function that stops it. */
  installKeys(target: Window): () => void {
    return installKeyRouting(target, {
      stopAutopilot: () => this.stopAutopilot(),
      focusNumber: (place) => {
        const window = shownOrder(this.windows.state)[place - 1];
        if (window) this.focusCharacter(window.id);
      },
      screenReader: () => screenReaderOn(this.prefs),
      held: () => this.settingsOpen,
      keyBinding: (event) => this.automation.key(event),
      typingTarget: () => this.commandLines.typingTarget(),
    });
  }

  /**
   * A new window whose slot the layout lists opens straight into its pop-out; any other window that got a
   * new character puts the keyboard focus into its command line shortly after.
   */
  private noticeNewCharacters(): void {
    const sessions = new Map(this.windows.state.windows.map((window) => [window.id, window.session]));
    let slot = 0;
    for (const [id, session] of sessions) {
      slot += 1;
      if (this.knownSessions.get(id) === session) continue;
      if (!this.knownSessions.has(id) && this.layout.popouts.includes(slotKey(slot))) {
        void this.openPopoutWindow(`pane:${id}`, `Character ${slot}`, slotKey(slot));
        continue;
      }
      setTimeout(() => {
        if (windowById(this.windows.state, id)?.session === session && !modalDialogOpen())
          this.commandLines.focus(id);
      }, newWindowFocusDelayMs);
    }
    this.knownSessions = sessions;
  }
}
