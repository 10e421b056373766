// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { diffPrototype } from './prototypeDiff';
import type { MobRecord } from './prototypeRecord';
import type { ProcedureEntry } from '../loot/procedures';
import { triples } from '../../testing/editModelTesting';
import { bossMob } from '../../testing/lootTesting';
import { builderMeta } from '../../testing/mythicTesting';
import type { BuilderMeta } from '../../session/builder/prototypeRequests';

const sized = builderMeta({
  boss_size: true,
  mythic_multiple: true,
  forge_brackets: ['low', 'mid', 'high'],
  forge_themes: ['ember', 'frost'],
});
const plain = builderMeta();
const diff = (draft: Partial<MobRecord>, from: Partial<MobRecord> = {}, meta: BuilderMeta = sized) =>
  triples(diffPrototype(bossMob(from), bossMob(draft), meta));

const rule = { tier: 2, chance: 85, theme: 1, bias: 3, cap: 2 };
const drop = (source: number, chance: number, extra = {}) => ({ source, chance, ...extra });
const specs = (...names: string[]) => ({
  list: names.map((name): ProcedureEntry => [name, 100, 0, 0, 0, 0, 0, 0, 0]),
});

describe('a mobile draft against its saved record', () => {
  it.each<[string, Partial<MobRecord>, unknown[][], Partial<MobRecord>?, BuilderMeta?]>([
    ['an unchanged draft sends nothing', {}, []],
    ['a group size when the game knows them', { bossSize: 6 }, [['bosssize', '6', 'recommended group size']]],
    [
      'a cleared group size is sent as 0',
      { bossSize: null },
      [['bosssize', '0', 'recommended group size']],
      { bossSize: 9 },
    ],
    ['no group size for a game without them', { bossSize: 6 }, [], {}, plain],
    ['a size the game cannot know is never sent', { bossSize: 5 }, []],
    [
      'texts and numbers in their order, numbers compared as text',
      { level: 31, short: 'the Warden', sex: 2, exp: 5000 },
      [
        ['short', 'the Warden', 'short'],
        ['level', '31', 'level'],
        ['sex', '2', 'sex'],
      ],
    ],
    ['a default position equal to the position is no change', { defaultPosition: 8 }, []],
    [
      'a default position compared with the saved one',
      { defaultPosition: 5 },
      [['default_position', '5', 'default position']],
      { defaultPosition: 8 },
    ],
    [
      'dice as three numbers',
      { hitdice: [12, 10, 500], damdice: [2, 6, 4] },
      [['hitdice', '12 10 500', 'hit dice']],
    ],
    ['flags in another order are no change', { flags: ['SENTINEL', 'ISNPC', '!FLEE'] }, []],
    [
      'flags and affects toggled',
      { flags: ['ISNPC', 'SENTINEL', 'AGGRESSIVE'], affects: ['SANCTUARY'] },
      [
        ['action', '!FLEE', 'flag !FLEE'],
        ['action', 'AGGRESSIVE', 'flag AGGRESSIVE'],
        ['affect', 'INFRAVISION', 'affect INFRAVISION'],
        ['affect', 'SANCTUARY', 'affect SANCTUARY'],
      ],
    ],
    [
      'a Forge rule by name, 85 per mille as 8.5%',
      { forge: rule },
      [['forge', 'mid 8.5% ember 3 2', 'forge rule']],
    ],
    [
      'a Forge rule of unknown or zero indexes falls back to auto and zone',
      { forge: { tier: 7, chance: 80, theme: 0, bias: 0, cap: 0 } },
      [['forge', 'auto 8% zone 0 0', 'forge rule']],
    ],
    ['a removed Forge rule', { forge: null }, [['forge', 'off', 'forge rule']], { forge: rule }],
    ['an equal Forge rule', { forge: { ...rule } }, [], { forge: rule }],
    [
      'two drops of one item at 50% each name it twice',
      { mythics: [drop(3020, 500), drop(3020, 500)] },
      [['mythic', 'set 3020 50; 3020 50', 'named Mythic drops']],
    ],
    [
      'a drop that follows the group size is marked default, with its own chance',
      {
        mythics: [
          drop(3020, 600, { configuredChance: 250, override: false }),
          drop(3021, 5, { override: true }),
        ],
      },
      [['mythic', 'set 3020 25 default; 3021 0.5', 'named Mythic drops']],
    ],
    [
      'without several drops only the first goes, as a percent',
      { mythic: drop(3020, 400), mythics: [drop(3020, 400), drop(3021, 100)] },
      [['mythic', '3020 40%', 'named Mythic drops']],
      {},
      plain,
    ],
    [
      'a drop whose effective chance alone moved is no change',
      { mythics: [drop(3020, 800, { configuredChance: 250, override: false })] },
      [],
      { mythics: [drop(3020, 600, { configuredChance: 250, override: false })] },
    ],
    [
      'removed drops',
      { mythic: null, mythics: [] },
      [['mythic', 'off', 'named Mythic drops']],
      { mythic: drop(3020, 5) },
    ],
    [
      'a procedure list that differs only in its Forge entries',
      { specs: specs('mob_cleave', 'forge_drop') },
      [],
      { specs: specs('mob_cleave') },
    ],
    [
      'a changed procedure list goes whole, before the Forge and Mythic edits',
      { specs: specs('mob_cleave', 'forge_drop', 'mob_roar'), forge: rule, level: 32 },
      [
        ['level', '32', 'level'],
        [
          'specs',
          'mob_cleave 100 0 0 0 0 0 0 0;forge_drop 100 0 0 0 0 0 0 0;mob_roar 100 0 0 0 0 0 0 0',
          'special procedures',
        ],
        ['forge', 'mid 8.5% ember 3 2', 'forge rule'],
      ],
      { specs: specs('mob_cleave') },
    ],
    [
      'a changed procedure list goes last without Forge or Mythic edits',
      { specs: specs('mob_roar'), gold: 5 },
      [
        ['gold', '5', 'gold'],
        ['specs', 'mob_roar 100 0 0 0 0 0 0 0', 'special procedures'],
      ],
    ],
  ])('%s', (_, draft, expected, from = {}, meta = sized) => {
    expect(diff(draft, from, meta)).toEqual(expected);
  });
});
