// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { parseInspectionRef } from './engineInspectionRef';

describe('parseInspectionRef', () => {
  it.each([
    [
      { source: 'equipment', slot: 31, id: 'x' },
      { source: 'equipment', slot: 31, id: 'x' },
    ],
    [
      { source: 'vault', id: 'v1', extra: true },
      { source: 'vault', id: 'v1' },
    ],
    [
      { source: 'room', id: 'r1', ids: ['a', 'b'] },
      { source: 'room', id: 'r1' },
    ],
    [
      { source: 'inventory', ids: ['a', 'b'] },
      { source: 'inventory', ids: ['a', 'b'] },
    ],
    [
      { source: 'library', vnum: 0 },
      { source: 'library', vnum: 0 },
    ],
    [
      { source: 'ability', name: 'magic missile' },
      { source: 'ability', name: 'magic missile' },
    ],
  ])('accepts %j', (value, ref) => {
    expect(parseInspectionRef(value)).toEqual(ref);
  });

  it.each([
    [{ source: 'equipment', slot: 32, id: 'x' }],
    [{ source: 'equipment', slot: 1.5, id: 'x' }],
    [{ source: 'equipment', id: 'x' }],
    [{ source: 'vault', ids: ['a'] }],
    [{ source: 'inventory', id: '' }],
    [{ source: 'inventory', id: 'x'.repeat(512) }],
    [{ source: 'room', ids: [] }],
    [{ source: 'room', ids: Array.from({ length: 10_001 }, () => 'a') }],
    [{ source: 'room', ids: ['a', 3] }],
    [{ source: 'library', vnum: -1 }],
    [{ source: 'ability', name: '  ' }],
    [{ source: 'pocket', id: 'x' }],
    [['inventory', 'x']],
    [null],
  ])('refuses %j', (value) => {
    expect(parseInspectionRef(value)).toBeUndefined();
  });
});
