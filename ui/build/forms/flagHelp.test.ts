// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { flagHelpText, isOfferedFlag, toggleFlag, type FlagGroup } from './flagHelp';

describe('flagHelpText', () => {
  it.each<[FlagGroup, string, string]>([
    ['room', '!GATE', 'Prevents magical gates from opening into this room.'],
    ['room', 'DARK', 'The room is dark without a light source or a way to see in darkness.'],
    ['object', 'DARK', 'The object darkens its surroundings.'],
    ['mob', '!SUMMON', 'The mobile cannot be summoned away from its location.'],
    ['room', '!SUMMON', 'Players cannot summon a target into this room.'],
    ['affect', 'SANCT', 'Sanctuary: incoming damage is reduced. This makes the mob harder to kill.'],
    ['wear', 'SHEATH', 'Equipped in the blade-sheath slot.'],
    ['object2', 'FAVORITE', 'Marked as a favorite item.'],
  ])('reads the %s help of %s', (group, flag, help) => {
    expect(flagHelpText(group, flag)).toBe(help);
  });

  it.each<[FlagGroup, string]>([
    ['mob', 'GLOW'],
    ['room', 'dark'],
    ['object', 'toString'],
    ['affect', 'constructor'],
  ])('falls back for %s flag %s, which its group does not describe', (group, flag) => {
    expect(flagHelpText(group, flag)).toBe(
      `Legacy ${flag} flag. Its effect is not documented here; check the game help or source before enabling it.`,
    );
  });
});

describe('isOfferedFlag', () => {
  it.each([
    ['DARK', true],
    ['', false],
    ['UU_14', false],
    ['uu_old', false],
    ['UNUSED', false],
    ['UNUSED_3', false],
    ['BFS_MARK', false],
    ['helper', false],
    ['RESERVED', false],
    ['NoSohei', false],
    ['NORANGER', false],
    ['NORANGERS', true],
    ['HELPERS', true],
    ['NOMONK', true],
  ])('offers %j: %s', (flag, offered) => {
    expect(isOfferedFlag(flag)).toBe(offered);
  });
});

describe('toggleFlag', () => {
  it.each([
    [['A', 'B'], 'C', ['A', 'B', 'C']],
    [['A', 'B'], 'A', ['B']],
    [['A', 'B', 'A'], 'A', ['B']],
    [[], 'A', ['A']],
  ])('switches %j with %s to %j', (on, flag, result) => {
    expect(toggleFlag(on, flag)).toEqual(result);
  });
});
