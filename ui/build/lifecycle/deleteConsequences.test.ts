// @vitest-environment node
import { expect, it } from 'vitest';
import type { PrototypeKind } from '../model/prototypeRecord';
import { deleteConsequences } from './deleteConsequences';

const uses = (resets: number, exits: number, shops: number) => ({ resets, exits, shops, blocked: '' });

it.each<[PrototypeKind, ReturnType<typeof uses>, string[]]>([
  [
    'mob',
    uses(1, 0, 0),
    [
      '1 zone command that load it, with what it is given and wears, will be removed.',
      'Every copy of it in the game right now disappears.',
    ],
  ],
  [
    'room',
    uses(2, 1, 4),
    [
      '2 zone commands that load things into it will be removed.',
      '1 exit leading to it from other rooms will be removed.',
      'Anyone and anything in it is moved to the God Complex.',
    ],
  ],
  [
    'obj',
    uses(3, 2, 1),
    [
      '3 zone commands that load it will be removed.',
      '2 exits leading to it from other rooms will be removed.',
      '1 shop sells it and will stop.',
      'Every copy in the game right now disappears, including ones players carry or wear.',
    ],
  ],
  [
    'obj',
    uses(0, 0, 2),
    [
      '2 shops sell it and will stop.',
      'Every copy in the game right now disappears, including ones players carry or wear.',
    ],
  ],
  ['mob', uses(0, 0, 5), ['Every copy of it in the game right now disappears.']],
  ['room', uses(0, 0, 0), ['Anyone and anything in it is moved to the God Complex.']],
])('deleting a %s used as %o says what goes with it', (kind, counts, sentences) => {
  expect(deleteConsequences(kind, counts)).toEqual(sentences);
});
