/**
 * Rendering for unit tests in the simulated page: components are mounted into the document with React's
 * own act(), so effects have run and state has settled when a call returns.
 */
import { act, type ReactElement } from 'react';
import { createRoot } from 'react-dom/client';

declare global {
  var IS_REACT_ACT_ENVIRONMENT: boolean | undefined;
}
globalThis.IS_REACT_ACT_ENVIRONMENT = true;

export interface Rendered {
  readonly container: HTMLElement;
  rerender(element: ReactElement): void;
  unmount(): void;
}

export function renderInPage(element: ReactElement): Rendered {
  const container = document.createElement('div');
  document.body.append(container);
  const root = createRoot(container);
  act(() => root.render(element));
  return {
    container,
    rerender: (next) => act(() => root.render(next)),
    unmount: () => {
      act(() => root.unmount());
      container.remove();
    },
  };
}

/**
 * The simulated page lays nothing out, so every element would count as invisible. This gives every element
 * a layout box except those inside a `hidden` element or one styled "display: none". Returns the function
 * that takes it back.
 */
export function pretendLayout(): () => void {
  const platform = Element.prototype.getClientRects;
  Element.prototype.getClientRects = function (this: Element) {
    const shown = !this.closest('[hidden], [style*="display: none"]');
    const boxes = shown ? [new DOMRect(0, 0, 10, 10)] : [];
    return Object.assign(boxes, { item: (index: number) => boxes[index] ?? null }) as unknown as DOMRectList;
  };
  return () => {
    Element.prototype.getClientRects = platform;
  };
}

/** The first element matching `selector` inside `root`; a test that expects it fails clearly without it. */
export function elementOf<Found extends Element = HTMLElement>(
  selector: string,
  root: ParentNode = document,
): Found {
  const found = root.querySelector<Found>(selector);
  if (!found) throw new Error(`Nothing on the page matches ${selector}.`);
  return found;
}

/** Types `text` into a field the way a user's edit reaches React: the value changes, then "input" fires. */
export function typeInto(field: HTMLInputElement | HTMLTextAreaElement, text: string): void {
  const prototype =
    field instanceof HTMLInputElement ? HTMLInputElement.prototype : HTMLTextAreaElement.prototype;
  const setValue = Object.getOwnPropertyDescriptor(prototype, 'value')?.set;
  act(() => {
    setValue?.call(field, text);
    field.dispatchEvent(new Event('input', { bubbles: true }));
  });
}

/**
 * The simulated page lays nothing out and never scrolls. This places `list` `top` pixels above the top
 * edge of its scrolling view (an element `height` pixels high, or the page), then tells the view it
 * scrolled.
 */
export function pretendScrolled(list: Element, top: number, view?: HTMLElement, height = 540): void {
  list.getBoundingClientRect = () => new DOMRect(0, -top, 800, 0);
  if (view) Object.defineProperty(view, 'clientHeight', { configurable: true, value: height });
  act(() => (view ?? window).dispatchEvent(new Event('scroll')));
}

/** Chooses `value` in a select the way a user's choice reaches React: the value changes, then "change" fires. */
export function chooseValue(select: HTMLSelectElement, value: string): void {
  act(() => {
    Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, 'value')?.set?.call(select, value);
    select.dispatchEvent(new Event('change', { bubbles: true }));
  });
}
