// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  bossSizeChoices,
  forgeCatalogChoices,
  positionChoices,
  sexChoices,
  zoneForgeLine,
} from './mobChoices';

describe('the mobile form choices', () => {
  it('offers a stored number the catalogue has no name for as itself, once', () => {
    expect(sexChoices(1)).toEqual([
      [0, 'Neutral'],
      [1, 'Male'],
      [2, 'Female'],
    ]);
    expect(sexChoices(7).at(-1)).toEqual([7, '7']);
    expect(positionChoices(['sleeping', 'standing'], 1)).toEqual([
      [0, 'sleeping'],
      [1, 'standing'],
    ]);
    expect(positionChoices(['sleeping', 'standing'], 8)).toHaveLength(3);
  });

  it('numbers a Forge catalogue from 1 after its first choice, as words, with a suffix', () => {
    expect(forgeCatalogChoices("The player's class", ['warrior', 'dark-elf_caster'], 0, ' gear')).toEqual([
      [0, "The player's class"],
      [1, 'Warrior gear'],
      [2, 'Dark elf caster gear'],
    ]);
    expect(forgeCatalogChoices("The zone's", ['ember'], 4)).toEqual([
      [0, "The zone's"],
      [1, 'Ember'],
      [4, '4'],
    ]);
  });

  it.each<[number | null | undefined, number]>([
    [null, 5],
    [6, 5],
    [0, 5],
    [5, 6],
  ])('offers the group sizes with their default chances (size %s)', (size, count) => {
    const choices = bossSizeChoices(size);
    expect(choices.slice(0, 5)).toEqual([
      [0, 'Not reviewed / unset'],
      [3, '3 characters · 40% default per named item'],
      [6, '6 characters · 60% default per named item'],
      [9, '9 characters · 80% default per named item'],
      [12, '12 characters · 100% default per named item'],
    ]);
    expect(choices).toHaveLength(count);
  });

  it.each<[string, { theme: number; chance: number } | undefined, string]>([
    ['no zone rule', undefined, 'No zone-wide Forge rule'],
    ['a named theme', { theme: 2, chance: 125 }, 'Zone default: Frost look · 12.5% (mob level 39)'],
    [
      'a theme the catalogue lacks',
      { theme: 9, chance: 80 },
      'Zone default: Theme 9 look · 8% (mob level 39)',
    ],
  ])('reads the zone Forge rule with %s', (_, forgeZone, line) => {
    expect(zoneForgeLine({ forgeZone, level: 39 }, ['ember', 'frost'])).toBe(line);
  });
});
