/** The help view's left column: the search, opening a topic by name, and the help index's topics. */
import type { ReactNode } from 'react';
import { helpIndexBadge } from './helpDraft';
import { LOADING_HELP, topicCount } from './helpEditorTexts';
import type { Payload } from '../../session/builder/builderReplies';

export interface HelpTopicListProps {
  /** The Build window's view tabs, drawn at the top of the column. */
  readonly tabs?: ReactNode;
  /** The help index, sorted by name; null while it loads or after it failed. */
  readonly index: readonly Payload[] | null;
  /** Why the index could not be read; empty when it could. */
  readonly error: string;
  readonly query: string;
  /** The open draft's keywords, which mark the topic open. */
  readonly openKeywords: string | undefined;
  readonly busy: boolean;
  readonly onQuery: (query: string) => void;
  readonly onOpen: (name: string, forceNew: boolean) => void;
  readonly onRetry: () => void;
}

export function HelpTopicList(props: HelpTopicListProps) {
  const { index, error, query, busy } = props;
  const wanted = query.trim().toLowerCase();
  const rows = index?.filter((entry) => String(entry.name).toLowerCase().includes(wanted)) ?? [];
  const open = props.openKeywords?.trim().toLowerCase();
  const blank = query.trim() === '';
  return (
    <div className="build-list help-list">
      {props.tabs}
      <input
        type="search"
        aria-label="Search help topics alphabetically"
        placeholder="Search help topics alphabetically"
        value={query}
        onChange={(event) => props.onQuery(event.target.value)}
      />
      <div className="build-actions">
        <button type="button" disabled={blank || busy} onClick={() => props.onOpen(query, false)}>
          Open “{query.trim()}”
        </button>
        <button type="button" disabled={blank || busy} onClick={() => props.onOpen(query, true)}>
          + New Topic
        </button>
      </div>
      {error !== '' ? (
        <div className="build-count" role="alert">
          <p>{error}</p>
          <button type="button" onClick={props.onRetry}>
            Try again
          </button>
        </div>
      ) : (
        <p className="build-count" role="status">
          {index ? topicCount(rows.length, index.length) : LOADING_HELP}
        </p>
      )}
      <ul className="build-rows" aria-label="Help topics">
        {rows.map((entry) => {
          const name = String(entry.name);
          return (
            <li key={name}>
              <button
                type="button"
                className="help-topic"
                aria-current={name.toLowerCase() === open ? 'true' : undefined}
                disabled={busy}
                onClick={() => props.onOpen(name, false)}
              >
                <span>{name}</span>
                <span className="help-badge">{helpIndexBadge(entry)}</span>
              </button>
            </li>
          );
        })}
      </ul>
    </div>
  );
}
