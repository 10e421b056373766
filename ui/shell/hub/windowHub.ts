/**
 * The main window's side of the window family. It announces the hub state, hands each pop-out that says
 * hello a snapshot of every character window and the chat, streams every later change, and carries the
 * pop-outs' actions to the sessions or to the main window's handler. All state stays in the main window.
 */
import type { GameSession } from '../../session/gameSession';
import { canEditWorldMap } from '../../map/worldmap/worldMapRequest';
import { HubOutbox } from './hubOutbox';
import type { WindowChannel } from './windowChannel';
import {
  readPopoutMessage,
  snapshotLines,
  type HubMessage,
  type HubState,
  type PopoutMessage,
} from './windowMessage';

/** What the hub uses of a session. */
export type HubSession = Pick<
  GameSession,
  | 'id'
  | 'data'
  | 'lines'
  | 'partial'
  | 'gameApiUrl'
  | 'directApi'
  | 'send'
  | 'sendLines'
  | 'connect'
  | 'disconnect'
  | 'onLines'
  | 'onPartial'
  | 'onData'
  | 'onChannel'
  | 'onCombat'
  | 'onGmcp'
> &
  Partial<Pick<GameSession, 'onProgress' | 'request'>>;

/** The chat log as the hub streams it. */
export interface ChatFeed {
  readonly entries: readonly unknown[];
  /** Calls the listener with each entry added; returns the function that stops it. */
  onAdd(listener: (entry: unknown) => void): () => void;
}

/** The messages the main window itself acts on. */
export type MainWindowMessage = Exclude<
  PopoutMessage,
  {
    readonly t:
      'hello' | 'send' | 'send-lines' | 'connect' | 'disconnect' | 'world-map-request' | 'save-route-alias';
  }
>;

export interface WindowHubOptions {
  readonly channel: WindowChannel | null;
  readonly getState: () => HubState;
  readonly chat?: ChatFeed;
  readonly handle: (message: MainWindowMessage) => void;
  /** Stores a route as an alias of the window's character; returns the profile name or throws the reason. */
  readonly saveRouteAlias?: (id: string, name: string, commands: readonly string[]) => string;
  /** Runs `flush` in a later task: what the sessions stream waits for it. A timer of 0 ms by default. */
  readonly later?: (flush: () => void) => void;
}

export const hubTexts = {
  mapRefused: 'This connection cannot edit the shared map.',
  windowUnavailable: 'The character window is unavailable.',
} as const;

const sharedMapMethods: ReadonlySet<string> = new Set(['Builder.WorldMap.Get', 'Builder.WorldMap.Set']);

const failureText = (failure: unknown) => (failure instanceof Error ? failure.message : String(failure));

export class WindowHub {
  private readonly sessions = new Map<string, HubSession>();
  private readonly offs = new Map<string, () => void>();
  private readonly offChat: () => void;
  private readonly offChannel: () => void;
  private readonly outbox: HubOutbox;
  /**
   * Whether a pop-out has said hello. Until one has, nobody listens, and what the sessions stream is not
   * posted: copying every line of a flood into the channel was a tenth of the page's work with no pop-out
   * open. A pop-out starts from the snapshots its hello brings, so it misses nothing streamed before.
   */
  private heard = false;

  constructor(private readonly options: WindowHubOptions) {
    this.outbox = new HubOutbox((message) => this.postNow(message), { later: options.later });
    this.offChat = options.chat?.onAdd((entry) => this.stream({ t: 'chat', entry })) ?? (() => undefined);
    this.offChannel =
      options.channel?.listen((value) => {
        const message = readPopoutMessage(value);
        if (message) this.received(message);
      }) ?? (() => undefined);
  }

  /** Posts the message, after what the sessions streamed before it. */
  post(message: HubMessage): void {
    this.outbox.now(message);
  }

  /** Posts what a session or the chat reports, in a later task (see `HubOutbox`), once a pop-out listens. */
  private stream(message: Parameters<HubOutbox['stream']>[0]): void {
    if (this.heard) this.outbox.stream(message);
  }

  private postNow(message: HubMessage): void {
    try {
      this.options.channel?.post(message);
    } catch {
      // A message the platform cannot copy or a closed channel: the pop-outs miss this change only.
    }
  }

  /** Posts the session's snapshot: to the pop-out named by `to`, or to every pop-out. */
  snapshot(session: HubSession, to?: string): void {
    this.post({
      t: 'snap',
      id: session.id,
      data: session.data,
      lines: session.lines.slice(-snapshotLines),
      partial: session.partial,
      gameApiUrl: session.gameApiUrl,
      worldMapEditor: canEditWorldMap(session),
      ...(to === undefined ? {} : { to }),
    });
  }

  /**
   * Welcomes the pop-out that said hello. The state goes to all (it only repeats what they know); the
   * snapshots and the chat go to that pop-out alone, so the scrollback the others built up stays whole.
   */
  welcome(to: string): void {
    this.stateChanged();
    for (const session of this.sessions.values()) this.snapshot(session, to);
    this.post({ t: 'chat-snap', entries: this.options.chat?.entries ?? [], to });
  }

  add(session: HubSession): void {
    const { id } = session;
    this.offs.get(id)?.();
    this.sessions.set(id, session);
    const read = () => session.partial;
    const offs = [
      session.onLines((lines) => this.stream({ t: 'lines', id, lines })),
      session.onPartial(() => this.stream({ t: 'partial', id, read })),
      session.onData(() => this.stream({ t: 'data', id, data: session.data })),
      session.onChannel((line) => this.stream({ t: 'channel', id, line })),
      session.onCombat((event, receivedAt) => this.stream({ t: 'combat', id, event, receivedAt })),
      session.onGmcp((pkg, data) => {
        if (pkg === 'WorldMap.Changed') this.stream({ t: 'map-changed', id, data });
      }),
      session.onProgress?.((event) => this.stream({ t: 'progress', id, event })) ?? (() => undefined),
    ];
    this.offs.set(id, () => offs.forEach((off) => off()));
    this.stateChanged();
    if (this.heard) this.snapshot(session);
  }

  remove(id: string): void {
    this.offs.get(id)?.();
    this.offs.delete(id);
    this.sessions.delete(id);
    this.stateChanged();
  }

  stateChanged(): void {
    this.post({ t: 'state', state: this.options.getState() });
  }

  /** Tells every pop-out to close and lets go of everything. */
  close(): void {
    this.post({ t: 'bye' });
    this.offChat();
    for (const off of this.offs.values()) off();
    this.offs.clear();
    this.sessions.clear();
    this.offChannel();
    this.options.channel?.close();
  }

  private received(message: PopoutMessage): void {
    switch (message.t) {
      case 'hello':
        this.heard = true;
        this.welcome(message.from);
        return;
      case 'send':
        this.sessions.get(message.id)?.send(message.line, undefined, message.typed);
        return;
      case 'send-lines':
        this.sessions.get(message.id)?.sendLines(message.lines);
        return;
      case 'connect':
        this.sessions.get(message.id)?.connect();
        return;
      case 'disconnect':
        this.sessions.get(message.id)?.disconnect();
        return;
      case 'world-map-request':
        void this.answerMapRequest(message);
        return;
      case 'save-route-alias':
        this.answerRouteAlias(message);
        return;
      default:
        this.options.handle(message);
    }
  }

  private async answerMapRequest(
    message: Extract<PopoutMessage, { readonly t: 'world-map-request' }>,
  ): Promise<void> {
    const { id, requestId, method, params } = message;
    const session = this.sessions.get(id);
    const answer = (result: { data: unknown } | { error: string }) =>
      this.post({ t: 'world-map-response', id, requestId, ...result });
    if (!session?.request || !canEditWorldMap(session) || !sharedMapMethods.has(method)) {
      answer({ error: hubTexts.mapRefused });
      return;
    }
    try {
      answer({ data: await session.request(method, params) });
    } catch (failure) {
      answer({ error: failureText(failure) });
    }
  }

  private answerRouteAlias(message: Extract<PopoutMessage, { readonly t: 'save-route-alias' }>): void {
    const { requestId, id, name, commands } = message;
    const save = this.options.saveRouteAlias;
    if (!save || !this.sessions.has(id)) {
      this.post({ t: 'route-alias-response', requestId, error: hubTexts.windowUnavailable });
      return;
    }
    try {
      this.post({ t: 'route-alias-response', requestId, profileName: save(id, name, commands) });
    } catch (failure) {
      this.post({ t: 'route-alias-response', requestId, error: failureText(failure) });
    }
  }
}
