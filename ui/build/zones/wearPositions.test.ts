// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { failure, LifecycleGame } from '../../testing/lifecycleGame';
import { objectRecord } from '../../testing/prototypeRecords';
import {
  CHOOSE_OBJECT_FIRST,
  neededWear,
  WEAR_FLAGS_UNAVAILABLE,
  WearFlagCache,
  wearMatchText,
  wearPositionChoices,
  wearPositionName,
} from './wearPositions';

const slots = ['light', 'right finger', 'left finger', '', ...Array<string>(17).fill('slot'), ''];
const helm = { type: 'ARMOR', wear: ['TAKE', 'HEAD'] };
const torch = { type: 'LIGHT', wear: ['TAKE'] };

describe('wear positions', () => {
  it.each([
    [0, 'LIGHT item'],
    [2, 'FINGER'],
    [6, 'HEAD'],
    [20, 'WIELD'],
    [21, 'SHEATH'],
    [22, undefined],
  ])('position %i needs %s', (position, need) => {
    expect(neededWear(position)).toBe(need);
  });

  it.each([
    [1, 'right finger'],
    [3, 'Unnamed position'],
    [21, 'Blade sheath'],
    [25, 'position 25'],
  ])('names position %i "%s"', (position, name) => {
    expect(wearPositionName(slots, position)).toBe(name);
  });

  it('lists every position, marks where the object fits, and adds the value beyond the list', () => {
    const choices = wearPositionChoices(slots.slice(0, 7), 8, helm);
    expect(choices.map(([, label]) => label)).toEqual([
      '0: light',
      '1: right finger',
      '2: left finger',
      '3: Unnamed position',
      '4: slot',
      '5: slot',
      '6: slot [✓ Matches HEAD]',
      '7: position 7',
      '8: position 8',
    ]);
    expect(wearPositionChoices(slots.slice(0, 2), -1)).toEqual([
      [-1, '-1: position -1'],
      [0, '0: light'],
      [1, '1: right finger'],
    ]);
    expect(wearPositionChoices(slots.slice(0, 2), 0, torch)).toEqual([
      [0, '0: light [✓ Matches LIGHT item]'],
      [1, '1: right finger'],
    ]);
  });

  it.each([
    [helm, 6, '✓ HEAD'],
    [helm, 16, '⚠ Item does not match WIELD'],
    [torch, 0, '✓ LIGHT item'],
    [helm, 0, '⚠ Item does not match LIGHT item'],
    [helm, 30, '⚠ Item does not match an unrecognized slot'],
  ])('tells whether %j fits position %i', (object, position, text) => {
    expect(wearMatchText(object, position)).toBe(text);
  });

  describe('reading wear flags', () => {
    it('reads each object once and shares the read', async () => {
      const game = new LifecycleGame(
        'telnet',
        objectRecord({ vnum: 3222, type: 'ARMOR', wear: ['TAKE', 'HEAD'] }),
      );
      const cache = new WearFlagCache(game.client);
      const [first, second] = await Promise.all([cache.read(3222), cache.read(3222)]);
      expect(first).toEqual(helm);
      expect(second).toBe(first);
      expect(game.sent).toEqual([['Builder.Preview', { kind: 'obj', vnum: 3222 }]]);
    });

    it('asks again after a failed read', async () => {
      const game = new LifecycleGame('telnet');
      const cache = new WearFlagCache(game.client);
      expect(await failure(cache.read(3222))).toBe('There is no obj #3222.');
      game.records.set('obj:3222', objectRecord({ vnum: 3222, wear: ['TAKE', 'HEAD'] }));
      await expect(cache.read(3222)).resolves.toMatchObject({ wear: ['TAKE', 'HEAD'] });
      expect(game.sent).toHaveLength(2);
    });

    it.each([
      ['no number', undefined, CHOOSE_OBJECT_FIRST],
      ['a negative number', -1, CHOOSE_OBJECT_FIRST],
      ['a reply that is not an object', 3201, WEAR_FLAGS_UNAVAILABLE],
    ])('refuses %s', async (_what, vnum, message) => {
      const game = new LifecycleGame('telnet');
      game.replies['Builder.Preview'] = (data) => [
        ['Builder.Data', { kind: 'obj', vnum: data.vnum, type: 'ARMOR' }],
      ];
      expect(await failure(new WearFlagCache(game.client).read(vnum))).toBe(message);
    });
  });
});
