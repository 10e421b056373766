/**
 * Channel talk from every character window in one list for the whole client. A public message heard by
 * several of the player's characters is kept once; what the player types into the chat goes to the game as
 * one exact line.
 */
import { isJsonRecord } from '../common/jsonShape';
import { Listeners } from '../common/listeners';

/** "Comm.Channel" data as the chat reads it. */
export interface ChannelLine {
  /** Lower case. */
  readonly channel: string;
  /** The message as the game would print it, colour codes included. */
  readonly line: string;
  /** The message content. */
  readonly text: string;
  readonly talker: string;
  /** The character's own message. */
  readonly self: boolean;
}

export interface ChatEntry {
  /** A counter from 1. */
  readonly key: number;
  /** Receipt time, ms. */
  readonly at: number;
  readonly sessionId: string;
  readonly line: ChannelLine;
}

/** A session as the log hears it. */
export interface ChannelSource {
  readonly id: string;
  onChannel(listener: (data: unknown) => void): () => void;
}

const MAX_ENTRIES = 500;
const REPEAT_WINDOW_MS = 1500;
const REMEMBERED_KEYS = 300;
const FORGET_AFTER_MS = 5000;

/** The channel data checked; undefined when it has no channel or no line to show. */
export function channelLine(data: unknown): ChannelLine | undefined {
  if (!isJsonRecord(data) || typeof data.channel !== 'string' || typeof data.line !== 'string')
    return undefined;
  return {
    channel: data.channel.toLowerCase(),
    line: data.line,
    text: typeof data.text === 'string' ? data.text : data.line,
    talker: typeof data.talker === 'string' ? data.talker : '',
    self: data.self === true,
  };
}

/** An entry as another window passed it on, checked; undefined when it is not one. */
export function chatEntry(value: unknown): ChatEntry | undefined {
  if (!isJsonRecord(value)) return undefined;
  const { key, at, sessionId } = value;
  const line = channelLine(value.line);
  if (typeof key !== 'number' || typeof at !== 'number' || typeof sessionId !== 'string') return undefined;
  if (!Number.isFinite(key) || !Number.isFinite(at) || line === undefined) return undefined;
  return { key, at, sessionId, line };
}

export class ChatLog {
  static readonly MAX = MAX_ENTRIES;
  private list: readonly ChatEntry[] = [];
  private readonly recent = new Map<string, number>();
  private readonly addListeners = new Listeners<[entry: ChatEntry]>();
  private nextKey = 1;

  /** The kept entries, oldest first; replaced, never changed in place. */
  get entries(): readonly ChatEntry[] {
    return this.list;
  }

  /** Hears every channel message of the session from now on; returns the function that stops. */
  attach(session: ChannelSource): () => void {
    return session.onChannel((data) => {
      const line = channelLine(data);
      if (line !== undefined) this.hear(session.id, line, Date.now());
    });
  }

  /**
   * Keeps a message unless the same talker said the same thing on the same channel less than 1.5 s ago
   * (another of the player's characters heard it too). Tells are always kept: each is said to one of them.
   */
  hear(sessionId: string, line: ChannelLine, now: number): void {
    // The talker belongs to the key: two players saying "hi" at once are two messages.
    const key = `${line.channel}|${line.talker.toLowerCase()}|${line.text}`;
    const kept = this.recent.get(key);
    if (line.channel !== 'tell' && kept !== undefined && now - kept < REPEAT_WINDOW_MS) return;
    this.recent.set(key, now);
    if (this.recent.size > REMEMBERED_KEYS) {
      for (const [old, at] of this.recent) if (now - at > FORGET_AFTER_MS) this.recent.delete(old);
    }
    this.add({ key: this.nextKey, at: now, sessionId, line });
  }

  /** Appends an entry, dropping the oldest beyond 500, and tells every listener. */
  add(entry: ChatEntry): void {
    this.nextKey = Math.max(this.nextKey, entry.key) + 1;
    this.list = [...this.list.slice(-(MAX_ENTRIES - 1)), entry];
    this.addListeners.emit(entry);
  }

  onAdd(listener: (entry: ChatEntry) => void): () => void {
    return this.addListeners.add(listener);
  }

  /** This log is never cleared; a mirror of it in a pop-out resets when it receives a whole snapshot. */
  onReset(_listener: () => void): () => void {
    return () => undefined;
  }
}

export type ChatTabId = 'all' | 'tells' | 'group' | 'public' | 'room' | 'wiz';

export interface ChatTab {
  readonly id: ChatTabId;
  readonly label: string;
  /** Undefined for the tab of every channel. */
  readonly channels?: readonly string[];
  /** What a message typed on this tab is said on when it names no channel. */
  readonly command: string;
}

export const chatTabs: readonly ChatTab[] = [
  { id: 'all', label: 'All', command: 'gossip' },
  { id: 'tells', label: 'Tells', channels: ['tell', 'whisper', 'ask'], command: 'reply' },
  { id: 'group', label: 'Group', channels: ['gsay'], command: 'gsay' },
  {
    id: 'public',
    label: 'Public',
    channels: ['gossip', 'auction', 'congrat', 'shout', 'yell', 'quest'],
    command: 'gossip',
  },
  { id: 'room', label: 'Room', channels: ['say'], command: 'say' },
  { id: 'wiz', label: 'Wiz', channels: ['wiz'], command: 'wiz' },
];

export const tabShows = (tab: ChatTab, channel: string): boolean =>
  tab.channels === undefined || tab.channels.includes(channel);

const channelCommands = new Set([
  'tell',
  'reply',
  'gsay',
  'gossip',
  'say',
  'shout',
  'yell',
  'auction',
  'whisper',
  'ask',
  'wiz',
  'grats',
  'qsay',
]);

/**
 * The one line a chat message sends: as typed when it starts with a channel command, else after the tab's
 * command. Undefined for a blank message. The line is never split or expanded, so "gossip ok; drop all" is
 * said, not done.
 */
export function chatCommandLine(tab: ChatTab, message: string): string | undefined {
  // A pasted line break would end the line early and make the rest a command of its own.
  const trimmed = message.replace(/[\r\n]+/g, ' ').trim();
  if (trimmed === '') return undefined;
  const first = trimmed.split(/\s+/, 1)[0].toLowerCase();
  return channelCommands.has(first) ? trimmed : `${tab.command} ${trimmed}`;
}

// ESC "[" digits and ";" "m": the colour codes a channel line may carry.
const sgr = new RegExp(`${String.fromCharCode(0x1b)}\\[[0-9;]*m`, 'g');

/** The channel line without its colour codes, as the panel shows it. */
export const plainChannelText = (line: string): string => line.replace(sgr, '');
