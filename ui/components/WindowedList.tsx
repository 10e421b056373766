/**
 * A list of equal-height rows that lays out only the rows its scrolled view shows, so a list of thousands
 * costs a keystroke no more than a screenful. The list keeps the height of all its rows and places each
 * row it lays out at its own place, so the scroll bar, the page below the list and the order of tabbing
 * stay those of the whole list. The view is the nearest scrolling element around the list (else the
 * page); scrolling it, resizing it or anything in it changing size lays out the rows that came into view.
 * The row holding keyboard focus stays laid out while scrolled away, so focus and the keys that act on it
 * are not lost.
 */
import { useLayoutEffect, useRef, useState, type FocusEvent, type ReactNode, type RefObject } from 'react';
import { rowWindow, type ListView } from './rowWindow';

export interface WindowedListProps<Item> {
  readonly items: readonly Item[];
  /** Pixels from one row's top to the next row's top; the row's own spacing included. */
  readonly rowHeight: number;
  /** The identity of an item's row across changes of the list. */
  readonly itemKey: (item: Item) => string;
  /** The content of an item's row; called only for the rows laid out. */
  readonly renderItem: (item: Item) => ReactNode;
  readonly className?: string;
}

/** The view before anything is measured: the list at the top of a page-high view. */
const unmeasured: ListView = { top: 0, height: typeof window === 'undefined' ? 0 : window.innerHeight };

export function WindowedList<Item>({
  items,
  rowHeight,
  itemKey,
  renderItem,
  className,
}: WindowedListProps<Item>) {
  const listRef = useRef<HTMLUListElement>(null);
  const view = useListView(listRef, rowHeight, items.length);
  const [focusedKey, setFocusedKey] = useState<string | null>(null);
  const { first, end } = rowWindow(view, rowHeight, items.length);

  const focusedIndex = focusedKey === null ? -1 : items.findIndex((item) => itemKey(item) === focusedKey);
  const shown = Array.from({ length: end - first }, (_, offset) => first + offset);
  if (focusedIndex >= 0 && (focusedIndex < first || focusedIndex >= end)) {
    shown.splice(focusedIndex < first ? 0 : shown.length, 0, focusedIndex);
  }

  const onFocus = (event: FocusEvent<HTMLUListElement>) => {
    const row = (event.target as Element).closest<HTMLElement>('[data-row-key]');
    setFocusedKey(row?.dataset.rowKey ?? null);
  };
  const onBlur = (event: FocusEvent<HTMLUListElement>) => {
    if (!event.currentTarget.contains(event.relatedTarget as Node | null)) setFocusedKey(null);
  };

  return (
    <ul
      ref={listRef}
      className={className}
      style={{ position: 'relative', height: items.length * rowHeight }}
      onFocus={onFocus}
      onBlur={onBlur}
    >
      {shown.map((index) => {
        const key = itemKey(items[index]);
        return (
          <li
            key={key}
            data-row-key={key}
            aria-setsize={items.length}
            aria-posinset={index + 1}
            style={{ position: 'absolute', top: index * rowHeight, left: 0, right: 0, height: rowHeight }}
          >
            {renderItem(items[index])}
          </li>
        );
      })}
    </ul>
  );
}

/** The nearest element around `element` that scrolls its content, or none when the page does. */
function scrollingAncestor(element: HTMLElement): HTMLElement | null {
  for (let parent = element.parentElement; parent; parent = parent.parentElement) {
    if (/(auto|scroll|overlay)/.test(getComputedStyle(parent).overflowY)) return parent;
  }
  return null;
}

/**
 * Where the list stands in its view, measured when the list is mounted, when its length changes, and when
 * the view scrolls or changes size. A new measure renders only when it changes which rows are laid out.
 */
function useListView(
  listRef: RefObject<HTMLUListElement | null>,
  rowHeight: number,
  count: number,
): ListView {
  const [view, setView] = useState(unmeasured);
  const countRef = useRef(count);
  const measureRef = useRef<() => void>(() => undefined);

  useLayoutEffect(() => {
    const list = listRef.current;
    if (!list) return undefined;
    const scroller = scrollingAncestor(list);
    const measure = () => {
      const viewTop = scroller ? scroller.getBoundingClientRect().top : 0;
      const next = {
        top: viewTop - list.getBoundingClientRect().top,
        height: scroller ? scroller.clientHeight : window.innerHeight,
      };
      setView((last) => (sameRows(last, next, rowHeight, countRef.current) ? last : next));
    };
    measureRef.current = measure;
    measure();
    const target: HTMLElement | Window = scroller ?? window;
    target.addEventListener('scroll', measure, { passive: true });
    window.addEventListener('resize', measure);
    // The list moves within its view when anything above it changes size.
    const observer = typeof ResizeObserver === 'undefined' ? undefined : new ResizeObserver(measure);
    if (scroller && observer) {
      observer.observe(scroller);
      for (const child of scroller.children) observer.observe(child);
    }
    return () => {
      target.removeEventListener('scroll', measure);
      window.removeEventListener('resize', measure);
      observer?.disconnect();
    };
  }, [listRef, rowHeight]);

  // A shorter list may have pulled the view's scroll position back.
  useLayoutEffect(() => {
    countRef.current = count;
    measureRef.current();
  }, [count]);
  return view;
}

function sameRows(one: ListView, other: ListView, rowHeight: number, count: number): boolean {
  const [a, b] = [rowWindow(one, rowHeight, count), rowWindow(other, rowHeight, count)];
  return a.first === b.first && a.end === b.end;
}
