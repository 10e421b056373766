import { useLayoutEffect, type RefObject } from 'react';

/**
 * The modal layers shown now. The key routing asks on every key press whether one is, so the layers enter
 * themselves here as they come and go instead of the page being searched for them.
 */
const shownLayers = new Set<Element>();

/** True while a modal layer is shown: keyboard focus moves and typing are left to it. */
export function modalLayerShown(): boolean {
  for (const layer of shownLayers) {
    if (layer.isConnected) return true;
    // Taken out of the page without being unmounted, as when the window that held it closed.
    shownLayers.delete(layer);
  }
  return false;
}

/** Enters the layer as shown from its first commit until it is unmounted. */
export function useShownModalLayer(layer: RefObject<Element>): void {
  useLayoutEffect(() => {
    const element = layer.current;
    if (!element) return;
    shownLayers.add(element);
    return () => {
      shownLayers.delete(element);
    };
  }, [layer]);
}
