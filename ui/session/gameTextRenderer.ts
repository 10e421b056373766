/**
 * The game text view's drawing, done directly on the DOM: React owns the scrolling element and this
 * object's lifetime, and this object owns everything inside the element.
 *
 * The view shows a window over the session's scrollback, [first, last) in absolute line numbers (lines
 * trimmed from the scrollback keep their numbers: number n is `lines[n - dropped]`), followed by the partial
 * line. The window is bounded in both directions:
 *
 *   following   at most VIEW_LINES line elements, ending at the newest line. New lines are not drawn as
 *               they arrive but once per animation frame, read straight from the scrollback, and no frame
 *               draws more than FRAME_LINES: when more arrived since the last frame, the newest of them
 *               replace the view at once and the older part of the page is drawn above them in the frames
 *               after, so a flood costs the same small amount of drawing per frame however fast it comes.
 *   reading     (scrolled away) at most three pages of VIEW_LINES. New lines are appended while there is room and
 *               otherwise wait in the scrollback. Scrolling near the top pages older lines in, near the
 *               bottom newer ones, each time dropping the far side, with the scroll position corrected so
 *               that the visible text does not move.
 *
 * Each frame runs its DOM writes first and reads the layout once afterwards, to scroll to the bottom.
 */
import { loadPrefs } from '../shell/prefs';
import type { GameLine } from './gameLine';
import { BANNER_COLUMNS, flashClass, renderLine, type ActiveEffects } from './gameTextRendererLine';
import { PartialLineDrawing, type EffectLook, type PartialSource } from './gameTextRendererPartial';
import type { SessionData } from './sessionData';
import { onPrefsChange } from './viewHooks';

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
 * The most characters one frame draws while following (but always at least one line). Laying out text
 * costs the page by its characters: ordinary lines reach `FRAME_LINES` first, while a flood of lines tens
 * of thousands of characters long is drawn a few lines a frame, so that frames keep coming.
 */
export const FRAME_CHARACTERS = 20_000;
/** Less than this far from the bottom counts as at the bottom. */
export const FOLLOW_DISTANCE_PX = 24;
/** A scroll this soon after the player's own input on the view is the player's scroll. */
export const USER_SCROLL_MS = 1_200;

/** The view's padding on both sides, which holds no text. */
const SIDE_PADDING_PX = 16;
const MEASURE_ZEROS = 20;
/** The columns assumed when nothing could be measured (the view is hidden). */
const UNMEASURED_COLUMNS = 999;

/** What the view needs of a `GameSession` or of a pop-out's mirror of one. */
export interface TextSource extends PartialSource {
  /** Every complete line, oldest first. */
  readonly lines: readonly GameLine[];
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

/** How many lines the view keeps and draws at a time. */
export interface PageSize {
  /** The line elements kept while following, and the lines paged in at a time. */
  readonly viewLines: number;
  /** The most line elements one frame draws while following. */
  readonly frameLines: number;
}

export interface RendererOptions {
  /** Lines failing it are not drawn. */
  readonly filter?: (line: GameLine) => boolean;
  /** `VIEW_LINES` and `FRAME_LINES` unless given; smaller pages show the same behaviour at less cost. */
  readonly page?: PageSize;
  /** Called with the view state at once and after every change of it. */
  readonly onState?: (state: ViewState) => void;
}

/** What is left of one frame's drawing. */
interface FrameShare {
  lines: number;
  characters: number;
}

/** Lines drawn off-screen, and how many. */
interface DrawnLines {
  readonly fragment: DocumentFragment;
  readonly count: number;
}

export class GameTextRenderer {
  private readonly lines = document.createElement('div');
  private readonly measurer = document.createElement('span');
  private readonly partial: PartialLineDrawing;
  /** The line elements shown, above the partial line. */
  private shown = 0;
  /** The absolute line number of each drawn line element. */
  private readonly drawnIndex = new WeakMap<Element, number>();
  private first = 0;
  private last = 0;
  private state: ViewState = { following: true, narrow: false };
  private frame: number | undefined;
  private partialChanged = false;
  private lastUserInput = Number.NEGATIVE_INFINITY;
  private effects: ActiveEffects;
  private flash: boolean;
  private readonly filter: ((line: GameLine) => boolean) | undefined;
  private readonly viewLines: number;
  private readonly frameLines: number;
  /** The line elements kept while the player reads back: three pages. */
  private readonly maxLineElements: number;
  private readonly onState: ((state: ViewState) => void) | undefined;
  private readonly stops: (() => void)[] = [];

  constructor(
    private readonly scroller: HTMLElement,
    private readonly source: TextSource,
    options: RendererOptions,
  ) {
    this.filter = options.filter;
    ({ viewLines: this.viewLines, frameLines: this.frameLines } = options.page ?? {
      viewLines: VIEW_LINES,
      frameLines: FRAME_LINES,
    });
    this.maxLineElements = 3 * this.viewLines;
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

  private requestFrame(): void {
    this.frame ??= requestAnimationFrame(() => {
      this.frame = undefined;
      this.render();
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

  private lineCount(): number {
    return this.shown;
  }

  private get partialElement(): HTMLElement {
    return this.partial.element;
  }

  private look(): EffectLook {
    return { effects: this.effects, flash: this.flash };
  }

  /** Puts drawn lines into the view before `anchor`. */
  private insert(drawn: DrawnLines, anchor: Node | null): void {
    this.lines.insertBefore(drawn.fragment, anchor);
    this.shown += drawn.count;
  }

  private passes(line: GameLine): boolean {
    return this.filter?.(line) ?? true;
  }

  /** The lines `from` to `to` (absolute numbers) that pass the filter, as one fragment. */
  private drawRange(from: number, to: number): DrawnLines {
    return this.drawUpTo(from, to, Number.POSITIVE_INFINITY);
  }

  /**
   * Draws the lines from `from` towards `to` that pass the filter, stopping after `limit` drawn lines.
   * Returns them as one fragment with the number of the first line not looked at.
   */
  private drawUpTo(from: number, to: number, limit: number): DrawnLines & { next: number } {
    const fragment = document.createDocumentFragment();
    const { lines, dropped } = this.source;
    let at = from;
    let count = 0;
    for (; at < to && count < limit; at += 1) {
      const line = lines[at - dropped];
      if (!this.passes(line)) continue;
      const element = renderLine(line, this.effects, this.flash);
      this.drawnIndex.set(element, at);
      fragment.appendChild(element);
      count += 1;
    }
    return { fragment, count, next: at };
  }

  /** The last `VIEW_LINES` lines of the session, in place of whatever was shown. */
  private drawLatest(): void {
    const end = this.end();
    const start = Math.max(this.source.dropped, end - this.viewLines);
    this.removeLines(this.lineCount());
    this.insert(this.drawRange(start, end), this.partialElement);
    this.first = start;
    this.last = end;
  }

  /**
   * Following: the newest lines are appended and the oldest dropped down to `VIEW_LINES`. When more new
   * lines came than one frame draws, what was shown goes and only the newest are drawn; either way the
   * rest of the frame's share fills the page upwards, until it holds `VIEW_LINES` again.
   */
  private catchUp(): void {
    const end = this.end();
    const from = Math.max(this.last, this.source.dropped);
    const share: FrameShare = { lines: this.frameLines, characters: FRAME_CHARACTERS };
    const start = this.startOfLast(share, end, from);
    if (start > from) {
      this.removeLines(this.lineCount());
      this.first = start;
    }
    if (start < end) this.insert(this.drawRange(start, end), this.partialElement);
    this.last = end;
    this.trimTop(this.viewLines);
    share.lines = Math.min(share.lines, this.viewLines - this.lineCount());
    this.fillAbove(share);
    if (this.lineCount() < this.viewLines && this.first > this.source.dropped) this.requestFrame();
  }

  /**
   * Where the last lines before `end` that pass the filter and fit in `share` begin, going back no further
   * than `floor`; what they take is taken from `share`.
   */
  private startOfLast(share: FrameShare, end: number, floor: number): number {
    let start = end;
    while (start > floor && share.lines > 0 && share.characters > 0) {
      start -= 1;
      const line = this.source.lines[start - this.source.dropped];
      if (!this.passes(line)) continue;
      share.lines -= 1;
      share.characters -= line.text.length;
    }
    return start;
  }

  /** Draws more of the lines before the window, at its top, as far as `share` goes. */
  private fillAbove(share: FrameShare): void {
    const floor = this.source.dropped;
    if (share.lines <= 0 || share.characters <= 0 || this.first <= floor) return;
    const start = this.startOfLast(share, this.first, floor);
    this.insert(this.drawRange(start, this.first), this.lines.firstElementChild);
    this.first = start;
  }

  /** Reading back: new lines are appended while there is room; the rest waits to be paged in. */
  private fillWhileReading(): void {
    const room = this.maxLineElements - this.lineCount();
    const drawn = this.drawUpTo(Math.max(this.last, this.source.dropped), this.end(), room);
    this.insert(drawn, this.partialElement);
    this.last = drawn.next;
  }

  /** Removes `count` line elements from the start, or from the end. */
  private removeLines(count: number, fromEnd = false): void {
    for (let left = count; left > 0; left -= 1) {
      const line = fromEnd ? this.partialElement.previousElementSibling : this.lines.firstElementChild;
      if (!line || line === this.partialElement) return;
      line.remove();
      this.shown -= 1;
    }
  }

  private trimTop(limit: number): void {
    this.removeLines(this.lineCount() - limit);
    const firstLine = this.lines.firstElementChild;
    this.first = (firstLine && this.drawnIndex.get(firstLine)) ?? this.last;
  }

  private trimBottom(limit: number): void {
    const excess = this.lineCount() - limit;
    if (excess <= 0) return;
    this.removeLines(excess, true);
    const lastLine = this.partialElement.previousElementSibling;
    this.last = lastLine ? (this.drawnIndex.get(lastLine) ?? this.first) + 1 : this.first;
  }

  /** The partial line belongs after the newest line; while the window stops short of it, it is hidden. */
  private showPartialAtEnd(): void {
    const hidden = this.last < this.end();
    if (this.partialElement.hidden !== hidden) this.partialElement.hidden = hidden;
  }

  /** Draws the page before the window; the far end is dropped and the visible text stays where it was. */
  private pageUp(): void {
    const { dropped } = this.source;
    if (this.first <= dropped) return;
    const start = Math.max(dropped, this.first - this.viewLines);
    const drawn = this.drawRange(start, this.first);
    const anchor = this.lines.firstElementChild ?? this.partialElement;
    const before = anchor.getBoundingClientRect().top;
    this.insert(drawn, anchor);
    this.first = start;
    this.trimBottom(this.maxLineElements);
    this.showPartialAtEnd();
    this.scroller.scrollTop += anchor.getBoundingClientRect().top - before;
  }

  /** Draws the page after the window; the far end is dropped and the visible text stays where it was. */
  private pageDown(): void {
    const end = this.end();
    if (this.last >= end) return;
    const from = Math.max(this.last, this.source.dropped);
    const to = Math.min(end, from + this.viewLines);
    const anchor = this.partialElement.previousElementSibling;
    const before = anchor?.getBoundingClientRect().top ?? 0;
    this.insert(this.drawRange(from, to), this.partialElement);
    this.last = to;
    this.trimTop(this.maxLineElements);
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
    this.setState({ narrow: columns < BANNER_COLUMNS });
  }
}
