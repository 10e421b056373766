/**
 * One line of game text as display elements: runs with their looks as classes (only true colours are
 * inline), links, references and effect markers; equipment lines in three columns; and the game's welcome
 * banner, recognised by its exact texts.
 *
 * Runs without a look, link, reference or effect become bare text, so a plain line costs one element.
 */
import { joinedText, type GameLine, type LineRef, type TextRun } from '../session/gameLine';
import { linkifyText, type GameLink } from '../session/gameLinks';
import { parseRgb, readableOn, rgbText, type Rgb } from './readableColours';
import type { TextStyle } from '../session/styleTable';

/** What drawing needs of a line; the partial line has only text and runs. */
export type DrawableLine = Pick<GameLine, 'text' | 'runs'> &
  Partial<Pick<GameLine, 'tag' | 'ref' | 'inspectionRef' | 'highlight'>>;

/** Over-time effects by id: rounds left. */
export type ActiveEffects = Readonly<Record<number, number>>;

// The welcome banner, exactly as the game sends it: six lines of art 68 columns wide, then the credits.
const BANNER_ART: readonly string[] = [
  '  ##   ##   ###   ######  ##   ## ##   ##  #####  ##      #######   ',
  '  ##   ##  ## ##  ##   ## ###  ## ##   ## ##   ## ##        ###     ',
  '  ##   ## ##   ## ######  #### ## ####### ##   ## ##        ###     ',
  '   ## ##  ####### ## ##   ## #### ##   ## ##   ## ##        ###     ',
  '    ###   ##   ## ##  ##  ##  ### ##   ## ##   ## ##        ###     ',
  '     #    ##   ## ##   ## ##   ## ##   ##  #####  #######   ###     ',
];
const BANNER_CREDITS: readonly string[] = [
  '             Where the old roads still remember your name.',
  '                   Implemented by Tavrin and Oskel',
  '                    Based on DikuMUD, created by',
  '     Sebastian Hammer, Michael Seifert, Hans Henrik Staerfeldt,',
  '                     Tom Madsen and Katja Nyboe',
];

/** The game's welcome banner as it arrives: the art lines, then the credit lines. */
export const WELCOME_BANNER: readonly string[] = [...BANNER_ART, ...BANNER_CREDITS];

/** Shown instead of the art where the view is too narrow for it. */
export const BANNER_TITLE = 'V A R N H O L T';

/** How many character columns the banner art needs. */
export const BANNER_COLUMNS = 68;

const FIRST_ART = BANNER_ART[0].trimEnd();
const OTHER_ART: ReadonlySet<string> = new Set(BANNER_ART.slice(1).map((line) => line.trimEnd()));
const CREDITS: ReadonlySet<string> = new Set(BANNER_CREDITS.map((line) => line.trim()));
const CREDIT_INDENT = /^\s{4}/;
const LEADING_BLANKS = /^\s*/;

export type BannerLineKind = 'first' | 'art' | 'credit';

/**
 * Which line of the welcome banner a text is: "first" (the first art line), "art", "credit" (one of the
 * credit texts, indented by at least four blanks as the game sends them), or none.
 */
export function bannerLineKind(text: string): BannerLineKind | undefined {
  const trimmed = text.trimEnd();
  if (trimmed === '') return undefined;
  if (trimmed === FIRST_ART) return 'first';
  if (OTHER_ART.has(trimmed)) return 'art';
  if (CREDITS.has(trimmed.trim()) && CREDIT_INDENT.test(text)) return 'credit';
  return undefined;
}

/** A line of worn equipment cut into its columns. */
export interface EquipmentLine {
  /** "Body", "Light", "Offhand"… */
  readonly slot: string;
  /** The slot as the game wrote it, with its angle brackets. */
  readonly slotText: string;
  readonly name: readonly TextRun[];
  readonly stats: readonly TextRun[];
}

/**
 * The longest text that may be drawn as an equipment line or a banner line. Equipment lines fit on a
 * screen; the bound keeps the shortest-name search below from taking time that grows with the square of a
 * hostile line's length.
 */
export const LONGEST_SPECIAL_LINE = 512;

/**
 * Lines longer than this are drawn as a column of sections of at most `SECTION_CHARACTERS` each. A
 * section is a block the browser lays out only while it is on screen or near it (the stylesheet gives it
 * `content-visibility: auto`), so a line tens of thousands of characters long costs a frame the few
 * sections in sight rather than all of its text. Ordinary lines are far shorter and stay one block of runs.
 */
export const LONG_LINE = 8_192;
export const SECTION_CHARACTERS = 4_096;
/** A section ends after the last space this close to its end, so that the cut falls where a row could wrap. */
const SECTION_SLACK = 256;
export const SECTION_CLASS = 'line-section';

/**
 * How many characters of `text` from `from` go into a section with room for `room` more: all that is left
 * when it fits, else up to the last space near the end of the room, else the room.
 */
export function sectionLength(text: string, from: number, room: number): number {
  if (text.length - from <= room) return text.length - from;
  if (room <= 0) return 0;
  const space = text.lastIndexOf(' ', from + room - 1);
  return space >= from + room - SECTION_SLACK && space >= from ? space + 1 - from : room;
}

/** An empty section; `characters` lets the stylesheet guess its height before it is laid out. */
export function newSection(characters: number): HTMLElement {
  const section = document.createElement('div');
  section.className = SECTION_CLASS;
  section.style.setProperty('--characters', String(characters));
  return section;
}

// The slot, the item's name (as short as possible), at least two blanks, then the stats.
const EQUIPMENT =
  /^<(used as light|worn (?:on|around|as|about) [^>]*|wielded offhand|wielded|held|blade sheath)>[ \t]+(.+?)[ \t]{2,}(\((?:[+\-\d]|Light).*)$/d;

/** The runs covering characters `from` to `to` of their joined text, cut where needed, looks kept. */
function cutRuns(runs: readonly TextRun[], from: number, to: number): TextRun[] {
  const cut: TextRun[] = [];
  let at = 0;
  for (const run of runs) {
    const start = at;
    at += run.text.length;
    if (at <= from || start >= to) continue;
    const text = run.text.slice(Math.max(0, from - start), Math.min(run.text.length, to - start));
    cut.push(text === run.text ? run : { ...run, text });
  }
  return cut;
}

function shortSlotName(slot: string): string {
  let name = slot.replace(/^worn \S+ /, '').replace(/^used as /, '');
  if (name === 'wielded offhand') name = 'offhand';
  else if (name === 'blade sheath') name = 'sheath';
  return name.charAt(0).toUpperCase() + name.slice(1);
}

/** The columns of an equipment line ("<worn on body>  a leather jerkin  (+2 AC)"), or none. */
export function splitEquipmentLine(line: Pick<GameLine, 'runs'>): EquipmentLine | undefined {
  const text = joinedText(line.runs);
  if (text.length > LONGEST_SPECIAL_LINE || !text.startsWith('<')) return undefined;
  const match = EQUIPMENT.exec(text);
  const indices = match?.indices;
  if (!match || !indices) return undefined;
  const [nameFrom, nameTo] = indices[2];
  const [statsFrom] = indices[3];
  return {
    slot: shortSlotName(match[1]),
    slotText: `<${match[1]}>`,
    name: cutRuns(line.runs, nameFrom, nameTo),
    stats: cutRuns(line.runs, statsFrom, text.length),
  };
}

/** The classes and inline colours of one look. */
interface RunLook {
  readonly className: string;
  readonly color?: string;
  readonly background?: string;
}

let looks = new WeakMap<TextStyle, RunLook>();

/** The text background of the page's theme, which every game text view of the page shares. */
let textBackground: Rgb | undefined;

/**
 * Tells the drawing the text background of the theme in force (a computed colour, "rgb(r, g, b)"), so that
 * a true colour of the game is drawn readable on it. Lines drawn before a change keep their colours.
 */
export function setTextBackground(background: string): void {
  const next = parseRgb(background);
  if (next?.join() === textBackground?.join()) return;
  textBackground = next;
  looks = new WeakMap();
}

/** A true colour as drawn in front of the theme's text background. */
function readableForeground(colour: string): string {
  const asked = textBackground && parseRgb(colour);
  if (!asked || !textBackground) return colour;
  const drawn = readableOn(asked, textBackground);
  return drawn === asked ? colour : rgbText(drawn);
}

function colourOf(
  colour: number | string,
  classPrefix: string,
): { className: string; inline?: undefined } | { className?: undefined; inline: string } {
  return typeof colour === 'number' ? { className: `${classPrefix}${colour}` } : { inline: colour };
}

/**
 * How a look is drawn. Inverse swaps the colours (a missing background becomes palette 0 in front, a
 * missing foreground palette 7 behind); bold brightens a palette colour below 8 instead of thickening it,
 * and only bold text without a colour of its own is drawn bold. Palette colours are classes ("f9", "g0")
 * of the view's stylesheet; true colours are inline, a foreground made readable on a light theme's text
 * background. Styles are shared, so each look is worked out once for each background.
 */
function runLook(style: TextStyle): RunLook {
  const known = looks.get(style);
  if (known) return known;
  let fg = style.fg;
  let bg = style.bg;
  if (style.inverse) [fg, bg] = [bg ?? 0, fg ?? 7];
  if (style.bold && typeof fg === 'number' && fg < 8) fg += 8;
  const classes: string[] = [];
  let color: string | undefined;
  let background: string | undefined;
  if (fg !== null) {
    const drawn = colourOf(fg, 'f');
    if (drawn.className) classes.push(drawn.className);
    // Only text on the view's own background is made readable on it; a background of the game's own
    // was chosen together with its foreground.
    else if (drawn.inline !== undefined)
      color = bg === null ? readableForeground(drawn.inline) : drawn.inline;
  }
  if (bg !== null) {
    const drawn = colourOf(bg, 'g');
    if (drawn.className) classes.push(drawn.className);
    else background = drawn.inline;
  }
  if (style.bold && fg === null) classes.push('b');
  if (style.italic) classes.push('i');
  if (style.underline) classes.push('u');
  const look: RunLook = {
    className: classes.join(' '),
    ...(color !== undefined && { color }),
    ...(background !== undefined && { background }),
  };
  looks.set(style, look);
  return look;
}

function applyLook(element: HTMLElement, look: RunLook, extraClass?: string): void {
  const className = extraClass
    ? look.className
      ? `${extraClass} ${look.className}`
      : extraClass
    : look.className;
  if (className) element.className = className;
  if (look.color !== undefined) element.style.color = look.color;
  if (look.background !== undefined) element.style.background = look.background;
}

/** The flashing class of an effect marker with so many rounds left, or none. */
export function flashClass(rounds: number | undefined, flash: boolean): 'ot-flash' | 'ot-fast' | undefined {
  if (!flash || rounds === undefined || rounds < 1) return undefined;
  return rounds > 2 ? 'ot-flash' : 'ot-fast';
}

/** "room:3001", or "player:<name>" for a player. */
export function refValue(ref: LineRef): string {
  return `${ref.kind}:${ref.kind === 'player' ? (ref.name ?? '') : ref.vnum}`;
}

function markRef(element: HTMLElement, ref: LineRef): void {
  element.dataset.ref = refValue(ref);
  element.title = ref.name ? `Edit ${ref.name}` : `${ref.kind} #${ref.vnum}`;
}

function linkPiece(text: string, link: GameLink, look: RunLook): HTMLElement {
  if (link.kind === 'web') {
    const anchor = document.createElement('a');
    anchor.href = link.value;
    anchor.target = '_blank';
    anchor.rel = 'noopener noreferrer';
    anchor.textContent = text;
    applyLook(anchor, look, 'game-text-link');
    return anchor;
  }
  const button = document.createElement('button');
  button.type = 'button';
  button.dataset.help = link.value;
  button.title = `Help on ${link.value}`;
  button.textContent = text;
  applyLook(button, look, 'game-text-link');
  return button;
}

export interface DrawContext {
  /** The line carries a reference of its own, so runs do not show theirs. */
  readonly lineRef: boolean;
  readonly effects: ActiveEffects;
  readonly flash: boolean;
}

interface Piece {
  readonly text: string;
  readonly link?: GameLink;
}

/** The run cut into link pieces and plain pieces, or none when it holds no link at all. */
function linkPieces(run: TextRun): readonly Piece[] | undefined {
  if (run.link) return [{ text: run.text, link: run.link }];
  const found = linkifyText(run.text);
  if (found.length === 1 && found[0].href === undefined) return undefined;
  return found.map(({ text, href }) =>
    href === undefined ? { text } : { text, link: { kind: 'web', value: href } },
  );
}

/** Draws one run at the end of `parent`: bare text, a span with its look and markers, or link pieces. */
export function appendRun(parent: Node, run: TextRun, context: DrawContext): void {
  const look = runLook(run.style);
  const pieces = linkPieces(run);
  if (pieces) {
    for (const piece of pieces) {
      if (piece.link) {
        parent.appendChild(linkPiece(piece.text, piece.link, look));
      } else {
        const span = document.createElement('span');
        span.textContent = piece.text;
        applyLook(span, look);
        parent.appendChild(span);
      }
    }
    return;
  }
  const ref = context.lineRef ? undefined : run.ref;
  const { effect } = run;
  if (!look.className && look.color === undefined && look.background === undefined && !ref && !effect) {
    parent.appendChild(document.createTextNode(run.text));
    return;
  }
  const span = document.createElement('span');
  span.textContent = run.text;
  applyLook(span, look);
  if (ref) markRef(span, ref);
  if (effect) {
    span.dataset.effect = String(effect.id);
    span.classList.add(effect.kind === 'r' ? 'ot-red' : 'ot-green');
    const flashing = flashClass(context.effects[effect.id], context.flash);
    if (flashing) span.classList.add(flashing);
  }
  parent.appendChild(span);
}

function appendRuns(parent: Node, runs: readonly TextRun[], context: DrawContext): void {
  for (const run of runs) appendRun(parent, run, context);
}

/** The runs without the white space at their end (runs left empty are dropped). */
function trimmedEnd(runs: readonly TextRun[]): TextRun[] {
  const kept = [...runs];
  while (kept.length > 0) {
    const last = kept[kept.length - 1];
    const text = last.text.trimEnd();
    if (text !== '') {
      kept[kept.length - 1] = text === last.text ? last : { ...last, text };
      break;
    }
    kept.pop();
  }
  return kept;
}

/**
 * A span over runs that carries the line's inspection anchor and reference, when it has them; white space
 * at its end is left out unless the span is followed by more of the line (`trim` false).
 */
function anchorSpan(
  line: DrawableLine,
  runs: readonly TextRun[],
  context: DrawContext,
  className?: string,
  trim = true,
): HTMLSpanElement {
  const span = document.createElement('span');
  if (className) span.className = className;
  if (line.inspectionRef) {
    span.dataset.inspection = JSON.stringify(line.inspectionRef);
    span.tabIndex = 0;
    span.setAttribute('aria-haspopup', 'dialog');
    span.classList.add('inspection-anchor');
  }
  if (line.ref) markRef(span, line.ref);
  appendRuns(span, trim ? trimmedEnd(runs) : runs, context);
  return span;
}

/** The runs of a line, in the anchor over them when the line has one; `last` is the end of the line. */
function appendBody(
  parent: Node,
  line: DrawableLine,
  runs: readonly TextRun[],
  context: DrawContext,
  last = true,
): void {
  if (line.inspectionRef || line.ref) parent.appendChild(anchorSpan(line, runs, context, undefined, last));
  else appendRuns(parent, runs, context);
}

/** A long line's runs, cut into sections. */
function appendSections(block: HTMLElement, line: DrawableLine, context: DrawContext): void {
  // The runs' own text: an echo line's note is part of its runs but not of its `text`.
  const text = joinedText(line.runs);
  for (let from = 0; from < text.length;) {
    const to = from + sectionLength(text, from, SECTION_CHARACTERS);
    const section = newSection(to - from);
    appendBody(section, line, cutRuns(line.runs, from, to), context, to === text.length);
    block.appendChild(section);
    from = to;
  }
}

function appendEquipment(
  block: HTMLElement,
  line: DrawableLine,
  equipment: EquipmentLine,
  context: DrawContext,
) {
  block.classList.add('equipment-line');
  const slot = document.createElement('span');
  slot.className = 'equipment-slot';
  slot.title = equipment.slotText;
  slot.textContent = equipment.slot;
  block.append(
    slot,
    anchorSpan(line, equipment.name, context, 'equipment-name'),
    anchorSpan(line, equipment.stats, context, 'equipment-stats'),
  );
}

/** A credit line's runs with the indentation of the first taken off, and that indentation. */
function withoutIndent(runs: readonly TextRun[]): { pad: string; runs: readonly TextRun[] } {
  const [first, ...rest] = runs;
  if (first === undefined) return { pad: '', runs };
  const pad = LEADING_BLANKS.exec(first.text)?.[0] ?? '';
  const text = first.text.slice(pad.length);
  return { pad, runs: text === '' ? rest : [{ ...first, text }, ...rest] };
}

/**
 * One line as a display element: a block (with the highlight behind it) holding the equipment columns,
 * the anchor over a referenced line's runs, or the runs themselves; banner lines get their classes, and
 * the first art line comes wrapped together with the plain title shown instead on narrow views.
 */
export function renderLine(line: DrawableLine, activeEffects: ActiveEffects, flash: boolean): HTMLElement {
  const block = document.createElement('div');
  block.className = 'line';
  if (line.highlight) block.style.background = line.highlight;
  const context: DrawContext = { lineRef: line.ref !== undefined, effects: activeEffects, flash };
  const banner = line.tag === undefined ? bannerLineKind(line.text) : undefined;
  const equipment = banner === undefined ? splitEquipmentLine(line) : undefined;
  if (equipment) {
    appendEquipment(block, line, equipment, context);
    return block;
  }
  let runs = line.runs;
  if (banner === 'credit') {
    block.classList.add('banner-credit');
    const indented = withoutIndent(runs);
    runs = indented.runs;
    const pad = document.createElement('span');
    pad.className = 'banner-pad';
    pad.textContent = indented.pad;
    block.appendChild(pad);
  }
  if (line.text.length > LONG_LINE) appendSections(block, line, context);
  else appendBody(block, line, runs, context);
  // A line break keeps a blank line in the text copied from a selection across it.
  if (line.runs.length === 0) block.appendChild(document.createElement('br'));
  if (banner === 'art' || banner === 'first') block.classList.add('banner-art');
  if (banner !== 'first') return block;
  const wrapper = document.createElement('div');
  wrapper.className = 'banner';
  const plain = document.createElement('div');
  plain.className = 'banner-plain';
  plain.textContent = BANNER_TITLE;
  wrapper.append(plain, block);
  return wrapper;
}
