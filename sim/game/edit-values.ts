/**
 * The pieces every field edit is read with: whole numbers within the game's limits, texts as the game stores
 * them, flag toggles and looks, and the one-sentence refusal an edit gives.
 */
import type { Prototype } from './prototype-records';
import type { LookDef, RoomDef } from './world-types';

/** What an edit may look up or change beyond its own prototype. */
export interface EditWorkspace {
  /** The working copy of another room the edit changes too (an exit dug both ways). */
  room(vnum: number): RoomDef | undefined;
  itemExists(vnum: number): boolean;
  /** The prototype a copy is taken from, as it stands now. */
  source(kind: Prototype['kind'], vnum: number): Prototype | undefined;
}

export type Refusal = string | undefined;

export const INT_MAX = 2147483647;

const grouped = (n: number) => n.toLocaleString('en-US');

/** A whole number from text, within limits, or the sentence saying why not. */
export function wholeIn(text: string, label: string, min: number, max: number): number | string {
  const n = Number(text.trim());
  if (text.trim() === '' || !Number.isInteger(n))
    return `${label} must be a whole number from ${grouped(min)} to ${grouped(max)}.`;
  if (n < min || n > max) return `${label} must be between ${grouped(min)} and ${grouped(max)}.`;
  return n;
}

const lookKey = (words: string) => words.trim().toLowerCase().replace(/\s+/g, ' ');
export const cleanText = (text: string) => text.replace(/\r/g, '').replace(/\s+$/, '');

/** Adds a flag missing from the list or removes a present one; the flag must be in the game's catalogue. */
export function toggle(list: string[] | undefined, flag: string, catalogue: readonly string[], what: string) {
  const name = flag.trim().toUpperCase();
  if (!catalogue.includes(name)) return `There is no ${what} called "${flag.trim()}".`;
  const current = list ?? [];
  return current.includes(name) ? current.filter((f) => f !== name) : [...current, name];
}

/** "words = text" stores a look; the same keywords (in any case) replace the old one. */
export function storeLook(looks: LookDef[] | undefined, value: string): LookDef[] | string {
  const at = value.indexOf(' = ');
  const words = at < 0 ? '' : value.slice(0, at).trim();
  if (words === '') return 'A look needs its keywords, " = " and its text.';
  const text = cleanText(value.slice(at + 3));
  const kept = (looks ?? []).filter((look) => lookKey(look.words) !== lookKey(words));
  return [...kept, { words, text }];
}

export const removeLook = (looks: LookDef[] | undefined, words: string) =>
  (looks ?? []).filter((look) => lookKey(look.words) !== lookKey(words));

export function parseJson(value: string): unknown {
  try {
    return JSON.parse(value);
  } catch {
    return undefined;
  }
}

/** Stores a parsed value, or passes its refusal on. */
export function assign<T>(parsed: T | string, store: (value: T) => void): Refusal {
  if (typeof parsed === 'string') return parsed;
  store(parsed);
  return undefined;
}

export const unknownField = (kind: string, field: string) =>
  `A ${kind} has no field called "${field}" to edit.`;
