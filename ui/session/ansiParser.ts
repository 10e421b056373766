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
import type { EffectMarker, GameLine, LineRef, TextRun } from './gameLine';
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

/** An operating-system command must end within this many characters, counted from its ESC. */
export const OSC_LIMIT = 2200;
/** A control sequence after its ESC ("[", parameters, final letter) is at most this long. */
export const CSI_LIMIT = 40;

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

function isParameter(unit: number): boolean {
  return (unit >= 48 && unit <= 57) || unit === 59 || unit === 63; // digits, ";", "?"
}

function isLetter(unit: number): boolean {
  return (unit >= 65 && unit <= 90) || (unit >= 97 && unit <= 122);
}

const NOT_BLANK = /\S/;

function joinedText(runs: readonly TextRun[]): string {
  return runs.length === 1 ? runs[0].text : runs.map((run) => run.text).join('');
}

/** One parser per connection; a new connection starts with a new one. */
export class AnsiParser {
  private style: TextStyle = DEFAULT_STYLE;
  /** The runs of the line in progress; reused from line to line. */
  private readonly runs: TextRun[] = [];
  /** Text ending inside a code, put in front of the next input. */
  private carry = '';
  /** Text gathered since the last run was made. */
  private piece = '';
  /** The line tag in force, and the one the line in progress took with its first run. */
  private tag: string | undefined;
  private lineTag: string | undefined;
  private ref: LineRef | undefined;
  private effect: EffectMarker | undefined;
  private link: GameLink | undefined;
  // Where OSC terminators were searched in the current input: the first terminator found at or after the
  // last search start, and how far the input is known to hold no other. Searches only move forward, so
  // one pass serves them all and a flood of unterminated commands costs linear time.
  private terminatorAt = -1;
  private scannedTo = 0;

  /** True while there are runs of an unfinished line or held-back text. */
  get hasPartial(): boolean {
    return this.runs.length > 0 || this.carry !== '';
  }

  /** Parses the next text; returns the lines it completes. The rest stays as the partial line. */
  push(text: string): GameLine[] {
    const input = this.carry + text;
    this.carry = '';
    this.terminatorAt = -1;
    this.scannedTo = 0;
    const lines: GameLine[] = [];
    const end = input.length;
    let start = 0;
    let at = 0;
    while (at < end) {
      const unit = input.charCodeAt(at);
      // Everything but LF, CR, BEL and ESC is plain text and runs on without further checks.
      if (unit > ESC || (unit !== LF && unit !== CR && unit !== BEL && unit !== ESC)) {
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
    }
    if (end > start) this.piece += input.slice(start, end);
    this.flush();
    return lines;
  }

  /** A copy of the partial line; it carries no tag or reference. */
  partial(): PartialLine {
    return { runs: this.runs.map((run) => ({ ...run })), text: joinedText(this.runs) };
  }

  /**
   * Ends the partial line and returns it as a complete line, or undefined when it has no runs (held-back
   * text stays held back). Used at a prompt mark and before a disconnect line.
   */
  breakLine(): GameLine | undefined {
    return this.runs.length === 0 ? undefined : this.takeLine();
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

  /** ESC "]" body, ended by BEL or ESC "\". */
  private operatingSystemCommand(input: string, at: number): number {
    const end = input.length;
    const windowEnd = at + OSC_LIMIT;
    const terminator = this.findTerminator(input, at + 2, Math.min(end, windowEnd));
    if (terminator >= 0) {
      const after = terminator + (input.charCodeAt(terminator) === BEL ? 1 : 2);
      if (after <= windowEnd) {
        this.command(input.slice(at + 2, terminator));
        return after;
      }
    }
    if (end - at < OSC_LIMIT) {
      this.carry = input.slice(at);
      return end;
    }
    // It cannot end within its limit. Dropping only the introducer keeps the game text behind it.
    return at + 2;
  }

  /** The first BEL or ESC "\" at or after `from`, looking before `limit`; -1 when there is none. */
  private findTerminator(input: string, from: number, limit: number): number {
    if (this.terminatorAt >= from) return this.terminatorAt;
    let at = Math.max(from, this.scannedTo);
    for (; at < limit; at += 1) {
      const unit = input.charCodeAt(at);
      if (unit === BEL || (unit === ESC && at + 1 < input.length && input.charCodeAt(at + 1) === BACKSLASH)) {
        this.terminatorAt = at;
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

  /** Ends the line in progress. Style and effect go on; the link ends with the line. */
  private takeLine(): GameLine {
    // A copy of exactly the right size: a scrollback holds 200,000 of these lists.
    const runs = this.runs.slice();
    this.runs.length = 0;
    const tag = runs.length > 0 ? this.lineTag : this.tag;
    this.lineTag = undefined;
    this.link = undefined;
    const text = joinedText(runs);
    let ref: LineRef | undefined;
    if (runs.some((run) => run.ref !== undefined)) {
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
