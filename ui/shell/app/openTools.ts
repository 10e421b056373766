/**
 * Which of the main window's tool windows and dialogs are open: Profiles, Library, Account, the guide
 * panel, the Map window (with what it was asked to show), the Build window (with the request it serves),
 * the test companions, the player editor (with its character) and Settings (with the tab it opened on). The toolbar, the guide, the side panel, the pop-outs' guide
 * links and a builder's commands and clicks open them; each window closes itself.
 */
import { useEffect, useState } from 'react';
import { Listeners } from '../../common/listeners';
import type { NavigationGuard } from '../../build/window/buildWindowProps';
import { buildWindowKey, type BuildRequest, type PlayerRequest } from './buildRequests';
import type { SettingsTab } from '../settings/settingsTabs';
import type { GuideLink, MainFrame } from './mainFrame';
import type { PopoutKey } from './popouts';
import type { ToolOpeners } from './Toolbar';

/** The Map window's request: the zone to show and whose walk it plans (none: the viewed character's). */
export interface MapRequest {
  readonly zone: number | undefined;
  readonly walkerId: string | null;
  /** Starts the window afresh for every new request. */
  readonly serial: number;
}

/** The Build window's request: what it opened on, the key that starts it afresh, its raise counter. */
export interface BuildWindowRequest {
  readonly request: BuildRequest | null;
  readonly key: string;
  /** Each change brings the window to the front. */
  readonly activation: number;
}

export interface OpenToolsState {
  readonly profiles: boolean;
  readonly library: boolean;
  readonly account: boolean;
  /** The guide panel (not its pop-out). */
  readonly guide: boolean;
  /** The forged loot history of the connected implementors. */
  readonly lootHistory: boolean;
  /** The tab the Settings dialog opened on; none while it is closed. */
  readonly settings: SettingsTab | null;
  readonly map: MapRequest | null;
  readonly build: BuildWindowRequest | null;
  /** The test-companions window. */
  readonly companions: boolean;
  /** The player editor's character and the window asking. */
  readonly player: PlayerRequest | null;
  /** The implementors' Review Desk. */
  readonly reviewDesk: boolean;
}

/** The tools that are simply open or closed. */
export type SwitchedTool =
  'profiles' | 'library' | 'account' | 'guide' | 'companions' | 'lootHistory' | 'reviewDesk';

/** The pop-outs that take the place of a tool window while they are open. */
export interface ToolPopouts {
  readonly open: ReadonlySet<PopoutKey>;
  raise(key: PopoutKey): Promise<void>;
}

const allClosed: OpenToolsState = {
  profiles: false,
  library: false,
  account: false,
  guide: false,
  lootHistory: false,
  settings: null,
  map: null,
  build: null,
  companions: false,
  player: null,
  reviewDesk: false,
};

export class OpenTools {
  private current = allClosed;
  private readonly listeners = new Listeners<[]>();
  /** The open Build window's guard of unsaved work; none while it is closed or has not given one. */
  private buildGuard: NavigationGuard | null = null;
  private activations = 0;
  /** What the toolbar and the tools menu open, by name. */
  readonly openers: ToolOpeners;

  constructor(private readonly popouts: ToolPopouts) {
    this.openers = {
      profiles: () => this.show('profiles'),
      library: () => this.show('library'),
      account: () => this.show('account'),
      map: () => this.openMap(),
      settings: () => this.openSettings('general'),
      guide: () => this.openGuide(),
      build: () => this.openBuild(null),
      'test-companions': () => this.show('companions'),
      'loot-history': () => this.show('lootHistory'),
      'review-desk': () => this.show('reviewDesk'),
    };
  }

  /** Replaced on every change. */
  get state(): OpenToolsState {
    return this.current;
  }

  onChange(listener: () => void): () => void {
    return this.listeners.add(listener);
  }

  show(tool: SwitchedTool): void {
    this.replace({ [tool]: true });
  }

  hide(tool: SwitchedTool): void {
    this.replace({ [tool]: false });
  }

  openSettings(tab: SettingsTab): void {
    this.replace({ settings: tab });
  }

  closeSettings(): void {
    this.replace({ settings: null });
  }

  /** The full map: its pop-out when one is open, else the Map window. */
  openMap(zone?: number, walkerId: string | null = null): void {
    if (this.popouts.open.has('map')) void this.popouts.raise('map');
    else this.replace({ map: { zone, walkerId, serial: (this.current.map?.serial ?? 0) + 1 } });
  }

  closeMap(): void {
    this.replace({ map: null });
  }

  /** The guide: its pop-out when one is open, else the guide panel. */
  openGuide(): void {
    if (this.popouts.open.has('guide')) void this.popouts.raise('guide');
    else this.show('guide');
  }

  /**
   * Opens the Build window on a request, or brings it to the front. A request other than the one the open
   * window serves starts the window afresh, once the window's guard lets go of its unsaved work; the
   * toolbar's "Build" (no request) raises an open window as it is. A player request opens the player
   * editor on that character instead.
   */
  openBuild(request: BuildRequest | null): void {
    if (request?.player) {
      this.replace({ player: request.player });
      return;
    }
    const open = this.current.build;
    const key = buildWindowKey(request);
    if (open && (request === null || open.key === key)) {
      this.replace({ build: { ...open, activation: ++this.activations } });
      return;
    }
    const start = () => this.replace({ build: { request, key, activation: ++this.activations } });
    if (open && this.buildGuard) this.buildGuard(start);
    else start();
  }

  /** The Build window closed: both its requests are forgotten. */
  closeBuild(): void {
    this.buildGuard = null;
    this.replace({ build: null });
  }

  closePlayer(): void {
    this.replace({ player: null });
  }

  /** The open Build window's guard, or null when it has none. */
  setBuildGuard(guard: NavigationGuard | null): void {
    this.buildGuard = guard;
  }

  /** Opens the window a pop-out's guide asks for. */
  followLink(link: GuideLink): void {
    if (link.view === 'map') this.openMap(link.zone, link.character ?? null);
    else if (link.view === 'library') this.show('library');
    else if (link.view === 'profiles') this.show('profiles');
    else this.openSettings('general');
  }

  private replace(change: Partial<OpenToolsState>): void {
    this.current = { ...this.current, ...change };
    this.listeners.emit();
  }
}

/**
 * The main window's open tools for its life: the pop-outs' guide links and the builders' commands and
 * clicks open them, and the frame hears whether the Settings dialog is open.
 */
export function useOpenTools(frame: MainFrame): OpenTools {
  const [tools] = useState(() => new OpenTools(frame.popouts));
  useEffect(() => frame.onGuideLink((link) => tools.followLink(link)), [frame, tools]);
  useEffect(() => frame.buildRequests.onRequest((request) => tools.openBuild(request)), [frame, tools]);
  useEffect(() => tools.onChange(() => frame.setSettingsOpen(tools.state.settings !== null)), [frame, tools]);
  return tools;
}
