import { useId, useLayoutEffect, useRef, useState, type MouseEvent, type ReactNode } from 'react';
import { availableElements } from './focusable';

export interface ToolsMenuProps {
  readonly label?: string;
  readonly children: ReactNode;
  /** With `onOpenChange`, the caller keeps the open state; without both, the menu keeps its own. */
  readonly open?: boolean;
  readonly onOpenChange?: (open: boolean) => void;
}

/** How close the panel may come to the page's left and right edges, in pixels. */
const pageEdgeGap = 12;

/** What the menu panel takes the focus on when it opens. */
const firstControl = 'button,a[href],select,input,summary';

/**
 * How far the panel must move sideways to keep the gap to both page edges: right (positive) when its left
 * edge is too close, else left (negative) when its right edge is, else not at all.
 */
export function popoverShift(
  panel: { readonly left: number; readonly right: number },
  pageWidth: number,
): number {
  if (panel.left < pageEdgeGap) return pageEdgeGap - panel.left;
  if (panel.right > pageWidth - pageEdgeGap) return pageWidth - pageEdgeGap - panel.right;
  return 0;
}

/**
 * The toolbar's drop-down menu. Opening it moves the focus into the panel; Escape closes it and returns the
 * focus to its button; a resize of the page, or choosing a button or link inside (one marked
 * data-keep-tools-open excepted), closes it. A click outside leaves it open.
 */
export function ToolsMenu({ label = 'Tools', children, open, onOpenChange }: ToolsMenuProps) {
  const [ownOpen, setOwnOpen] = useState(false);
  const controlled = open !== undefined && onOpenChange !== undefined;
  const isOpen = controlled ? open : ownOpen;
  const triggerRef = useRef<HTMLButtonElement>(null);
  const panelRef = useRef<HTMLDivElement>(null);
  const panelId = useId();

  // The latest way to change the open state, for listeners that live while the menu is open.
  const changeOpen = useRef<(next: boolean) => void>(() => undefined);
  useLayoutEffect(() => {
    changeOpen.current = (next: boolean) => {
      if (!controlled) setOwnOpen(next);
      onOpenChange?.(next);
    };
  });

  useLayoutEffect(() => {
    const panel = panelRef.current;
    if (!isOpen || !panel) return;
    panel.style.setProperty(
      '--toolbar-popover-shift',
      `${popoverShift(panel.getBoundingClientRect(), window.innerWidth)}px`,
    );
    const frame = requestAnimationFrame(() => availableElements(panel, firstControl)[0]?.focus());
    const closeOnEscape = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      event.stopImmediatePropagation();
      changeOpen.current(false);
      triggerRef.current?.focus();
    };
    const closeOnResize = () => changeOpen.current(false);
    window.addEventListener('keydown', closeOnEscape, true);
    window.addEventListener('resize', closeOnResize);
    return () => {
      cancelAnimationFrame(frame);
      window.removeEventListener('keydown', closeOnEscape, true);
      window.removeEventListener('resize', closeOnResize);
    };
  }, [isOpen]);

  const closeOnChoice = (event: MouseEvent<HTMLDivElement>) => {
    const choice = event.target instanceof Element ? event.target.closest('button,a') : null;
    if (!choice || !event.currentTarget.contains(choice) || choice.hasAttribute('data-keep-tools-open'))
      return;
    changeOpen.current(false);
  };

  return (
    <div className="toolbar-menu">
      <button
        ref={triggerRef}
        type="button"
        className="toolbar-menu__trigger"
        aria-haspopup="dialog"
        aria-expanded={isOpen}
        aria-controls={panelId}
        onClick={() => changeOpen.current(!isOpen)}
        onKeyDown={(event) => {
          if (event.key !== 'ArrowDown') return;
          event.preventDefault();
          changeOpen.current(true);
        }}
      >
        {label}
        <span aria-hidden="true"> ⌄</span>
      </button>
      {isOpen && (
        <div
          ref={panelRef}
          id={panelId}
          className="toolbar-popover"
          role="dialog"
          aria-label={label}
          onClick={closeOnChoice}
        >
          {children}
        </div>
      )}
    </div>
  );
}
