/**
 * The grid of character windows with its resize bars: one column bar from two panes on, one row bar from
 * three. A drag reads the grid's size once, at the press, and every move stores the rounded, clamped split.
 */
import { useRef, type CSSProperties, type ReactNode } from 'react';
import { Splitter } from '../../components/Splitter';
import type { LayoutSettings } from '../layout';
import { gridBars, gridSplitAfterDrag } from './resizeBars';

export interface CharacterGridProps {
  /** How many panes the grid lays out, 1 to 4. */
  readonly count: number;
  readonly gridCol: number;
  readonly gridRow: number;
  /** False where the grid keeps one column (screen-reader mode, narrow screens): no bars. */
  readonly resizable: boolean;
  readonly setLayout: (change: Partial<LayoutSettings>) => void;
  readonly children: ReactNode;
}

export function CharacterGrid({
  count,
  gridCol,
  gridRow,
  resizable,
  setLayout,
  children,
}: CharacterGridProps) {
  const gridRef = useRef<HTMLDivElement>(null);
  const drag = useRef({ start: 0, extent: 0 });
  const style = {
    '--col': `${gridCol}%`,
    '--col2': `${100 - gridCol}%`,
    '--row': `${gridRow}%`,
    '--row2': `${100 - gridRow}%`,
  } as CSSProperties;
  const bars = resizable ? gridBars(count, gridCol, gridRow) : {};
  const startDrag = (start: number, side: 'width' | 'height') => {
    drag.current = { start, extent: gridRef.current?.getBoundingClientRect()[side] ?? 0 };
  };
  const splitAfter = (distance: number) =>
    gridSplitAfterDrag(drag.current.start, distance, drag.current.extent);

  return (
    <div ref={gridRef} className="grid" data-count={count} style={style}>
      {children}
      {bars.column !== undefined && (
        <Splitter
          direction="vertical"
          label="Resize the character windows"
          className="grid-splitter"
          style={{ left: bars.column }}
          onStart={() => startDrag(gridCol, 'width')}
          onDrag={(distance) => setLayout({ gridCol: splitAfter(distance) })}
        />
      )}
      {bars.row !== undefined && (
        <Splitter
          direction="horizontal"
          label="Resize the character window rows"
          className="grid-splitter"
          style={{ top: bars.row.top, left: bars.row.left }}
          onStart={() => startDrag(gridRow, 'height')}
          onDrag={(distance) => setLayout({ gridRow: splitAfter(distance) })}
        />
      )}
    </div>
  );
}
