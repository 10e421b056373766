/**
 * A character window as a pop-out sees it: it stands in for the main window's `GameSession`, so the same
 * views work in both places. It holds what the hub streams (data, lines, the partial line) and turns the
 * views' actions into messages to the main window, which alone talks to the game.
 */
import { newLineNumber, type PartialLine, type PartialTail } from '../../session/ansiParser';
import type { GameLine } from '../../session/gameLine';
import { Listeners } from '../../common/listeners';
import type { ProgressEvent } from '../../session/gameSessionGmcp';
import { idleSessionData, type SessionData } from '../../session/sessionData';
import { freshWindowId } from '../windowIdentity';
import { PackedLines } from '../../session/packedLines';
import type { PopoutMessage, SessionMessage } from './windowMessage';

/** The scrollback a pop-out keeps per window, like the session it mirrors. */
export const mirroredLines = 200_000;
/** How long a map request waits for the main window. */
export const mapRequestTimeoutMs = 30_000;

export const mirrorTexts = {
  mapUnanswered: 'The main window did not answer the map request.',
  connectionGone: 'The character connection is no longer available.',
} as const;

type Tell = (message: PopoutMessage) => void;

interface PendingMap {
  readonly resolve: (data: unknown) => void;
  readonly reject: (reason: Error) => void;
  readonly timer: ReturnType<typeof setTimeout>;
}

const emptyPartial: PartialLine = { runs: [], text: '' };

export class SessionMirror {
  gameApiUrl: string | null = null;
  data: SessionData = idleSessionData;
  readonly lines = new PackedLines();
  /** How many lines were trimmed from the start of `lines` since the last snapshot. */
  dropped = 0;
  part: PartialLine = emptyPartial;
  private partLine = newLineNumber();
  /** Counts snapshots; a view that must start again from a snapshot keys itself on it. */
  snapVersion = 0;
  /** Present while the last snapshot said the session may edit the shared world map. */
  requestWorldMap:
    ((method: string, params: Readonly<Record<string, unknown>>) => Promise<unknown>) | undefined;
  private readonly pendingMap = new Map<string, PendingMap>();
  private readonly dataListeners = new Listeners<[]>();
  private readonly lineListeners = new Listeners<[batch: readonly GameLine[]]>();
  private readonly partialListeners = new Listeners<[]>();
  private readonly channelListeners = new Listeners<[data: unknown]>();
  private readonly combatListeners = new Listeners<[data: unknown, receivedAt: number]>();
  private readonly gmcpListeners = new Listeners<[pkg: string, data: unknown]>();
  private readonly progressListeners = new Listeners<[event: ProgressEvent]>();

  constructor(
    readonly id: string,
    private readonly tell: Tell,
  ) {}

  get partial(): PartialLine {
    return this.part;
  }

  /** The partial line's runs from `from` on; every partial line the hub sends counts as a new one. */
  partialTail(from: number): PartialTail {
    return { line: this.partLine, count: this.part.runs.length, runs: this.part.runs.slice(from) };
  }

  /** The game the main window's session plays: its engine address, or "telnet" for the local game. */
  get target(): string {
    return this.gameApiUrl ?? 'telnet';
  }

  /** The main window's session plays on the engine interface exactly when it has an engine address. */
  get directApi(): boolean {
    return this.gameApiUrl !== null;
  }

  /** Asks the main window to send; the note is the main window's business and is not passed on. */
  send(line: string, _note?: string, typed = false): void {
    this.tell({ t: 'send', id: this.id, line, typed });
  }

  sendLines(lines: readonly string[]): void {
    this.tell({ t: 'send-lines', id: this.id, lines: [...lines] });
  }

  connect(): void {
    this.tell({ t: 'connect', id: this.id });
  }

  disconnect(): void {
    this.tell({ t: 'disconnect', id: this.id });
  }

  /** Pop-outs cannot send GMCP. */
  gmcp(): void {}

  onData(listener: () => void): () => void {
    return this.dataListeners.add(listener);
  }

  onLines(listener: (batch: readonly GameLine[]) => void): () => void {
    return this.lineListeners.add(listener);
  }

  onPartial(listener: () => void): () => void {
    return this.partialListeners.add(listener);
  }

  onChannel(listener: (data: unknown) => void): () => void {
    return this.channelListeners.add(listener);
  }

  onCombat(listener: (data: unknown, receivedAt: number) => void): () => void {
    return this.combatListeners.add(listener);
  }

  onProgress(listener: (event: ProgressEvent) => void): () => void {
    return this.progressListeners.add(listener);
  }

  onGmcp(listener: (pkg: string, data: unknown) => void): () => void {
    return this.gmcpListeners.add(listener);
  }

  /** A shared-map request through the main window's session; the answer comes back on the channel. */
  mapRequest(method: string, params: Readonly<Record<string, unknown>>): Promise<unknown> {
    const requestId = freshWindowId();
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.pendingMap.delete(requestId);
        reject(new Error(mirrorTexts.mapUnanswered));
      }, mapRequestTimeoutMs);
      this.pendingMap.set(requestId, { resolve, reject, timer });
      this.tell({ t: 'world-map-request', id: this.id, requestId, method, params });
    });
  }

  /** The window is gone: every request still waiting fails. */
  dispose(): void {
    for (const pending of this.pendingMap.values()) {
      clearTimeout(pending.timer);
      pending.reject(new Error(mirrorTexts.connectionGone));
    }
    this.pendingMap.clear();
    this.requestWorldMap = undefined;
  }

  receive(message: SessionMessage): void {
    switch (message.t) {
      case 'snap':
        this.gameApiUrl = message.gameApiUrl;
        this.requestWorldMap = message.worldMapEditor
          ? (method, params) => this.mapRequest(method, params)
          : undefined;
        this.data = message.data;
        this.lines.replace(message.lines);
        this.dropped = 0;
        this.part = message.partial;
        this.partLine = newLineNumber();
        this.snapVersion += 1;
        this.dataListeners.emit();
        this.partialListeners.emit();
        return;
      case 'lines':
        this.append(message.lines);
        return;
      case 'partial':
        this.part = message.line;
        this.partLine = newLineNumber();
        this.partialListeners.emit();
        return;
      case 'data':
        this.data = message.data;
        this.dataListeners.emit();
        return;
      case 'channel':
        this.channelListeners.emit(message.line);
        return;
      case 'combat':
        this.combatListeners.emit(message.event, message.receivedAt);
        return;
      case 'progress':
        this.progressListeners.emit(message.event);
        return;
      case 'map-changed':
        this.gmcpListeners.emit('WorldMap.Changed', message.data);
        return;
      case 'world-map-response':
        this.mapAnswered(message.requestId, message.data, message.error);
        return;
    }
  }

  private append(batch: readonly GameLine[]): void {
    this.lines.push(batch);
    this.dropped += this.lines.keepNewest(mirroredLines);
    this.lineListeners.emit(batch);
  }

  private mapAnswered(requestId: string, data: unknown, error: string | undefined): void {
    const pending = this.pendingMap.get(requestId);
    if (!pending) return;
    clearTimeout(pending.timer);
    this.pendingMap.delete(requestId);
    if (error !== undefined) pending.reject(new Error(error));
    else pending.resolve(data);
  }
}
