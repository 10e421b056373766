// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { diffPrototype } from './prototypeDiff';
import type { RoomExit, RoomRecord } from './prototypeRecord';
import { clearFulfilledExitMarks } from './roomDiff';
import { stoneRoom, triples } from '../../testing/editModelTesting';
import { builderMeta } from '../../testing/mythicTesting';

const meta = builderMeta();
const saved = stoneRoom();
const [north, east] = saved.exits;
const diff = (draft: Partial<RoomRecord>, from: Partial<RoomRecord> = {}) =>
  triples(diffPrototype(stoneRoom(from), stoneRoom(draft), meta));
const withExit = (exit: RoomExit, others: RoomExit[] = [east]) => ({ exits: [exit, ...others] });

const NORTH = '"dir":"north","to":3002,"key":-1,"keywords":"","description":""';
const EAST = '"dir":"east","to":3003,"key":3090,"description":"An iron gate."';

describe('a room draft against its saved record', () => {
  it.each<[string, Partial<RoomRecord>, unknown[][]]>([
    ['an unchanged draft sends nothing', {}, []],
    [
      'carriage returns and trailing blanks are not changes',
      { description: 'Broad steps climb to the temple doors.\r\n  \r\n', name: 'The Temple Square ' },
      [],
    ],
    [
      'a new name and sector',
      { name: 'The Old Square', sector: 'FIELD' },
      [
        ['name', 'The Old Square', 'name'],
        ['sector', 'FIELD', 'sector'],
      ],
    ],
    [
      'flags are toggled, dropped ones first',
      { flags: ['DARK', 'PEACEFUL'] },
      [
        ['flag', 'INDOORS', 'flag INDOORS'],
        ['flag', 'DARK', 'flag DARK'],
      ],
    ],
    ['flags in another order are no change', { flags: ['PEACEFUL', 'INDOORS'] }, []],
    [
      'a current that goes nowhere is off',
      { motion: { destination: 0, interval: 30, ignoreFly: true, ignoreBoat: false, text: 'x' } },
      [],
    ],
    [
      'a current is sent whole as JSON',
      {
        motion: {
          destination: 3005,
          interval: 30,
          ignoreFly: false,
          ignoreBoat: true,
          text: 'You drift south.\r',
        },
      },
      [
        [
          'motion',
          '{"destination":3005,"interval":30,"ignoreFly":false,"ignoreBoat":true,"text":"You drift south."}',
          'room current',
        ],
      ],
    ],
  ])('%s', (_, draft, expected) => {
    expect(diff(draft)).toEqual(expected);
  });

  it('sends the text null when a current is switched off', () => {
    const current = { destination: 3005, interval: 30, ignoreFly: false, ignoreBoat: false, text: '' };
    expect(diff({ motion: null }, { motion: current })).toEqual([['motion', 'null', 'room current']]);
  });

  it.each<[string, Partial<RoomRecord>, unknown[][], Partial<RoomRecord>?]>([
    [
      'a new exit carries every compared key, its reset state included',
      withExit({ dir: 'west', to: 3010, key: -1, keywords: '', door: [] }, [north, east]),
      [
        [
          'exit',
          '{"dir":"west","to":3010,"key":-1,"keywords":"","description":"","resetState":null,"hasDoor":false,"pickproof":false}',
          'west exit',
        ],
      ],
    ],
    [
      'a changed exit leaves its unchanged reset state out',
      withExit({ ...east, keywords: 'gate' }, [north]),
      [
        [
          'exit',
          `{"dir":"east","to":3003,"key":3090,"keywords":"gate","description":"An iron gate.","hasDoor":true,"pickproof":true}`,
          'east exit',
        ],
      ],
    ],
    [
      'a changed reset state is sent',
      withExit({ ...east, resetState: 1 }, [north]),
      [
        [
          'exit',
          `{${EAST.replace('"description"', '"keywords":"gate iron","description"')},"resetState":1,"hasDoor":true,"pickproof":true}`,
          'east exit',
        ],
      ],
    ],
    [
      'an exit whose only change is the both-ways mark still goes, with its reset state',
      withExit({ ...north, bothWays: true }),
      [
        [
          'exit',
          `{${NORTH},"resetState":null,"hasDoor":false,"pickproof":false,"bothWays":true}`,
          'north exit',
        ],
      ],
    ],
    [
      'the reciprocal mark goes the same way',
      withExit({ ...north, syncReciprocal: true }),
      [
        [
          'exit',
          `{${NORTH},"resetState":null,"hasDoor":false,"pickproof":false,"syncReciprocal":true}`,
          'north exit',
        ],
      ],
    ],
    ['every spelling of a door is one door', withExit({ ...east, door: ['DOOR', 'PICKPROOF'] }, [north]), []],
    [
      'a removed exit leads nowhere',
      { exits: [east] },
      [['exit', '{"dir":"north","to":-1}', 'remove north exit']],
    ],
    [
      'a draft exit that leads nowhere counts as absent',
      withExit({ ...north, to: -1 }),
      [['exit', '{"dir":"north","to":-1}', 'remove north exit']],
    ],
    [
      'a saved exit that leads nowhere is not compared',
      { exits: [east] },
      [],
      { exits: [{ ...north, to: -1 }, east] },
    ],
    [
      'a saved exit that leads nowhere is new when the draft gives it a room',
      withExit({ ...north, to: 3004 }),
      [
        [
          'exit',
          `{${NORTH.replace('3002', '3004')},"resetState":null,"hasDoor":false,"pickproof":false}`,
          'north exit',
        ],
      ],
      { exits: [{ ...north, to: -1 }, east] },
    ],
  ])('%s', (_, draft, expected, from = {}) => {
    expect(diff(draft, from)).toEqual(expected);
  });

  it.each<[string, RoomRecord['looks'], unknown[][]]>([
    [
      'a look whose words change only in case is stored again under the new spelling, never removed',
      [{ words: 'Statue', text: 'A statue of the founder.' }, saved.looks[1]],
      [['extra', 'Statue = A statue of the founder.', 'look at "Statue"']],
    ],
    ['a removed look', [saved.looks[0]], [['unextra', 'steps stairs', 'remove "steps stairs"']]],
    [
      'a look whose text was blanked is removed, since the game would keep the old text',
      [{ words: 'statue', text: ' \r\n' }, saved.looks[1]],
      [['unextra', 'statue', 'remove "statue"']],
    ],
    ['a new look without text is not sent', [...saved.looks, { words: 'fountain', text: '' }], []],
    ['a look without words is ignored', [...saved.looks, { words: '  ', text: 'Nothing.' }], []],
    [
      'a new look with trimmed words and text',
      [...saved.looks, { words: ' fountain ', text: 'Water sings.\r\n' }],
      [['extra', 'fountain = Water sings.', 'look at "fountain"']],
    ],
    [
      'changed text is written under the saved key',
      [saved.looks[0], { words: 'STEPS  stairs', text: 'Cracked.' }],
      [['extra', 'STEPS  stairs = Cracked.', 'look at "STEPS  stairs"']],
    ],
  ])('%s', (_, looks, expected) => {
    expect(diff({ looks })).toEqual(expected);
  });

  it('orders the edits: texts, flags, current, exits, removed exits, removed looks, new looks', () => {
    const draft = {
      name: 'Square',
      flags: ['INDOORS'],
      motion: { destination: 3005, interval: 5, ignoreFly: false, ignoreBoat: false, text: '' },
      exits: [{ ...east, key: -1 }],
      looks: [saved.looks[1], { words: 'well', text: 'Deep.' }],
    };
    expect(diff(draft).map(([field, , label]) => `${field}:${label}`)).toEqual([
      'name:name',
      'flag:flag PEACEFUL',
      'motion:room current',
      'exit:east exit',
      'exit:remove north exit',
      'unextra:remove "statue"',
      'extra:look at "well"',
    ]);
  });
});

describe('exit marks after a read-back', () => {
  const marked = { ...east, bothWays: true, syncReciprocal: true };
  it.each<[string, RoomExit[], RoomExit[], number]>([
    ['a mark whose exit is stored as drafted is cleared, and the exit is verified', [east], [east], 0],
    ['a mark whose exit differs stays, and the exit is still to send', [{ ...east, key: 1 }], [marked], 1],
    ['a mark whose exit is missing stays, and the exit is still to send', [], [marked], 1],
  ])('%s', (_, stored, kept, stillToSend) => {
    const readBack = stoneRoom({ exits: stored });
    const cleared = clearFulfilledExitMarks(readBack, stoneRoom({ exits: [marked] }));
    expect(cleared.exits).toEqual(kept);
    expect(diffPrototype(readBack, cleared, meta)).toHaveLength(stillToSend);
  });
});
