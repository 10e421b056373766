// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { isRestrictiveLabel, itemFlagLabels } from './itemFlags';

describe('item flag labels', () => {
  it.each<[string, string[], string[], string[]]>([
    [
      'hides class restrictions and reserved flags',
      ['NOMAGE', 'RESERVED', 'SPEC', 'NOBARD', 'NOAPAL'],
      [],
      [],
    ],
    [
      'names the common flags',
      ['MAG', 'HUM', 'GLOW', 'INVIS'],
      [],
      ['Magical', 'Humming', 'Glowing', 'Invisible'],
    ],
    [
      'reads the keeping flags as what the player cannot do',
      ['NODROP', 'NORENT'],
      ['NODONATE', 'NOMORT'],
      ['Cannot drop', 'Cannot rent', 'Cannot donate', 'Immortal only'],
    ],
    [
      'shows any other flag in lower case with spaces',
      ['ANTI_EVIL', 'TWO_HANDED'],
      [],
      ['anti evil', 'two handed'],
    ],
    ['lists a flag in both lists once', ['GLOW', 'NO_SELL'], ['NO_SELL', 'GLOW'], ['Glowing', 'no sell']],
  ])('%s', (_, flags, flags2, labels) => {
    expect(itemFlagLabels(flags, flags2)).toEqual(labels);
  });

  it.each<[string, boolean]>([
    ['Not for Mage', true],
    ['Cannot drop', true],
    ['Immortal only', true],
    ['nosummon', true],
    ['no sell', false],
    ['Anti-good', true],
    ['NO-magic', false],
    ['nothing', true],
    ['Magical', false],
    ['glowing', false],
    ['no', false],
    ['non', true],
  ])('reads "%s" as restrictive: %s', (label, restrictive) => {
    expect(isRestrictiveLabel(label)).toBe(restrictive);
  });
});
