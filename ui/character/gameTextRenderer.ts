/**
 * The game text view's drawing, done directly on the DOM: React owns the scrolling element and this
 * object's lifetime, and this object owns everything inside the element.
 *
 * The view shows a window over the session's scrollback, [first, last) in absolute line numbers (lines
 * trimmed from the scrollback keep their numbers: number n is `lines[n - dropped]`), followed by the partial
 * line. The window is bounded in both directions, by lines and by characters: a page is at most
 * VIEW_LINES lines and VIEW_CHARACTERS characters, whichever comes first (the newest line is shown however
 * long it is). Ordinary play never comes near the characters; a game sending lines tens of thousands of
 * characters long does, and then the page holds fewer lines instead of a hundred megabytes of text.
 *
 *   following   at most one page, ending at the newest line. New lines are not drawn as they arrive but
 *               once per animation frame, read straight from the scrollback, and no frame draws more than
 *               FRAME_LINES lines or FRAME_CHARACTERS characters of text to lay out: when more arrived since
 *               the last frame, the newest of them replace the view at once and the older part of the page
 *               is drawn above them in the frames after, so a flood costs the same small amount of drawing
 *               per frame however fast it comes.
 *   reading     (scrolled away) at most three pages. New lines are appended while there is room and
 *               otherwise wait in the scrollback. Scrolling near the top pages older lines in, near the
 *               bottom newer ones, each time dropping the far side, with the scroll position corrected so
 *               that the visible text does not move.
 *
 * Each frame runs its DOM writes first and reads the layout once afterwards, to scroll to the bottom.
 */
import { lastKeyDown } from '../foundation/lastKeyDown';
import { loadPrefs } from '../foundation/prefs';
import type { GameLine, LineList } from '../session/gameLine';
import {
  BANNER_COLUMNS,
  flashClass,
  LONG_LINE,
  renderLine,
  type ActiveEffects,
} from './gameTextRendererLine';
import { PartialLineDrawing, type EffectLook, type PartialSource } from './gameTextRendererPartial';
import type { SessionData } from '../session/sessionData';
import { onPrefsChange } from './prefsHooks';

/** The line elements kept while following, and the number of lines paged in at a time. */
export const VIEW_LINES = 1_500;
/**
 * The most line elements one frame draws while following. A screenful and more at the usual text sizes
 * (some 1,300 pixels at 12.5 px), and small enough that a frame under a flood stays well below the 50 ms
 * at which the page would feel stuck, also when the frame shares its thread: in a browser the pop-outs a
 * page opens run on the page's own thread, so a popped-out view draws while the main window parses.
 */
export const FRAME_LINES = 75;
/**
 * The most characters one frame draws while following (but always at least one line), a line drawn in
 * sections counting as one of `LONG_LINE` characters. Laying out text costs the page by the characters it
 * lays out: ordinary lines reach `FRAME_LINES` first, while a flood of lines tens of thousands of
 * characters long is drawn a few lines a frame, so that frames keep coming.
 */
export const FRAME_CHARACTERS = 20_000;
/**
 * How many frames' shares a frame may draw above the visible text once no new line has arrived for
 * `QUIET_MS`. Lines added above move the scroll position, and that has the browser paint the whole view
 * again, which costs far more than laying the lines out: a flood's page filled in a share a frame painted
 * the view twenty times over, and kept the page busy for a second and a half after the flood's last line. A
 * quiet frame so fills a page of ordinary lines at once, and still only a few screenfuls of long ones.
 */
export const QUIET_FRAME_SHARES = 20;
/**
 * How long no new line must have arrived before the page above is filled. A flood has short gaps between
 * its reads, and a page filled in such a gap was thrown away by the next frame's lines.
 */
export const QUIET_MS = 250;
/**
 * The most characters of a page. Laid-out text costs the page memory and frames time by its characters,
 * and the parser breaks a line without end every 65,536 characters: 1,500 of those would be a hundred
 * million characters. Two million is over a thousand screenfuls; ordinary lines reach `VIEW_LINES` long
 * before.
 */
export const VIEW_CHARACTERS = 2_000_000;
/** Less than this far from the bottom counts as at the bottom. */
export const FOLLOW_DISTANCE_PX = 24;
/** A scroll this soon after the player's own input on the view is the player's scroll. */
export const USER_SCROLL_MS = 1_200;

/** The view's padding on the left, which holds no text; on the right the scrollbar's gutter is outside `clientWidth`. */
const SIDE_PADDING_PX = 8;
const MEASURE_ZEROS = 20;
/** The columns assumed when nothing could be measured (the view is hidden). */
const UNMEASURED_COLUMNS = 999;

/** What the view needs of a `GameSession` or of a pop-out's mirror of one. */
export interface TextSource extends PartialSource {
  /** Every complete line, oldest first. */
  readonly lines: LineList;
  /** How many lines were trimmed from the start of `lines` so far. */
  readonly dropped: number;
  readonly data: SessionData;
  onLines(listener: (batch: readonly GameLine[]) => void): () => void;
  onPartial(listener: () => void): () => void;
  onData(listener: () => void): () => void;
}

/** What the view's React part shows around the text. */
export interface ViewState {
  /** The view keeps the newest line in sight; when false, "Jump to latest" shows. */
  readonly following: boolean;
  /** Fewer than `BANNER_COLUMNS` character columns fit. */
  readonly narrow: boolean;
}

/** How much the view keeps and draws at a time. */
export interface PageSize {
  /** The line elements of a page: kept while following, and paged in at a time. */
  readonly viewLines: number;
  /** The characters of a page, likewise. */
  readonly viewCharacters: number;
  /** The most line elements one frame draws while following. */
  readonly frameLines: number;
  /** The most characters one frame draws while following (but always at least one line). */
  readonly frameCharacters: number;
}

const PAGE_SIZE: PageSize = {
  viewLines: VIEW_LINES,
  viewCharacters: VIEW_CHARACTERS,
  frameLines: FRAME_LINES,
  frameCharacters: FRAME_CHARACTERS,
};

export interface RendererOptions {
  /** Lines failing it are not drawn. */
  readonly filter?: (line: GameLine) => boolean;
  /** The constants above unless given; smaller pages show the same behaviour at less cost. */
  readonly page?: PageSize;
  /** Called with the view state at once and after every change of it. */
  readonly onState?: (state: ViewState) => void;
}

/** Line elements and characters that drawing may still take: what is left of a frame's share or a page. */
interface Allowance {
  lines: number;
  characters: number;
  /** The next line is allowed however long it is: each frame draws at least one line. */
  anyLength: boolean;
  /** What a line of so many characters takes of `characters`: all of them unless said otherwise. */
  readonly weigh?: (characters: number) => number;
}

function allowance(lines: number, characters: number, anyLength = false): Allowance {
  return { lines, characters, anyLength };
}

/**
 * A frame's share, which bounds the text the browser lays out in the frame. A line drawn in sections is
 * laid out only where it is on screen or near it, so however long it is it costs a frame about as much as
 * the longest line drawn whole; counting all its characters would draw a flood of such lines one a frame,
 * and the page that fills up above the newest of them dozens of frames later.
 */
function frameShare(lines: number, characters: number): Allowance {
  return { lines, characters, anyLength: true, weigh: (size) => Math.min(size, LONG_LINE) };
}

function allows(allowance: Allowance, characters: number): boolean {
  const weight = allowance.weigh?.(characters) ?? characters;
  return allowance.lines > 0 && (allowance.anyLength || weight <= allowance.characters);
}

function spend(allowance: Allowance, characters: number): void {
  allowance.lines -= 1;
  allowance.characters -= allowance.weigh?.(characters) ?? characters;
  allowance.anyLength = false;
}

/** Where a run of lines ends, and the allowance that refused the line beyond it, if one did. */
interface Reach {
  readonly at: number;
  readonly refusedBy: Allowance | undefined;
}

/** The absolute number of a drawn line element's line, and its characters. */
interface DrawnLine {
  readonly at: number;
  readonly characters: number;
}

/** Lines drawn off-screen, how many, and their characters. */
interface DrawnLines {
  readonly fragment: DocumentFragment;
  readonly count: number;
  readonly characters: number;
}

export class GameTextRenderer {
  private readonly lines = document.createElement('div');
  private readonly measurer = document.createElement('span');
  private readonly partial: PartialLineDrawing;
  /** The line elements shown, above the partial line, and their characters. */
  private shown = 0;
  private characters = 0;
  private readonly drawn = new WeakMap<Element, DrawnLine>();
  private first = 0;
  private last = 0;
  private state: ViewState = { following: true, narrow: false };
  private frame: number | undefined;
  /** The key the frames last saw go down (`lastKeyDown`), and whether the last frame waited for it. */
  private keySeen = lastKeyDown();
  private waitedForKey = false;
  private partialChanged = false;
  private lastUserInput = Number.NEGATIVE_INFINITY;
  /** When the source last delivered lines. */
  private lastArrival = Number.NEGATIVE_INFINITY;
  private effects: ActiveEffects;
  private flash: boolean;
  private readonly filter: ((line: GameLine) => boolean) | undefined;
  private readonly page: PageSize;
  /** What is kept while the player reads back: three pages. */
  private readonly reading: { readonly lines: number; readonly characters: number };
  private readonly onState: ((state: ViewState) => void) | undefined;
  private readonly stops: (() => void)[] = [];

  constructor(
    private readonly scroller: HTMLElement,
    private readonly source: TextSource,
    options: RendererOptions,
  ) {
    this.filter = options.filter;
    this.page = options.page ?? PAGE_SIZE;
    this.reading = { lines: 3 * this.page.viewLines, characters: 3 * this.page.viewCharacters };
    this.flash = loadPrefs().flashOverTime;
    this.onState = options.onState;
    this.effects = source.data.activeEffects;
    this.lines.className = 'lines';
    this.measurer.className = 'term-measure';
    this.measurer.setAttribute('aria-hidden', 'true');
    this.measurer.textContent = '0'.repeat(MEASURE_ZEROS);
    this.partial = new PartialLineDrawing(source, this.look());
    this.lines.appendChild(this.partial.element);
    scroller.replaceChildren(this.lines, this.measurer);
    this.drawLatest();
    this.subscribe();
    this.measure();
    this.scrollToBottom();
    this.onState?.(this.state);
  }

  /** Ends every subscription and empties the element. */
  dispose(): void {
    for (const stop of this.stops.splice(0)) stop();
    if (this.frame !== undefined) cancelAnimationFrame(this.frame);
    this.frame = undefined;
    this.scroller.replaceChildren();
  }

  get viewState(): ViewState {
    return this.state;
  }

  /** Follows the newest line again, from the next frame on. */
  jumpToLatest(): void {
    this.setFollowing(true);
  }

  private subscribe(): void {
    const { source, scroller } = this;
    this.stops.push(
      source.onLines((batch) => {
        this.lastArrival = performance.now();
        // What the player typed brings the view back to the bottom.
        if (!this.state.following && batch.some((line) => line.typed)) this.setFollowing(true);
        this.requestFrame();
      }),
      source.onPartial(() => {
        this.partialChanged = true;
        this.requestFrame();
      }),
      source.onData(() => {
        if (source.data.activeEffects === this.effects) return;
        this.effects = source.data.activeEffects;
        this.refreshEffects();
      }),
    );
    this.stops.push(
      onPrefsChange(() => {
        const { flashOverTime } = loadPrefs();
        if (flashOverTime === this.flash) return;
        this.flash = flashOverTime;
        this.refreshEffects();
      }),
    );
    const userInput = () => (this.lastUserInput = performance.now());
    const listen = <Name extends keyof HTMLElementEventMap>(
      name: Name,
      handler: (event: HTMLElementEventMap[Name]) => void,
    ) => {
      scroller.addEventListener(name, handler, { passive: true });
      this.stops.push(() => scroller.removeEventListener(name, handler));
    };
    listen('wheel', userInput);
    listen('pointerdown', userInput);
    listen('touchmove', userInput);
    listen('pointermove', (event) => {
      if (event.buttons !== 0) userInput();
    });
    listen('keydown', (event) => {
      if (event.target === scroller) userInput();
    });
    listen('scroll', () => this.scrolled());
    if (typeof ResizeObserver !== 'undefined') {
      const observer = new ResizeObserver(() => {
        this.measure();
        if (this.state.following) this.scrollToBottom();
      });
      observer.observe(scroller);
      observer.observe(this.measurer);
      this.stops.push(() => observer.disconnect());
    }
  }

  private setState(change: Partial<ViewState>): void {
    const next = { ...this.state, ...change };
    if (next.following === this.state.following && next.narrow === this.state.narrow) return;
    this.state = next;
    this.onState?.(next);
  }

  private setFollowing(following: boolean): void {
    this.setState({ following });
    if (following) this.requestFrame();
  }

  /**
   * Draws at the next frame, unless a key went down since the last: then the lines wait one frame more, so
   * that the frame which shows the key's echo on the command line lays out and paints nothing else. In a
   * flood a frame of new lines takes the page tens of milliseconds, and the echo waited for it. Never two
   * frames in a row: a key held down repeats faster than a flood's frames come.
   */
  private requestFrame(): void {
    this.frame ??= requestAnimationFrame(() => {
      this.frame = undefined;
      const key = lastKeyDown();
      this.waitedForKey = key !== this.keySeen && !this.waitedForKey;
      this.keySeen = key;
      if (this.waitedForKey) this.requestFrame();
      else this.render();
    });
  }

  /** One frame: draw what arrived, then read the layout once to stay at the bottom. */
  private render(): void {
    if (this.state.following) this.catchUp();
    else this.fillWhileReading();
    if (this.partialChanged) {
      this.partialChanged = false;
      const drawn = this.partial.element;
      const next = this.partial.update(this.look());
      if (next) {
        next.hidden = drawn.hidden;
        this.lines.replaceChild(next, drawn);
      }
    }
    this.showPartialAtEnd();
    if (this.state.following) this.scrollToBottom();
  }

  private end(): number {
    return this.source.dropped + this.source.lines.length;
  }

  private look(): EffectLook {
    return { effects: this.effects, flash: this.flash };
  }

  /** Puts drawn lines into the view before `anchor`. */
  private insert(drawn: DrawnLines, anchor: Node | null): void {
    this.lines.insertBefore(drawn.fragment, anchor);
    this.shown += drawn.count;
    this.characters += drawn.characters;
  }

  private passes(line: GameLine): boolean {
    return this.filter?.(line) ?? true;
  }

  /** The lines `from` to `to` (absolute numbers) that pass the filter, as one fragment. */
  private drawRange(from: number, to: number): DrawnLines {
    return this.drawFrom(from, to, allowance(Number.POSITIVE_INFINITY, Number.POSITIVE_INFINITY)).drawn;
  }

  /**
   * Draws the lines from `from` towards `to` that pass the filter, while every allowance allows them.
   * Returns them as one fragment, with where they end: the number of the first line not drawn.
   */
  private drawFrom(from: number, to: number, ...allowances: Allowance[]): { drawn: DrawnLines } & Reach {
    const fragment = document.createDocumentFragment();
    const { lines, dropped } = this.source;
    let at = from;
    let count = 0;
    let characters = 0;
    let refusedBy: Allowance | undefined;
    for (; at < to; at += 1) {
      const line = lines.at(at - dropped);
      if (!line || !this.passes(line)) continue;
      const size = line.text.length;
      refusedBy = allowances.find((left) => !allows(left, size));
      if (refusedBy) break;
      for (const left of allowances) spend(left, size);
      const element = renderLine(line, this.effects, this.flash);
      this.drawn.set(element, { at, characters: size });
      fragment.appendChild(element);
      count += 1;
      characters += size;
    }
    return { drawn: { fragment, count, characters }, at, refusedBy };
  }

  /**
   * Where the last lines before `end` that pass the filter and that every allowance allows begin, going
   * back no further than `floor`; what they take is taken from the allowances.
   */
  private startOfLast(end: number, floor: number, ...allowances: Allowance[]): Reach {
    const { lines, dropped } = this.source;
    let start = end;
    for (; start > floor; start -= 1) {
      const line = lines.at(start - 1 - dropped);
      if (!line || !this.passes(line)) continue;
      const size = line.text.length;
      const refusedBy = allowances.find((left) => !allows(left, size));
      if (refusedBy) return { at: start, refusedBy };
      for (const left of allowances) spend(left, size);
    }
    return { at: start, refusedBy: undefined };
  }

  /** The last page of the session, in place of whatever was shown. */
  private drawLatest(): void {
    const { dropped } = this.source;
    const end = this.end();
    const start = Math.max(
      end - this.page.viewLines,
      this.startOfLast(end, dropped, allowance(this.page.viewLines, this.page.viewCharacters, true)).at,
    );
    this.trimTop(0, 0);
    this.insert(this.drawRange(start, end), this.partial.element);
    this.first = start;
    this.last = end;
  }

  /**
   * Following: the newest lines are appended and the oldest dropped down to a page. When more new lines
   * came than one frame draws, what was shown goes and only the newest are drawn; either way the rest of
   * the frame's share fills the page upwards, until it is full.
   */
  private catchUp(): void {
    const { page } = this;
    const end = this.end();
    const from = Math.max(this.last, this.source.dropped);
    // A frame with nothing new fills the page above the visible text, once the text has been quiet.
    const quiet = performance.now() - this.lastArrival >= QUIET_MS;
    const shares = end > from ? 1 : quiet ? QUIET_FRAME_SHARES : 0;
    const frame = frameShare(page.frameLines * shares, page.frameCharacters * shares);
    const start = this.startOfLast(end, from, frame).at;
    if (start > from) {
      this.trimTop(0, 0);
      this.first = start;
    }
    if (start < end) this.insert(this.drawRange(start, end), this.partial.element);
    this.last = end;
    this.trimTop(page.viewLines, page.viewCharacters);
    const room = allowance(page.viewLines - this.shown, page.viewCharacters - this.characters);
    // The page is full when it refuses the next line; a frame's share that ran out only means "later".
    if (this.fillAbove(room, frame) === frame) this.requestFrame();
  }

  /** Draws more of the lines before the window, at its top, as the allowances allow; says which refused. */
  private fillAbove(room: Allowance, frame: Allowance): Allowance | undefined {
    const floor = this.source.dropped;
    if (this.first <= floor) return undefined;
    const { at, refusedBy } = this.startOfLast(this.first, floor, room, frame);
    if (at < this.first) this.insert(this.drawRange(at, this.first), this.lines.firstElementChild);
    this.first = at;
    return refusedBy;
  }

  /** Reading back: new lines are appended while there is room; the rest waits to be paged in. */
  private fillWhileReading(): void {
    const room = allowance(
      this.reading.lines - this.shown,
      this.reading.characters - this.characters,
      this.shown === 0,
    );
    const { drawn, at } = this.drawFrom(Math.max(this.last, this.source.dropped), this.end(), room);
    this.insert(drawn, this.partial.element);
    this.last = at;
  }

  /** Removes the line element `line`, which is shown. */
  private removeLine(line: Element): void {
    line.remove();
    this.shown -= 1;
    this.characters -= this.drawn.get(line)?.characters ?? 0;
  }

  /** More shown than `lines` line elements or (unless one) `characters` characters. */
  private exceeds(lines: number, characters: number): boolean {
    return this.shown > lines || (this.shown > 1 && this.characters > characters);
  }

  /** Removes line elements from the top until no more than `lines` and `characters` are shown. */
  private trimTop(lines: number, characters: number): void {
    for (let line = this.lines.firstElementChild; line && line !== this.partial.element;) {
      if (!this.exceeds(lines, characters)) break;
      const next = line.nextElementSibling;
      this.removeLine(line);
      line = next;
    }
    const firstLine = this.lines.firstElementChild;
    this.first = (firstLine && this.drawn.get(firstLine)?.at) ?? this.last;
  }

  /** Removes line elements from the bottom until no more than `lines` and `characters` are shown. */
  private trimBottom(lines: number, characters: number): void {
    if (!this.exceeds(lines, characters)) return;
    for (let line = this.partial.element.previousElementSibling; line;) {
      if (!this.exceeds(lines, characters)) break;
      const next = line.previousElementSibling;
      this.removeLine(line);
      line = next;
    }
    const lastLine = this.partial.element.previousElementSibling;
    this.last = lastLine ? (this.drawn.get(lastLine)?.at ?? this.first) + 1 : this.first;
  }

  /** The partial line belongs after the newest line; while the window stops short of it, it is hidden. */
  private showPartialAtEnd(): void {
    const hidden = this.last < this.end();
    if (this.partial.element.hidden !== hidden) this.partial.element.hidden = hidden;
  }

  /** Draws the page before the window; the far end is dropped and the visible text stays where it was. */
  private pageUp(): void {
    const { dropped } = this.source;
    if (this.first <= dropped) return;
    const page = allowance(this.page.viewLines, this.page.viewCharacters, true);
    const start = this.startOfLast(this.first, dropped, page).at;
    const drawn = this.drawRange(start, this.first);
    const anchor = this.lines.firstElementChild ?? this.partial.element;
    const before = anchor.getBoundingClientRect().top;
    this.insert(drawn, anchor);
    this.first = start;
    this.trimBottom(this.reading.lines, this.reading.characters);
    this.showPartialAtEnd();
    this.scroller.scrollTop += anchor.getBoundingClientRect().top - before;
  }

  /** Draws the page after the window; the far end is dropped and the visible text stays where it was. */
  private pageDown(): void {
    const end = this.end();
    if (this.last >= end) return;
    const page = allowance(this.page.viewLines, this.page.viewCharacters, true);
    const { drawn, at } = this.drawFrom(Math.max(this.last, this.source.dropped), end, page);
    const anchor = this.partial.element.previousElementSibling;
    const before = anchor?.getBoundingClientRect().top ?? 0;
    this.insert(drawn, this.partial.element);
    this.last = at;
    this.trimTop(this.reading.lines, this.reading.characters);
    this.showPartialAtEnd();
    if (anchor) this.scroller.scrollTop += anchor.getBoundingClientRect().top - before;
  }

  private scrolled(): void {
    const { scroller } = this;
    const below = scroller.scrollHeight - scroller.scrollTop - scroller.clientHeight;
    if (below < FOLLOW_DISTANCE_PX && this.last >= this.end()) {
      this.setFollowing(true);
      return;
    }
    if (performance.now() - this.lastUserInput < USER_SCROLL_MS) {
      this.setFollowing(false);
    } else if (this.state.following) {
      // Not the player's scroll: the layout changed under the view, which keeps following.
      this.scrollToBottom();
      return;
    }
    if (scroller.scrollTop < scroller.clientHeight) this.pageUp();
    else if (below < scroller.clientHeight) this.pageDown();
  }

  private scrollToBottom(): void {
    this.scroller.scrollTop = this.scroller.scrollHeight;
  }

  private refreshEffects(): void {
    for (const marker of this.scroller.querySelectorAll<HTMLElement>('[data-effect]')) {
      marker.classList.remove('ot-flash', 'ot-fast');
      const flashing = flashClass(this.effects[Number(marker.dataset.effect)], this.flash);
      if (flashing) marker.classList.add(flashing);
    }
  }

  /** How many columns of the game font fit; fewer than the banner needs make the view narrow. */
  private measure(): void {
    const zero = this.measurer.getBoundingClientRect().width / MEASURE_ZEROS;
    const columns =
      zero > 0 ? Math.floor((this.scroller.clientWidth - SIDE_PADDING_PX) / zero) : UNMEASURED_COLUMNS;
    this.scroller.style.setProperty('--columns', String(Math.max(1, columns)));
    this.setState({ narrow: columns < BANNER_COLUMNS });
  }
}
