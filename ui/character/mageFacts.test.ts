// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { mageBlock, mageFacts, mageMarks, markText } from './mageFacts';

describe("a mage's block", () => {
  it.each([
    ['no record', undefined, ['Mage'], '', 'Mage'],
    ['not attuned', {}, ['Mage'], '', 'Mage'],
    [
      'attuned and active',
      { attunement: 'Fire', active: true },
      ['Fire'],
      'school-fire',
      'fire attunement active',
    ],
    ['attuned, lapsed', { attunement: 'ice', active: false }, ['Ice'], '', 'ice attunement inactive'],
    [
      'with a wand, channelling',
      { attunement: 'arcane', active: true, wand: true, channelRounds: 2 },
      ['Arcane', 'Wand', 'Channel 2'],
      'school-arcane',
      'Channeling · 2 rounds remaining',
    ],
    [
      'with nonsense fields',
      { attunement: 7, active: 'yes', wand: 1, channelRounds: -3 },
      ['Mage'],
      '',
      'Mage',
    ],
  ])('%s', (_name, record, parts, className, title) => {
    expect(mageBlock(mageFacts(record))).toEqual({ parts, className, title });
  });
});

describe("mages' marks on an occupant", () => {
  it('keeps the marks with a school and rounds left', () => {
    expect(
      mageMarks([
        { school: 'Fire', mine: true, rounds: 3 },
        { school: 'ice', rounds: 1 },
        { school: 'arcane', mine: true, rounds: 0 },
        { mine: true, rounds: 2 },
        'lightning',
      ]),
    ).toEqual([
      { school: 'fire', mine: true, rounds: 3 },
      { school: 'ice', mine: false, rounds: 1 },
    ]);
    expect(mageMarks(undefined)).toEqual([]);
  });

  it.each([
    [
      { school: 'fire', mine: true, rounds: 3 },
      'Your fire mark · 3r',
      'Your fire mark · Burning · 3 rounds remaining',
    ],
    [
      { school: 'arcane', mine: false, rounds: 1 },
      'Ally arcane mark · 1r',
      "Another mage's arcane mark · Arcane Exposure · 1 rounds remaining",
    ],
    [
      { school: 'void', mine: false, rounds: 2 },
      'Ally void mark · 2r',
      "Another mage's void mark · 2 rounds remaining",
    ],
  ])('words a mark %j', (mark, text, title) => {
    expect(markText(mark)).toEqual({ text, title });
  });
});
