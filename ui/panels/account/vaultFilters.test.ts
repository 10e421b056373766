// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { VaultItem } from './accountRecords';
import { formatCentralDate } from './centralDate';
import { bankAmount, classBit, passesFilter, vaultClasses, type VaultFilter } from './vaultFilters';

const item = (over: Partial<VaultItem>): VaultItem => ({
  n: 1,
  slot: 'body',
  level: 10,
  item: 'a Steel Breastplate',
  stats: '',
  ...over,
});
const every: VaultFilter = { kind: '', level: 'all', className: '', find: '' };
const clericOnly = 1 << vaultClasses.indexOf('Cleric');

describe('vault filters', () => {
  it.each([
    ['every item with no filter', item({}), every, undefined, true],
    ['another kind', item({ slot: 'head' }), { ...every, kind: 'body' }, undefined, false],
    ['the chosen kind', item({}), { ...every, kind: 'body' }, undefined, true],
    ['a level above the chosen one', item({ level: 11 }), { ...every, level: 10 }, undefined, false],
    ['the chosen level itself', item({ level: 10 }), { ...every, level: 10 }, undefined, true],
    ['level 0 only', item({ level: 1 }), { ...every, level: 0 }, undefined, false],
    ['find text in any case', item({}), { ...every, find: 'steel BREAST' }, undefined, true],
    ['find text absent', item({}), { ...every, find: 'helm' }, undefined, false],
    ['class bit set', item({ classMask: clericOnly }), { ...every, className: 'Cleric' }, undefined, true],
    ['class bit clear', item({ classMask: clericOnly }), { ...every, className: 'Mage' }, undefined, false],
    ['no mask allows every class', item({}), { ...every, className: 'Mage' }, undefined, true],
    [
      'wearable: level and class fit',
      item({ classMask: clericOnly }),
      { ...every, level: 'wearable' },
      { level: 10, className: 'cleric' },
      true,
    ],
    [
      'wearable: level too high',
      item({ level: 11 }),
      { ...every, level: 'wearable' },
      { level: 10, className: 'Cleric' },
      false,
    ],
    [
      'wearable: class bit clear',
      item({ classMask: clericOnly }),
      { ...every, level: 'wearable' },
      { level: 30, className: 'Warrior' },
      false,
    ],
    [
      'wearable: a class outside the list',
      item({}),
      { ...every, level: 'wearable' },
      { level: 30, className: 'Magic User' },
      false,
    ],
    ['wearable: no wearer known', item({}), { ...every, level: 'wearable' }, undefined, false],
  ] as const)('%s', (_, vaulted, filter, wearer, shown) => {
    expect(passesFilter(vaulted, filter, wearer)).toBe(shown);
  });

  it('numbers the classes from the list, ignoring case', () => {
    expect([classBit('Mage'), classBit('antipaladin'), classBit('Bard'), classBit('Magic User')]).toEqual([
      0,
      5,
      9,
      undefined,
    ]);
  });
});

describe('bank amounts', () => {
  it.each([
    ['007', 7],
    ['1', 1],
    ['9007199254740991', 9007199254740991],
    ['9007199254740992', undefined],
    ['1.5', undefined],
    ['0', undefined],
    ['-3', undefined],
    ['', undefined],
    [' 5', undefined],
    ['1e3', undefined],
  ])('%j reads as %s', (typed, amount) => {
    expect(bankAmount(typed)).toBe(amount);
  });
});

describe('formatCentralDate', () => {
  it.each([
    // 03:00 UTC on 2 March is still 1 March in Chicago.
    [Date.UTC(2026, 2, 2, 3) / 1000, 'Mar 1, 2026'],
    [Date.UTC(2026, 2, 2, 12) / 1000, 'Mar 2, 2026'],
    [0, 'Dec 31, 1969'],
  ])('%d shows as %s', (seconds, shown) => {
    expect(formatCentralDate(seconds)).toBe(shown);
  });
});
