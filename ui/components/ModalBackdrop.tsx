import { useRef, type HTMLAttributes, type KeyboardEvent, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { availableElements } from './focusable';
import { useFocusInside } from './focusInside';
import { useShownModalLayer } from './modalLayers';

export interface ModalBackdropProps extends HTMLAttributes<HTMLDivElement> {
  readonly children: ReactNode;
  readonly className?: string;
}

/** With nothing to focus inside, the backdrop itself keeps the focus. */
const itself = (backdrop: HTMLElement) => backdrop;

/**
 * A page-covering modal layer that holds the keyboard focus while it is shown: the focus moves into it,
 * Tab and Shift+Tab go round its controls, and when it goes away the focus returns to where it was. While
 * it is shown, `modalLayerShown` says so.
 */
export function ModalBackdrop({ children, className, onKeyDown, ...attributes }: ModalBackdropProps) {
  const backdropRef = useRef<HTMLDivElement>(null);
  useShownModalLayer(backdropRef);
  useFocusInside(backdropRef, itself);

  const keepFocusInside = (event: KeyboardEvent<HTMLDivElement>) => {
    onKeyDown?.(event);
    if (event.defaultPrevented || event.key !== 'Tab') return;
    const backdrop = event.currentTarget;
    if (!(event.target instanceof Node) || !backdrop.contains(event.target)) return;
    const controls = availableElements(backdrop);
    const first = controls[0];
    const last = controls[controls.length - 1];
    let next: HTMLElement | undefined;
    if (!first || !last) next = backdrop;
    else if (event.shiftKey && (event.target === first || event.target === backdrop)) next = last;
    else if (!event.shiftKey && (event.target === last || event.target === backdrop)) next = first;
    if (!next) return;
    event.preventDefault();
    next.focus();
  };

  return createPortal(
    <div
      {...attributes}
      ref={backdropRef}
      className={className ? `modal-back ${className}` : 'modal-back'}
      tabIndex={-1}
      onKeyDown={keepFocusInside}
    >
      {children}
    </div>,
    document.body,
  );
}
