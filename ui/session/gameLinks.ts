/**
 * Link targets in game text: the game's own help links and web addresses, whether given by a link code
 * or found in plain text. Only targets checked here ever become clickable.
 */

/** A checked link: a help topic, or a normalised web address. */
export interface GameLink {
  readonly kind: 'help' | 'web';
  readonly value: string;
}

/** A piece of text, with `href` when it is a web address. */
export interface TextPiece {
  readonly text: string;
  readonly href?: string;
}

const HELP_PREFIX = 'varnholt://help/';
const MAX_TARGET_LENGTH = 2048;
// Control characters (C0, DEL and C1), the space and the backslash never belong in a target.
const FORBIDDEN_IN_TARGET = /[\p{Cc} \\]/u;
// 1-80 characters: a letter or digit first, then letters, digits, spaces, "'" or "-".
const HELP_TOPIC = /^[A-Za-z0-9][A-Za-z0-9 '-]{0,79}$/;
const WEB_PREFIX = /^https?:\/\//i;

function helpLink(encodedTopic: string): GameLink | undefined {
  let topic: string;
  try {
    topic = decodeURIComponent(encodedTopic);
  } catch {
    return undefined;
  }
  if (!HELP_TOPIC.test(topic) || topic.endsWith(' ')) return undefined;
  return { kind: 'help', value: topic };
}

function webLink(target: string): GameLink | undefined {
  let url: URL;
  try {
    url = new URL(target);
  } catch {
    return undefined;
  }
  // Credentials in an address are a classic way to disguise where a link really goes.
  if (url.host === '' || url.username !== '' || url.password !== '') return undefined;
  return { kind: 'web', value: url.href };
}

/**
 * Checks a link target: "varnholt://help/<topic>" becomes a help link, an http or https address with a
 * host and no user name or password a web link with the normalised address; anything else is refused.
 */
export function parseGameLink(target: string): GameLink | undefined {
  if (target === '' || target.length > MAX_TARGET_LENGTH || FORBIDDEN_IN_TARGET.test(target))
    return undefined;
  if (target.startsWith(HELP_PREFIX)) return helpLink(target.slice(HELP_PREFIX.length));
  if (WEB_PREFIX.test(target)) return webLink(target);
  return undefined;
}

const ADDRESS_SCHEME = /https?:\/\//i;
const ADDRESS_CANDIDATE = /\bhttps?:\/\/[^\s<>"'\p{Cc}]*/giu;
const TRAILING_PUNCTUATION = /[.,;:!?]+$/;
const BRACKET_PAIRS = [
  ['(', ')'],
  ['[', ']'],
  ['{', '}'],
] as const;

function count(text: string, character: string): number {
  let found = 0;
  for (const unit of text) if (unit === character) found += 1;
  return found;
}

/**
 * Cuts what usually follows an address in prose: trailing punctuation, then closing brackets the
 * address does not open itself.
 */
function trimCandidate(candidate: string): string {
  let address = candidate.replace(TRAILING_PUNCTUATION, '');
  for (const [open, close] of BRACKET_PAIRS) {
    let excess = count(address, close) - count(address, open);
    while (excess > 0 && address.endsWith(close)) {
      address = address.slice(0, -1);
      excess -= 1;
    }
  }
  return address;
}

/** Splits text into plain pieces and pieces that are web addresses (with `href`). */
export function linkifyText(text: string): TextPiece[] {
  if (!ADDRESS_SCHEME.test(text)) return [{ text }];
  const pieces: TextPiece[] = [];
  let plainStart = 0;
  for (const match of text.matchAll(ADDRESS_CANDIDATE)) {
    const address = trimCandidate(match[0]);
    const link = parseGameLink(address);
    if (link?.kind !== 'web') continue;
    if (match.index > plainStart) pieces.push({ text: text.slice(plainStart, match.index) });
    pieces.push({ text: address, href: link.value });
    plainStart = match.index + address.length;
  }
  if (plainStart < text.length || pieces.length === 0) pieces.push({ text: text.slice(plainStart) });
  return pieces;
}
