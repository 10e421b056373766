/**
 * A scrollback of game lines, packed: a session's 200,000 lines, or a pop-out's mirrored copy. Kept as they
 * came, each line is a dozen small objects, some 300 bytes a line, and every garbage collection must trace
 * them; in a browser a pop-out shares its page's thread and heap with the main window, so a mirror kept
 * that way doubles what each young-generation collection copies, and under a flood those collections are
 * what holds the thread up longest. So the lines of each batch are kept as one string with their texts end
 * to end, one number list of where each line's text and runs begin, and one of each run's length and look,
 * a few objects per batch. A line is made whole again when something asks for it, which the game text view
 * does only for the lines it draws.
 *
 * Only plain lines are packed: text made of its runs, runs of text and a look, and at most a tag. A line
 * that carries anything else (references, marks, a highlight, a note beside the text) is kept whole.
 */
import type { GameLine, LineList, TextRun } from './gameLine';
import { internStyle, type TextStyle } from './styleTable';

/** One batch of lines. */
interface Pack {
  readonly count: number;
  /** The packed lines' texts end to end. */
  readonly texts: string;
  /** Per line: where its text begins in `texts`, where its runs begin in `runs`, and its tag's index or -1. */
  readonly lineStarts: Int32Array;
  /** Per run: its length and its look's index in `looks`. */
  readonly runs: Int32Array;
  readonly looks: readonly TextStyle[];
  readonly tags: readonly string[];
  /** The lines kept as they came, by their index in the batch. */
  readonly kept: ReadonlyMap<number, GameLine>;
}

const LINE_FIELDS = 3;
/** Trimming waits for this many lines more, so it happens once per so many lines, not on every batch. */
const TRIM_SLACK = 2_000;
const RUN_FIELDS = 2;

const isPlainRun = (run: TextRun) =>
  run.effect === undefined && run.ref === undefined && run.link === undefined;

/** A line whose text is its runs' texts end to end and that carries nothing besides runs and a tag. */
function isPlain(line: GameLine): boolean {
  if (
    line.ref !== undefined ||
    line.inspectionRef !== undefined ||
    line.typed !== undefined ||
    line.gamePrompt !== undefined ||
    line.highlight !== undefined
  ) {
    return false;
  }
  let at = 0;
  const { runs } = line;
  for (let k = 0; k < runs.length; k += 1) {
    const run = runs[k];
    if (!isPlainRun(run) || !line.text.startsWith(run.text, at)) return false;
    at += run.text.length;
  }
  return at === line.text.length;
}

/** Index of `value` in `list`, added when missing; `indexes` remembers them for this batch. */
function indexOf<T>(value: T, list: T[], indexes: Map<T, number>): number {
  let index = indexes.get(value);
  if (index === undefined) {
    index = list.length;
    list.push(value);
    indexes.set(value, index);
  }
  return index;
}

/** The line with its runs on the page's shared looks instead of the copies the channel made. */
function withSharedLooks(line: GameLine): GameLine {
  return { ...line, runs: line.runs.map((run) => ({ ...run, style: internStyle(run.style) })) };
}

function pack(batch: readonly GameLine[]): Pack {
  const lineStarts = new Int32Array((batch.length + 1) * LINE_FIELDS);
  let runCount = 0;
  for (const line of batch) runCount += line.runs.length;
  const runs = new Int32Array(runCount * RUN_FIELDS);
  const texts: string[] = [];
  const looks: TextStyle[] = [];
  const lookIndexes = new Map<TextStyle, number>();
  const tags: string[] = [];
  const tagIndexes = new Map<string, number>();
  const kept = new Map<number, GameLine>();
  let chars = 0;
  let run = 0;
  batch.forEach((line, index) => {
    const fields = index * LINE_FIELDS;
    lineStarts[fields] = chars;
    lineStarts[fields + 1] = run;
    lineStarts[fields + 2] = line.tag === undefined ? -1 : indexOf(line.tag, tags, tagIndexes);
    if (!isPlain(line)) {
      kept.set(index, withSharedLooks(line));
      return;
    }
    texts.push(line.text);
    chars += line.text.length;
    for (const { text, style } of line.runs) {
      runs[run * RUN_FIELDS] = text.length;
      // The channel copies each look per message; the page's shared record stands in for the copy.
      runs[run * RUN_FIELDS + 1] = indexOf(style, looks, lookIndexes);
      run += 1;
    }
  });
  const end = batch.length * LINE_FIELDS;
  lineStarts[end] = chars;
  lineStarts[end + 1] = run;
  return {
    count: batch.length,
    texts: texts.join(''),
    lineStarts,
    runs,
    looks: looks.map(internStyle),
    tags,
    kept,
  };
}

function unpack(pack: Pack, index: number): GameLine {
  const whole = pack.kept.get(index);
  if (whole !== undefined) return whole;
  const fields = index * LINE_FIELDS;
  const { lineStarts } = pack;
  const text = pack.texts.slice(lineStarts[fields], lineStarts[fields + LINE_FIELDS]);
  const runs: TextRun[] = [];
  let at = 0;
  for (let run = lineStarts[fields + 1]; run < lineStarts[fields + LINE_FIELDS + 1]; run += 1) {
    const length = pack.runs[run * RUN_FIELDS];
    runs.push({ text: text.slice(at, at + length), style: pack.looks[pack.runs[run * RUN_FIELDS + 1]] });
    at += length;
  }
  const tag = lineStarts[fields + 2];
  return tag < 0 ? { text, runs } : { text, runs, tag: pack.tags[tag] };
}

export interface PackedLinesOptions {
  /**
   * How many of the newest lines stay as they came, unpacked. What is done to a line after it arrived (a
   * trigger's highlight after a wait, a prompt mark) lands on the line object; a line packed by then would
   * keep the line as it was. Lines are packed in batches of at least this many, once twice as many wait;
   * the newest batch is never packed before the next one comes.
   */
  readonly looseLines?: number;
}

export class PackedLines implements LineList {
  private packs: Pack[] = [];
  /** Per pack, how many lines arrived up to its end since the lines were last replaced. */
  private ends: number[] = [];
  /** How many of those lines were trimmed away. */
  private trimmed = 0;
  /** The newest lines, not yet packed, oldest first. */
  private loose: GameLine[] = [];
  private readonly looseLines: number;

  constructor(options: PackedLinesOptions = {}) {
    this.looseLines = options.looseLines ?? 0;
  }

  get length(): number {
    return this.packedLength + this.loose.length;
  }

  private get packedLength(): number {
    return (this.ends.at(-1) ?? 0) - this.trimmed;
  }

  /** The line at `index` (negative counts from the end), made whole; undefined outside the list. */
  at(index: number): GameLine | undefined {
    const length = this.length;
    const at = index < 0 ? index + length : index;
    if (!Number.isInteger(at) || at < 0 || at >= length) return undefined;
    const packed = this.packedLength;
    if (at >= packed) return this.loose[at - packed];
    const wanted = this.trimmed + at;
    // The first pack that ends after the line holds it.
    let low = 0;
    let high = this.ends.length - 1;
    while (low < high) {
      const middle = (low + high) >> 1;
      if (this.ends[middle] > wanted) high = middle;
      else low = middle + 1;
    }
    const pack = this.packs[low];
    return unpack(pack, wanted - (this.ends[low] - pack.count));
  }

  /** The lines from `from` up to `to` (by default all; negative counts from the end), made whole. */
  slice(from = 0, to = this.length): GameLine[] {
    const length = this.length;
    const bound = (index: number) => Math.min(Math.max(index < 0 ? index + length : index, 0), length);
    const lines: GameLine[] = [];
    for (let at = bound(from); at < bound(to); at += 1) {
      const line = this.at(at);
      if (line) lines.push(line);
    }
    return lines;
  }

  /** Adds the lines at the end. */
  push(batch: readonly GameLine[]): void {
    if (batch.length === 0) return;
    if (this.looseLines === 0) {
      this.pack(batch);
      return;
    }
    for (const line of batch) this.loose.push(line);
    // The batch just added is read and marked by its listeners after this: it stays whole, however long.
    const keep = Math.max(this.looseLines, batch.length);
    // Taken out in place: copying the lines kept into a new list at every pack was garbage by the thousand.
    if (this.loose.length >= this.looseLines + keep)
      this.pack(this.loose.splice(0, this.loose.length - keep));
  }

  private pack(batch: readonly GameLine[]): void {
    this.packs.push(pack(batch));
    this.ends.push((this.ends.at(-1) ?? 0) + batch.length);
  }

  /** Removes the oldest `count` lines. */
  trim(count: number): void {
    const fromPacks = Math.min(count, this.packedLength);
    const fromLoose = Math.min(count - fromPacks, this.loose.length);
    if (fromLoose > 0) this.loose = this.loose.slice(fromLoose);
    this.trimmed += fromPacks;
    let gone = 0;
    while (gone < this.ends.length && this.ends[gone] <= this.trimmed) gone += 1;
    if (gone === 0) return;
    this.packs.splice(0, gone);
    this.ends.splice(0, gone);
    if (this.ends.length === 0) this.trimmed = 0;
  }

  /** Keeps the newest `limit` lines once `TRIM_SLACK` more have come; returns how many were trimmed. */
  keepNewest(limit: number): number {
    if (this.length <= limit + TRIM_SLACK) return 0;
    const excess = this.length - limit;
    this.trim(excess);
    return excess;
  }

  /** Holds these lines instead. */
  replace(lines: readonly GameLine[]): void {
    this.packs = [];
    this.ends = [];
    this.trimmed = 0;
    this.loose = [];
    this.push(lines);
  }
}
