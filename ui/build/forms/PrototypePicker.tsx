/**
 * A field that chooses an item or a mobile by number, with suggestions from the builder Library as the
 * builder types. A typed number is always taken, known or not, so a builder can name a prototype the
 * snapshot has not caught up with; the field then says it could not check it.
 */
import { useEffect, useId, useMemo, useRef, useState, type KeyboardEvent } from 'react';
import { LibraryRefreshRow } from '../../map/LibraryRefreshRow';
import { useLibrary } from '../../map/useLibrary';
import { pickerCandidates, pickerMatches, typedPick, type PickerCandidate } from './pickerMatches';
// The refresh row is drawn as the Library views draw it.
import '../../map/library/library.css';
import './prototypePicker.css';

export interface PrototypePickerProps {
  /** "item" picks objects; any other kind picks mobiles. */
  readonly kind: string;
  readonly label: string;
  /** The chosen prototype; none when below 1. */
  readonly value: number | null;
  /** The zone being built, whose prototypes come first. */
  readonly zone: number | null;
  /** Rows [vnum, name] the form already knows, offered while the Library has no snapshot. */
  readonly fallback?: readonly (readonly [vnum: number, name: string])[];
  readonly onPick: (vnum: number, keywords: string) => void;
  readonly disabled?: boolean;
}

/** How long a click on a suggestion has to land before leaving the field takes the typed text. */
const LEAVE_DELAY_MS = 120;
const noRows: readonly (readonly [number, string])[] = [];

export function PrototypePicker({
  kind,
  label,
  value,
  zone,
  fallback = noRows,
  onPick,
  disabled,
}: PrototypePickerProps) {
  const library = useLibrary();
  const { codex } = library;
  const id = useId();
  const [query, setShownQuery] = useState<string | null>(null);
  const [highlight, setHighlight] = useState(0);
  const [message, setMessage] = useState('');
  // The leave timer reads the query as it stands when it fires, not as it stood when the field was left.
  const queryRef = useRef(query);
  const setQuery = (next: string | null) => {
    queryRef.current = next;
    setShownQuery(next);
  };
  const leaveTimer = useRef<ReturnType<typeof setTimeout>>(undefined);
  useEffect(() => () => clearTimeout(leaveTimer.current), []);

  const candidates = useMemo(
    () => pickerCandidates(codex, kind, fallback, zone),
    [codex, kind, fallback, zone],
  );
  const offering = library.status === 'ready' && library.provenance === 'connected';
  const matches = offering && query !== null ? pickerMatches(candidates, query, zone) : [];
  const chosen =
    value !== null && value >= 1 ? candidates.find((candidate) => candidate.vnum === value) : undefined;
  const shown =
    query ??
    (chosen ? `${chosen.name} (#${chosen.vnum})` : value !== null && value >= 1 ? String(value) : '');
  const active = matches[Math.min(highlight, matches.length - 1)];
  const optionId = (vnum: number) => `${id}-option-${vnum}`;

  const pick = (candidate: PickerCandidate) => {
    if (!library.canPick(codex)) return;
    clearTimeout(leaveTimer.current);
    onPick(candidate.vnum, candidate.keywords);
    setQuery(null);
    setMessage('');
  };

  const leave = () => {
    const typed = queryRef.current;
    setQuery(null);
    if (typed === null || !library.canEnter) return;
    const taken = typedPick(typed, candidates, library.canPick(codex));
    if (taken === null) return;
    if ('vnum' in taken) onPick(taken.vnum, taken.keywords);
    setMessage(taken.message ?? '');
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      if (matches.length === 0) return;
      event.preventDefault();
      const step = event.key === 'ArrowDown' ? 1 : -1;
      setHighlight((matches.length + Math.min(highlight, matches.length - 1) + step) % matches.length);
    } else if (event.key === 'Enter' && active) {
      event.preventDefault();
      pick(active);
      event.currentTarget.blur();
    } else if (event.key === 'Escape' && query !== null) {
      event.preventDefault();
      event.stopPropagation();
      setQuery(null);
    }
  };

  return (
    <div className="prototype-picker">
      <label htmlFor={`${id}-field`}>{label}</label>
      <div className="prototype-picker__field">
        <input
          id={`${id}-field`}
          type="text"
          role="combobox"
          autoComplete="off"
          aria-autocomplete="list"
          aria-expanded={matches.length > 0}
          aria-controls={`${id}-matches`}
          aria-activedescendant={active ? optionId(active.vnum) : undefined}
          aria-describedby={`${id}-about`}
          placeholder={`Search ${kind === 'item' ? 'items' : 'creatures'} by name, or type a number`}
          disabled={disabled}
          value={shown}
          onFocus={(event) => {
            clearTimeout(leaveTimer.current);
            event.currentTarget.select();
          }}
          onChange={(event) => {
            setQuery(event.target.value);
            setHighlight(0);
          }}
          onKeyDown={onKeyDown}
          onBlur={() => {
            clearTimeout(leaveTimer.current);
            leaveTimer.current = setTimeout(leave, LEAVE_DELAY_MS);
          }}
        />
        <ul
          id={`${id}-matches`}
          role="listbox"
          aria-label={`${label} suggestions`}
          hidden={matches.length === 0}
        >
          {matches.map((match) => (
            <li
              key={match.vnum}
              id={optionId(match.vnum)}
              role="option"
              aria-selected={match === active}
              className={match === active ? 'prototype-picker__match is-active' : 'prototype-picker__match'}
              // Pressing keeps the focus in the field, so the leave rule does not race the pick.
              onMouseDown={(event) => event.preventDefault()}
              onClick={() => pick(match)}
            >
              <span>{match.name}</span> <span className="prototype-picker__vnum">#{match.vnum}</span>
              {zone !== null && match.zone === zone ? ' · this zone' : ''}
            </li>
          ))}
        </ul>
      </div>
      <p id={`${id}-about`} className="prototype-picker__about">
        {aboutText(kind, value, chosen, zone, codex !== null)}
        {message !== '' && <span role="alert"> {message}</span>}
      </p>
      <LibraryRefreshRow library={library} />
    </div>
  );
}

/** The line under the field: what is chosen, or how the field finds things. */
function aboutText(
  kind: string,
  value: number | null,
  chosen: PickerCandidate | undefined,
  zone: number | null,
  snapshot: boolean,
): string {
  if (value === null || value < 1)
    return snapshot
      ? `Searches the loaded ${kind} Library by name or keyword.`
      : 'Enter a prototype number manually, or refresh the Library for suggestions.';
  if (!chosen?.name) return `#${value}`;
  const elsewhere =
    kind === 'item' && zone !== null && chosen.zone !== null && chosen.zone !== zone
      ? " (another zone: only an implementor's script can load it)"
      : '';
  return `#${value}: ${chosen.name}${elsewhere}`;
}
