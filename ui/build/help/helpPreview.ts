/**
 * A help entry as the game prints it: a framed header with the tag and keywords, the title, and for a class
 * skill or spell the class levels and cost, then the body.
 */
import { parseHelpCost } from './helpCost';
import { helpLines } from './helpSections';
import type { HelpDraft } from '../../session/builder/helpRequests';

/** The classes in the order of a help entry's levels, with the abbreviations the game prints. */
export const HELP_CLASSES = [
  ['Mage', 'M'],
  ['Cleric', 'C'],
  ['Thief', 'T'],
  ['Warrior', 'W'],
  ['Paladin', 'P'],
  ['Antipaladin', 'AP'],
  ['Ninja', 'N'],
  ['Monk', 'Mo'],
  ['Druid', 'D'],
  ['Bard', 'B'],
] as const;

export const MAX_HELP_LEVEL = 30;
export const NO_COST_LISTED = 'no mana cost listed for this skill';
const DIVIDER = '-'.repeat(76);
const CLASS_CODES = 'HELP CLASS CODES';

const classLevel = (value: unknown): number | undefined => {
  const level = Number(value);
  return Number.isInteger(level) && level >= 1 && level <= MAX_HELP_LEVEL ? level : undefined;
};

/** The classes that have the skill, as "M10, C12". */
export const classLevelsText = (levels: HelpDraft['levels']): string =>
  HELP_CLASSES.flatMap(([, abbreviation], index) => {
    const level = classLevel(levels?.[index]);
    return level === undefined ? [] : [`${abbreviation}${level}`];
  }).join(', ');

/** The header lines the game writes from the entry's fields; the level and cost lines only for a class skill. */
export function helpHeaderLines(draft: HelpDraft): string[] {
  const lines = [`Help Tag      : ${draft.tag}`, `Help Keywords : ${draft.keywords}`];
  const levels = classLevelsText(draft.levels);
  if (levels === '') return lines;
  const cost = parseHelpCost(String(draft.cost));
  const costLines =
    cost.mode === 'hybrid'
      ? [`Cost (Sing): ${cost.singCost}`, `Cost (Play): ${cost.playCost}`]
      : [`Cost:      ${String(draft.cost).trim() || NO_COST_LISTED}`];
  return [...lines, `Level:     ${levels}`, ...costLines];
}

export function helpGamePreview(draft: HelpDraft): string {
  const skill = classLevelsText(draft.levels) !== '';
  const body = helpLines(draft.body);
  if (body.at(-1) === '') body.pop();
  if (!skill && /^[=-]/.test(body[0] ?? '')) return body.join('\n');
  const [tag, keywords, ...skillLines] = helpHeaderLines(draft);
  const title = (draft.tag.trim() || 'UNTITLED').replace(/_/g, ' ').toUpperCase();
  const lines = [DIVIDER, tag, keywords, DIVIDER, title, ''];
  if (skill) lines.push(...skillLines, ...(/^prompt:/i.test(body[0] ?? '') ? [] : ['']));
  lines.push(...body);
  if (skill && !draft.body.includes(CLASS_CODES)) lines.push('', `Class abbreviations: ${CLASS_CODES}.`);
  lines.push(DIVIDER);
  return lines.join('\n');
}

const PREVIEW_LABEL =
  /^(Help Tag|Help Keywords|Level|Cost \(Sing\)|Cost \(Play\)|Cost|Prompt|Usage|Details|See also) *:/;

/** The part of a preview line shown highlighted (a leading label, or a whole divider) and the rest. */
export function previewHighlight(line: string): { readonly highlight: string; readonly rest: string } {
  if (/^-{20,}$/.test(line)) return { highlight: line, rest: '' };
  const label = PREVIEW_LABEL.exec(line)?.[0] ?? '';
  return { highlight: label, rest: line.slice(label.length) };
}
