// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { liveVariable, liveVariableLabels } from './liveVariables';

const data = {
  status: { name: 'Aldric', class: 'Cleric', level: 21, remorts: 0 },
  vitals: { hp: 40, maxhp: 120, mana: 10, maxmana: 0, mv: 75, maxmv: 100 },
  group: { leader: 'Bryn', tank: '' },
  mobs: [
    { name: 'a rat', target: 'rat' },
    { name: 'an orc', is_target: true, target: 'orc' },
  ],
};

describe('live values', () => {
  it.each<[string, string | undefined]>([
    ['name', 'Aldric'],
    ['class', 'Cleric'],
    ['level', '21'],
    ['remorts', '0'],
    ['hp', '40'],
    ['maxhp', '120'],
    ['hppct', String((40 * 100) / 120)],
    ['mana', '10'],
    ['manapct', undefined],
    ['move', '75'],
    ['maxmove', '100'],
    ['movepct', '75'],
    ['leader', 'Bryn'],
    ['tank', undefined],
    ['target', 'orc'],
    ['gold', undefined],
  ])('%s is %j', (key, expected) => {
    expect(liveVariable(data, key)).toBe(expected);
  });

  it('are missing while the game has sent nothing', () => {
    const nothing = { status: null, vitals: null, group: null, mobs: [] };
    expect(Object.keys(liveVariableLabels).map((key) => liveVariable(nothing, key))).toEqual(
      Object.keys(liveVariableLabels).map(() => undefined),
    );
  });
});
