/**
 * The main window serving its pop-outs through the window hub: the state they mirror (the windows, the side
 * panel's settings, the Auto switches and which characters have autopilot rules), told again whenever any
 * of it changes, and every session from its window's opening to its closing.
 */
import type { ChatLog } from '../../panels/chatLog';
import type { GameSession } from '../../session/gameSession';
import { WindowHub, type MainWindowMessage } from '../hub/windowHub';
import type { WindowChannel } from '../hub/windowChannel';
import type { HubState } from '../hub/windowMessage';
import type { AutomationStore } from './automationStore';
import type { CharacterWindows } from './characterWindows';
import type { SidePanelSettings } from './sidePanelSettings';

export interface PopoutServiceOptions {
  readonly windows: CharacterWindows;
  readonly automation: AutomationStore;
  readonly sidePanel: SidePanelSettings;
  readonly chat: ChatLog;
  /** Carries out what a pop-out asks of the main window. */
  readonly handle: (message: MainWindowMessage) => void;
  /** Adds a route as an alias of the window's character; returns the profile's name or throws the reason. */
  readonly saveRouteAlias: (id: string, name: string, commands: readonly string[]) => string;
}

export class PopoutService {
  /** Serves the pop-outs while `serve` runs; none before and without a channel. */
  private hub: WindowHub | null = null;
  /** The autopilot rule windows the pop-outs were last told of, as their ids joined by spaces. */
  private toldAutopilotRules = '';
  /** The Auto switches of the last store, to notice a store change that switched one. */
  private seenAuto: HubState['auto'];

  constructor(private readonly options: PopoutServiceOptions) {
    const { windows, automation, sidePanel } = options;
    this.seenAuto = automation.store.auto;
    windows.onChange(() => this.hub?.stateChanged());
    sidePanel.onChange(() => this.hub?.stateChanged());
    automation.onChange(() => {
      const { auto } = automation.store;
      const autoChanged = auto !== this.seenAuto;
      this.seenAuto = auto;
      if (autoChanged) this.hub?.stateChanged();
      else this.checkAutopilotRules();
    });
  }

  /**
   * Mirrors the session to the pop-outs until the returned function is called. A login names the character,
   * and with it the profiles whose rules Auto would run.
   */
  attach(session: GameSession): () => void {
    this.hub?.add(session);
    const offData = session.onData(() => this.checkAutopilotRules());
    return () => {
      offData();
      this.hub?.remove(session.id);
    };
  }

  /**
   * Serves the pop-outs over the channel until the page goes away (then every pop-out is told to close) or
   * the returned function is called. Without a channel the main window runs alone.
   */
  serve(channel: WindowChannel | null, page: Window): () => void {
    if (!channel) return () => undefined;
    const hub = new WindowHub({
      channel,
      getState: () => this.state(),
      handle: this.options.handle,
      chat: this.options.chat,
      saveRouteAlias: this.options.saveRouteAlias,
    });
    this.hub = hub;
    for (const { session } of this.options.windows.state.windows) hub.add(session);
    const close = () => {
      page.removeEventListener('pagehide', close);
      if (this.hub === hub) this.hub = null;
      hub.close();
    };
    page.addEventListener('pagehide', close);
    return close;
  }

  private state(): HubState {
    const { windows, masterId, focusId } = this.options.windows.state;
    const autopilotRules = this.autopilotRuleWindows();
    this.toldAutopilotRules = autopilotRules.join(' ');
    return {
      sessionIds: windows.map((window) => window.id),
      masterId,
      focusId,
      frames: this.options.sidePanel.frames,
      auto: this.options.automation.store.auto,
      autopilotRules,
    };
  }

  /** The windows whose character has an autopilot rule switched on. */
  private autopilotRuleWindows(): string[] {
    const { windows, automation } = this.options;
    return windows.state.windows
      .filter((window) => automation.hasAutopilotRules(window.session))
      .map((window) => window.id);
  }

  /** Tells the pop-outs when a login or a store change gave a window autopilot rules or took them away. */
  private checkAutopilotRules(): void {
    if (this.hub && this.autopilotRuleWindows().join(' ') !== this.toldAutopilotRules)
      this.hub.stateChanged();
  }
}
