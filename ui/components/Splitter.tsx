import { useRef, type CSSProperties, type PointerEvent } from 'react';

export interface SplitterProps {
  /** "vertical": a bar between columns, dragged sideways; "horizontal": between rows, dragged up and down. */
  readonly direction: 'vertical' | 'horizontal';
  /** What the bar resizes, for assistive technology; the tooltip adds " (drag)". */
  readonly label: string;
  /** A press starts a drag: take the sizes the drag starts from. */
  readonly onStart: () => void;
  /** Each move during the drag: the distance in pixels from the press point along the bar's direction. */
  readonly onDrag: (distance: number) => void;
  readonly className?: string;
  readonly style?: CSSProperties;
}

/**
 * A drag handle between two panels. It captures the pointer on a press, so a drag that leaves the bar (or
 * crosses a game-text view that would take the events) keeps resizing until the button is released.
 */
export function Splitter({ direction, label, onStart, onDrag, className, style }: SplitterProps) {
  const pressedAt = useRef<number | null>(null);
  const along = (event: PointerEvent) => (direction === 'vertical' ? event.clientX : event.clientY);
  const end = () => {
    pressedAt.current = null;
  };
  return (
    <div
      role="separator"
      aria-orientation={direction}
      aria-label={label}
      title={`${label} (drag)`}
      className={['splitter', `splitter-${direction}`, className].filter(Boolean).join(' ')}
      style={style}
      onPointerDown={(event) => {
        if (event.button !== 0) return;
        event.preventDefault();
        event.currentTarget.setPointerCapture?.(event.pointerId);
        pressedAt.current = along(event);
        onStart();
      }}
      onPointerMove={(event) => {
        if (pressedAt.current !== null) onDrag(along(event) - pressedAt.current);
      }}
      onPointerUp={end}
      onPointerCancel={end}
      onLostPointerCapture={end}
    />
  );
}
