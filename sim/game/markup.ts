/**
 * The game's text codes: SGR colours and its own operating-system commands (OSC): web and help
 * links (8), line tags (777), references to game things (778) and over-time effect markers (779).
 * A plain telnet client gets none of the OSC codes, only colours and readable link text.
 */

const ESC = '\x1b';
const BEL = '\x07';
const ST = `${ESC}\\`;

/** One SGR sequence with the given parameters. */
export function sgr(...codes: number[]): string {
  return `${ESC}[${codes.join(';')}m`;
}

export const RESET = sgr(0);

/** Text in a colour, followed by a reset. */
export function paint(text: string, ...codes: number[]): string {
  return `${sgr(...codes)}${text}${RESET}`;
}

/** Palette of the game's text, from the 16 colours up to true colour. */
export const Colour = {
  roomName: [1, 36],
  exits: [38, 5, 108],
  mobile: [33],
  item: [32],
  player: [97],
  say: [36],
  gossip: [38, 5, 213],
  tell: [38, 2, 255, 160, 90],
  group: [38, 5, 118],
  gold: [38, 2, 255, 215, 0],
  hitDealt: [1, 33],
  hitTaken: [1, 31],
  heal: [1, 32],
  levelUp: [1, 95],
  warning: [1, 91],
  hint: [90],
  heading: [1, 4],
} as const satisfies Record<string, readonly number[]>;

export function colour(text: string, style: readonly number[]): string {
  return paint(text, ...style);
}

export const HELP_SCHEME = 'varnholt://help/';

/** What a connection's client accepts beyond colours. */
export interface MarkupOptions {
  /** The client understands the game's OSC codes (it negotiated GMCP, or speaks the engine interface). */
  rich: boolean;
  /** The client asked for line tags ("Client.Options" line_tags). */
  lineTags: boolean;
  /** Staff characters see references to rooms, mobiles and items. */
  references: boolean;
}

export class Markup {
  constructor(private readonly options: () => MarkupOptions) {}

  webLink(url: string, label = url): string {
    if (!this.options().rich) return label === url ? url : `${label} (${url})`;
    return `${ESC}]8;;${url}${ST}${label}${ESC}]8;;${ST}`;
  }

  helpLink(topic: string, label = topic): string {
    if (!this.options().rich) return label;
    return `${ESC}]8;;${HELP_SCHEME}${encodeURIComponent(topic)}${BEL}${label}${ESC}]8;;${BEL}`;
  }

  /** Tags every line of `text` (which ends in a line end) with `tag`. */
  tagged(tag: string, text: string): string {
    const { open, close } = this.tagCodes(tag);
    return `${open}${text}${close}`;
  }

  /** The codes that start and end lines tagged `tag`, for text that leaves in several pieces. */
  tagCodes(tag: string): { open: string; close: string } {
    if (!this.options().lineTags) return { open: '', close: '' };
    return { open: `${ESC}]777;${tag};1${BEL}`, close: `${ESC}]777;${tag};0${BEL}` };
  }

  /** Marks the rest of the line as a reference to a room, mobile or item. */
  reference(kind: 'room' | 'mob' | 'obj', vnum: number): string {
    return this.options().references ? `${ESC}]778;${kind}=${vnum}${BEL}` : '';
  }

  playerReference(name: string): string {
    return this.options().references ? `${ESC}]778;player=${name}${BEL}` : '';
  }

  /** Marks `text` as belonging to an over-time effect. */
  effect(id: number, kind: 'r' | 'g', text: string): string {
    if (!this.options().rich) return text;
    return `${ESC}]779;${id};${kind}${BEL}${text}${ESC}]779;0${BEL}`;
  }
}
