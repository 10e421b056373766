/** A search's result: the count line and the first rows, each a button that selects its entry. */
import { memo, startTransition, useCallback, useEffect, useRef, useState, type Ref } from 'react';
import type { IndexedCodex, LibraryItem, LibraryMob } from './codexIndex';
import { hasHiddenTreasure, itemLevel, itemStatsText } from './itemValues';
import { resultRowLimit } from './libraryTables';

export interface ResultRow {
  readonly vnum: number;
  readonly name: string;
  readonly level: number;
  readonly description: string;
}

/** Item rows are kept per record: a keystroke lists the same items again and again. */
const itemRows = new WeakMap<LibraryItem, ResultRow>();

export function itemRow(item: LibraryItem): ResultRow {
  let row = itemRows.get(item);
  if (!row) {
    row = { vnum: item.vnum, name: item.name, level: itemLevel(item), description: itemStatsText(item) };
    itemRows.set(item, row);
  }
  return row;
}

export function mobRow(codex: IndexedCodex, mob: LibraryMob): ResultRow {
  const known = codex.held.get(mob.vnum)?.length ?? 0;
  return {
    vnum: mob.vnum,
    name: mob.name,
    level: mob.level ?? 0,
    description: `${known.toLocaleString()} known items${hasHiddenTreasure(mob) ? ' · Hidden treasure' : ''}`,
  };
}

export interface ResultListProps<T> {
  readonly noun: 'items' | 'mobs';
  readonly entries: readonly T[];
  /** Makes the row of one entry; called only for the rows shown. */
  readonly row: (entry: T) => ResultRow;
  readonly selected: number | null;
  readonly onPick: (vnum: number) => void;
  /** The scrolling element, for views that restore its position. */
  readonly scrollRef?: Ref<HTMLDivElement>;
}

/** One row; a row whose entry did not change with a keystroke is left as it is. */
interface RowProps {
  readonly row: ResultRow;
  readonly selected: boolean;
  readonly onPick: (vnum: number) => void;
}

const Row = memo(function Row({ row, selected, onPick }: RowProps) {
  return (
    <div role="listitem" className="library-row-item">
      <button
        type="button"
        className="library-row"
        aria-current={selected ? 'true' : undefined}
        onClick={() => onPick(row.vnum)}
      >
        <span className="library-row-name">{row.name}</span>
        <span className="library-row-level">L{row.level}</span>
        <span className="library-row-text">{row.description}</span>
      </button>
    </div>
  );
}, sameRow);

function sameRow(before: RowProps, after: RowProps): boolean {
  const [a, b] = [before.row, after.row];
  return (
    before.selected === after.selected &&
    before.onPick === after.onPick &&
    a.vnum === b.vnum &&
    a.name === b.name &&
    a.level === b.level &&
    a.description === b.description
  );
}

/** The rows drawn in the list's scrolled view, with a margin of rows either side. */
interface ViewRange {
  readonly first: number;
  readonly last: number;
}

/** Until the list has been measured every row counts as in view. */
const wholeList: ViewRange = { first: 0, last: Infinity };

const viewMargin = 3;

/**
 * Follows which rows the list shows. Read only when the browser has laid the list out anyway (a scroll or a
 * resize), never while rendering, so that finding the range forces no layout of its own.
 */
function useViewRange(): [ViewRange, (element: HTMLDivElement | null) => void] {
  const [range, setRange] = useState<ViewRange>(wholeList);
  const stopWatching = useRef<(() => void) | null>(null);
  const watch = useCallback((element: HTMLDivElement | null) => {
    stopWatching.current?.();
    stopWatching.current = null;
    if (!element) return;
    const measure = () => {
      const rowHeight = (element.firstElementChild as HTMLElement | null)?.offsetHeight ?? 0;
      if (rowHeight === 0) return;
      const rows = element.clientHeight / rowHeight;
      const top = element.scrollTop / rowHeight;
      const first = Math.max(0, Math.floor(top) - viewMargin);
      const last = Math.ceil(top + rows) + viewMargin;
      setRange((before) => (before.first === first && before.last === last ? before : { first, last }));
    };
    element.addEventListener('scroll', measure, { passive: true });
    const resizes = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(measure);
    resizes?.observe(element);
    stopWatching.current = () => {
      element.removeEventListener('scroll', measure);
      resizes?.disconnect();
    };
  }, []);
  useEffect(() => () => stopWatching.current?.(), []);
  return [range, watch];
}

function assignRef<E>(ref: Ref<E> | undefined, value: E | null): void {
  if (typeof ref === 'function') ref(value);
  else if (ref) (ref as { current: E | null }).current = value;
}

/**
 * The entries that the rows out of view show: a keystroke rewrites the rows in view at once and the others
 * only after its frame has been painted, so that the frame that answers a key carries only the few rows
 * anyone can see. A newer keystroke before then puts the catch-up off again.
 */
function useEntriesOutOfView<T>(entries: readonly T[], range: ViewRange): readonly T[] {
  const [later, setLater] = useState(entries);
  const behind = later !== entries && range !== wholeList;
  useEffect(() => {
    if (!behind) return undefined;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const frame = requestAnimationFrame(() => {
      timer = setTimeout(() => startTransition(() => setLater(entries)), 0);
    });
    return () => {
      cancelAnimationFrame(frame);
      clearTimeout(timer);
    };
  }, [behind, entries]);
  return range === wholeList ? entries : later;
}

export function ResultList<T>({ noun, entries, row, selected, onPick, scrollRef }: ResultListProps<T>) {
  const [range, watchRange] = useViewRange();
  const later = useEntriesOutOfView(entries, range);
  const listRef = useCallback(
    (element: HTMLDivElement | null) => {
      watchRange(element);
      assignRef(scrollRef, element);
    },
    [watchRange, scrollRef],
  );
  const count = Math.min(entries.length, resultRowLimit);
  const shown: ResultRow[] = [];
  for (let index = 0; index < count; index += 1) {
    const inView = index >= range.first && index <= range.last;
    const entry = inView || index >= later.length ? entries[index] : later[index];
    shown.push(row(entry as T));
  }
  const longer = entries.length > resultRowLimit ? `, showing the first ${resultRowLimit}` : '';
  return (
    <div className="library-results">
      <p className="library-count" role="status">
        {`${entries.length.toLocaleString()} ${noun}${longer}`}
      </p>
      <div className="library-rows" ref={listRef} role="list" aria-label={`Found ${noun}`}>
        {/* Rows are keyed by position: a keystroke then rewrites the texts of the rows in place instead of
            replacing up to 250 elements. */}
        {shown.map((each, index) => (
          <Row key={index} row={each} selected={each.vnum === selected} onPick={onPick} />
        ))}
      </div>
    </div>
  );
}
