/** A search's result: the count line and the first rows, each a button that selects its entry. */
import type { Ref } from 'react';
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

export function ResultList<T>({ noun, entries, row, selected, onPick, scrollRef }: ResultListProps<T>) {
  const shown = entries.slice(0, resultRowLimit).map(row);
  const longer = entries.length > resultRowLimit ? `, showing the first ${resultRowLimit}` : '';
  return (
    <div className="library-results">
      <p className="library-count" role="status">
        {`${entries.length.toLocaleString()} ${noun}${longer}`}
      </p>
      <div className="library-rows" ref={scrollRef} role="list" aria-label={`Found ${noun}`}>
        {shown.map((each) => (
          <div role="listitem" key={each.vnum}>
            <button
              type="button"
              className="library-row"
              aria-current={each.vnum === selected ? 'true' : undefined}
              onClick={() => onPick(each.vnum)}
            >
              <span className="library-row-name">{each.name}</span>
              <span className="library-row-level">L{each.level}</span>
              <span className="library-row-text">{each.description}</span>
            </button>
          </div>
        ))}
      </div>
    </div>
  );
}
