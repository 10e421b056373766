/**
 * The line model every view of game text works on: lines of styled runs, with the tags, references,
 * links and effect markers the game's own escape codes attach. No view ever sees an escape character.
 * Also the lines the client writes itself (echoes and notices), all tagged "echo".
 */
import type { GameLink } from './gameLinks';
import type { TextStyle } from './styleTable';

/**
 * A game thing a line or run points at: {kind, vnum} for a room, mobile, object, zone command…, or
 * {kind "player", vnum 0, name} for a player.
 */
export interface LineRef {
  /** A lower-case word. */
  readonly kind: string;
  readonly vnum: number;
  /** Only for kind "player". */
  readonly name?: string;
}

/** An over-time effect marker: the effect's id and, when given, its kind. */
export interface EffectMarker {
  readonly id: number;
  readonly kind?: 'r' | 'g';
}

/** What an inspectable line of the engine interface points at. */
export type InspectionRef =
  | { readonly source: 'equipment'; readonly slot: number; readonly id: string }
  | { readonly source: 'inventory' | 'vault' | 'room'; readonly id: string }
  | { readonly source: 'inventory' | 'room'; readonly ids: readonly string[] }
  | { readonly source: 'library'; readonly vnum: number }
  | { readonly source: 'ability'; readonly name: string };

/** A piece of a line in one look; never empty when the escape-code parser made it. */
export interface TextRun {
  readonly text: string;
  readonly style: TextStyle;
  readonly effect?: EffectMarker;
  readonly ref?: LineRef;
  readonly link?: GameLink;
}

/** The text of runs put together. */
export function joinedText(runs: readonly TextRun[]): string {
  return runs.length === 1 ? runs[0].text : runs.map((run) => run.text).join('');
}

/**
 * One complete line. Lines are shared by every listener of a session; a listener earlier in the order may
 * set `highlight` before later ones (the views) see the line.
 */
export interface GameLine {
  /** The plain text: the runs joined, or for an echo with a note the command without the note. */
  readonly text: string;
  /** Empty for an empty line. */
  readonly runs: readonly TextRun[];
  /** A lower-case word: "room", "swing", "echo", … */
  readonly tag?: string;
  /** The reference shared by every non-blank run of the line. */
  readonly ref?: LineRef;
  inspectionRef?: InspectionRef;
  /** The echo of something the user typed. */
  readonly typed?: boolean;
  /** The game's prompt (set only on the engine interface). */
  gamePrompt?: boolean;
  /** A background colour set by a highlight trigger. */
  highlight?: string;
}

/**
 * A scrollback as its readers see it: a session's lines or a pop-out's copy, packed, which make each line
 * whole when asked (negative indexes count from the end, as for a list).
 */
export interface LineList {
  readonly length: number;
  at(index: number): GameLine | undefined;
  /** The lines from `from` up to `to` (by default all), made whole. */
  slice(from?: number, to?: number): GameLine[];
}

// Local lines are few and do not go through the shared style table.
function localStyle(fg: number, flags: Partial<Pick<TextStyle, 'bold' | 'italic'>> = {}): TextStyle {
  return Object.freeze({
    fg,
    bg: null,
    bold: false,
    italic: false,
    underline: false,
    inverse: false,
    ...flags,
  });
}

const ECHO_STYLE = localStyle(11);
const NOTE_STYLE = localStyle(8, { italic: true });
const ALERT_STYLE = localStyle(9, { bold: true });

/** The tag of every line the client writes itself; such lines are never matched by triggers. */
export const ECHO_TAG = 'echo';

/**
 * The echo of a command: the text in bright yellow, then, when given, a note "   [<note>]" in grey italics
 * that is not part of the line's text. `typed` marks what the user typed (a view jumps back to it).
 */
export function commandEchoLine(text: string, options: { note?: string; typed?: boolean } = {}): GameLine {
  const runs: TextRun[] = [];
  if (text !== '') runs.push({ text, style: ECHO_STYLE });
  if (options.note !== undefined) runs.push({ text: `   [${options.note}]`, style: NOTE_STYLE });
  return options.typed ? { text, runs, tag: ECHO_TAG, typed: true } : { text, runs, tag: ECHO_TAG };
}

/** A notice from the client in bold bright red. */
export function alertLine(text: string): GameLine {
  return { text, runs: [{ text, style: ALERT_STYLE }], tag: ECHO_TAG };
}

/** "*** Disconnected ***", or with the reason when there is one. */
export function disconnectedLine(reason?: string): GameLine {
  return alertLine(reason ? `*** Disconnected: ${reason} ***` : '*** Disconnected ***');
}

/** The engine reported an error; "invalid packet" stands in for a missing text. */
export function engineErrorLine(error: string | undefined): GameLine {
  return alertLine(`*** Engine error: ${error ?? 'invalid packet'} ***`);
}

/** Written in place of a GMCP message that exceeded the size limit and was dropped. */
export function gmcpTooLargeLine(): GameLine {
  return alertLine('*** A game message was too large and was ignored ***');
}
