/**
 * A pop-out's own game text size: kept per kind (every character pop-out shares one), the main window's
 * size until the player changes it, and stepped through the main window's sizes with a smaller one first.
 */
import { useCallback, useEffect, useLayoutEffect, useState } from 'react';
import { applyTermSize, fontSizes, loadPrefs } from '../../foundation/prefs';
import { onStoredKeyChange, readStoredJson, writeStoredJson } from '../../foundation/storage';
import { popoutSizeKey, type PopoutSizeKind } from '../../foundation/storageKeys';

/** The sizes a pop-out steps through, in pixels. */
export const popoutFontSizes: readonly number[] = [10, ...fontSizes];

/**
 * One step from `current` through the pop-out sizes: from the nearest size (the smaller on a tie), one
 * entry in the given direction, never past either end.
 */
export function steppedTextSize(current: number, step: -1 | 1): number {
  let nearest = 0;
  popoutFontSizes.forEach((size, at) => {
    if (Math.abs(size - current) < Math.abs(popoutFontSizes[nearest] - current)) nearest = at;
  });
  const next = Math.min(popoutFontSizes.length - 1, Math.max(0, nearest + step));
  return popoutFontSizes[next];
}

function storedSize(kind: PopoutSizeKind): number {
  const stored = readStoredJson(popoutSizeKey(kind), null);
  return typeof stored === 'number' && Number.isFinite(stored) && stored > 0 ? stored : loadPrefs().fontSize;
}

/** The pop-out's text size, applied to the page, and the step that changes and stores it. */
export function usePopoutTextSize(kind: PopoutSizeKind): (step: -1 | 1) => void {
  const [size, setSize] = useState(() => storedSize(kind));
  useLayoutEffect(() => applyTermSize(size), [size]);
  useEffect(() => onStoredKeyChange(popoutSizeKey(kind), () => setSize(storedSize(kind))), [kind]);
  return useCallback(
    (step: -1 | 1) =>
      setSize((current) => {
        const next = steppedTextSize(current, step);
        writeStoredJson(popoutSizeKey(kind), next);
        return next;
      }),
    [kind],
  );
}
