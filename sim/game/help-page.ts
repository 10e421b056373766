/** A help entry as the `help` command prints it: the framed header, a class skill's levels and cost, the body. */
import type { HelpEntry } from './help-files';

const DIVIDER = '-'.repeat(76);
/** The short names of the classes, in the order of a help entry's level fields. */
const CLASS_CODES = ['M', 'C', 'T', 'W', 'P', 'AP', 'N', 'Mo', 'D', 'B'];
const HYBRID_COST = /^sing:\s*(.*?)\s*\|\s*play:\s*(.*)$/i;

/** "M10, C12": each class that learns the skill and its level. */
export const classLevelsText = (levels: readonly number[]): string =>
  levels
    .flatMap((level, index) => (level >= 1 && level <= 30 ? [`${CLASS_CODES[index]}${level}`] : []))
    .join(', ');

function costLines(cost: string): string[] {
  const hybrid = HYBRID_COST.exec(cost.trim());
  if (hybrid) return [`Cost (Sing): ${hybrid[1]}`, `Cost (Play): ${hybrid[2]?.trim()}`];
  return [`Cost:      ${cost.trim() || 'no mana cost listed for this skill'}`];
}

export function helpPage(entry: HelpEntry): string {
  const levels = classLevelsText(entry.levels);
  const body = entry.body.replace(/\n+$/, '');
  if (levels === '' && /^[=-]/.test(body)) return `${body}\n`;
  const title = (entry.tag || 'UNTITLED').replace(/_/g, ' ').toUpperCase();
  const lines = [
    DIVIDER,
    `Help Tag      : ${entry.tag}`,
    `Help Keywords : ${entry.keywords}`,
    DIVIDER,
    title,
    '',
  ];
  if (levels !== '') {
    lines.push(`Level:     ${levels}`, ...costLines(entry.cost));
    if (!/^prompt:/i.test(body)) lines.push('');
  }
  lines.push(body);
  if (levels !== '' && !body.includes('HELP CLASS CODES'))
    lines.push('', 'Class abbreviations: HELP CLASS CODES.');
  lines.push(DIVIDER);
  return `${lines.join('\n')}\n`;
}
