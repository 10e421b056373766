/**
 * Requests between character windows: "#cl heal" typed in one window asks the cleric's window to run its
 * "heal" request ("cast 'heal' $who"), with the asking character's name as $who. A who word names a window
 * by character name, by a class word, by the start of a class or of a name, or all windows ("all").
 */
import type { AutomationSession, CharacterWindows } from './automationEnv';
import type { ProfileRequest } from './profileRecords';
import { characterName } from './sessionFacts';

export const requestTexts = {
  noWindow: (who: string) => `No window matches #${who}.`,
} as const;

/** A logged-in character window that requests can address. */
export interface RequestWindow {
  readonly id: string;
  readonly name: string;
  readonly className: string;
}

/** Short words for classes, each mapped to the class as compared (lower case, blanks removed). */
export const classWords: Readonly<Record<string, string>> = {
  mu: 'magic user',
  mage: 'magic user',
  cl: 'cleric',
  th: 'thief',
  war: 'warrior',
  pal: 'paladin',
  apal: 'antipaladin',
  ap: 'antipaladin',
  anti: 'antipaladin',
  nin: 'ninja',
  mk: 'monk',
  dr: 'druid',
  dru: 'druid',
  ran: 'druid',
  ranger: 'druid',
};

/** "#", a who word, blanks, and a rest that is not blank. */
const requestLine = /^#([A-Za-z][A-Za-z0-9_-]*)\s+(\S[\s\S]*)$/;

/** The who word and the rest of a request line ("#cl heal Tank1"), or undefined for anything else. */
export function parseRequestLine(text: string): { who: string; rest: string } | undefined {
  const match = requestLine.exec(text.trim());
  return match ? { who: match[1], rest: match[2] } : undefined;
}

/** A class as compared: lower case, blanks removed, and "mage" read as "magicuser". */
function classKey(className: string): string {
  const key = className.toLowerCase().replace(/\s+/g, '');
  return key === 'mage' ? 'magicuser' : key;
}

/**
 * The windows a who word addresses: every window for "all"; else the one whose character has that name;
 * else the first of the class the word stands for (a class word, or the word itself as a class); else, for
 * words of at least three letters, the first whose class begins with it; else the first whose name begins
 * with it. Only "all" addresses more than one window.
 */
export function resolveWho<Window extends RequestWindow>(who: string, windows: readonly Window[]): Window[] {
  const word = who.toLowerCase();
  if (word === '') return [];
  if (word === 'all') return [...windows];
  const named = windows.find((window) => window.name.toLowerCase() === word);
  if (named) return [named];
  const wanted = classKey(Object.hasOwn(classWords, word) ? classWords[word] : word);
  const byClass =
    windows.find((window) => classKey(window.className) === wanted) ??
    (wanted.length >= 3
      ? windows.find((window) => classKey(window.className).startsWith(wanted))
      : undefined);
  if (byClass) return [byClass];
  const byName = windows.find((window) => window.name.toLowerCase().startsWith(word));
  return byName ? [byName] : [];
}

// One pass, so that an argument holding "$me" or "$1" is sent as typed rather than filled in again.
const requestReference = /\$who\b|\$me|\$([0-9])/g;

/**
 * What a window runs for a request: the rest's first word names one of `requests` (without case, the first
 * one wins) whose command is then filled in: "$who" with the arguments, or the sender's name when there are
 * none, "$me" with the sender's name, "$1" to "$9" with single arguments. A rest that names no request, or a
 * request that only repeats its own name, is run as an ordinary command, arguments and all.
 */
export function answerRequest(rest: string, requests: readonly ProfileRequest[], sender: string): string {
  const [word = '', ...args] = rest.trim().split(/\s+/);
  const lower = word.toLowerCase();
  const request = requests.find((candidate) => candidate.name.toLowerCase() === lower);
  if (request === undefined || request.command.trim().toLowerCase() === lower) return rest;
  const who = args.length > 0 ? args.join(' ') : sender;
  return request.command
    .replace(requestReference, (whole, digit: string | undefined) => {
      if (digit !== undefined) return digit === '0' ? '' : (args[Number(digit) - 1] ?? '');
      return whole === '$me' ? sender : who;
    })
    .trim();
}

/**
 * A typed "#<who> <rest>": each window the who word names answers the rest from its own requests, and
 * `send` hands the answer to it as automation's command. A who word that names no window is said.
 */
export function dispatchRequest(
  windows: CharacterWindows,
  session: AutomationSession,
  who: string,
  rest: string,
  send: (target: AutomationSession, command: string) => void,
): void {
  const addressed = resolveWho(who, windows.characters(session));
  if (addressed.length === 0) {
    windows.env.banner(requestTexts.noWindow(who));
    return;
  }
  const sender = characterName(session.data);
  for (const window of addressed) {
    const target = windows.sessionById(window.id);
    if (target === undefined) continue;
    const requests = windows.profilesOf(target).flatMap((profile) => profile.requests);
    const answer = answerRequest(rest, requests, sender);
    if (answer.trim() !== '') send(target, answer);
  }
}
