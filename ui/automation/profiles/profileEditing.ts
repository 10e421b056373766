/**
 * The rules of the Profiles window that do not need a page: ids of new items, the summaries and counts it
 * shows, which items a filter shows, the defaults of new steps, name checks, and the edits that replace one
 * profile or one item in the store. Every edit returns new records; nothing is changed in place, so the
 * running engine never sees a half-made change.
 */
import { parseStarRoute } from '../../session/directions';
import type {
  Alias,
  Profile,
  ProfilesStore,
  ProfileVariable,
  TextMatch,
  Trigger,
  TriggerAction,
  TriggerWhen,
} from '../profileRecords';
import { highlightColors } from '../profileRecords';
import { isGroupPaused, ruleGroup } from '../ruleGroups';

/** "u", the time in milliseconds in base 36 and a random whole number 0 to 9,999. */
export function newItemId(): string {
  return `u${Date.now().toString(36)}${Math.floor(Math.random() * 10_000)}`;
}

export const matchLabels: Readonly<Record<TextMatch, string>> = {
  contains: 'contains',
  starts: 'starts with',
  exact: 'is exactly',
  wildcard: 'matches (use * for anything)',
  regex: 'matches regular expression',
};

/** What makes the trigger run, in words. */
export function triggerSummary(when: TriggerWhen): string {
  switch (when.kind) {
    case 'text':
      return `a line ${matchLabels[when.match].replace(' (use * for anything)', '')} "${when.pattern}"`;
    case 'buff-fades':
      return when.buff === '*watched*'
        ? 'a buff on my checklist fades'
        : when.buff === '*any*'
          ? 'any buff fades'
          : `${when.buff} fades`;
    case 'health-below':
      return `health drops below ${when.percent}%`;
    case 'tell':
      return 'someone sends a tell';
  }
}

export type ListKind = 'triggers' | 'aliases';

/** The group filter: every group, the items without one, or one named group. */
export type GroupFilter =
  | { readonly kind: 'all' }
  | { readonly kind: 'ungrouped' }
  | { readonly kind: 'group'; readonly group: string };

/** The groups used in a list, each once, sorted by locale. */
export function listGroups(items: readonly { readonly group?: string }[]): string[] {
  return [...new Set(items.map(ruleGroup).filter((group) => group !== ''))].sort((a, b) =>
    a.localeCompare(b),
  );
}

/** A filter naming a group that is gone counts as every group. */
export function effectiveFilter(filter: GroupFilter, groups: readonly string[]): GroupFilter {
  return filter.kind === 'group' && !groups.includes(filter.group) ? { kind: 'all' } : filter;
}

/**
 * The lower-cased texts a search looks in, the group first, kept per item record: records are replaced,
 * never changed, so each is lower-cased once rather than at every keystroke. The texts are joined by a
 * line break, which a search box cannot hold, so a search never matches across two of them.
 */
const searchedTexts = new WeakMap<Trigger | Alias, string>();

function searchedText(kind: ListKind, item: Trigger | Alias): string {
  let text = searchedTexts.get(item);
  if (text === undefined) {
    const own =
      kind === 'triggers'
        ? [(item as Trigger).name, triggerSummary((item as Trigger).when)]
        : [(item as Alias).word, (item as Alias).expansion];
    text = [ruleGroup(item), ...own].join('\n').toLowerCase();
    searchedTexts.set(item, text);
  }
  return text;
}

/** Whether an item passes the group filter and the search text. */
export function itemShown(
  kind: ListKind,
  item: Trigger | Alias,
  filter: GroupFilter,
  search: string,
): boolean {
  const group = ruleGroup(item);
  if (filter.kind === 'ungrouped' && group !== '') return false;
  if (filter.kind === 'group' && group !== filter.group) return false;
  const wanted = search.trim().toLowerCase();
  return wanted === '' || searchedText(kind, item).includes(wanted);
}

/** A label for the group choice: the group, marked when paused. */
export function groupLabel(profile: Profile, kind: ListKind, group: string): string {
  return isGroupPaused(profile, kind, group) ? `${group} (paused)` : group;
}

/** The profile with the group paused or resumed for that list. */
export function togglePausedGroup(profile: Profile, kind: ListKind, group: string): Profile {
  const paused = profile.pausedGroups ?? { triggers: [], aliases: [] };
  const list = paused[kind];
  const next = list.includes(group) ? list.filter((each) => each !== group) : [...list, group];
  return { ...profile, pausedGroups: { ...paused, [kind]: next } };
}

/** The list with the item at `index` swapped with its neighbour in `direction`; unchanged at the ends. */
export function moveItem<Item>(items: readonly Item[], index: number, direction: -1 | 1): readonly Item[] {
  const other = index + direction;
  if (index < 0 || other < 0 || index >= items.length || other >= items.length) return items;
  const next = [...items];
  [next[index], next[other]] = [next[other], next[index]];
  return next;
}

export type StepType = TriggerAction['type'];

/** A new step of each type, as the step choice makes it. */
export function newStep(type: StepType, scripts: readonly string[] = []): TriggerAction {
  switch (type) {
    case 'send':
      return { type, command: '', as: 'self' };
    case 'gsay':
      return { type, text: '' };
    case 'set-variable':
      return { type, name: '', value: '%1', as: 'self' };
    case 'sound':
      return { type, sound: 'ding' };
    case 'banner':
      return { type, text: '' };
    case 'highlight':
      return { type, color: highlightColors.Yellow };
    case 'wait':
      return { type, ms: 300 };
    case 'script':
      return { type, name: scripts[0] ?? '' };
    case 'lua':
      return { type, code: '-- send("look")' };
  }
}

/** What a new trigger of the list is: switched on, any character, a line containing nothing yet, one send. */
export function newTrigger(group: string | undefined): Trigger {
  return {
    id: newItemId(),
    name: '',
    ...(group ? { group } : {}),
    enabled: true,
    scope: 'all',
    when: { kind: 'text', match: 'contains', pattern: '' },
    actions: [newStep('send')],
  };
}

/** The "when" a change of its kind starts from. */
export function newWhen(kind: TriggerWhen['kind']): TriggerWhen {
  switch (kind) {
    case 'text':
      return { kind, match: 'contains', pattern: '' };
    case 'buff-fades':
      return { kind, buff: '*watched*' };
    case 'health-below':
      return { kind, percent: 30 };
    case 'tell':
      return { kind };
  }
}

/** A whole number from a field's text, kept within bounds; a text that is no number gives `otherwise`. */
export function clampedNumber(text: string, low: number, high: number, otherwise: number): number {
  const value = Number.parseFloat(text);
  if (!Number.isFinite(value)) return otherwise;
  return Math.min(high, Math.max(low, Math.round(value)));
}

/** The words after a wait's number: its length in seconds, with two decimals unless whole. */
export function waitText(ms: number): string {
  const seconds = ms / 1000;
  const shown = Number.isInteger(seconds) ? String(seconds) : seconds.toFixed(2);
  return `milliseconds (${shown} s), then carry on`;
}

/** The capture a word chip makes next: the smallest of %1 to %9 the pattern does not use; none past %9. */
export function nextCapture(pattern: string): number | undefined {
  for (let number = 1; number <= 9; number += 1) if (!pattern.includes(`%${number}`)) return number;
  return undefined;
}

/** One blank-separated word of a pattern, with where its core sits inside it. */
export interface PatternWord {
  readonly text: string;
  /** The word without its leading and trailing non-word characters. */
  readonly core: string;
  /** Whether clicking it can make it a capture. */
  readonly choosable: boolean;
  readonly start: number;
}

const corePattern = /^(\W*)(.*?)(\W*)$/su;

/** The pattern's words, each knowing whether it can become a capture. */
export function patternWords(pattern: string): PatternWord[] {
  const words: PatternWord[] = [];
  for (const found of pattern.matchAll(/\S+/gu)) {
    const [, lead, core] = corePattern.exec(found[0]) ?? ['', '', ''];
    // The core strips the "%" of a capture, so a capture is recognised in the whole word.
    const fixed = core === '' || /^\W*%\d\W*$/u.test(found[0]) || core === '*';
    words.push({ text: found[0], core, choosable: !fixed, start: found.index + lead.length });
  }
  return words;
}

/** The pattern with the word's core replaced by the capture, every blank and its punctuation kept. */
export function captureWord(pattern: string, word: PatternWord, number: number): string {
  return `${pattern.slice(0, word.start)}%${number}${pattern.slice(word.start + word.core.length)}`;
}

/** Where a pasted "*" route replaces an alias's whole expansion: its commands joined by ";". */
export function pastedRoute(pasted: string, wholeSelected: boolean): string | undefined {
  if (!wholeSelected) return undefined;
  return parseStarRoute(pasted) ?? undefined;
}

const variableName = /^[A-Za-z][A-Za-z0-9_]{0,39}$/u;
const scriptName = /^[A-Za-z][A-Za-z0-9_-]{0,39}$/u;

export const variableTexts = {
  repeated: 'That name is already in use.',
} as const;

/** Per row: the problem of its name ("invalid", "repeated") or none; an empty name has none. */
export function variableProblems(rows: readonly ProfileVariable[]): ('invalid' | 'repeated' | undefined)[] {
  return rows.map((row, index) => {
    if (row.name === '') return undefined;
    if (!variableName.test(row.name)) return 'invalid';
    const lower = row.name.toLowerCase();
    return rows.slice(0, index).some((earlier) => earlier.name.toLowerCase() === lower)
      ? 'repeated'
      : undefined;
  });
}

/** The rows the store keeps: those whose name is valid and not a repeat. */
export function storedVariables(rows: readonly ProfileVariable[]): ProfileVariable[] {
  const problems = variableProblems(rows);
  return rows.filter((row, index) => row.name !== '' && problems[index] === undefined);
}

export const scriptTexts = {
  badName: 'Start with a letter and use letters, digits, underscores or hyphens.',
  usedName: 'That script name is already in use in this profile.',
  renamed: 'Update calls that use the old name if you rename this script.',
} as const;

/** The sentence that keeps a script name from being saved, if any. */
export function scriptNameProblem(
  name: string,
  others: readonly { readonly name: string }[],
): string | undefined {
  const trimmed = name.trim();
  if (trimmed === '') return undefined;
  if (!scriptName.test(trimmed)) return scriptTexts.badName;
  const lower = trimmed.toLowerCase();
  return others.some((other) => other.name.toLowerCase() === lower) ? scriptTexts.usedName : undefined;
}

/** "<n> <word>" with the singular word when n is 1. */
function counted(count: number, singular: string, plural: string): string {
  return `${count} ${count === 1 ? singular : plural}`;
}

/** The text of the confirmation before a profile is deleted: everything that goes with it. */
export function deleteProfileText(profile: Profile): string {
  const parts = [
    counted(profile.triggers.length, 'trigger', 'triggers'),
    counted(profile.aliases.length, 'alias', 'aliases'),
    counted(profile.requests.length, 'request', 'requests'),
    counted(profile.autopilot.length, 'autopilot rule', 'autopilot rules'),
    counted(profile.scripts?.length ?? 0, 'Lua script', 'Lua scripts'),
    counted(profile.variables?.length ?? 0, 'variable', 'variables'),
  ];
  return (
    `Its ${parts.slice(0, -1).join(', ')} and ${parts.at(-1)} are deleted with it. This cannot be undone; ` +
    'use Export first if you may want it back.'
  );
}

/** The store with the profile of the same id replaced. */
export function replaceProfile(store: ProfilesStore, profile: Profile): ProfilesStore {
  return { ...store, profiles: store.profiles.map((each) => (each.id === profile.id ? profile : each)) };
}

/** The list with the item of the same id replaced. */
export function replaceItem<Item extends { readonly id: string }>(
  items: readonly Item[],
  item: Item,
): Item[] {
  return items.map((each) => (each.id === item.id ? item : each));
}

/** The item in the group, or in none for an empty group. */
export function withGroup<Item extends { readonly group?: string }>(item: Item, group: string): Item {
  const { group: _old, ...rest } = item;
  return (group === '' ? rest : { ...rest, group }) as Item;
}

/** The list without the item of that id. */
export function withoutItem<Item extends { readonly id: string }>(
  items: readonly Item[],
  id: string,
): Item[] {
  return items.filter((each) => each.id !== id);
}

/** The store without the profile; an assignment to it then falls back to the class. */
export function deleteProfile(store: ProfilesStore, id: string): ProfilesStore {
  return { ...store, profiles: store.profiles.filter((profile) => profile.id !== id) };
}
