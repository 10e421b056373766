/**
 * The autopilot tab's rules that need no page: the rule "New rule" makes, the pause a seconds box gives,
 * which rules the group filter shows, and how a target word goes into a command at the caret. Like every
 * edit of the Profiles window these return new records and change nothing in place: the running autopilot
 * tells an edited rule from the one it chose by its identity.
 */
import { defaultRuleEvery } from '../profileNormalisation';
import type { AutopilotRule } from '../profileRecords';
import { ruleGroup } from '../ruleGroups';
import { newItemId, type GroupFilter } from './profileEditing';

/** A new rule: switched on, always, nothing to send yet, in the group the list shows if any. */
export function newRule(filter: GroupFilter): AutopilotRule {
  return {
    id: newItemId(),
    enabled: true,
    command: '',
    every: defaultRuleEvery,
    when: [],
    ...(filter.kind === 'group' ? { group: filter.group } : {}),
  };
}

const maximumSeconds = 30;
const minimumSeconds = 0.5;

/** The pause a seconds box gives: 0 or no number the usual pause, anything shorter half a second. */
export function ruleSeconds(text: string): number {
  const value = Number.parseFloat(text);
  if (!Number.isFinite(value) || value === 0) return defaultRuleEvery;
  return Math.min(maximumSeconds, Math.max(minimumSeconds, value));
}

/** Whether the rule passes the "Show rules" filter; groups are compared without case. */
export function ruleShown(rule: AutopilotRule, filter: GroupFilter): boolean {
  const group = ruleGroup(rule);
  if (filter.kind === 'ungrouped') return group === '';
  if (filter.kind === 'group') return group.toLowerCase() === filter.group.toLowerCase();
  return true;
}

/** Whether a group name is the word that leaves a group. */
export function isReservedGroup(group: string): boolean {
  return group.trim().toLowerCase() === 'off';
}

/** The target words a command can name, with what the insert choice calls them. */
export const targetWords: readonly (readonly [string, string])[] = [
  ['$matched', 'Who matched the health check'],
  ['$weakestOther', 'Weakest other injured member'],
  ['$weakest', 'Weakest group member'],
  ['$tank', 'Designated tank'],
  ['$attacked', 'Party player under attack'],
];

const separates = (character: string | undefined) =>
  character === undefined || character === ';' || /\s/u.test(character);

/**
 * The command with `word` in place of the selection from `start` to `end`, set apart by blanks unless it
 * already stands at an end, by a blank or by ";"; and the caret just after it.
 */
export function insertWord(
  text: string,
  start: number,
  end: number,
  word: string,
): { readonly text: string; readonly caret: number } {
  const before = text.slice(0, start);
  const after = text.slice(end);
  const lead = separates(before.at(-1)) ? '' : ' ';
  const trail = separates(after[0]) ? '' : ' ';
  const inserted = `${lead}${word}${trail}`;
  return { text: `${before}${inserted}${after}`, caret: before.length + inserted.length };
}
