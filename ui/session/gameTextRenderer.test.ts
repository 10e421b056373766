import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { defaultPrefs, savePrefs } from '../shell/prefs';
import { elementOf } from '../shell/testRender';
import type { GameLine } from './gameLine';
import {
  FRAME_LINES,
  GameTextRenderer,
  MAX_LINE_ELEMENTS,
  USER_SCROLL_MS,
  VIEW_LINES,
  type ViewState,
} from './gameTextRenderer';
import type { GameSession } from './gameSession';
import { testSession, type TestPipe } from './gameSessionTesting';

const LINE_HEIGHT = 10;
const VIEW_HEIGHT = 200;
const ESC = '\x1b';

/**
 * The simulated page lays nothing out. This lays the view out as the browser would for lines of one
 * height: every shown child of the lines area is one line tall, the area scrolls within a fixed height,
 * and an element's box is its place in the area minus the scroll position.
 */
function fakeLayout(scroller: HTMLElement, columns = { width: 800, zero: 8 }): () => void {
  let top = 0;
  // Only the partial line, always last, is ever hidden.
  const linesArea = () => scroller.querySelector('.lines');
  const height = () => {
    const area = linesArea();
    const shown =
      (area?.childElementCount ?? 0) - (scroller.querySelector<HTMLElement>('.partial')?.hidden ? 1 : 0);
    return Math.max(shown * LINE_HEIGHT, VIEW_HEIGHT);
  };
  Object.defineProperties(scroller, {
    clientHeight: { get: () => VIEW_HEIGHT, configurable: true },
    clientWidth: { get: () => columns.width, configurable: true },
    scrollHeight: { get: height, configurable: true },
    scrollTop: {
      configurable: true,
      get: () => top,
      set: (value: number) => (top = Math.min(Math.max(0, value), height() - VIEW_HEIGHT)),
    },
  });
  const platform = HTMLElement.prototype.getBoundingClientRect;
  HTMLElement.prototype.getBoundingClientRect = function (this: HTMLElement) {
    if (this.className === 'term-measure') return new DOMRect(0, 0, columns.zero * 20, LINE_HEIGHT);
    const area = linesArea();
    if (this.parentElement !== area || !area) return platform.call(this);
    const at = Array.prototype.indexOf.call(area.children, this);
    return new DOMRect(0, at * LINE_HEIGHT - top, columns.width, LINE_HEIGHT);
  };
  return () => {
    HTMLElement.prototype.getBoundingClientRect = platform;
  };
}

let scroller: HTMLElement;
let restoreLayout: () => void;
let renderer: GameTextRenderer | undefined;
let states: ViewState[];

function numbered(from: number, to: number): string {
  let text = '';
  for (let n = from; n <= to; n += 1) text += `Line ${n}\r\n`;
  return text;
}

function connected(): { session: GameSession; pipe: TestPipe } {
  const { session, pipes } = testSession('telnet');
  session.connect();
  pipes[0].handlers.open();
  return { session, pipe: pipes[0] };
}

function mount(session: GameSession, filter?: (line: GameLine) => boolean): GameTextRenderer {
  renderer = new GameTextRenderer(scroller, session, { filter, onState: (state) => states.push(state) });
  return renderer;
}

const lineElements = () => [...scroller.querySelectorAll<HTMLElement>('.lines > :not(.partial)')];
const shownTexts = () => lineElements().map((element) => element.textContent);
const partial = () => elementOf('.partial', scroller);
const following = () => states.at(-1)?.following;
const frame = () => vi.advanceTimersToNextFrame();
/** Runs frames until the view has drawn all it means to, and says how many that took. */
function settle(): number {
  let frames = 0;
  while (vi.getTimerCount() > 0 && frames < 100) {
    frame();
    frames += 1;
  }
  return frames;
}

/** The player scrolls: an input on the view, then the scroll it causes. */
function userScrollTo(top: number): void {
  scroller.dispatchEvent(new WheelEvent('wheel'));
  scroller.scrollTop = top;
  scroller.dispatchEvent(new Event('scroll'));
}

/** The text of the line at the top of the visible area. */
function topLine(): string | null {
  return lineElements()[Math.ceil(scroller.scrollTop / LINE_HEIGHT)]?.textContent ?? null;
}

beforeEach(() => {
  vi.useFakeTimers();
  localStorage.clear();
  states = [];
  scroller = document.createElement('div');
  document.body.append(scroller);
  restoreLayout = fakeLayout(scroller);
});

afterEach(() => {
  renderer?.dispose();
  renderer = undefined;
  restoreLayout();
  scroller.remove();
  vi.useRealTimers();
});

describe('following', () => {
  it('draws the last 1,500 lines that pass the filter and the partial line, at the bottom', () => {
    const { session, pipe } = connected();
    pipe.text(`${numbered(1, 2000)}${ESC}]777;room;1\x07A room.\r\n${ESC}]777;room;0\x07> `);
    mount(session, (line) => line.tag !== 'room');
    expect(lineElements()).toHaveLength(VIEW_LINES - 1);
    expect(shownTexts()[0]).toBe('Line 502');
    expect(shownTexts().at(-1)).toBe('Line 2000');
    expect(partial().textContent).toBe('> ');
    expect(scroller.scrollTop).toBe(VIEW_LINES * LINE_HEIGHT - VIEW_HEIGHT);
    expect(states).toEqual([{ following: true, narrow: false }]);
  });

  it('keeps exactly 1,500 line elements and the partial line after 3,000 lines', () => {
    const { session, pipe } = connected();
    mount(session);
    pipe.text(`${numbered(1, 3000)}Wait`);
    settle();
    expect(lineElements()).toHaveLength(VIEW_LINES);
    expect(scroller.querySelector('.lines')?.childElementCount).toBe(VIEW_LINES + 1);
    expect([shownTexts()[0], shownTexts().at(-1), partial().textContent]).toEqual([
      'Line 1501',
      'Line 3000',
      'Wait',
    ]);
    expect(scroller.scrollTop).toBe(scroller.scrollHeight - VIEW_HEIGHT);
  });

  it('draws once per frame, only what is new, and a flood a share at a time, newest first', () => {
    const { session, pipe } = connected();
    pipe.text(numbered(1, 10));
    mount(session);
    const before = lineElements();
    const added: Node[] = [];
    const removed: Node[] = [];
    const observer = new MutationObserver((records) => {
      for (const record of records) {
        added.push(...record.addedNodes);
        removed.push(...record.removedNodes);
      }
    });
    observer.observe(scroller, { childList: true, subtree: true });

    pipe.text('Line 11\r\n');
    pipe.text('Line 12\r\n');
    expect(observer.takeRecords()).toEqual([]);
    frame();
    observer.takeRecords().forEach((record) => added.push(...record.addedNodes));
    expect(added.map((node) => node.textContent)).toEqual(['Line 11', 'Line 12']);
    expect(lineElements().slice(0, 10)).toEqual(before);

    added.length = 0;
    for (let batch = 0; batch < 100; batch += 1)
      pipe.text(numbered(13 + batch * 100, 12 + (batch + 1) * 100));
    frame();
    observer.takeRecords().forEach((record) => {
      added.push(...record.addedNodes);
      removed.push(...record.removedNodes);
    });
    expect(added).toHaveLength(FRAME_LINES);
    expect([shownTexts()[0], shownTexts().at(-1)]).toEqual([`Line ${10013 - FRAME_LINES}`, 'Line 10012']);
    expect(scroller.scrollTop).toBe(scroller.scrollHeight - VIEW_HEIGHT);

    // The rest of the page is drawn above in the next frames, a share each.
    added.length = 0;
    expect(settle()).toBe(VIEW_LINES / FRAME_LINES - 1);
    observer.takeRecords().forEach((record) => added.push(...record.addedNodes));
    observer.disconnect();
    expect(added).toHaveLength(VIEW_LINES - FRAME_LINES);
    expect(lineElements()).toHaveLength(VIEW_LINES);
    expect([shownTexts()[0], shownTexts().at(-1)]).toEqual(['Line 8513', 'Line 10012']);
  });

  it('redraws only the partial line when it changes', () => {
    const { session, pipe } = connected();
    pipe.text(`${numbered(1, 5)}Pro`);
    mount(session);
    const lines = lineElements();
    pipe.text('mpt> ');
    frame();
    expect(lineElements()).toEqual(lines);
    expect(partial().textContent).toBe('Prompt> ');
  });
});

describe('reading back', () => {
  it('stops following on the player’s scroll; a scroll without input keeps the view at the bottom', () => {
    const { session, pipe } = connected();
    pipe.text(numbered(1, 100));
    mount(session);
    const bottom = scroller.scrollTop;
    scroller.scrollTop = 300;
    scroller.dispatchEvent(new Event('scroll'));
    expect(scroller.scrollTop).toBe(bottom);
    expect(following()).toBe(true);

    userScrollTo(500);
    expect(following()).toBe(false);
    pipe.text(numbered(101, 110));
    frame();
    expect(scroller.scrollTop).toBe(500);

    vi.advanceTimersByTime(USER_SCROLL_MS);
    scroller.dispatchEvent(new Event('scroll'));
    expect(following()).toBe(false);
    scroller.scrollTop = scroller.scrollHeight;
    scroller.dispatchEvent(new Event('scroll'));
    expect(following()).toBe(true);
  });

  it('bounds the line elements during a flood and returns to the newest text on a typed command', () => {
    const { session, pipe } = connected();
    pipe.text(`${numbered(1, 100)}> `);
    mount(session);
    userScrollTo(700);
    pipe.text(numbered(101, 20_000));
    frame();
    expect(lineElements()).toHaveLength(MAX_LINE_ELEMENTS);
    expect(shownTexts()[0]).toBe('Line 1');
    expect(partial().hidden).toBe(true);
    expect(topLine()).toBe('Line 71');

    session.send('look', undefined, true);
    expect(following()).toBe(true);
    settle();
    expect(lineElements()).toHaveLength(VIEW_LINES);
    expect(shownTexts().at(-1)).toBe('look');
    expect(partial().hidden).toBe(false);
    expect(scroller.scrollTop).toBe(scroller.scrollHeight - VIEW_HEIGHT);
  });

  it('pages older lines in at the top without moving the visible text, dropping the far end', () => {
    const { session, pipe } = connected();
    pipe.text(`${numbered(1, 6000)}> `);
    mount(session);
    expect(shownTexts()[0]).toBe('Line 4501');

    userScrollTo(100);
    expect(topLine()).toBe('Line 4511');
    expect(lineElements()).toHaveLength(2 * VIEW_LINES);
    expect(shownTexts()[0]).toBe('Line 3001');

    userScrollTo(50);
    expect(topLine()).toBe('Line 3006');
    expect(lineElements()).toHaveLength(MAX_LINE_ELEMENTS);

    userScrollTo(0);
    expect(topLine()).toBe('Line 1501');
    expect(lineElements()).toHaveLength(MAX_LINE_ELEMENTS);
    expect([shownTexts()[0], shownTexts().at(-1)]).toEqual(['Line 1', 'Line 4500']);
    expect(partial().hidden).toBe(true);

    userScrollTo(0);
    expect(shownTexts()[0]).toBe('Line 1');
    expect(topLine()).toBe('Line 1');
  });

  it('pages newer lines back in at the bottom and follows again at the real end', () => {
    const { session, pipe } = connected();
    pipe.text(numbered(1, 6000));
    mount(session);
    userScrollTo(100);
    userScrollTo(0);
    userScrollTo(0);
    expect([shownTexts()[0], shownTexts().at(-1)]).toEqual(['Line 1', 'Line 4500']);

    userScrollTo(scroller.scrollHeight);
    expect(following()).toBe(false);
    expect([shownTexts()[0], shownTexts().at(-1)]).toEqual(['Line 1501', 'Line 6000']);
    expect(topLine()).toBe('Line 4481');
    userScrollTo(scroller.scrollHeight);
    expect(following()).toBe(true);
    settle();
    expect(lineElements()).toHaveLength(VIEW_LINES);
    expect(scroller.scrollTop).toBe(scroller.scrollHeight - VIEW_HEIGHT);
  });

  it('jumps to the latest lines on request', () => {
    const { session, pipe } = connected();
    pipe.text(numbered(1, 3000));
    mount(session);
    userScrollTo(0);
    pipe.text(numbered(3001, 9000));
    frame();
    renderer?.jumpToLatest();
    settle();
    expect([shownTexts()[0], shownTexts().at(-1)]).toEqual(['Line 7501', 'Line 9000']);
    expect(scroller.scrollTop).toBe(scroller.scrollHeight - VIEW_HEIGHT);
  });
});

describe('effects and width', () => {
  it('flashes effect markers by the rounds left and the player’s choice', () => {
    const { session, pipe } = connected();
    pipe.text(`You burn ${ESC}]779;5;r\x07[12]${ESC}]779;0\x07.\r\n`);
    session.update({ activeEffects: { 5: 4 } });
    mount(session);
    const marker = () => elementOf('[data-effect="5"]', scroller);
    expect(marker().className).toBe('ot-red ot-flash');
    session.update({ activeEffects: { 5: 2 } });
    expect(marker().className).toBe('ot-red ot-fast');
    savePrefs({ ...defaultPrefs, flashOverTime: false });
    expect(marker().className).toBe('ot-red');
    savePrefs(defaultPrefs);
    session.update({ activeEffects: {} });
    expect(marker().className).toBe('ot-red');
  });

  it('is narrow when fewer than 68 columns of the game font fit', () => {
    restoreLayout();
    restoreLayout = fakeLayout(scroller, { width: 16 + 67 * 8, zero: 8 });
    const { session } = connected();
    mount(session);
    expect(states.at(-1)?.narrow).toBe(true);
    renderer?.dispose();
    restoreLayout();
    restoreLayout = fakeLayout(scroller, { width: 16 + 68 * 8, zero: 8 });
    states = [];
    mount(session);
    expect(states.at(-1)?.narrow).toBe(false);
  });
});
