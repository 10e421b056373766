/**
 * A pop-out's side of the window family: it says hello to the main window, keeps one `SessionMirror` per
 * character window and a copy of the chat, and is the pop-out's only way to act: every action is a
 * message to the main window.
 */
import { Listeners } from '../../common/listeners';
import { freshWindowId } from '../windowIdentity';
import { ChatMirror } from './chatMirror';
import { SessionMirror } from './sessionMirror';
import type { WindowChannel } from './windowChannel';
import { readHubMessage, type HubMessage, type HubState, type PopoutMessage } from './windowMessage';

/** How long a route-alias save waits for the main window to confirm it. */
export const routeSaveTimeoutMs = 5_000;

export const mainMirrorTexts = {
  unreachable: 'Could not reach the game window.',
  unconfirmed: 'Could not confirm the alias was saved.',
  mainClosed: 'The game window closed.',
} as const;

type RouteSaveAnswer = (profileName?: string, error?: string) => void;

export class MainWindowMirror {
  /** This pop-out's name in its hello; the snapshots it asks for carry it. */
  readonly self = freshWindowId();
  /** The last hub state; none until the main window has answered. */
  state: HubState | null = null;
  readonly sessions = new Map<string, SessionMirror>();
  readonly chat = new ChatMirror();
  /** Counts the changes views must redraw for. */
  version = 0;
  private readonly routeSaves = new Map<string, RouteSaveAnswer>();
  private readonly changes = new Listeners<[]>();
  private readonly offChannel: () => void;

  constructor(
    private readonly channel: WindowChannel | null,
    private readonly onMainClosed: () => void,
  ) {
    this.offChannel =
      channel?.listen((value) => {
        const message = readHubMessage(value);
        if (message) this.received(message);
      }) ?? (() => undefined);
    if (channel) this.tell({ t: 'hello', from: this.self });
  }

  tell(message: PopoutMessage): void {
    try {
      this.channel?.post(message);
    } catch {
      // A closed channel: the main window is gone or going, and "bye" closes this window.
    }
  }

  onChange(listener: () => void): () => void {
    return this.changes.add(listener);
  }

  /** Asks the main window to store a route as an alias; resolves with the profile that received it. */
  saveRouteAlias(id: string, name: string, commands: readonly string[]): Promise<string> {
    if (!this.channel) return Promise.reject(new Error(mainMirrorTexts.unreachable));
    const requestId = freshWindowId();
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => answer(), routeSaveTimeoutMs);
      const answer: RouteSaveAnswer = (profileName, error) => {
        clearTimeout(timer);
        this.routeSaves.delete(requestId);
        if (profileName !== undefined) resolve(profileName);
        else reject(new Error(error ?? mainMirrorTexts.unconfirmed));
      };
      this.routeSaves.set(requestId, answer);
      this.tell({ t: 'save-route-alias', requestId, id, name, commands: [...commands] });
    });
  }

  /** Stops listening; the mirrors stay as they are. */
  dispose(): void {
    this.offChannel();
  }

  private received(message: HubMessage): void {
    switch (message.t) {
      case 'bye':
        for (const mirror of this.sessions.values()) mirror.dispose();
        for (const answer of [...this.routeSaves.values()]) answer(undefined, mainMirrorTexts.mainClosed);
        this.onMainClosed();
        return;
      case 'route-alias-response':
        this.routeSaves.get(message.requestId)?.(message.profileName, message.error);
        return;
      case 'state':
        this.keepState(message.state);
        break;
      case 'chat-snap':
        if (!this.addressedHere(message.to)) return;
        this.chat.set(message.entries);
        break;
      case 'chat':
        this.chat.push(message.entry);
        return;
      case 'world-map-response':
        // Only a mirror that asked can be waiting for it; a window closed since then stays forgotten.
        this.sessions.get(message.id)?.receive(message);
        return;
      default:
        // Snapshots another pop-out asked for are not this window's: its scrollback stays whole.
        if (message.t === 'snap' && !this.addressedHere(message.to)) return;
        this.mirrorOf(message.id).receive(message);
        if (message.t !== 'snap') return;
    }
    this.version += 1;
    this.changes.emit();
  }

  private addressedHere(to: string | undefined): boolean {
    return to === undefined || to === this.self;
  }

  private keepState(state: HubState): void {
    this.state = state;
    const listed = new Set(state.sessionIds);
    for (const id of state.sessionIds) this.mirrorOf(id);
    for (const [id, mirror] of this.sessions) {
      if (listed.has(id)) continue;
      mirror.dispose();
      this.sessions.delete(id);
    }
  }

  private mirrorOf(id: string): SessionMirror {
    let mirror = this.sessions.get(id);
    if (!mirror) {
      mirror = new SessionMirror(id, (message) => this.tell(message));
      this.sessions.set(id, mirror);
    }
    return mirror;
  }
}
