/** The elements that can take the keyboard focus inside a modal layer. */
export const focusableSelector = 'button,input,select,textarea,a[href],[tabindex]:not([tabindex="-1"])';

/**
 * The elements inside `root` that match `selector`, are enabled and are visible (have a layout box), in
 * document order.
 */
export function availableElements(root: Element, selector: string = focusableSelector): HTMLElement[] {
  return Array.from(root.querySelectorAll<HTMLElement>(selector)).filter(
    (element) => !element.matches(':disabled') && element.getClientRects().length > 0,
  );
}
