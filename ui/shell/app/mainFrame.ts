/**
 * The main window's frame: one object per page that holds the parts of the window's long-lived state and
 * joins them to each other, so that the views and the pop-outs act on the window through it. The React
 * views only render the parts' snapshots.
 */
import { followLibrarySource } from '../../map/librarySource';
import { mapWalk } from './walks';
import { saveRouteAlias } from './routeAliases';
import { characterName } from '../../automation/sessionFacts';
import { AutomationEngine } from '../../automation/automationEngine';
import { Autopilot } from '../../automation/autopilot';
import { LuaRunner } from '../../automation/luaRunner';
import { loadLegacyAutomation, loadProfiles } from '../../automation/profilesStore';
import type { ProfilesStore } from '../../automation/profileRecords';
import { loadWebviewWindows } from '../../host';
import { ChatLog } from '../../panels/chatLog';
import { CombatMeters } from '../../panels/combatMeters';
import { normalizeFrames, type FramesSettings } from '../../character/framesSettings';
import type { GameSession } from '../../session/gameSession';
import { GoldTracker } from '../../panels/goldTracker';
import type { SessionTarget } from '../../session/transportTypes';
import { Listeners } from '../../common/listeners';
import type { MainWindowMessage } from '../hub/windowHub';
import type { WindowChannel } from '../hub/windowChannel';
import type { PopoutMessage } from '../hub/windowMessage';
import type { LayoutSettings, ReopenedPopout } from '../layout';
import { openPopout } from '../popouts/openPopout';
import { screenReaderOn, type ClientPrefs } from '../../foundation/prefs';
import { automationServices } from './automationServices';
import { AutomationStore, automationStoreTexts } from './automationStore';
import { CharacterLogin } from './characterLogin';
import { modalLayerShown } from '../../components/modalLayers';
import { CommandLines } from './commandLines';
import { CharacterWindows, shownOrder, windowById, type SessionAttachment } from './characterWindows';
import { installKeyRouting } from './keyboardRouting';
import { followNewWindows } from './newWindows';
import type { PasswordStore } from './passwordStore';
import { PopoutService } from './popoutService';
import { PopoutWindows, slotKey } from './popoutWindows';
import { SidePanelSettings } from './sidePanelSettings';
import { Toasts } from './toasts';
import { BuildRequestRelay } from './buildRequestRelay';
import { serveOperationsBridge } from '../../build/staff/operationsBridge';

/** A window a pop-out's guide asks the main window to open. */
export type GuideLink = Extract<PopoutMessage, { readonly t: 'open-guide-link' }>;

export const frameTexts = automationStoreTexts;

export const DEPLOYMENT_WINDOW_FAILED = 'The deployment window could not be opened.';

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

export class MainFrame {
  readonly toasts = new Toasts();
  readonly windows: CharacterWindows;
  readonly login: CharacterLogin;
  /** Triggers, aliases, requests, client commands and key bindings of every character window. */
  readonly automation: AutomationEngine;
  /** The store the automation runs, and its changes. */
  readonly profiles: AutomationStore;
  /** Channel talk of every character, once. */
  readonly chat = new ChatLog();
  readonly meters = new CombatMeters();
  readonly gold = new GoldTracker();
  /** The Lua scripts of every window: triggers, aliases and "#script" start them. */
  readonly lua = new LuaRunner();
  /** Plays the combat rotation of each character with Auto on, on the automation's beat. */
  readonly autopilot: Autopilot;
  /** The side panel's settings; the automation reads its buff checklists. */
  readonly sidePanel = new SidePanelSettings();
  /** The pop-outs that are open and the layout keys they reopen under. */
  readonly popouts: PopoutWindows;
  /** The command lines keyboard focus moves between. */
  readonly commandLines: CommandLines;
  /** The Build window's requests from typed edit commands and reference clicks. */
  readonly buildRequests = new BuildRequestRelay(() => this.prefs.buildMode);
  private readonly service: PopoutService;
  /** While the Settings dialog is open typing stays where the player is, and is not taken to a command line. */
  private settingsOpen = false;
  private prefs: ClientPrefs;
  private layout: LayoutSettings;
  private readonly guideLinkListeners = new Listeners<[link: GuideLink]>();
  private readonly autopilotGroupListeners = new Listeners<[]>();

  constructor(private readonly options: MainFrameOptions) {
    this.prefs = options.prefs;
    this.layout = options.layout;
    const services = automationServices({
      windows: () => this.windows.state,
      prefs: () => this.prefs,
      frames: () => this.sidePanel.frames,
      autopilot: () => this.autopilot,
      lua: this.lua,
      banner: (text) => this.banner(text),
    });
    this.automation = new AutomationEngine(services, loadProfiles(loadLegacyAutomation()));
    this.profiles = new AutomationStore(this.automation, (text) => this.banner(text));
    this.autopilot = new Autopilot(this.automation, () => this.autopilotGroupListeners.emit());
    this.windows = new CharacterWindows({
      desktop: options.desktop,
      createSession: options.createSession,
      // Automation sees each line first: a trigger's highlight must be on the line before anything draws it;
      // the hub comes after the other attachments and before the views.
      attachments: [
        (session) => this.buildRequests.attach(session),
        (session) => this.automation.attach(session),
        ...(options.attachments ?? []),
        (session) => this.chat.attach(session),
        (session) => this.meters.attach(session),
        (session) => this.gold.attach(session),
        (session) => this.service.attach(session),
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
    this.service = new PopoutService({
      windows: this.windows,
      automation: this.profiles,
      sidePanel: this.sidePanel,
      chat: this.chat,
      handle: (message) => this.handleWindowMessage(message),
      saveRouteAlias: (id, name, commands) => {
        const { profileName, saved } = this.addRouteAlias(id, name, commands);
        saved.catch((error: unknown) => this.banner(error instanceof Error ? error.message : String(error)));
        return profileName;
      },
    });
    this.login = new CharacterLogin({
      windows: this.windows,
      passwords: options.passwords,
      banner: (text) => this.banner(text),
      offerClosed: () => {
        if (screenReaderOn(this.prefs))
          requestAnimationFrame(() => this.commandLines.focus(this.windows.state.focusId));
      },
    });
    followNewWindows(this.windows, {
      reopened: () => this.layout.popouts,
      popOut: (id, slot) => void this.openPopoutWindow(`pane:${id}`, `Character ${slot}`, slotKey(slot)),
      focus: (id) => this.commandLines.focus(id),
    });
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

  /** True when one shared command box serves every window. */
  get singleInput(): boolean {
    return this.layout.inputMode === 'single' && !screenReaderOn(this.prefs);
  }

  /** Makes the window the focused one and puts the keyboard focus into its command line; not under a modal. */
  focusCharacter(id: string): void {
    if (modalLayerShown()) return;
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

  /** Opens or raises the deployment console's window; a failure becomes a notice. */
  openDeployment(): void {
    const failed = () => this.banner(DEPLOYMENT_WINDOW_FAILED);
    void (this.options.openPopout ?? openPopout)('operations', 'Server deployment').then((opened) => {
      if (!opened) failed();
    }, failed);
  }

  /**
   * Answers the deployment console over its own channel with this window's sessions, for the page's life;
   * returns the function that closes the channel.
   */
  serveOperations(channel: WindowChannel | null): () => void {
    if (!channel) return () => undefined;
    return serveOperationsBridge(() => this.windows.state.windows.map((window) => window.session), channel);
  }

  /** Serves the pop-outs over the channel; see `PopoutService.serve`. */
  serveWindows(channel: WindowChannel | null, page: Window): () => void {
    return this.service.serve(channel, page);
  }

  private changeLayout(change: Partial<LayoutSettings>): void {
    // Kept here at once, so that changes made before the next render build on each other.
    this.layout = { ...this.layout, ...change };
    this.options.setLayout?.(change);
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
    const result = saveRouteAlias(this.profiles.store, data, word, commands);
    if (!result.saved) throw new Error(result.error);
    return { profileName: result.profileName, saved: this.updateStore(result.store, true) };
  }

  /** The Map window's save of a route as an alias; resolves with the profile's name. */
  async saveMapRoute(id: string, word: string, commands: readonly string[]): Promise<string> {
    const { profileName, saved } = this.addRouteAlias(id, word, commands);
    await saved;
    return profileName;
  }

  /** Saves and takes the automation store; see `AutomationStore.update`. */
  updateStore(store: ProfilesStore, strict = false): Promise<void> {
    return this.profiles.update(store, strict);
  }

  /** Takes the store of a settings restore; see `AutomationStore.restore`. */
  restoreStore(store: ProfilesStore, writeKeys: () => void): Promise<void> {
    return this.profiles.restore(store, writeKeys);
  }

  /** Calls `listener` after every change of the automation store; returns the function that stops it. */
  onStoreChange(listener: () => void): () => void {
    return this.profiles.onChange(listener);
  }

  switchAuto(name: string, on: boolean): void {
    this.profiles.switchAuto(name, on);
  }

  stopAutopilot(): void {
    this.profiles.stopAutopilot();
  }

  get autopilotOn(): boolean {
    return this.profiles.autopilotOn;
  }

  /** Runs the automation's beat for as long as the frame lives; returns the function that stops it. */
  startAutomationTick(): () => void {
    return this.profiles.startTick();
  }

  /** The side panel's settings in force. */
  get frames(): FramesSettings {
    return this.sidePanel.frames;
  }

  /**
   * Takes new side-panel settings (the Settings dialog, the frames pop-out, a settings restore): stores them
   * and tells the listeners and the pop-outs.
   */
  updateFrames(frames: FramesSettings): void {
    this.sidePanel.update(frames);
  }

  /** Calls `listener` after every change of the side-panel settings; returns the function that stops it. */
  onFramesChange(listener: () => void): () => void {
    return this.sidePanel.onChange(listener);
  }

  /** Tells the frame whether the Settings dialog is open. */
  setSettingsOpen(open: boolean): void {
    this.settingsOpen = open;
  }

  /**
   * Calls `listener` with every link a pop-out's guide (or the combat overlay) asks the main window to
   * open; the views that own those windows open them. Returns the function that stops it.
   */
  onGuideLink(listener: (link: GuideLink) => void): () => void {
    return this.guideLinkListeners.add(listener);
  }

  /** Calls `listener` whenever a character's autopilot group changes, typed or chosen; returns the stop. */
  onAutopilotGroupChange(listener: () => void): () => void {
    return this.autopilotGroupListeners.add(listener);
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
}
