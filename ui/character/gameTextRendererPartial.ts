/**
 * The live partial line of the game text view. A game may send a very long line without a break, a piece
 * at a time; drawing the whole line again for every piece would cost time growing with the square of its
 * length. So once a line is long enough that it can only be drawn as plain runs, only what was added at
 * its end is drawn: the text that lengthened its last run, and the runs after it. What is added goes into
 * the line's last section while it has room and into new sections after it, so that the browser lays out
 * again only the section that grew, never the whole line.
 */
import type { PartialLine, PartialTail } from '../session/ansiParser';
import type { TextRun } from '../session/gameLine';
import {
  appendRun,
  LONGEST_SPECIAL_LINE,
  newSection,
  renderLine,
  SECTION_CHARACTERS,
  SECTION_CLASS,
  sectionLength,
  type ActiveEffects,
} from './gameTextRendererLine';

/** What the partial line is read from. */
export interface PartialSource {
  readonly partial: PartialLine;
  partialTail(from: number): PartialTail;
}

/** How effect markers are drawn at the moment. */
export interface EffectLook {
  readonly effects: ActiveEffects;
  readonly flash: boolean;
}

// The start of a web address, which may turn plain text into link pieces when the run grows.
const WEB_SCHEME = /https?:\/\//i;
const SCHEME_LENGTH = 'https://'.length;
const VISIBLE = /\S/;

export class PartialLineDrawing {
  /** The drawn partial line; replaced whenever the line is drawn anew. */
  element: HTMLElement;
  private line = 0;
  /** Where new text is drawn: the line's last section, or the line's block while it has none. */
  private tail: HTMLElement;
  /** The characters drawn in `tail`. */
  private tailLength = 0;
  /**
   * The runs drawn, the last of them, and where its nodes begin among the children of `tail` (-1: not
   * known, or the run began in an earlier section).
   */
  private count = 0;
  private lastRun: TextRun | undefined;
  private lastRunFrom = 0;
  /** The last run's text may hold a web address, so it is drawn whole whenever it grows. */
  private lastRunLinked = false;
  /** The characters drawn, and where the first one that is not blank is (-1: none yet). */
  private length = 0;
  private firstVisible = -1;
  /** Drawn as plain runs, not as a banner or equipment line. */
  private plain = false;

  constructor(
    private readonly source: PartialSource,
    look: EffectLook,
  ) {
    this.element = this.draw(look);
    this.tail = this.element;
    this.findTail();
  }

  /**
   * Brings the drawing up to date. Returns the element that replaces the drawn one, or undefined when the
   * drawn element was kept (and, when needed, extended).
   */
  update(look: EffectLook): HTMLElement | undefined {
    const tail = this.source.partialTail(Math.max(0, this.count - 1));
    const last = tail.runs.at(-1);
    // Lines that end leave an empty partial line behind, which looks like the one drawn.
    const empty = tail.count === 0 && this.count === 0;
    if (empty || (tail.line === this.line && tail.count === this.count && last === this.lastRun)) {
      this.line = tail.line;
      return undefined;
    }
    if (this.grows(tail) && this.extend(tail, look)) return undefined;
    this.element = this.draw(look);
    this.findTail();
    return this.element;
  }

  /**
   * The drawn line is the start of the current one and both are long enough that the current one is drawn
   * as plain runs: a banner or equipment line is never this long, not even counted from its first visible
   * character, and that character is already drawn.
   */
  private grows(tail: PartialTail): boolean {
    return (
      tail.line === this.line &&
      this.count > 0 &&
      tail.count >= this.count &&
      this.plain &&
      this.firstVisible >= 0 &&
      this.length - this.firstVisible > LONGEST_SPECIAL_LINE
    );
  }

  /** Draws what the line gained at its end; false when the drawn line has to be drawn anew instead. */
  private extend(tail: PartialTail, look: EffectLook): boolean {
    const [grown, ...added] = tail.runs;
    const drawn = this.lastRun;
    if (drawn !== undefined && grown !== drawn && !this.extendLastRun(drawn, grown, look)) return false;
    for (const run of added) this.appendRun(run, look);
    this.count = tail.count;
    return true;
  }

  private draw(look: EffectLook): HTMLElement {
    const partial = this.source.partial;
    const tail = this.source.partialTail(Math.max(0, partial.runs.length - 1));
    const element = renderLine(partial, look.effects, look.flash);
    element.classList.add('partial');
    this.line = tail.line;
    this.count = tail.count;
    this.lastRun = tail.runs.at(-1);
    this.length = partial.text.length;
    this.firstVisible = partial.text.search(VISIBLE);
    // Banner and equipment lines carry classes of their own; a plain line is its block and runs only.
    this.plain = element.className === 'line partial';
    this.lastRunLinked = this.lastRun !== undefined && WEB_SCHEME.test(this.lastRun.text);
    return element;
  }

  /**
   * After a drawing anew: new text goes into the last section of a line drawn in sections. A plain last
   * run is one node, the last; where the nodes of one with link pieces begin is not kept.
   */
  private findTail(): void {
    const last = this.element.lastElementChild;
    const sectioned = last instanceof HTMLElement && last.classList.contains(SECTION_CLASS);
    this.tail = sectioned ? last : this.element;
    this.tailLength = sectioned ? (last.textContent?.length ?? 0) : this.length;
    const begunBefore = (this.lastRun?.text.length ?? 0) > this.tailLength;
    this.lastRunFrom = this.lastRunLinked || begunBefore ? -1 : this.tail.childNodes.length - 1;
  }

  /** Starts a new section after the drawn text, when the line's last one is full. */
  private makeRoom(): void {
    if (this.tailLength < SECTION_CHARACTERS) return;
    this.tail = newSection(SECTION_CHARACTERS);
    this.tailLength = 0;
    this.element.appendChild(this.tail);
  }

  /** Draws `text` of `run` at the end, as many sections on as it needs. */
  private appendText(run: TextRun, text: string, look: EffectLook): void {
    for (let from = 0; from < text.length;) {
      this.makeRoom();
      const taken = sectionLength(text, from, SECTION_CHARACTERS - this.tailLength);
      const piece = text.slice(from, from + taken);
      this.lastRunFrom = from === 0 ? this.tail.childNodes.length : -1;
      appendRun(this.tail, piece === run.text ? run : { ...run, text: piece }, { lineRef: false, ...look });
      this.tailLength += taken;
      from += taken;
    }
  }

  private appendRun(run: TextRun, look: EffectLook): void {
    this.lastRun = run;
    this.lastRunLinked = WEB_SCHEME.test(run.text);
    this.length += run.text.length;
    this.appendText(run, run.text, look);
  }

  /**
   * The last run grew: plain text is added to its last node, and what does not fit in the section goes
   * into sections after it; text that may hold a web address is drawn again as a whole, since the address
   * may have grown across the end. False when the run's nodes are not known.
   */
  private extendLastRun(drawn: TextRun, grown: TextRun, look: EffectLook): boolean {
    const added = grown.text.slice(drawn.text.length);
    this.lastRunLinked ||= WEB_SCHEME.test(drawn.text.slice(-SCHEME_LENGTH) + added);
    // A plain run's text ends in the last node drawn: bare text, or the text of its span.
    const node = this.tail.lastChild;
    const text = node instanceof Text ? node : node?.firstChild;
    if (!this.lastRunLinked && text instanceof Text) {
      const fits = sectionLength(added, 0, SECTION_CHARACTERS - this.tailLength);
      text.appendData(added.slice(0, fits));
      this.tailLength += fits;
      if (fits < added.length) {
        this.appendText(grown, added.slice(fits), look);
        this.lastRunFrom = -1;
      }
      this.lastRun = grown;
      this.length += added.length;
      return true;
    }
    if (this.lastRunFrom < 0) return false;
    while (this.tail.childNodes.length > this.lastRunFrom) this.tail.lastChild?.remove();
    this.length -= drawn.text.length;
    this.tailLength -= drawn.text.length;
    this.appendRun(grown, look);
    return true;
  }
}
