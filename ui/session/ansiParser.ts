/**
 * Turns one connection's decoded game text into `GameLine`s: SGR colours become run styles, the game's own
 * operating-system commands (OSC) become links, line tags, references and effect markers, and every other
 * escape code is dropped. The unfinished last line stays behind as the partial line.
 *
 * Codes may be cut anywhere by the transport: a code that could still be completed by the next input is
 * held back (`carry`) and parsed again in front of it, within fixed limits so that a broken code can
 * neither hold back nor swallow the game's text for long.
 */
import { applySgr } from './ansiSgr';
import { joinedText, type EffectMarker, type GameLine, type LineRef, type TextRun } from './gameLine';
import { parseGameLink, type GameLink } from './gameLinks';
import { DEFAULT_STYLE, type TextStyle } from './styleTable';

const BEL = 7;
const LF = 10;
const CR = 13;
const ESC = 27;
const OPEN_BRACKET = 91;
const BACKSLASH = 92;
const CLOSE_BRACKET = 93;
const SGR_FINAL = 109; // "m"

/** An operating-system command takes effect only when it ends within this many characters from its ESC. */
const OSC_LIMIT = 2200;
/**
 * The longest partial line: a longer one is broken into complete lines of this length, so that a game
 * sending text without line breaks cannot make the client hold ever more of it. It also bounds how far an
 * operating-system command may look for its terminator.
 */
const MAX_PARTIAL_LINE = 65_536;
/** A control sequence after its ESC ("[", parameters, final letter) is at most this long. */
const CSI_LIMIT = 40;

// The bodies of the game's own operating-system commands.
const PLAYER_REF = /^778;player=([A-Za-z]{1,20})$/;
const THING_REF = /^778;([a-z]+)=(\d{1,15})$/;
const EFFECT_MARK = /^779;(\d{1,15})(?:;([rg]))?$/;
const TAG_ON = /^777;([a-z]+);1$/;
const TAG_OFF = /^777;[^;]*;0$/;

/** A copy of the unfinished last line. */
export interface PartialLine {
  readonly runs: TextRun[];
  readonly text: string;
}

/**
 * The end of the unfinished last line, for a view that draws only what was added since it last looked.
 * Runs are never changed: a run that grows is replaced by a longer one with the same look.
 */
export interface PartialTail {
  /** Differs for every line a page starts, across parsers. */
  readonly line: number;
  /** How many runs the partial line has. */
  readonly count: number;
  /** The runs from the one asked for on. */
  readonly runs: readonly TextRun[];
}

/** The number of the last line started, shared by every parser and mirror of the page. */
let lastLine = 0;

/** A number no line of the page had before. */
export function newLineNumber(): number {
  lastLine += 1;
  return lastLine;
}

function isParameter(unit: number): boolean {
  return (unit >= 48 && unit <= 57) || unit === 59 || unit === 63; // digits, ";", "?"
}

function isLetter(unit: number): boolean {
  return (unit >= 65 && unit <= 90) || (unit >= 97 && unit <= 122);
}

const NOT_BLANK = /\S/;

function isHighSurrogate(unit: number): boolean {
  return unit >= 0xd800 && unit <= 0xdbff;
}

type Writable<T> = { -readonly [K in keyof T]: T[K] };

/** The pieces `settleText` joins, reused so that a flood's batches do not each grow a list of their own. */
let settlePieces: string[] = [];
/** A list of more pieces than this is let go after use rather than kept for the page's life. */
const KEPT_PIECES = 4096;

const hasRef = (run: TextRun) => run.ref !== undefined;

/**
 * Copies the text of newly finished lines into one string and points every run and line at its part of it.
 * A run's text is otherwise a piece of the received text, and a piece keeps the whole received string
 * alive, escape codes and all, for as long as any line of it stays in the scrollback; a line of several
 * runs would also hold its text a second time, joined. One copy per batch keeps this cheap.
 */
function settleText(lines: readonly GameLine[]): void {
  const pieces = settlePieces;
  for (let i = 0; i < lines.length; i += 1) {
    const runs = lines[i].runs;
    for (let k = 0; k < runs.length; k += 1) pieces.push(runs[k].text);
  }
  // Joining a single piece hands back that piece, still tied to the received text.
  if (pieces.length === 1) {
    const only = pieces[0];
    pieces[0] = only.slice(0, 1);
    pieces.push(only.slice(1));
  }
  const whole = pieces.join('');
  if (pieces.length > KEPT_PIECES) settlePieces = [];
  else pieces.length = 0;
  let at = 0;
  for (let i = 0; i < lines.length; i += 1) {
    const line = lines[i] as Writable<GameLine>;
    const runs = line.runs as Writable<TextRun>[];
    const start = at;
    for (let k = 0; k < runs.length; k += 1) {
      const end = at + runs[k].text.length;
      runs[k].text = whole.slice(at, end);
      at = end;
    }
    line.text = runs.length === 1 ? runs[0].text : whole.slice(start, at);
  }
}

/** One parser per connection; a new connection starts with a new one. */
export class AnsiParser {
  /**
   * @param commandLimit how many characters from its ESC an operating-system command may take and still
   *   take effect; a test of what lies beyond it passes a smaller one than the game's.
   */
  constructor(private readonly commandLimit = OSC_LIMIT) {}

  private style: TextStyle = DEFAULT_STYLE;
  /** The runs of the line in progress; reused from line to line. */
  private readonly runs: TextRun[] = [];
  /** Text ending inside a control sequence, put in front of the next input. */
  private carry = '';
  /**
   * An operating-system command whose end has not arrived yet, from its ESC, in the pieces it came in
   * (read once, never joined until it ends), and their length.
   */
  private heldCommand: string[] | undefined;
  private heldLength = 0;
  /** The length of the text in `runs`. */
  private runsLength = 0;
  /** Text gathered since the last run was made. */
  private piece = '';
  /** The line tag in force, and the one the line in progress took with its first run. */
  private tag: string | undefined;
  private lineTag: string | undefined;
  private ref: LineRef | undefined;
  private effect: EffectMarker | undefined;
  private link: GameLink | undefined;
  // Where the ends of operating-system commands were searched in the current input: the first end found
  // at or after the last search start, and how far the input is known to hold no other. Searches only
  // move forward, so one pass serves them all and a flood of unterminated commands costs linear time.
  private commandEndAt = -1;
  private scannedTo = 0;
  /** The number of the line in progress. */
  private line = newLineNumber();

  /** True while there are runs of an unfinished line or held-back text. */
  get hasPartial(): boolean {
    return this.runs.length > 0 || this.carry !== '' || this.heldCommand !== undefined;
  }

  /** Parses the next text; returns the lines it completes. The rest stays as the partial line. */
  push(text: string): GameLine[] {
    const lines: GameLine[] = [];
    const input = this.heldCommand === undefined ? this.carry + text : this.continueCommand(text);
    this.carry = '';
    if (input !== undefined) this.parse(input, lines);
    settleText(lines);
    return lines;
  }

  private parse(input: string, lines: GameLine[]): void {
    this.commandEndAt = -1;
    this.scannedTo = 0;
    const end = input.length;
    let start = 0;
    let at = 0;
    // Where plain text would make the partial line longer than its limit.
    let full = this.room(start);
    while (at < end) {
      const unit = input.charCodeAt(at);
      // Everything but LF, CR, BEL and ESC is plain text and runs on without further checks.
      if (unit > ESC || (unit !== LF && unit !== CR && unit !== BEL && unit !== ESC)) {
        if (at >= full) {
          // A character is never cut in two.
          const cut = at - 1 > start && isHighSurrogate(input.charCodeAt(at - 1)) ? at - 1 : at;
          this.piece += input.slice(start, cut);
          this.flush();
          lines.push(this.takeLine());
          start = cut;
          full = this.room(start);
        }
        at += 1;
        continue;
      }
      if (at > start) this.piece += input.slice(start, at);
      if (unit === LF) {
        this.flush();
        lines.push(this.takeLine());
        at += 1;
      } else if (unit === ESC) {
        at = this.escape(input, at);
      } else {
        at += 1; // CR and BEL are dropped
      }
      start = at;
      full = this.room(start);
    }
    if (end > start) this.piece += input.slice(start, end);
    this.flush();
  }

  /** Where plain text starting at `start` would make the partial line longer than its limit. */
  private room(start: number): number {
    return start + MAX_PARTIAL_LINE - this.runsLength - this.piece.length;
  }

  /** A copy of the partial line; it carries no tag or reference. */
  partial(): PartialLine {
    return { runs: this.runs.map((run) => ({ ...run })), text: joinedText(this.runs) };
  }

  /** The partial line's runs from `from` on, without copying the ones before. */
  partialTail(from: number): PartialTail {
    return { line: this.line, count: this.runs.length, runs: this.runs.slice(from) };
  }

  /** The last `length` characters of the partial line, read without copying the whole line. */
  partialEnd(length: number): string {
    let text = '';
    for (let i = this.runs.length - 1; i >= 0 && text.length < length; i -= 1) {
      const run = this.runs[i].text;
      text = run.slice(Math.max(0, run.length - (length - text.length))) + text;
    }
    return text;
  }

  /**
   * Ends the partial line and returns it as a complete line, or undefined when it has no runs (held-back
   * text stays held back). Used at a prompt mark and before a disconnect line.
   */
  breakLine(): GameLine | undefined {
    if (this.runs.length === 0) return undefined;
    const line = this.takeLine();
    settleText([line]);
    return line;
  }

  /** Handles the ESC at `at`; returns where parsing goes on (the end of the input when text was held back). */
  private escape(input: string, at: number): number {
    if (at + 1 < input.length && input.charCodeAt(at + 1) === CLOSE_BRACKET)
      return this.operatingSystemCommand(input, at);
    return this.controlSequence(input, at);
  }

  /** ESC "[" parameters and a final letter; only SGR ("m") has an effect, every other sequence is dropped. */
  private controlSequence(input: string, at: number): number {
    const end = input.length;
    const limit = Math.min(end, at + 1 + CSI_LIMIT);
    let next = at + 1;
    if (next < limit && input.charCodeAt(next) === OPEN_BRACKET) {
      next += 1;
      while (next < limit && isParameter(input.charCodeAt(next))) next += 1;
      if (next < limit && isLetter(input.charCodeAt(next))) {
        this.flush();
        if (input.charCodeAt(next) === SGR_FINAL) this.sgr(input.slice(at + 2, next));
        return next + 1;
      }
    }
    // All that follows could still grow into a control sequence: wait for the rest.
    if (next === end && end - (at + 1) < CSI_LIMIT) {
      this.carry = input.slice(at);
      return end;
    }
    return at + 1; // not a control sequence: only the ESC is dropped, the rest is text
  }

  /** Applies one SGR sequence (its parameter text) to the current style. */
  private sgr(parameters: string): void {
    this.style = applySgr(this.style, parameters);
  }

  /**
   * ESC "]" body, ended by BEL or ESC "\". A command is consumed however long it is, but takes effect only
   * when it ends within `commandLimit`. One that meets a line break before its terminator, or finds none
   * within `MAX_PARTIAL_LINE`, never ended: only its introducer is dropped and what follows is game text.
   */
  private operatingSystemCommand(input: string, at: number): number {
    const end = this.findCommandEnd(input, at + 2);
    if (end < 0) {
      if (input.length - at > MAX_PARTIAL_LINE) return at + 2;
      this.heldCommand = [input.slice(at)];
      this.heldLength = input.length - at;
      return input.length;
    }
    if (input.charCodeAt(end) === LF || end - at > MAX_PARTIAL_LINE) return at + 2;
    const after = end + (input.charCodeAt(end) === BEL ? 1 : 2);
    if (after - at <= this.commandLimit) this.command(input.slice(at + 2, end));
    return after;
  }

  /**
   * The next input after a held command: the text after its terminator, or the held command without its
   * introducer followed by the input when it never ended; undefined while it may still end.
   */
  private continueCommand(text: string): string | undefined {
    this.commandEndAt = -1;
    this.scannedTo = 0;
    const held = this.heldCommand ?? [];
    const last = held[held.length - 1];
    // An ESC ending the held text and a "\" opening this one make a terminator together.
    const split = last.charCodeAt(last.length - 1) === ESC && text.charCodeAt(0) === BACKSLASH;
    const end = split ? -1 : this.findCommandEnd(text, 0);
    const distance = split
      ? this.heldLength - 1
      : end < 0
        ? this.heldLength + text.length
        : this.heldLength + end;
    const unterminated = distance > MAX_PARTIAL_LINE || (end >= 0 && text.charCodeAt(end) === LF);
    if (!split && end < 0 && !unterminated) {
      held.push(text);
      this.heldLength += text.length;
      return undefined;
    }
    this.heldCommand = undefined;
    this.heldLength = 0;
    if (unterminated) return held.join('').slice(2) + text;
    const after = split ? 1 : end + (text.charCodeAt(end) === BEL ? 1 : 2);
    if (distance + (split ? 2 : after - end) <= this.commandLimit) {
      const whole = held.join('') + text.slice(0, split ? 0 : end);
      this.command(whole.slice(2, split ? -1 : whole.length));
    }
    return text.slice(after);
  }

  /** The first BEL, ESC "\" or LF at or after `from`; -1 when there is none. */
  private findCommandEnd(input: string, from: number): number {
    if (this.commandEndAt >= from) return this.commandEndAt;
    let at = Math.max(from, this.scannedTo);
    for (; at < input.length; at += 1) {
      const unit = input.charCodeAt(at);
      if (
        unit === BEL ||
        unit === LF ||
        (unit === ESC && at + 1 < input.length && input.charCodeAt(at + 1) === BACKSLASH)
      ) {
        this.commandEndAt = at;
        this.scannedTo = at + 1;
        return at;
      }
    }
    this.scannedTo = at;
    return -1;
  }

  /** Applies one OSC body; a body of no known form is consumed without effect. */
  private command(body: string): void {
    if (body.startsWith('8;')) {
      const separator = body.indexOf(';', 2);
      this.flush();
      this.link = separator < 0 ? undefined : parseGameLink(body.slice(separator + 1));
      return;
    }
    const player = PLAYER_REF.exec(body);
    if (player !== null) {
      this.flush();
      this.ref = { kind: 'player', vnum: 0, name: player[1] };
      return;
    }
    const thing = THING_REF.exec(body);
    // A player is named, never numbered.
    if (thing !== null && thing[1] !== 'player') {
      this.flush();
      this.ref = { kind: thing[1], vnum: Number(thing[2]) };
      return;
    }
    const effect = EFFECT_MARK.exec(body);
    if (effect !== null) {
      this.flush();
      const id = Number(effect[1]);
      const kind = effect[2] as 'r' | 'g' | undefined;
      this.effect = id === 0 ? undefined : kind === undefined ? { id } : { id, kind };
      return;
    }
    const tagOn = TAG_ON.exec(body);
    if (tagOn !== null) {
      this.flush();
      this.tag = tagOn[1];
    } else if (TAG_OFF.test(body)) {
      this.flush();
      this.tag = undefined;
    }
  }

  /**
   * Makes the gathered text a run. A run that looks exactly like the one before it extends that run
   * instead, so lines come out the same however the text was cut into inputs.
   */
  private flush(): void {
    const text = this.piece;
    if (text === '') return;
    this.piece = '';
    const count = this.runs.length;
    if (count === 0) this.lineTag = this.tag;
    this.runsLength += text.length;
    const last = count > 0 ? this.runs[count - 1] : undefined;
    if (
      last !== undefined &&
      last.style === this.style &&
      last.effect === this.effect &&
      last.ref === this.ref &&
      last.link === this.link
    ) {
      this.runs[count - 1] = this.run(last.text + text);
    } else {
      this.runs.push(this.run(text));
    }
  }

  private run(text: string): TextRun {
    const { style, effect, ref, link } = this;
    // Most runs are plain; they get the small two-field shape.
    if (effect === undefined && ref === undefined && link === undefined) return { text, style };
    const run: { -readonly [K in keyof TextRun]: TextRun[K] } = { text, style };
    if (effect !== undefined) run.effect = effect;
    if (ref !== undefined) run.ref = ref;
    if (link !== undefined) run.link = link;
    return run;
  }

  /**
   * Ends the line in progress. Style and effect go on; the link ends with the line. Its text is set when
   * the batch it belongs to is settled.
   */
  private takeLine(): GameLine {
    // A copy of exactly the right size: a scrollback holds 200,000 of these lists.
    const runs = this.runs.slice();
    this.runs.length = 0;
    this.runsLength = 0;
    this.line = newLineNumber();
    const tag = runs.length > 0 ? this.lineTag : this.tag;
    this.lineTag = undefined;
    this.link = undefined;
    const text = '';
    let ref: LineRef | undefined;
    if (runs.some(hasRef)) {
      const visible = runs.filter((run) => NOT_BLANK.test(run.text));
      const shared = visible[0]?.ref;
      if (shared !== undefined && visible.every((run) => run.ref === shared)) ref = shared;
      // A reference ends with the first line that used it; one not yet used waits for the next line.
      if (this.ref !== undefined && visible.some((run) => run.ref === this.ref)) this.ref = undefined;
    }
    // Each shape made whole at once keeps its fields inside the object.
    if (ref !== undefined) return tag === undefined ? { text, runs, ref } : { text, runs, tag, ref };
    return tag === undefined ? { text, runs } : { text, runs, tag };
  }
}
