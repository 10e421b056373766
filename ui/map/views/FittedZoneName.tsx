/**
 * A zone name sized to the space it has: measured in weight 650 at 22 pixels and shown at
 * 22 × available width ÷ measured width pixels, between 10 and 22.
 */
import { useLayoutEffect, useRef, useState } from 'react';

const FULL_SIZE = 22;
const SMALLEST = 10;

let measuring: CanvasRenderingContext2D | null | undefined;

/** The text's width at full size, or null where the page cannot measure text. */
function measuredWidth(text: string, family: string): number | null {
  if (measuring === undefined) measuring = document.createElement('canvas').getContext('2d');
  if (!measuring) return null;
  measuring.font = `650 ${FULL_SIZE}px ${family}`;
  return measuring.measureText(text).width;
}

/** The font size that fits a text measured at full size into the available width. */
export function fittedSize(measured: number | null, available: number): number {
  if (measured === null || measured <= 0 || available <= 0) return FULL_SIZE;
  return Math.min(FULL_SIZE, Math.max(SMALLEST, (FULL_SIZE * available) / measured));
}

export function FittedZoneName({ name }: { readonly name: string }) {
  const boxRef = useRef<HTMLSpanElement>(null);
  const [size, setSize] = useState(FULL_SIZE);
  useLayoutEffect(() => {
    const box = boxRef.current;
    const span = box?.firstElementChild;
    if (!box || !span) return;
    const fit = () => {
      const family = getComputedStyle(span).fontFamily || 'sans-serif';
      setSize(fittedSize(measuredWidth(name, family), box.clientWidth));
    };
    fit();
    if (typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(fit);
    observer.observe(box);
    return () => observer.disconnect();
  }, [name]);
  return (
    <span className="fitted-zone-box" ref={boxRef}>
      <span className="fitted-zone-name" style={{ fontSize: `${size}px` }} title={name}>
        {name}
      </span>
    </span>
  );
}
