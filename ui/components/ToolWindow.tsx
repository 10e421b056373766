import {
  Children,
  cloneElement,
  Fragment,
  isValidElement,
  useContext,
  useEffect,
  useRef,
  useState,
  type CSSProperties,
  type HTMLAttributes,
  type PointerEvent,
  type ReactElement,
  type ReactNode,
} from 'react';
import { createPortal } from 'react-dom';
import { readStoredJson, writeStoredJson } from '../foundation/storage';
import { toolWindowGeometryKey, type ToolWindowId } from '../foundation/storageKeys';
import {
  fitToolGeometry,
  nextToolStackOrder,
  pageSize,
  resizedToolGeometry,
  toolWindowMargin,
  toolWindowMinimum,
  type PageSize,
  type ToolGeometry,
} from './toolGeometry';
import { ToolWindowsFillScreen } from './toolWindowPlacement';
import { useFocusInside } from './focusInside';

export interface ToolWindowProps {
  readonly id: ToolWindowId;
  /** The dialog element first (a "modal" panel with a ".modal-head" header), then anything of its layer. */
  readonly children: ReactNode;
  /** A change of this value (after the first showing) brings the window to the front. */
  readonly activation?: unknown;
}

type DialogProps = HTMLAttributes<HTMLElement> & { readonly children?: ReactNode };

interface Drag {
  readonly mode: 'move' | 'resize';
  readonly pointerId: number;
  readonly pointer: { readonly x: number; readonly y: number };
  readonly start: Required<ToolGeometry>;
  readonly minimum: PageSize;
}

/** Presses on these inside the header work the control instead of moving the window. */
const headerControls = 'button,input,select,textarea,a,[role="menu"]';

/** With no control to focus, the dialog itself takes the focus (it can, without joining the tab order). */
const dialogOfLayer = (layer: HTMLElement) =>
  layer.firstElementChild instanceof HTMLElement ? layer.firstElementChild : null;

/** A length in pixels from a computed style, when it is one. */
function pixels(value: string, fallback: number): number {
  const number = Number.parseFloat(value);
  return value.endsWith('px') && Number.isFinite(number) && number > 0 ? number : fallback;
}

/**
 * A movable, resizable window inside the page that hosts a large tool. Its position and size are kept per
 * window id and fitted to the page whenever the page is resized; the header moves it, the grip in the
 * bottom-right corner resizes it, and a press anywhere in it brings it to the front. Opening it takes the
 * keyboard focus into it; closing it gives the focus back to what opened it.
 */
export function ToolWindow({ id, children, activation }: ToolWindowProps) {
  const storageKey = toolWindowGeometryKey(id);
  const [page, setPage] = useState(pageSize);
  const [geometry, setGeometry] = useState(() =>
    fitToolGeometry(readStoredJson(storageKey, null), pageSize()),
  );
  const [stackOrder, setStackOrder] = useState(nextToolStackOrder);
  const latestGeometry = useRef(geometry);
  const drag = useRef<Drag | null>(null);
  const shownActivation = useRef(activation);
  const fillScreen = useContext(ToolWindowsFillScreen);
  const layer = useRef<HTMLDivElement>(null);
  useFocusInside(layer, dialogOfLayer);

  const place = (next: ToolGeometry) => {
    latestGeometry.current = next;
    setGeometry(next);
  };

  useEffect(() => {
    const refit = () => {
      const now = pageSize();
      latestGeometry.current = fitToolGeometry(latestGeometry.current, now);
      setPage(now);
      setGeometry(latestGeometry.current);
    };
    window.addEventListener('resize', refit);
    return () => window.removeEventListener('resize', refit);
  }, []);

  useEffect(() => {
    if (Object.is(shownActivation.current, activation)) return;
    shownActivation.current = activation;
    setStackOrder(nextToolStackOrder());
  }, [activation]);

  const [first, ...rest] = Children.toArray(children);
  if (!isValidElement(first)) return null;
  const dialog = first as ReactElement<DialogProps>;

  // The layer handles the dialog's pointer events: they bubble to it, also while the dialog holds the capture.
  const beginDrag = (event: PointerEvent<HTMLDivElement>) => {
    const element = event.currentTarget.firstElementChild;
    const target = event.target instanceof Element ? event.target : null;
    if (fillScreen || event.button !== 0 || drag.current || !element || !target || !element.contains(target))
      return;
    const header = target.closest('.modal-head');
    const control = target.closest(headerControls);
    let mode: Drag['mode'];
    if (target.closest('.tool-resize')) mode = 'resize';
    else if (header && element.contains(header) && !(control && header.contains(control))) mode = 'move';
    else return;

    const box = element.getBoundingClientRect();
    const style = getComputedStyle(element);
    drag.current = {
      mode,
      pointerId: event.pointerId,
      pointer: { x: event.clientX, y: event.clientY },
      start: { x: box.left, y: box.top, width: box.width, height: box.height },
      minimum: {
        width: pixels(style.minWidth, toolWindowMinimum.width),
        height: pixels(style.minHeight, toolWindowMinimum.height),
      },
    };
    element.setPointerCapture(event.pointerId);
    event.preventDefault();
  };

  const followPointer = (event: PointerEvent<HTMLDivElement>) => {
    const current = drag.current;
    if (!current || event.pointerId !== current.pointerId) return;
    const offset = { x: event.clientX - current.pointer.x, y: event.clientY - current.pointer.y };
    const now = pageSize();
    if (current.mode === 'move') {
      place(
        fitToolGeometry(
          { ...current.start, x: current.start.x + offset.x, y: current.start.y + offset.y },
          now,
        ),
      );
    } else {
      place(resizedToolGeometry(current.start, offset, current.minimum, now));
    }
  };

  const endDrag = (event: PointerEvent<HTMLDivElement>) => {
    if (!drag.current || event.pointerId !== drag.current.pointerId) return;
    drag.current = null;
    writeStoredJson(storageKey, latestGeometry.current);
  };

  const own = dialog.props;
  const style: CSSProperties = fillScreen
    ? { ...own.style, resize: 'none' }
    : {
        ...own.style,
        position: 'fixed',
        left: geometry.x,
        top: geometry.y,
        width: geometry.width,
        height: geometry.height,
        maxWidth: page.width - geometry.x - toolWindowMargin,
        maxHeight: page.height - geometry.y - toolWindowMargin,
        resize: 'none',
      };
  const placedDialog = cloneElement(
    dialog,
    { style, 'aria-modal': false, tabIndex: own.tabIndex ?? -1 },
    <Fragment key="content">{own.children}</Fragment>,
    !fillScreen && <span key="tool-resize" className="tool-resize" aria-hidden="true" />,
  );

  return createPortal(
    <div
      ref={layer}
      className={fillScreen ? 'tool-layer tool-full' : 'tool-layer'}
      style={{ zIndex: stackOrder }}
      onPointerDown={(event) => {
        setStackOrder(nextToolStackOrder());
        beginDrag(event);
      }}
      onPointerMove={followPointer}
      onPointerUp={endDrag}
      onPointerCancel={endDrag}
      onLostPointerCapture={endDrag}
    >
      {placedDialog}
      {rest}
    </div>,
    document.body,
  );
}
