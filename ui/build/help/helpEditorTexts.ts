/** The help editor's own sentences, and the ones it builds from a request's failure. */
import { classLevelsText, HELP_CLASSES } from './helpPreview';
import type { HelpDraft } from '../../session/builder/helpRequests';

export const LOADING_HELP = 'Loading help files…';
export const NOTHING_OPEN =
  'Choose a help topic or type a new name in search and open it. Help editing follows the in-game immortal permission rule.';
export const DISCARD_HELP = 'Discard unsaved help changes?';
export const HELP_SAVED =
  'Saved and re-indexed with the in-game help-file format. Reopen the topic to edit it again.';
export const SAVED_INDEX_STALE =
  'Saved and re-indexed. The topic list could not refresh; reopen Help to reload it.';
export const HELP_DELETED = 'Help file deleted and re-indexed.';
export const DELETED_INDEX_STALE =
  'Deleted and re-indexed. The topic list could not refresh; reopen Help to reload it.';
export const CLEAR_BODY = 'Clear the help body? Undo changes can restore the opened entry.';
export const DEFAULTS_FOUND = 'Ability defaults are available for this topic.';
export const NO_DEFAULTS = 'No matching ability defaults available.';
export const LEVELS_NOTE =
  'Any class level makes this a structured skill/spell help file; all zeroes use the general-help format.';
export const COST_NEEDS_LEVEL = 'N/A: give the skill a class level in 3 first.';
export const BODY_NOTE =
  'Preserves Prompt, Usage, See also, and ASCII tables. Long commands, links, and unbroken words stay intact for review. The game writes the header and separators when you save.';
export const CHECKS_NOTE =
  'Review warnings before saving. Details should add scaling or stacking notes without repeating the description.';

/** A failure's sentence without its full stop, so it can sit inside another sentence. */
const clause = (error: unknown): string =>
  (error instanceof Error ? error.message : String(error)).trim().replace(/\.+$/, '');

export const notSaved = (error: unknown): string => `Not saved: ${clause(error)}. Your form is still here.`;
export const notDeleted = (error: unknown): string => `Not deleted: ${clause(error)}.`;
export const deleteQuestion = (tag: string): string =>
  `Permanently delete help topic “${tag}”? This cannot be undone.`;

/** The count line of the topic list. */
export const topicCount = (shown: number, total: number): string => `${shown} of ${total} help topics`;

/** The body field's label with its figures and whether its widest line fits. */
export const bodyLabel = (lines: number, bytes: number, width: number, limit: number): string =>
  `5) Body text · ${lines} lines · ${bytes} UTF-8 bytes · Max line width: ${width} / ${limit} ${width <= limit ? '✓' : '⚠'}`;

/** A related topic's pill: found in the index, not found, or the index not known yet. */
export function seeAlsoPill(item: string, index: ReadonlySet<string> | null): string {
  if (index === null) return `… ${item}`;
  return `${index.has(item.toUpperCase()) ? '✓' : '?'} ${item}`;
}

/** The related topics of a "See also" text, without their quotes. */
export const seeAlsoTopics = (seeAlso: string): string[] =>
  seeAlso
    .split(',')
    .map((item) => item.trim().replace(/"/g, '').trim())
    .filter((item) => item !== '');

/** The entry has a class level from 1 up: it is a class skill, whose cost is shown. */
export const isClassSkill = (draft: HelpDraft): boolean => classLevelsText(draft.levels) !== '';

/** The ten levels of a draft as numbers, a missing or unreadable one as 0. */
export const draftLevels = (draft: HelpDraft): number[] =>
  HELP_CLASSES.map((_, index) => {
    const level = Number(draft.levels?.[index] ?? 0);
    return Number.isFinite(level) ? level : 0;
  });
