import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { defaultPrefs, savePrefs } from '../../foundation/prefs';
import { renderInPage, type Rendered } from '../../testing/testRender';
import type { GameSession } from '../../session/gameSession';
import type { TestPipe } from '../../testing/gameSessionTesting';
import { GameTextView } from '../GameTextView';
import { INSPECTION_BUSY } from './InspectionLoader';
import { answer, cardRequests, inspectingSession, itemAnswer } from '../../testing/inspectionTesting';
import { INSPECTION_DELAY_MS, popupPosition } from './useInspectionPopup';

let page: Rendered | undefined;
let session: GameSession;
let pipe: TestPipe;

/** Shows the game text view with one marked line per reference. */
function viewWith(...refs: object[]): HTMLElement[] {
  ({ session, pipe } = inspectingSession());
  page = renderInPage(<GameTextView session={session} />);
  act(() => {
    refs.forEach((ref, index) => {
      const text = `item ${index + 1}\n`;
      pipe.frame({ type: 'text', text, textSegments: [{ text, encoding: 'unicode' }], inspectionRef: ref });
    });
    vi.advanceTimersToNextFrame();
  });
  return [...document.querySelectorAll<HTMLElement>('.inspection-anchor')];
}

const popup = () => document.querySelector<HTMLElement>('[role="dialog"][aria-label="Inspection"]');
const header = () => popup()?.querySelector('.inspection-header span')?.textContent;
const body = () => popup()?.querySelector('.inspection-body')?.textContent;

function hover(element: Element, ms = INSPECTION_DELAY_MS): void {
  act(() => {
    element.dispatchEvent(new MouseEvent('mouseover', { bubbles: true }));
    vi.advanceTimersByTime(ms);
  });
}

function leave(element: Element, to: Element | null = document.body, ms = INSPECTION_DELAY_MS): void {
  act(() => {
    element.dispatchEvent(new MouseEvent('mouseout', { bubbles: true, relatedTarget: to }));
    vi.advanceTimersByTime(ms);
  });
}

function click(element: Element): void {
  act(() => void element.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true })));
}

function key(target: EventTarget, name: string): void {
  act(
    () =>
      void target.dispatchEvent(new KeyboardEvent('keydown', { key: name, bubbles: true, cancelable: true })),
  );
}

async function answered(index: number, fields: object): Promise<void> {
  await act(async () => {
    answer(pipe, index, fields);
    await Promise.resolve();
  });
}

const sword = { source: 'inventory', id: 'i1' };
const shield = { source: 'inventory', id: 'i2' };
const cap = { source: 'room', id: 'r1' };

beforeEach(() => {
  vi.useFakeTimers();
  localStorage.clear();
});

afterEach(() => {
  page?.unmount();
  page = undefined;
  vi.useRealTimers();
});

describe('the inspection popup', () => {
  it('asks nothing for a hover shorter than the pause, and opens the card after it', async () => {
    const [anchor] = viewWith(sword);
    hover(anchor, INSPECTION_DELAY_MS - 1);
    leave(anchor, document.body, 0);
    act(() => void vi.advanceTimersByTime(1000));
    expect([popup(), cardRequests(pipe)]).toEqual([null, []]);
    hover(anchor);
    expect(cardRequests(pipe)).toEqual([['Item.Inspect', sword]]);
    expect([header(), body()]).toEqual(['Inspection · click item to pin', 'Asking the game…']);
    expect(popup()?.querySelector('footer')?.textContent).toBe('Read only · Escape closes');
    await answered(1, { ok: true, data: itemAnswer() });
    expect(body()).toContain('a short sword');
  });

  it('closes an unpinned card after the pointer leaves, unless it comes back or moves onto the card', () => {
    const [anchor] = viewWith(sword);
    hover(anchor);
    leave(anchor, document.body, INSPECTION_DELAY_MS - 1);
    hover(anchor, 0);
    act(() => void vi.advanceTimersByTime(1000));
    expect(popup()).not.toBeNull();
    leave(anchor, popup());
    expect(popup()).not.toBeNull();
    leave(popup() as HTMLElement);
    expect(popup()).toBeNull();
    hover(anchor);
    expect(cardRequests(pipe)).toEqual([
      ['Item.Inspect', sword],
      ['Item.Inspect', sword],
    ]);
  });

  it('pins on a click, keeps the pin over other hovers, and Escape closes it and gives the focus back', async () => {
    const [first, second] = viewWith(sword, shield);
    click(first);
    expect(header()).toBe('Pinned inspection');
    expect(document.activeElement).toBe(popup());
    await answered(1, { ok: true, data: itemAnswer() });
    hover(second);
    leave(first);
    expect([header(), cardRequests(pipe)]).toEqual(['Pinned inspection', [['Item.Inspect', sword]]]);
    key(document, 'Escape');
    expect(popup()).toBeNull();
    expect(document.activeElement).toBe(first);
    act(() => void vi.advanceTimersByTime(1000));
    expect(popup()).toBeNull();
    act(() => second.focus());
    act(() => void vi.advanceTimersByTime(INSPECTION_DELAY_MS));
    expect(header()).toBe('Inspection · click item to pin');
    expect(cardRequests(pipe).at(-1)).toEqual(['Item.Inspect', shield]);
  });

  it('toggles the pin with a second click and opens pinned with Enter or Space', () => {
    const [first, second] = viewWith(sword, shield);
    click(first);
    click(first);
    expect(header()).toBe('Inspection · click item to pin');
    key(second, 'Enter');
    expect(header()).toBe('Pinned inspection');
    expect(cardRequests(pipe).at(-1)).toEqual(['Item.Inspect', shield]);
    key(second, ' ');
    expect(header()).toBe('Inspection · click item to pin');
  });

  it.each<[string, () => void]>([
    ['a line arrives', () => pipe.frame({ type: 'text', text: 'A rat arrives.\n' })],
    ['the vitals change', () => pipe.frame({ type: 'event', package: 'Char.Vitals', data: { hp: 3 } })],
    ['an account package arrives', () => pipe.frame({ type: 'event', package: 'Account.Data', data: {} })],
    ['the window is resized', () => window.dispatchEvent(new Event('resize'))],
    ['the anchor leaves the page', () => document.querySelector('.inspection-anchor')?.remove()],
    [
      'the anchor’s reference changes',
      () => document.querySelector('.inspection-anchor')?.setAttribute('data-inspection', '{}'),
    ],
  ])('closes a pinned card when %s, dropping its late answer', async (_, change) => {
    const [anchor] = viewWith(sword);
    click(anchor);
    await act(async () => {
      change();
      vi.advanceTimersToNextFrame();
      await Promise.resolve();
    });
    expect(popup()).toBeNull();
    await answered(1, { ok: true, data: itemAnswer() });
    expect(popup()).toBeNull();
  });

  it('tells a third inspection while two answers are outstanding to wait', async () => {
    const anchors = viewWith(sword, shield, cap);
    for (const anchor of anchors) click(anchor);
    await act(async () => {
      await Promise.resolve();
    });
    expect(cardRequests(pipe)).toHaveLength(2);
    expect(popup()?.querySelector('[role="alert"]')?.textContent).toBe(INSPECTION_BUSY);
  });

  it('offers each instance of a stack and asks for the chosen one', async () => {
    const [anchor] = viewWith({ source: 'room', ids: ['a', 'b', 'c'] });
    click(anchor);
    const choice = popup()?.querySelector('select') as HTMLSelectElement;
    expect(choice.disabled).toBe(true);
    expect([...choice.options].map((option) => option.text)).toEqual([
      'Instance 1 of 3',
      'Instance 2 of 3',
      'Instance 3 of 3',
    ]);
    await answered(1, { ok: true, data: itemAnswer() });
    act(() => {
      choice.value = '2';
      choice.dispatchEvent(new Event('change', { bubbles: true }));
    });
    expect(cardRequests(pipe).at(-1)).toEqual(['Item.Inspect', { source: 'room', id: 'c' }]);
    expect(body()).toBe('Asking the game…');
  });

  it('shows a card of an unsupported version as an alert', async () => {
    const [anchor] = viewWith(sword);
    click(anchor);
    await answered(1, { ok: true, data: { ...itemAnswer(), version: 2 } });
    expect(popup()?.querySelector('[role="alert"]')?.textContent).toBe(
      'The game returned an unsupported inspection card.',
    );
  });

  it('opens nothing on hover or click with auto-inspect off', () => {
    savePrefs({ ...defaultPrefs, autoInspect: false });
    const [anchor] = viewWith(sword);
    hover(anchor);
    click(anchor);
    key(anchor, 'Enter');
    expect([popup(), cardRequests(pipe)]).toEqual([null, []]);
  });

  it.each<
    [string, { left: number; bottom: number }, { width: number; height: number }, { x: number; y: number }]
  >([
    ['below the anchor', { left: 40, bottom: 100 }, { width: 1200, height: 900 }, { x: 40, y: 107 }],
    [
      'kept inside the right and bottom edges',
      { left: 900, bottom: 600 },
      { width: 1200, height: 900 },
      { x: 632, y: 252 },
    ],
    [
      'at the margin of a small window',
      { left: 300, bottom: 300 },
      { width: 400, height: 300 },
      { x: 8, y: 8 },
    ],
  ])('opens %s', (_, anchor, window, position) => {
    expect(popupPosition(anchor, window)).toEqual(position);
  });
});
