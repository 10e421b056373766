/**
 * Finding, in one pass over a line, which of many literals it contains (an Aho–Corasick automaton over
 * UTF-16 code units). The trigger pre-filter builds one per set of triggers, so that ten thousand
 * "contains" triggers cost one walk over each line rather than ten thousand searches.
 */

const root = 0;
const ASCII_END = 0x80;
const LOWER_A = 0x61;
const LOWER_Z = 0x7a;
const CASE_DISTANCE = 0x20;

export class LiteralIndex {
  /** Per state: the next state for a code unit. */
  private readonly next: Map<number, number>[] = [new Map()];
  /** Per state: the state of its longest proper suffix that is also a prefix of some literal. */
  private fail: Int32Array = new Int32Array(1);
  /** Per state: the literals (by number) that end here, those of its suffixes included. */
  private readonly found: number[][] = [[]];

  /** Builds the automaton of `literals`; literal i is reported as i. Empty literals are never reported. */
  constructor(literals: readonly string[]) {
    literals.forEach((literal, number) => {
      if (literal === '') return;
      let state = root;
      for (let at = 0; at < literal.length; at += 1) {
        const unit = literal.charCodeAt(at);
        let target = this.next[state].get(unit);
        if (target === undefined) {
          target = this.next.length;
          this.next.push(new Map());
          this.found.push([]);
          this.next[state].set(unit, target);
        }
        state = target;
      }
      this.found[state].push(number);
    });
    this.linkSuffixes();
  }

  /** The number of states: a measure of the index's size. */
  get size(): number {
    return this.next.length;
  }

  /**
   * Calls `report` with the number of every literal that occurs in `text`, once for each place it ends;
   * callers that want each literal once mark what they have seen.
   */
  scan(text: string, report: (literal: number) => void): void {
    this.walk(text, report, false);
  }

  /**
   * `scan` of the text as `toUpperCase` makes it, without making that copy when the text is ASCII, as game
   * text nearly always is: under a flood that copy was a string made for every line. Text with another
   * character is upper-cased and scanned again from its start, so what was found before that character is
   * reported twice.
   */
  scanUpperCase(text: string, report: (literal: number) => void): void {
    if (!this.walk(text, report, true)) this.walk(text.toUpperCase(), report, false);
  }

  /** Scans `text`, with ASCII letters upper-cased when `asciiUpperCase`; false when that met another character. */
  private walk(text: string, report: (literal: number) => void, asciiUpperCase: boolean): boolean {
    const { next, fail, found } = this;
    let state = root;
    for (let at = 0; at < text.length; at += 1) {
      let unit = text.charCodeAt(at);
      if (asciiUpperCase) {
        if (unit >= ASCII_END) return false;
        if (unit >= LOWER_A && unit <= LOWER_Z) unit -= CASE_DISTANCE;
      }
      let target = next[state].get(unit);
      while (target === undefined && state !== root) {
        state = fail[state];
        target = next[state].get(unit);
      }
      state = target ?? root;
      const ending = found[state];
      for (let index = 0; index < ending.length; index += 1) report(ending[index]);
    }
    return true;
  }

  /** Breadth first, so that a state's suffix state is complete before the state itself. */
  private linkSuffixes(): void {
    this.fail = new Int32Array(this.next.length);
    const queue: number[] = [];
    for (const child of this.next[root].values()) queue.push(child);
    for (let head = 0; head < queue.length; head += 1) {
      const state = queue[head];
      for (const [unit, child] of this.next[state]) {
        let suffix = this.fail[state];
        let target = this.next[suffix].get(unit);
        while (target === undefined && suffix !== root) {
          suffix = this.fail[suffix];
          target = this.next[suffix].get(unit);
        }
        this.fail[child] = target ?? root;
        const inherited = this.found[this.fail[child]];
        if (inherited.length > 0) this.found[child] = [...this.found[child], ...inherited];
        queue.push(child);
      }
    }
  }
}
