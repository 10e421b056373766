// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  bossSizeLine,
  gearProgressLine,
  rewardGearCount,
  rewardGearTarget,
  type BossGearRow,
} from './bossGear';

const item = (vnum: number, archived = false) => ({ kind: 'item', vnum, archived });
const boss = (bossSize: number | null, reviews: BossGearRow['reviews']): BossGearRow => ({
  bossSize,
  zone: 30,
  reviews,
});

describe('boss gear targets', () => {
  it.each([
    [3, 1],
    [6, 2],
    [9, 3],
    [12, 4],
    [7, undefined],
    [null, undefined],
  ])('a boss of size %s should drop %s named items', (size, target) => {
    expect(rewardGearTarget(size)).toBe(target);
  });

  it('counts distinct named items among the reviews that are not archived', () => {
    const reviews = [
      { kind: 'fight', vnum: 3001 },
      item(9001),
      item(9001),
      item(9002),
      item(9003, true),
      { kind: 'drop', vnum: 9004 },
    ];
    expect(rewardGearCount(boss(9, reviews))).toBe(2);
  });

  it.each<[string, BossGearRow, string, string]>([
    ['unset', boss(null, []), 'Boss group size is unset', 'Save a group size to see its gear target.'],
    [
      'of a size the rules do not know',
      boss(7, [item(9001)]),
      'Boss group size 7 is unknown',
      'Save a group size to see its gear target.',
    ],
    [
      'short of its target',
      boss(9, [item(9001), item(9001), item(9002)]),
      '9-character boss',
      '2 / 3 named Mythic items · 1 still to create',
    ],
    [
      'at its target of one',
      boss(3, [item(9001)]),
      '3-character boss',
      '1 / 1 named Mythic item · target met',
    ],
    [
      'above its target',
      boss(6, [item(1), item(2), item(3), item(4), item(5, true)]),
      '6-character boss',
      '4 / 2 named Mythic items · 2 above target',
    ],
    ['without any item', boss(12, []), '12-character boss', '0 / 4 named Mythic items · 4 still to create'],
  ])('a boss %s', (_, row, sizeLine, progress) => {
    expect(bossSizeLine(row.bossSize)).toBe(sizeLine);
    expect(gearProgressLine(row)).toBe(progress);
  });
});
