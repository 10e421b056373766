import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { defaultPrefs, savePrefs } from '../foundation/prefs';
import { elementOf } from '../testing/testRender';
import type { GameLine } from '../session/gameLine';
import {
  FRAME_CHARACTERS,
  FRAME_LINES,
  GameTextRenderer,
  QUIET_MS,
  USER_SCROLL_MS,
  VIEW_CHARACTERS,
  VIEW_LINES,
  type ViewState,
} from './gameTextRenderer';
import type { GameSession } from '../session/gameSession';
import { SECTION_CHARACTERS } from './gameTextRendererLine';
import { testSession, type TestPipe } from '../testing/gameSessionTesting';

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
  // Children are counted without the page's live lists of them, which the simulated page keeps up to date
  // on every insertion and removal at a cost growing with their number.
  const linesArea = () => scroller.querySelector('.lines');
  const height = () => {
    const shown =
      scroller.querySelectorAll('.lines > *').length -
      (scroller.querySelector<HTMLElement>('.partial')?.hidden ? 1 : 0);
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
    let at = 0;
    for (let before = this.previousElementSibling; before; before = before.previousElementSibling) at += 1;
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

/**
 * Reading back is shown on pages a tenth of the real size: the simulated page adds and removes elements
 * at a cost growing with their number, and three real pages take it seconds.
 */
const PAGE = VIEW_LINES / 10;
const MAX_LINE_ELEMENTS = 3 * PAGE;

function mountPaged(session: GameSession): GameTextRenderer {
  renderer = new GameTextRenderer(scroller, session, {
    onState: (state) => states.push(state),
    page: {
      viewLines: PAGE,
      viewCharacters: VIEW_CHARACTERS / 10,
      frameLines: FRAME_LINES / 10,
      frameCharacters: FRAME_CHARACTERS,
    },
  });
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

    // While lines keep coming, a frame draws the new ones and fills the page above with what is left of its
    // share.
    added.length = 0;
    pipe.text('Line 10013\r\n');
    frame();
    observer.takeRecords().forEach((record) => added.push(...record.addedNodes));
    expect(added).toHaveLength(FRAME_LINES);
    expect(lineElements()).toHaveLength(2 * FRAME_LINES);
    expect(shownTexts().at(-1)).toBe('Line 10013');

    // Frames with nothing new wait until no line has come for a while, then draw the rest above at once.
    added.length = 0;
    vi.advanceTimersByTime(QUIET_MS - 20);
    expect(observer.takeRecords()).toEqual([]);
    expect(settle()).toBe(1);
    observer.takeRecords().forEach((record) => added.push(...record.addedNodes));
    observer.disconnect();
    expect(added).toHaveLength(VIEW_LINES - 2 * FRAME_LINES);
    expect(lineElements()).toHaveLength(VIEW_LINES);
    expect([shownTexts()[0], shownTexts().at(-1)]).toEqual(['Line 8514', 'Line 10013']);
  });

  // A line drawn whole costs a frame all its characters; one drawn in sections (over 8,192 characters) is
  // laid out only near the screen, and costs no more than a line of 8,192 however long it is. Once no line
  // has come for a while, frames fill the page above by twenty shares at a time, by characters too.
  it.each([
    { name: 'drawn whole', long: 6_000, lines: 10, newest: ['8', '9', '10'], frames: 1 },
    { name: 'drawn in sections', long: FRAME_CHARACTERS / 2, lines: 10, newest: ['9', '10'], frames: 1 },
    {
      name: 'far longer than a frame',
      long: 3 * FRAME_CHARACTERS,
      lines: 10,
      newest: ['9', '10'],
      frames: 1,
    },
    {
      name: 'more than twenty shares hold',
      long: FRAME_CHARACTERS / 2.5,
      lines: 60,
      newest: ['59', '60'],
      // Twenty shares of characters hold 50 of these lines.
      frames: 2,
    },
  ])('draws a flood of long lines $name a few at a time, newest first', ({ long, lines, newest, frames }) => {
    const { session, pipe } = connected();
    mount(session);
    for (let n = 1; n <= lines; n += 1) pipe.text(`${String(n).padEnd(long, '.')}\r\n`);
    frame();
    expect(shownTexts().map((text) => text?.trimEnd().replace(/\.+$/, ''))).toEqual(newest);
    vi.advanceTimersByTime(QUIET_MS - 20);
    expect(lineElements()).toHaveLength(newest.length);
    expect(settle()).toBe(frames);
    expect(lineElements()).toHaveLength(lines);
    expect(shownTexts()[0]?.startsWith('1.')).toBe(true);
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

  it('leaves new lines to the frame after the echo of a key, never two frames in a row', () => {
    const { session, pipe } = connected();
    mount(session);
    const press = (key: string) => window.dispatchEvent(new KeyboardEvent('keydown', { key }));
    pipe.text('Line 1\r\n');
    press('a');
    frame();
    expect(shownTexts()).toEqual([]);
    frame();
    expect(shownTexts()).toEqual(['Line 1']);
    // A key held down repeats as fast as a flood's frames come: the lines still come every other frame.
    const drawn: (string | null | undefined)[] = [];
    for (let n = 2; n <= 5; n += 1) {
      pipe.text(`Line ${n}\r\n`);
      press('a');
      frame();
      drawn.push(shownTexts().at(-1));
    }
    expect(drawn).toEqual(['Line 1', 'Line 3', 'Line 3', 'Line 5']);
    // Enter sends what was typed, and the game's answer is drawn at once.
    pipe.text('Line 6\r\n');
    press('Enter');
    frame();
    expect(shownTexts().at(-1)).toBe('Line 6');
  });

  it('keeps a blank line as a line break, so that copied text keeps it', () => {
    const { session, pipe } = connected();
    pipe.text('Above\r\n\r\n   \r\nBelow\r\n');
    mount(session);
    expect(lineElements().map((line) => line.querySelectorAll('br').length)).toEqual([0, 1, 0, 0]);
    expect(shownTexts()).toEqual(['Above', '', '   ', 'Below']);
  });
});

describe('bounded by characters as well as lines', () => {
  /** Where the parser breaks a line without end. */
  const LONGEST_LINE = 65_536;
  /**
   * The bounds are shown on a page of an eighth of the characters, with huge lines an eighth of the longest
   * (still drawn in sections): every count below is the real page's, at an eighth of the characters to lay
   * out in the simulated page.
   */
  const SCALE = 8;
  const HUGE_LINE = LONGEST_LINE / SCALE;
  const PAGE_CHARACTERS = VIEW_CHARACTERS / SCALE;
  const mountScaled = (session: GameSession) => {
    renderer = new GameTextRenderer(scroller, session, {
      onState: (state) => states.push(state),
      page: {
        viewLines: VIEW_LINES,
        viewCharacters: PAGE_CHARACTERS,
        frameLines: FRAME_LINES,
        frameCharacters: FRAME_CHARACTERS / SCALE,
      },
    });
  };
  const short = (from: number, to: number) => numbered(from, to);
  const huge = (from: number, to: number) => {
    let text = '';
    for (let n = from; n <= to; n += 1) text += `${`Huge ${n} `.padEnd(HUGE_LINE, 'x')}\r\n`;
    return text;
  };
  /** The lines drawn, read back from the page, and their characters. */
  const shownCharacters = () => shownTexts().reduce((sum, text) => sum + (text?.length ?? 0), 0);

  /**
   * The view holds the session's newest lines without a gap, within both bounds, and as many as fit: the
   * line above the first one shown would break a bound (or there is none).
   */
  function expectFullNewestPage(session: GameSession): void {
    const texts = shownTexts();
    const all = session.lines.slice().map((line) => line.text);
    expect(texts).toEqual(all.slice(all.length - texts.length));
    expect(texts.length).toBeLessThanOrEqual(VIEW_LINES);
    expect(shownCharacters()).toBeLessThanOrEqual(PAGE_CHARACTERS);
    const above = all.at(-texts.length - 1);
    if (above !== undefined && texts.length < VIEW_LINES)
      expect(shownCharacters() + above.length).toBeGreaterThan(PAGE_CHARACTERS);
  }

  // 30 huge lines are 245,760 characters; a 31st would pass the page's 250,000.
  it.each([
    { name: 'many short lines', text: short(1, 3000), lines: VIEW_LINES, first: 'Line 1501' },
    { name: 'few huge lines', text: huge(1, 40), lines: 30, first: 'Huge 11 ' },
    {
      name: 'huge lines between short ones',
      text: short(1, 1000) + huge(1, 40) + short(1001, 1100),
      lines: 130,
      first: 'Huge 11 ',
    },
  ])('keeps the newest page of $name, arriving while shown and when mounted', ({ text, lines, first }) => {
    const { session, pipe } = connected();
    mountScaled(session);
    pipe.text(`${text}> `);
    settle();
    expectFullNewestPage(session);
    expect(lineElements()).toHaveLength(lines);
    expect(shownTexts()[0]?.startsWith(first)).toBe(true);
    expect(partial().textContent).toBe('> ');

    renderer?.dispose();
    mountScaled(session);
    expectFullNewestPage(session);
    expect(lineElements()).toHaveLength(lines);
  });

  it('keeps a line without end within the bound while it grows, a piece a frame', () => {
    const { session, pipe } = connected();
    mountScaled(session);
    const piece = 'The line goes on. '.repeat(1000);
    let mostShown = 0;
    for (let sent = 0; sent < 3 * PAGE_CHARACTERS; sent += piece.length) {
      pipe.text(piece);
      frame();
      mostShown = Math.max(mostShown, shownCharacters());
      expect(shownCharacters()).toBeLessThanOrEqual(PAGE_CHARACTERS);
      expect(partial().textContent).toBe(session.partial.text);
    }
    pipe.text('\r\nAfter\r\n');
    settle();
    expectFullNewestPage(session);
    expect(shownTexts().at(-1)).toBe('After');
    expect(mostShown).toBeGreaterThan(PAGE_CHARACTERS - LONGEST_LINE);
  });

  it('pages older lines in by characters too while reading back, and keeps at most three pages', () => {
    const { session, pipe } = connected();
    pipe.text(short(1, 100) + huge(1, 200));
    mountScaled(session);
    expect(lineElements()).toHaveLength(30);
    const pages: number[] = [];
    for (let turn = 0; turn < 4; turn += 1) {
      userScrollTo(0);
      pages.push(lineElements().length);
      expect(shownCharacters()).toBeLessThanOrEqual(3 * PAGE_CHARACTERS);
    }
    // A page is 30 huge lines; three pages of characters hold 91 of them (745,472).
    expect(pages).toEqual([60, 90, 91, 91]);
    expect(shownTexts()[0]?.startsWith('Huge 51 ')).toBe(true);
    expect(shownTexts().at(-1)?.startsWith('Huge 141 ')).toBe(true);
    expect(following()).toBe(false);
  });
});

describe('a growing partial line', () => {
  /** Records what changes in the partial line from now on. */
  function watchPartial(): { changed: () => { added: Node[]; removed: Node[]; text: number } } {
    const observer = new MutationObserver(() => undefined);
    observer.observe(scroller, { childList: true, subtree: true, characterData: true });
    return {
      changed: () => {
        const records = observer.takeRecords();
        return {
          added: records.flatMap((record) => [...record.addedNodes]),
          removed: records.flatMap((record) => [...record.removedNodes]),
          text: records.filter((record) => record.type === 'characterData').length,
        };
      },
    };
  }

  it('adds only what arrived at the end of a long line, in plain text, colours and a growing address', () => {
    const { session, pipe } = connected();
    mount(session);
    pipe.text('x'.repeat(600));
    frame();
    const drawn = partial();
    const watch = watchPartial();

    pipe.text('y'.repeat(100));
    frame();
    expect(watch.changed()).toEqual({ added: [], removed: [], text: 1 });

    pipe.text(`${ESC}[31mred${ESC}[0m plain`);
    frame();
    expect(watch.changed().added.map((node) => node.textContent)).toEqual(['red', ' plain']);

    pipe.text(' see http://exam');
    frame();
    pipe.text('ple.org/a b');
    frame();
    expect(partial()).toBe(drawn);
    expect(partial().textContent).toBe(session.partial.text);
    expect(elementOf<HTMLAnchorElement>('.partial a', scroller).href).toBe('http://example.org/a');
    expect(partial().lastChild?.textContent).toBe(' b');
  });

  it('grows a line tens of thousands of characters long in its last section, starting new ones when full', () => {
    const { session, pipe } = connected();
    mount(session);
    const sections = () => [...partial().querySelectorAll('.line-section')];
    pipe.text('x'.repeat(600));
    frame();
    const drawn = partial();
    const watch = watchPartial();
    const piece = 'The line goes on. '.repeat(200);
    for (let sent = 0; sent < 6 * SECTION_CHARACTERS; sent += piece.length) {
      const before = sections().length;
      pipe.text(piece);
      frame();
      const changed = watch.changed();
      // Nothing drawn is taken away or redrawn: text is added to the last node, and new sections follow.
      expect(changed.removed).toEqual([]);
      const addedToLine = changed.added.filter((node) => node.parentNode === partial());
      expect(addedToLine).toEqual(sections().slice(before));
    }
    pipe.text(`${ESC}[32mgreen${ESC}[0m and on`);
    frame();
    expect(partial()).toBe(drawn);
    expect(partial().textContent).toBe(session.partial.text);
    expect(sections().length).toBeGreaterThan(4);
    for (const section of sections())
      expect(section.textContent?.length).toBeLessThanOrEqual(SECTION_CHARACTERS);
    expect(sections().at(-1)?.querySelector('.f2')?.textContent).toBe('green');
  });

  it('draws a growing address that crosses into a new section anew, once', () => {
    const { session, pipe } = connected();
    mount(session);
    pipe.text('y'.repeat(SECTION_CHARACTERS - 10));
    frame();
    pipe.text(' see http://exam');
    frame();
    pipe.text('ple.org/a b');
    frame();
    expect(partial().textContent).toBe(session.partial.text);
    expect(elementOf<HTMLAnchorElement>('.partial a', scroller).href).toBe('http://example.org/a');
  });

  it('draws a short line whole, so that it can still become an equipment or banner line', () => {
    const { session, pipe } = connected();
    mount(session);
    pipe.text('<worn on body>   a leather jerkin');
    frame();
    pipe.text('  (+2 AC)');
    frame();
    expect(partial().classList.contains('equipment-line')).toBe(true);

    pipe.text(`\r\n${' '.repeat(700)}`);
    frame();
    pipe.text('Implemented by Tavrin and Oskel');
    frame();
    expect(partial().classList.contains('banner-credit')).toBe(true);
  });

  it('starts anew when the line ends, however long it was', () => {
    const { session, pipe } = connected();
    mount(session);
    pipe.text('z'.repeat(1000));
    frame();
    pipe.text('\r\nNext');
    frame();
    expect(partial().textContent).toBe('Next');
    expect(shownTexts()).toEqual(['z'.repeat(1000)]);
  });
});

describe('reading back', () => {
  it('stops following on the player’s scroll; a scroll without input keeps the view at the bottom', () => {
    const { session, pipe } = connected();
    pipe.text(numbered(1, 100));
    mountPaged(session);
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
    mountPaged(session);
    userScrollTo(700);
    pipe.text(numbered(101, 2_000));
    frame();
    expect(lineElements()).toHaveLength(MAX_LINE_ELEMENTS);
    expect(shownTexts()[0]).toBe('Line 1');
    expect(partial().hidden).toBe(true);
    expect(topLine()).toBe('Line 71');

    session.send('look', undefined, true);
    expect(following()).toBe(true);
    settle();
    expect(lineElements()).toHaveLength(PAGE);
    expect(shownTexts().at(-1)).toBe('look');
    expect(partial().hidden).toBe(false);
    expect(scroller.scrollTop).toBe(scroller.scrollHeight - VIEW_HEIGHT);
  });

  it('pages older lines in at the top without moving the visible text, dropping the far end', () => {
    const { session, pipe } = connected();
    pipe.text(`${numbered(1, 4 * PAGE)}> `);
    mountPaged(session);
    expect(shownTexts()[0]).toBe(`Line ${3 * PAGE + 1}`);

    userScrollTo(100);
    expect(topLine()).toBe(`Line ${3 * PAGE + 11}`);
    expect(lineElements()).toHaveLength(2 * PAGE);
    expect(shownTexts()[0]).toBe(`Line ${2 * PAGE + 1}`);

    userScrollTo(50);
    expect(topLine()).toBe(`Line ${2 * PAGE + 6}`);
    expect(lineElements()).toHaveLength(MAX_LINE_ELEMENTS);

    userScrollTo(0);
    expect(topLine()).toBe(`Line ${PAGE + 1}`);
    expect(lineElements()).toHaveLength(MAX_LINE_ELEMENTS);
    expect([shownTexts()[0], shownTexts().at(-1)]).toEqual(['Line 1', `Line ${3 * PAGE}`]);
    expect(partial().hidden).toBe(true);

    userScrollTo(0);
    expect(shownTexts()[0]).toBe('Line 1');
    expect(topLine()).toBe('Line 1');
  });

  it('pages newer lines back in at the bottom and follows again at the real end', () => {
    const { session, pipe } = connected();
    pipe.text(numbered(1, 4 * PAGE));
    mountPaged(session);
    userScrollTo(100);
    userScrollTo(0);
    userScrollTo(0);
    expect([shownTexts()[0], shownTexts().at(-1)]).toEqual(['Line 1', `Line ${3 * PAGE}`]);

    userScrollTo(scroller.scrollHeight);
    expect(following()).toBe(false);
    expect([shownTexts()[0], shownTexts().at(-1)]).toEqual([`Line ${PAGE + 1}`, `Line ${4 * PAGE}`]);
    // The bottom of the view before the newer page came in: the last 20 lines of the first three pages.
    expect(topLine()).toBe(`Line ${3 * PAGE - 19}`);
    userScrollTo(scroller.scrollHeight);
    expect(following()).toBe(true);
    settle();
    expect(lineElements()).toHaveLength(PAGE);
    expect(scroller.scrollTop).toBe(scroller.scrollHeight - VIEW_HEIGHT);
  });

  it('jumps to the latest lines on request', () => {
    const { session, pipe } = connected();
    pipe.text(numbered(1, 2 * PAGE));
    mountPaged(session);
    userScrollTo(0);
    pipe.text(numbered(2 * PAGE + 1, 6 * PAGE));
    frame();
    renderer?.jumpToLatest();
    settle();
    expect([shownTexts()[0], shownTexts().at(-1)]).toEqual([`Line ${5 * PAGE + 1}`, `Line ${6 * PAGE}`]);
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
    restoreLayout = fakeLayout(scroller, { width: 8 + 67 * 8, zero: 8 });
    const { session } = connected();
    mount(session);
    expect(states.at(-1)?.narrow).toBe(true);
    renderer?.dispose();
    restoreLayout();
    restoreLayout = fakeLayout(scroller, { width: 8 + 68 * 8, zero: 8 });
    states = [];
    mount(session);
    expect(states.at(-1)?.narrow).toBe(false);
  });
});
