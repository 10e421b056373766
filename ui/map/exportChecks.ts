/**
 * Explicit checks of export records, so that a malformed file fails its load with one sentence naming the
 * file instead of breaking a view later.
 */
import { isJsonRecord, isWhole } from '../common/jsonShape';

/** What one field must hold; an optional field may also be absent or null. */
export type FieldKind = 'whole' | 'number' | 'text' | 'boolean' | 'texts' | 'numbers' | 'wholes' | 'records';

export type FieldRules = Readonly<Record<string, { readonly kind: FieldKind; readonly optional?: boolean }>>;

const holds: Record<FieldKind, (value: unknown) => boolean> = {
  whole: isWhole,
  number: (value) => typeof value === 'number' && Number.isFinite(value),
  text: (value) => typeof value === 'string',
  boolean: (value) => typeof value === 'boolean',
  texts: (value) => Array.isArray(value) && value.every((entry) => typeof entry === 'string'),
  numbers: (value) => Array.isArray(value) && value.every((entry) => typeof entry === 'number'),
  wholes: (value) => Array.isArray(value) && value.every(isWhole),
  records: (value) => Array.isArray(value) && value.every(isJsonRecord),
};

/** The sentence for a malformed export file. */
export function malformed(file: string, where: string): Error {
  return new Error(`The export file ${file} is malformed: ${where}.`);
}

/** Checks every entry of `list` against `rules`; throws the sentence for the first entry that breaks one. */
export function checkRecords(file: string, list: readonly unknown[], rules: FieldRules): void {
  list.forEach((entry, index) => {
    if (!isJsonRecord(entry)) throw malformed(file, `entry ${index + 1} is not an object`);
    for (const [field, { kind, optional }] of Object.entries(rules)) {
      const value = entry[field];
      if (optional && (value === undefined || value === null)) continue;
      if (!holds[kind](value)) throw malformed(file, `entry ${index + 1} has an invalid ${field}`);
    }
  });
}

/** The parsed text of an export file; invalid JSON fails with a sentence naming the file. */
export function parseExportJson(file: string, text: string): unknown {
  try {
    return JSON.parse(text) as unknown;
  } catch {
    throw new Error(`The export file ${file} is not valid JSON.`);
  }
}
