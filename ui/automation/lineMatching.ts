/**
 * Matching one line against a character's text triggers. A trigger whose pattern has required literals
 * (`requiredLiterals`) is tried only on lines that contain every one of them, found for all triggers at once
 * by a `LiteralIndex`; the others are tried on every line. The pre-filter only ever skips triggers that could
 * not match, so the triggers that fire, their order and their captures are those of trying every trigger.
 */
import { LiteralIndex } from './literalIndex';
import { matchedText, type Captured, type Matcher } from './triggerPatterns';

/** A compiled pattern: its matcher and the upper-cased texts every match contains (none: nothing known). */
export interface CompiledPattern {
  readonly matcher: Matcher;
  readonly literals: readonly string[];
}

/** Calls `found` for every pattern that matches `text`, in list order, with its index and captures. */
export function matchEveryPattern(
  patterns: readonly CompiledPattern[],
  text: string,
  found: (index: number, captured: Captured) => void,
): void {
  patterns.forEach((pattern, index) => {
    const captured = pattern.matcher(text);
    if (captured !== undefined) found(index, captured);
  });
}

/** The patterns of one set of triggers, with the pre-filter over their literals. */
export class LineMatcher {
  private readonly index: LiteralIndex;
  /** Per distinct literal, the patterns (by index) that require it. */
  private readonly byLiteral: number[][] = [];
  /** Per pattern, how many distinct literals it requires. */
  private readonly needed: Uint32Array;
  /** The patterns with no required literal, tried on every line. */
  private readonly always: number[] = [];
  /** Per literal and per pattern: the scan that last counted it, so that counts start afresh each line. */
  private readonly literalScan: Uint32Array;
  private readonly patternScan: Uint32Array;
  /** Per pattern: how many of its literals the current line holds. */
  private readonly seen: Uint32Array;
  private scans = 0;
  // The literals the current line holds, in the order found, and the patterns to try on it: the first
  // `hitCount` and `triedCount` entries of lists made once. Lists made per line were most of what matching
  // a flood allocated, and garbage brings the next young-generation collection sooner.
  private readonly hits: Uint32Array;
  private hitCount = 0;
  private readonly tried: Uint32Array;
  private triedCount = 0;
  /** Notes a literal the line being scanned holds, once; one function for every line rather than one each. */
  private readonly noteLiteral = (literal: number): void => {
    if (this.literalScan[literal] === this.scans) return;
    this.literalScan[literal] = this.scans;
    this.hits[this.hitCount++] = literal;
  };

  constructor(private readonly patterns: readonly CompiledPattern[]) {
    const numbers = new Map<string, number>();
    this.needed = new Uint32Array(patterns.length);
    patterns.forEach(({ literals }, index) => {
      if (literals.length === 0) this.always.push(index);
      this.needed[index] = literals.length;
      for (const literal of literals) {
        let number = numbers.get(literal);
        if (number === undefined) {
          number = numbers.size;
          numbers.set(literal, number);
          this.byLiteral.push([]);
        }
        this.byLiteral[number].push(index);
      }
    });
    this.index = new LiteralIndex([...numbers.keys()]);
    this.literalScan = new Uint32Array(numbers.size);
    this.patternScan = new Uint32Array(patterns.length);
    this.seen = new Uint32Array(patterns.length);
    this.hits = new Uint32Array(numbers.size);
    this.tried = new Uint32Array(patterns.length);
  }

  get size(): number {
    return this.patterns.length;
  }

  /**
   * Calls `found` for every pattern that matches `text`, in list order, with its index and captures.
   * `found` must not match another line with this matcher: the list of patterns to try is reused.
   */
  match(text: string, found: (index: number, captured: Captured) => void): void {
    if (this.patterns.length === 0) return;
    const candidates = this.candidates(text);
    const count = candidates === this.always ? candidates.length : this.triedCount;
    for (let k = 0; k < count; k += 1) {
      const index = candidates[k];
      const captured = this.patterns[index].matcher(text);
      if (captured !== undefined) found(index, captured);
    }
  }

  /**
   * The patterns whose every literal the text holds, and those without literals, in list order: `always`,
   * or the first `triedCount` entries of `tried`.
   */
  private candidates(text: string): ArrayLike<number> {
    if (this.byLiteral.length === 0) return this.always;
    if (this.scans === 0xffffffff) {
      this.scans = 0;
      this.literalScan.fill(0);
      this.patternScan.fill(0);
    }
    const scan = ++this.scans;
    this.hitCount = 0;
    this.index.scanUpperCase(matchedText(text), this.noteLiteral);
    if (this.hitCount === 0) return this.always;
    const { byLiteral, patternScan, seen, needed, always, hits, tried } = this;
    let count = 0;
    for (let k = 0; k < always.length; k += 1) tried[count++] = always[k];
    let sorted = true;
    for (let h = 0; h < this.hitCount; h += 1) {
      const patterns = byLiteral[hits[h]];
      for (let p = 0; p < patterns.length; p += 1) {
        const index = patterns[p];
        if (patternScan[index] !== scan) {
          patternScan[index] = scan;
          seen[index] = 0;
        }
        seen[index] += 1;
        if (seen[index] !== needed[index]) continue;
        if (count > 0 && tried[count - 1] > index) sorted = false;
        tried[count++] = index;
      }
    }
    if (!sorted) tried.subarray(0, count).sort();
    this.triedCount = count;
    return tried;
  }
}
