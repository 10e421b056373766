/** A search's result: the count line and the first rows, each a button that selects its entry. */
import { memo, type Ref } from 'react';
import type { IndexedCodex, LibraryItem, LibraryMob } from './codexIndex';
import { hasHiddenTreasure, itemLevel, itemStatsText } from './itemValues';
import { resultRowLimit } from './libraryTables';

export interface ResultRow {
  readonly vnum: number;
  readonly name: string;
  readonly level: number;
  readonly description: string;
}

export function itemRow(item: LibraryItem): ResultRow {
  return { vnum: item.vnum, name: item.name, level: itemLevel(item), description: itemStatsText(item) };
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

export function ResultList<T>({ noun, entries, row, selected, onPick, scrollRef }: ResultListProps<T>) {
  const shown = entries.slice(0, resultRowLimit).map(row);
  const longer = entries.length > resultRowLimit ? `, showing the first ${resultRowLimit}` : '';
  return (
    <div className="library-results">
      <p className="library-count" role="status">
        {`${entries.length.toLocaleString()} ${noun}${longer}`}
      </p>
      <div className="library-rows" ref={scrollRef} role="list" aria-label={`Found ${noun}`}>
        {/* Rows are keyed by position: a keystroke then rewrites the texts of the rows in place instead of
            replacing up to 250 elements. */}
        {shown.map((each, index) => (
          <Row key={index} row={each} selected={each.vnum === selected} onPick={onPick} />
        ))}
      </div>
    </div>
  );
}
