/**
 * The inspection popup of one container of anchors: hovering or focusing an anchor opens its card after a
 * short pause, a click or Enter opens it pinned, and anything that may make the card stale closes it.
 */
import {
  useCallback,
  useEffect,
  useRef,
  useState,
  type FocusEvent,
  type KeyboardEvent,
  type MouseEvent,
  type ReactNode,
} from 'react';
import { createPortal } from 'react-dom';
import { autoInspectOn } from '../../foundation/prefs';
import { parseInspectionRef } from '../../session/engineInspectionRef';
import type { InspectionRef } from '../../session/gameLine';
import { statusName, type SessionData } from '../../session/sessionData';
import { useClientPrefs } from '../prefsHooks';
import { useSessionData } from '../viewHooks';
import { inspectionAvailable } from './availability';
import type { InspectionCard } from './inspectionCard';
import { InspectionLoader, type LoadingSession } from './InspectionLoader';
import { InspectionPopup } from './InspectionPopup';
import './inspection.css';

/** How long the pointer rests on an anchor before its card opens, and leaves before it closes. */
export const INSPECTION_DELAY_MS = 220;
const MAX_WIDTH = 560;
const MAX_HEIGHT = 640;
const MARGIN = 8;

/** What the popup needs of a session: loading, and the changes that close the card. */
export interface InspectionPopupSession extends LoadingSession {
  onData(listener: () => void): () => void;
  onLines(listener: (batch: readonly unknown[]) => void): () => void;
  onGmcp?(listener: (pkg: string, data: unknown) => void): () => void;
}

interface OpenPopup {
  readonly anchor: HTMLElement;
  /** The anchor's reference as written on it, to notice a change. */
  readonly anchorText: string;
  readonly target: InspectionRef;
  readonly epoch: number | undefined;
  readonly character: string | undefined;
  readonly x: number;
  readonly y: number;
  readonly pinned: boolean;
  readonly index: number;
  readonly card?: InspectionCard;
  readonly error?: string;
}

/** The handlers to put on the element that holds the anchors. */
export interface InspectionHandlers {
  readonly onMouseOver: (event: MouseEvent) => void;
  readonly onMouseOut: (event: MouseEvent) => void;
  readonly onFocus: (event: FocusEvent) => void;
  readonly onBlur: (event: FocusEvent) => void;
  readonly onClick: (event: MouseEvent) => void;
  readonly onKeyDown: (event: KeyboardEvent) => void;
}

export interface InspectionPopupView {
  readonly handlers: InspectionHandlers;
  /** The popup, rendered into the page's inspection layer; null while closed. */
  readonly popup: ReactNode;
  readonly available: boolean;
}

function anchorOf(target: EventTarget | null): HTMLElement | null {
  return target instanceof Element ? target.closest<HTMLElement>('[data-inspection]') : null;
}

/** Where the popup opens for an anchor: below it, kept inside the window. */
export function popupPosition(
  anchor: { readonly left: number; readonly bottom: number },
  window: { readonly width: number; readonly height: number },
): { x: number; y: number } {
  const width = Math.min(MAX_WIDTH, window.width - 2 * MARGIN);
  const height = Math.min(MAX_HEIGHT, window.height - 2 * MARGIN);
  return {
    x: Math.max(MARGIN, Math.min(anchor.left, window.width - width - MARGIN)),
    y: Math.max(MARGIN, Math.min(anchor.bottom + 7, window.height - height - MARGIN)),
  };
}

/** The session fields whose change makes an open card stale. */
const staleningFields = (data: SessionData) =>
  [data.state, data.epoch, data.status, data.vitals, data.affects, data.room?.['num']] as const;

const selectionIsEmpty = () => (window.getSelection()?.toString() ?? '') === '';

export function useInspectionPopup(
  session: InspectionPopupSession,
  openItem?: (vnum: number) => void,
): InspectionPopupView {
  const data = useSessionData(session);
  const prefs = useClientPrefs();
  const available = inspectionAvailable(session);
  const enabled = available && autoInspectOn(prefs);
  const [popup, setPopup] = useState<OpenPopup | null>(null);
  // The popup as handlers and late answers see it, set together with the state.
  const current = useRef<OpenPopup | null>(null);
  const loader = useRef(new InspectionLoader());
  const element = useRef<HTMLDivElement | null>(null);
  const openTimer = useRef<{ anchor: HTMLElement; timer: ReturnType<typeof setTimeout> } | null>(null);
  const closeTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  /** An anchor whose card closed while the pointer rested on it: it reopens only once left. */
  const resting = useRef<HTMLElement | null>(null);

  const cancelOpen = () => {
    if (openTimer.current) clearTimeout(openTimer.current.timer);
    openTimer.current = null;
  };
  const cancelClose = () => {
    if (closeTimer.current) clearTimeout(closeTimer.current);
    closeTimer.current = null;
  };

  const close = useCallback((returnFocus = false) => {
    const open = current.current;
    cancelOpen();
    cancelClose();
    loader.current.invalidate();
    if (!open) return;
    if (open.anchor.matches(':hover')) resting.current = open.anchor;
    const hadFocus = element.current?.contains(document.activeElement) ?? false;
    current.current = null;
    setPopup(null);
    if (returnFocus && open.pinned && hadFocus) {
      // The focus coming back is no reason to open the card just closed.
      resting.current = open.anchor;
      open.anchor.focus();
    }
  }, []);

  const load = (open: OpenPopup) => {
    const stillWanted = () => current.current?.anchor === open.anchor && current.current.index === open.index;
    const settle = (patch: Partial<OpenPopup>) => {
      if (!stillWanted()) return;
      const next = { ...(current.current as OpenPopup), ...patch };
      current.current = next;
      setPopup(next);
    };
    loader.current.load(session, open.target, open.index, stillWanted).then(
      (card) => card && settle({ card }),
      (error: unknown) => settle({ error: error instanceof Error ? error.message : String(error) }),
    );
  };

  const show = (anchor: HTMLElement, pinned: boolean) => {
    const anchorText = anchor.dataset.inspection ?? '';
    const target = parseInspectionRef(safeJson(anchorText));
    if (!target) return;
    const box = anchor.getBoundingClientRect();
    const open: OpenPopup = {
      anchor,
      anchorText,
      target,
      epoch: session.data.epoch,
      character: statusName(session.data),
      ...popupPosition(box, { width: window.innerWidth, height: window.innerHeight }),
      pinned,
      index: 0,
    };
    current.current = open;
    setPopup(open);
    load(open);
  };

  const hovered = (anchor: HTMLElement) => {
    const open = current.current;
    if (open?.anchor === anchor) return cancelClose();
    if (open?.pinned || resting.current === anchor || openTimer.current?.anchor === anchor) return;
    close();
    const anchorText = anchor.dataset.inspection;
    const timer = setTimeout(() => {
      openTimer.current = null;
      if (anchor.isConnected && anchor.dataset.inspection === anchorText) show(anchor, false);
    }, INSPECTION_DELAY_MS);
    openTimer.current = { anchor, timer };
  };

  /** The pointer or focus left `from` for `to`: an unpinned card closes unless it went to the card. */
  const left = (from: HTMLElement | null, to: EventTarget | null) => {
    const open = current.current;
    const inside = (node: EventTarget | null) =>
      node instanceof Node &&
      ((element.current?.contains(node) ?? false) || (open?.anchor.contains(node) ?? false));
    if (from && openTimer.current?.anchor === from && !(to instanceof Node && from.contains(to)))
      cancelOpen();
    if (from && resting.current === from && !(to instanceof Node && from.contains(to)))
      resting.current = null;
    if (!open || open.pinned || inside(to)) return;
    cancelClose();
    closeTimer.current = setTimeout(() => close(), INSPECTION_DELAY_MS);
  };

  const activate = (anchor: HTMLElement) => {
    const open = current.current;
    if (open?.anchor === anchor) {
      const next = { ...open, pinned: !open.pinned };
      current.current = next;
      setPopup(next);
      return;
    }
    close();
    resting.current = null;
    show(anchor, true);
  };

  const handlers: InspectionHandlers = {
    onMouseOver: (event) => {
      const anchor = anchorOf(event.target);
      if (anchor && enabled) hovered(anchor);
    },
    onMouseOut: (event) => left(anchorOf(event.target), event.relatedTarget),
    onFocus: (event) => {
      const anchor = anchorOf(event.target);
      if (anchor && enabled) hovered(anchor);
    },
    onBlur: (event) => left(anchorOf(event.target), event.relatedTarget),
    onClick: (event) => {
      const anchor = anchorOf(event.target);
      if (anchor && enabled && selectionIsEmpty()) activate(anchor);
    },
    onKeyDown: (event) => {
      if (event.key !== 'Enter' && event.key !== ' ') return;
      const anchor = anchorOf(event.target);
      if (!anchor || anchor !== event.target || !enabled) return;
      event.preventDefault();
      activate(anchor);
    },
  };

  // A pinned card takes the keyboard focus.
  useEffect(() => {
    if (popup?.pinned && !element.current?.contains(document.activeElement)) element.current?.focus();
  }, [popup?.pinned, popup?.anchor]);

  // The card closes when the session moves on under it.
  useEffect(() => {
    let seen = staleningFields(session.data);
    const stops = [
      session.onData(() => {
        const now = staleningFields(session.data);
        if (now.some((value, index) => value !== seen[index])) close();
        seen = now;
      }),
      session.onLines(() => close()),
      session.onGmcp?.((pkg) => {
        if (pkg.startsWith('Account.') || pkg.startsWith('Char.')) close();
      }),
    ];
    return () => {
      for (const stop of stops) stop?.();
      close();
    };
  }, [session, close]);

  const isOpen = popup !== null;
  useEffect(() => {
    if (!isOpen) return undefined;
    const onKey = (event: globalThis.KeyboardEvent) => {
      if (event.key === 'Escape') close(true);
    };
    const onResize = () => close();
    // The text view replaces lines as they scroll away; a card whose anchor went, or changed, goes too.
    const observer = new MutationObserver(() => {
      const open = current.current;
      if (open && (!open.anchor.isConnected || open.anchor.dataset.inspection !== open.anchorText)) close();
    });
    observer.observe(document.body, {
      childList: true,
      subtree: true,
      attributes: true,
      attributeFilter: ['data-inspection'],
    });
    document.addEventListener('keydown', onKey);
    window.addEventListener('resize', onResize);
    return () => {
      observer.disconnect();
      document.removeEventListener('keydown', onKey);
      window.removeEventListener('resize', onResize);
    };
  }, [isOpen, close]);

  useEffect(
    () => () => {
      cancelOpen();
      cancelClose();
    },
    [],
  );

  const valid =
    popup !== null &&
    available &&
    data.epoch === popup.epoch &&
    statusName(data) === popup.character &&
    popup.anchor.isConnected &&
    popup.anchor.dataset.inspection === popup.anchorText;

  const view =
    valid && popup
      ? createPortal(
          <InspectionPopup
            ref={element}
            target={popup.target}
            x={popup.x}
            y={popup.y}
            pinned={popup.pinned}
            index={popup.index}
            {...(popup.card && { card: popup.card })}
            {...(popup.error !== undefined && { error: popup.error })}
            {...(openItem && { openItem })}
            onClose={() => close(true)}
            onInstance={(index) => {
              const next: OpenPopup = { ...withoutResult(popup), index };
              current.current = next;
              setPopup(next);
              load(next);
            }}
            onPointerEnter={cancelClose}
            onPointerLeave={(event) => left(null, event.relatedTarget)}
            onFocus={cancelClose}
            onBlur={(event) => left(null, event.relatedTarget)}
          />,
          document.body,
        )
      : null;

  return { handlers, popup: view, available };
}

/** The popup before its card or error arrived. */
function withoutResult(popup: OpenPopup): OpenPopup {
  const { anchor, anchorText, target, epoch, character, x, y, pinned, index } = popup;
  return { anchor, anchorText, target, epoch, character, x, y, pinned, index };
}

function safeJson(text: string): unknown {
  try {
    return JSON.parse(text) as unknown;
  } catch {
    return undefined;
  }
}
