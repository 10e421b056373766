/**
 * How the edit model compares a saved value with its draft: texts without carriage returns or trailing
 * white space, flag lists as sets, look keys without case or extra blanks. Every field edit is built here.
 */
import type { FieldEdit } from './prototypeRecord';

/** Draft texts arrive from text areas with carriage returns and trailing blanks the game does not keep. */
export const normalizeText = (value: unknown): string =>
  (value === undefined || value === null ? '' : String(value)).replace(/\r/g, '').trimEnd();

export const edit = (field: string, value: string, label: string): FieldEdit => ({ field, value, label });

/** One edit of `field` when the normalised texts of the two values differ; numbers compare as their text. */
export function scalarEdit(field: string, label: string, saved: unknown, draft: unknown): FieldEdit[] {
  const value = normalizeText(draft);
  return normalizeText(saved) === value ? [] : [edit(field, value, label)];
}

/** The flags in exactly one of the lists: first the saved ones the draft dropped, then the draft's new ones. */
export function toggledFlags(saved: readonly string[] = [], draft: readonly string[] = []): string[] {
  const savedSet = new Set(saved);
  const draftSet = new Set(draft);
  return [
    ...new Set([
      ...saved.filter((flag) => !draftSet.has(flag)),
      ...draft.filter((flag) => !savedSet.has(flag)),
    ]),
  ];
}

/** Looks match by their words without case, outer blanks or runs of blanks. */
export const lookKey = (words: string): string => words.trim().toLowerCase().replace(/\s+/g, ' ');

export const isBlank = (text: unknown): boolean => normalizeText(text).trim() === '';

/** Values compared as wholes, by their JSON text with keys in a fixed order. */
export const sameJson = (a: unknown, b: unknown): boolean => JSON.stringify(a) === JSON.stringify(b);
