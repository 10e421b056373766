/**
 * The chat: the log of every character's channel talk in tabs by channel group, unread counts, and a line
 * to speak on a channel as any of the characters.
 */
import './panels.css';
import { useCallback, useEffect, useLayoutEffect, useRef, useState, type CSSProperties } from 'react';
import { useSubscription } from '../components/useStore';
import {
  chatCommandLine,
  chatTabs,
  plainChannelText,
  tabShows,
  type ChatEntry,
  type ChatLog,
  type ChatTabId,
} from './chatLog';
import { linkifyText } from '../session/gameLinks';
import { openWebLink } from '../character/webLinks';

/** A character the chat can speak as. */
export interface ChatSpeaker {
  readonly id: string;
  /** Sends lines exactly as given, one command each. */
  sendLines(lines: readonly string[]): void;
}

export interface ChatPanelProps {
  /** The main window's log, or a pop-out's copy of it, which resets when it receives a whole snapshot. */
  readonly log: Pick<ChatLog, 'entries' | 'onAdd' | 'onReset'>;
  readonly sessions: readonly ChatSpeaker[];
  readonly masterId: string | null;
  readonly names: ReadonlyMap<string, string>;
  readonly onPopout?: () => void;
  readonly onHide?: () => void;
  readonly fill?: boolean;
  readonly input?: boolean;
  readonly height?: number;
}

const two = (value: number) => String(value).padStart(2, '0');

function ChatLine({ entry }: { readonly entry: ChatEntry }) {
  const at = new Date(entry.at);
  const { channel, self, line } = entry.line;
  return (
    <p className={`ch-${channel}${self ? ' mine' : ''}`}>
      <time dateTime={at.toISOString()}>{`[${two(at.getHours())}:${two(at.getMinutes())}]`}</time>{' '}
      {`[${channel}] `}
      {linkifyText(plainChannelText(line)).map((piece, index) =>
        piece.href === undefined ? (
          piece.text
        ) : (
          <a
            key={index}
            href={piece.href}
            target="_blank"
            rel="noreferrer"
            onClick={(event) => void openWebLink(event, piece.href ?? '')}
          >
            {piece.text}
          </a>
        ),
      )}
    </p>
  );
}

export function ChatPanel({
  log,
  sessions,
  masterId,
  names,
  onPopout,
  onHide,
  fill = false,
  input = true,
  height,
}: ChatPanelProps) {
  const subscribe = useCallback(
    (onChange: () => void) => {
      const offAdd = log.onAdd(onChange);
      const offReset = log.onReset(onChange);
      return () => {
        offAdd();
        offReset();
      };
    },
    [log],
  );
  const entries = useSubscription(subscribe, () => log.entries);
  const [tabId, setTabId] = useState<ChatTabId>('all');
  const [unread, setUnread] = useState<Readonly<Partial<Record<ChatTabId, number>>>>({});
  const [speakerId, setSpeakerId] = useState<string | null>(null);
  const [draft, setDraft] = useState('');
  const tab = chatTabs.find((candidate) => candidate.id === tabId) ?? chatTabs[0];

  useEffect(
    () =>
      log.onAdd((entry) => {
        setUnread((counts) => {
          const raised = chatTabs.filter(
            (other) => other.id !== 'all' && other.id !== tabId && tabShows(other, entry.line.channel),
          );
          if (raised.length === 0) return counts;
          const next = { ...counts };
          for (const other of raised) next[other.id] = (next[other.id] ?? 0) + 1;
          return next;
        });
      }),
    [log, tabId],
  );

  const shown = entries.filter((entry) => tabShows(tab, entry.line.channel));
  const list = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    const element = list.current;
    if (element !== null) element.scrollTop = element.scrollHeight;
  }, [shown.length, tabId]);

  const speaker =
    sessions.find((session) => session.id === speakerId) ??
    sessions.find((session) => session.id === masterId) ??
    sessions[0];

  const choose = (id: ChatTabId) => {
    setTabId(id);
    setUnread((counts) => ({ ...counts, [id]: 0 }));
  };

  const speak = () => {
    const line = chatCommandLine(tab, draft);
    if (line === undefined || speaker === undefined) return;
    speaker.sendLines([line]);
    setDraft('');
  };

  const classes = ['chat', fill && 'fill', !input && 'no-input'].filter(Boolean).join(' ');
  const style: CSSProperties | undefined = !fill && height !== undefined ? { height } : undefined;
  return (
    <section className={classes} aria-label="Chat" style={style}>
      <header className="chat-head">
        <div role="tablist" aria-label="Channels">
          {chatTabs.map((candidate) => (
            <button
              key={candidate.id}
              type="button"
              role="tab"
              aria-selected={candidate.id === tabId}
              onClick={() => choose(candidate.id)}
            >
              {candidate.label}
              {(unread[candidate.id] ?? 0) > 0 && <span className="unread">{unread[candidate.id]}</span>}
            </button>
          ))}
        </div>
        {onHide && (
          <button
            type="button"
            title="Hide the chat panel; Show chat in the top bar brings it back"
            onClick={onHide}
          >
            Hide chat
          </button>
        )}
        {onPopout && (
          <button type="button" title="Open chat in its own window" onClick={onPopout}>
            Pop out
          </button>
        )}
      </header>
      <div className="chat-log" ref={list} role="log">
        {shown.length === 0 ? (
          <p className="chat-empty">Nothing here yet. Chat from every character shows up in this panel.</p>
        ) : (
          shown.map((entry) => <ChatLine key={entry.key} entry={entry} />)
        )}
      </div>
      {input && (
        <div className="chat-input">
          <label>
            Speak as{' '}
            <select
              value={speaker?.id ?? ''}
              disabled={sessions.length === 0}
              onChange={(event) => setSpeakerId(event.target.value)}
            >
              {sessions.map((session) => (
                <option key={session.id} value={session.id}>
                  {names.get(session.id) ?? session.id}
                </option>
              ))}
            </select>
          </label>
          <input
            aria-label="Chat message"
            value={draft}
            disabled={sessions.length === 0}
            placeholder={sessions.length === 0 ? 'Add a character to chat' : `${tab.command} …`}
            onChange={(event) => setDraft(event.target.value)}
            onKeyDown={(event) => {
              if (event.key === 'Enter') speak();
            }}
          />
        </div>
      )}
    </section>
  );
}
