// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { catalogueNames, choicesWith } from './catalogueNames';

describe('catalogue names', () => {
  it.each<[unknown, string[]]>([
    [
      ['inside', 'city'],
      ['inside', 'city'],
    ],
    [
      ['inside', 3, null, 'city'],
      ['inside', 'city'],
    ],
    ['inside', []],
    [undefined, []],
  ])('of %j are %j', (value, names) => {
    expect(catalogueNames(value)).toEqual(names);
  });

  it.each<[string, string[]]>([
    ['city', ['inside', 'city']],
    ['lava', ['inside', 'city', 'lava']],
    ['', ['inside', 'city', '']],
  ])('keep the current value %j among the choices', (current, choices) => {
    expect(choicesWith(['inside', 'city'], current)).toEqual(choices);
  });
});
