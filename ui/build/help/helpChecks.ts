/**
 * The live house-style checks of a help entry. They advise and never block saving; only the game's field
 * limits, checked when the entry is sent, do.
 */
import { displayWidth } from './displayWidth';
import { helpHeaderLines } from './helpPreview';
import { helpLines, helpSection } from './helpSections';
import { HELP_WIDTH } from './wrapWords';
import { HELP_FIELD_BYTES, utf8Bytes, type HelpDraft } from '../../session/builder/helpRequests';

export interface HelpBodyStats {
  readonly lines: number;
  readonly bytes: number;
  readonly maxWidth: number;
}

export type HelpCheckCode =
  | 'width'
  | 'missingUsage'
  | 'missingSeeAlso'
  | 'quoteLinks'
  | 'uppercaseLinks'
  | 'links'
  | 'usageIndent'
  | 'retiredRulesSource'
  | 'rawMacros'
  | 'diceFormulas'
  | 'headerWidth'
  | 'costLimit'
  | 'bodyLimit';

export interface HelpCheck {
  readonly code: HelpCheckCode;
  readonly ok: boolean;
  readonly message: string;
}

export const MISSING_USAGE = 'Usage: required, with first command on the same line';
export const MISSING_SEE_ALSO = 'See also: required footer';
export const QUOTE_LINKS = 'Multi-word related topics use double quotes';
export const UPPERCASE_LINKS = 'Related topics use uppercase names';
export const NO_HELP_INDEX = 'Related topic links: help index unavailable';
export const LINKS_RESOLVE = 'Related topics resolve in the help index';
export const USAGE_INDENT = 'Usage continuation lines have 7-space indentation';
export const RETIRED_RULES_SOURCE = 'No retired Rules Source header';
export const RAW_MACROS = 'No raw C macros';
export const DICE_FORMULAS = 'No raw dice formulas';
export const COST_LIMIT = `Cost fits the ${HELP_FIELD_BYTES.cost}-byte help field`;
export const BODY_LIMIT = `Body fits the ${HELP_FIELD_BYTES.body}-byte help field`;

const widest = (lines: readonly string[]): number => Math.max(0, ...lines.map(displayWidth));

export function helpBodyStats(body: string): HelpBodyStats {
  const lines = helpLines(body.replace(/(\r\n|\n\r|\r|\n)$/, ''));
  return {
    lines: body === '' ? 0 : Math.max(lines.length, 1),
    bytes: utf8Bytes(body),
    maxWidth: widest(lines),
  };
}

const USAGE_LINE = /^usage:/i;
const USAGE_WITH_COMMAND = /^usage:[ \t]*\S/i;
const USAGE_CONTINUES = /^ {7}\S/;

/** A line that follows a Usage line must sit at the left edge or under the first command, 7 blanks in. */
function usageIndented(lines: readonly string[]): boolean {
  return lines.every((line, index) => {
    if (USAGE_LINE.test(line) && !USAGE_WITH_COMMAND.test(line)) return false;
    const before = lines[index - 1];
    if (before === undefined || !(USAGE_LINE.test(before) || USAGE_CONTINUES.test(before))) return true;
    if (line.trim() === '') return true;
    const indent = /^ */.exec(line)?.[0].length ?? 0;
    return indent === 0 || indent === 7;
  });
}

const topicName = (item: string): string => item.trim().replace(/"/g, '').toUpperCase();

function linksCheck(items: readonly string[], index: readonly string[] | null | undefined): HelpCheck {
  if (!index) return { code: 'links', ok: false, message: NO_HELP_INDEX };
  const names = new Set(index.map(topicName));
  const unknown = items.filter((item) => !names.has(topicName(item)));
  return unknown.length === 0
    ? { code: 'links', ok: true, message: LINKS_RESOLVE }
    : { code: 'links', ok: false, message: `Unknown related topics: ${unknown.join(', ')}` };
}

/** The body's checks in the order the editor lists them; `index` is the help index's names, when known. */
export function helpRuleChecks(body: string, index?: readonly string[] | null): HelpCheck[] {
  const lines = helpLines(body);
  const { maxWidth } = helpBodyStats(body);
  const seeAlso = helpSection(body, 'See also');
  const items = seeAlso
    .split(',')
    .map((item) => item.trim())
    .filter((item) => item !== '');
  const check = (code: HelpCheckCode, ok: boolean, message: string): HelpCheck => ({ code, ok, message });
  return [
    check('width', maxWidth <= HELP_WIDTH, `Maximum body width: ${maxWidth} / ${HELP_WIDTH} columns`),
    check(
      'missingUsage',
      lines.some((line) => USAGE_WITH_COMMAND.test(line)) && helpSection(body, 'Usage') !== '',
      MISSING_USAGE,
    ),
    check('missingSeeAlso', seeAlso !== '', MISSING_SEE_ALSO),
    check(
      'quoteLinks',
      items.every((item) => !/[\s"]/.test(item) || /^"[^"]*"$/.test(item)),
      QUOTE_LINKS,
    ),
    check(
      'uppercaseLinks',
      items.every((item) => item === item.toUpperCase()),
      UPPERCASE_LINKS,
    ),
    linksCheck(items, index),
    check('usageIndent', usageIndented(lines), USAGE_INDENT),
    check(
      'retiredRulesSource',
      !lines.some((line) => /^[ \t]*rules source[ \t]*:/i.test(line)),
      RETIRED_RULES_SOURCE,
    ),
    check('rawMacros', !/\b(?:GET|IS|AFF|PRF|LVL|MAX)_[A-Z_]+/.test(body), RAW_MACROS),
    check('diceFormulas', !/\b\d+d\d+(?:[+-]\d+)?\b/i.test(body), DICE_FORMULAS),
  ];
}

/** The checks of an open entry's saved fields, which the editor lists after the body's. */
export function helpEntryChecks(draft: HelpDraft): HelpCheck[] {
  const header = widest(helpHeaderLines(draft));
  return [
    {
      code: 'headerWidth',
      ok: header <= HELP_WIDTH,
      message: `Maximum saved header width: ${header} / ${HELP_WIDTH} columns`,
    },
    { code: 'costLimit', ok: utf8Bytes(String(draft.cost)) <= HELP_FIELD_BYTES.cost, message: COST_LIMIT },
    { code: 'bodyLimit', ok: utf8Bytes(draft.body) <= HELP_FIELD_BYTES.body, message: BODY_LIMIT },
  ];
}
