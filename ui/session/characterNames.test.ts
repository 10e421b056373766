import { afterEach, describe, expect, it } from 'vitest';
import {
  loadCharacterNames,
  normalizeCharacterNames,
  saveCharacterNames,
  withCharacterName,
  withoutCharacterName,
} from './characterNames';

afterEach(() => localStorage.clear());

describe('saved character names', () => {
  it.each([
    ['not an array', { names: ['Aldric'] }, []],
    ['text', '"Aldric"', []],
    [
      'entries of every kind',
      [
        'Aldric',
        'A',
        'Al',
        'x'.repeat(21),
        'y'.repeat(20),
        'Sir Aldric',
        'Ærwin',
        7,
        null,
        'ALDRIC',
        'mirelle',
      ],
      ['Aldric', 'Al', 'y'.repeat(20), 'mirelle'],
    ],
  ])('keep only plain names, once each, from %s', (_case, stored, names) => {
    expect(normalizeCharacterNames(stored)).toEqual(names);
  });

  it('are read back normalised and fall back to none for unreadable storage', () => {
    localStorage.setItem('characters.names.v1', '["Aldric","aldric","Mirelle"]');
    expect(loadCharacterNames()).toEqual(['Aldric', 'Mirelle']);
    localStorage.setItem('characters.names.v1', '{not json');
    expect(loadCharacterNames()).toEqual([]);
    saveCharacterNames(['Sefa']);
    expect(localStorage.getItem('characters.names.v1')).toBe('["Sefa"]');
  });

  it('keep the spelling saved first and drop a name in any spelling', () => {
    const names = ['Aldric'];
    expect(withCharacterName(names, 'ALDRIC')).toBe(names);
    expect(withCharacterName(names, 'Not A Name')).toBe(names);
    expect(withCharacterName(names, 'Mirelle')).toEqual(['Aldric', 'Mirelle']);
    expect(withoutCharacterName(['Aldric', 'Mirelle'], 'aLDRIC')).toEqual(['Mirelle']);
  });
});
