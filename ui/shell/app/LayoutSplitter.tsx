/** A resize bar for one size of the main window's layout, which reads the size it starts from once, at the press. */
import { useRef } from 'react';
import { Splitter, type SplitterProps } from '../../components/Splitter';

export interface LayoutSplitterProps extends Pick<SplitterProps, 'direction' | 'label'> {
  readonly size: number;
  /** The size after a drag of `distance` pixels from `start`. */
  readonly after: (start: number, distance: number) => number;
  readonly onSize: (size: number) => void;
}

export function LayoutSplitter({ direction, label, size, after, onSize }: LayoutSplitterProps) {
  const start = useRef(0);
  return (
    <Splitter
      direction={direction}
      label={label}
      onStart={() => {
        start.current = size;
      }}
      onDrag={(distance) => onSize(after(start.current, distance))}
    />
  );
}
