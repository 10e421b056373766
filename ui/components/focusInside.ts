import { useLayoutEffect, useState, type RefObject } from 'react';
import { availableElements } from './focusable';

/**
 * Takes the keyboard focus into a layer while it is shown, and gives it back when the layer goes.
 *
 * The element that had the focus when the layer was made (its opener) is remembered before anything in the
 * layer takes the focus. When the layer is shown, unless the focus is already inside it, its first enabled,
 * visible control takes the focus, else `fallback` of the layer (an element that can take the focus without
 * being in the tab order). When the layer goes, the opener gets the focus back if it is still in the document
 * and the focus is inside the layer or nowhere in particular; a focus the player has since put elsewhere
 * stays there.
 */
export function useFocusInside(
  layer: RefObject<HTMLElement>,
  fallback: (layer: HTMLElement) => HTMLElement | null,
): void {
  const [opener] = useState(() => document.activeElement);

  useLayoutEffect(() => {
    const element = layer.current;
    if (!element) return;
    if (!element.contains(document.activeElement))
      (availableElements(element)[0] ?? fallback(element))?.focus();
    return () => {
      const focus = document.activeElement;
      const focusIsFree = focus === null || focus === document.body || element.contains(focus);
      if (opener instanceof HTMLElement && opener.isConnected && focusIsFree) opener.focus();
    };
  }, [layer, fallback, opener]);
}
