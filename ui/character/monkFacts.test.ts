// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { kiTexts, monkFacts } from './monkFacts';

describe("a monk's ki", () => {
  it.each([
    [
      'part full',
      { discipline: 'mountain', resource: 'ki', value: 2, max: 5 },
      { title: 'mountain: ki 2/5', label: 'ki 2 of 5' },
    ],
    [
      'full',
      { discipline: 'flow', resource: 'ki', value: 5, max: 5 },
      { title: 'flow: ki 5/5 (full)', label: 'ki 5 of 5' },
    ],
    [
      'beyond its maximum, without a discipline or resource',
      { value: 9, max: 3 },
      { title: 'ki 3/3 (full)', label: 'ki 3 of 3' },
    ],
  ])('%s', (_name, record, texts) => {
    const monk = monkFacts(record);
    if (monk === undefined) throw new Error('No monk was read.');
    expect(kiTexts(monk)).toEqual(texts);
  });

  it.each([
    ['no record', undefined, undefined],
    ['nonsense numbers', { value: 'two', max: -4 }, { discipline: '', resource: 'ki', value: 0, max: 0 }],
    ['a runaway maximum', { value: 2.7, max: 1e9 }, { discipline: '', resource: 'ki', value: 2, max: 100 }],
  ])('reads %s', (_name, record, expected) => {
    expect(monkFacts(record)).toEqual(expected);
  });
});
