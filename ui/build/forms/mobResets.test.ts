// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { guardPostSpawn } from '../../testing/mobLoadsTesting';
import { mobResets } from './mobResets';

describe("the game's spawn lines of a mobile", () => {
  it('keeps well-formed lines with their items and reads mistyped fields as absent', () => {
    expect(
      mobResets([
        { ...guardPostSpawn, items: [guardPostSpawn.items[0], { line: 6, c: 'G', vnum: 'x' }] },
        { zone: 33, line: 2, editable: 'yes', room: 'there', roomName: 7, max: '1', items: 'none' },
      ]),
    ).toEqual([
      { ...guardPostSpawn, items: [guardPostSpawn.items[0]] },
      { zone: 33, line: 2, items: [] },
    ]);
  });

  it.each([null, 'line', [], { zone: 32 }, { line: 4 }, { zone: 1.5, line: 4 }])('drops %j', (entry) => {
    expect(mobResets([entry])).toEqual([]);
  });
});
