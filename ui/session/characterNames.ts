/**
 * The character names the player chose to remember ("characters.names.v1"): a list shown by the character
 * chooser, unique ignoring letter case, in the order the names were saved. Passwords never live here.
 */
import { readStoredJson, writeStoredJson } from '../foundation/storage';
import { storageKeys } from '../foundation/storageKeys';

/** What the game accepts as a character name, and so what the list keeps: 2 to 20 ASCII letters. */
export function isCharacterName(text: string): boolean {
  return /^[A-Za-z]{2,20}$/.test(text);
}

/** True when both spell the same character: names compare without regard to letter case. */
export function sameCharacter(a: string, b: string): boolean {
  return a.toLowerCase() === b.toLowerCase();
}

/**
 * The names of any stored or restored value: a value that is not an array gives none; entries that are not
 * 2 to 20 ASCII letters are dropped; of names that differ only in letter case the first is kept.
 */
export function normalizeCharacterNames(value: unknown): string[] {
  if (!Array.isArray(value)) return [];
  const kept: string[] = [];
  for (const entry of value) {
    if (typeof entry !== 'string' || !isCharacterName(entry)) continue;
    if (!kept.some((name) => sameCharacter(name, entry))) kept.push(entry);
  }
  return kept;
}

export function loadCharacterNames(): string[] {
  return normalizeCharacterNames(readStoredJson(storageKeys.characterNames, []));
}

export function saveCharacterNames(names: readonly string[]): void {
  writeStoredJson(storageKeys.characterNames, names);
}

/**
 * The list with `name` appended; the same list when it holds the name already in any spelling (the first
 * spelling saved stays) or when the name is not one the list can keep.
 */
export function withCharacterName(names: readonly string[], name: string): readonly string[] {
  if (!isCharacterName(name) || names.some((saved) => sameCharacter(saved, name))) return names;
  return [...names, name];
}

/** The list without `name` in any spelling. */
export function withoutCharacterName(names: readonly string[], name: string): readonly string[] {
  return names.filter((saved) => !sameCharacter(saved, name));
}
