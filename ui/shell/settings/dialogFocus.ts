import { useLayoutEffect, type RefObject } from 'react';

/**
 * The focus goes to `first` when a dialog opens. When it closes, the element that had the focus before gets
 * it back if the focus was inside the dialog or nowhere in particular; a focus the player has since put
 * elsewhere stays there.
 */
export function useDialogFocus(dialog: RefObject<HTMLElement>, first: RefObject<HTMLElement>): void {
  useLayoutEffect(() => {
    const before = document.activeElement;
    const element = dialog.current;
    first.current?.focus();
    return () => {
      const now = document.activeElement;
      const nowhere = now === null || now === document.body;
      const inside = now !== null && element?.contains(now) === true;
      if (before instanceof HTMLElement && before.isConnected && (nowhere || inside)) before.focus();
    };
  }, [dialog, first]);
}
