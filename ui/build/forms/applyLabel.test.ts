// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { applyLabel } from './applyLabel';

describe('applyLabel', () => {
  it.each([
    ['NONE', '(none)'],
    ['MOVE', 'MOVE [retired — do not use on gear]'],
    ['MOVE_REGEN', 'MOVE_REGEN [retired — do not use on gear]'],
    ['SAVING_PARA', 'SAVING_PARA [retired — use SAVE_SPELL]'],
    ['SAVE_BREATH', 'SAVE_BREATH [retired — use SAVE_SPELL]'],
    ['SAVING_SPELL', 'saving spell'],
    ['SAVING_PARALYSIS', 'saving paralysis'],
    ['UNUSED_25', 'UNUSED_25 [unused]'],
    ['UU_OLD', 'UU_OLD [unused]'],
    ['SPELL_AFFECT', 'SPELL_AFFECT [unused]'],
    ['EXP', 'EXP [unused]'],
    ['HITROLL', 'hitroll'],
    ['HIT_REGEN', 'hit regen'],
    ['MOVEMENT', 'movement'],
  ])('shows %s as %s', (stat, label) => {
    expect(applyLabel(stat)).toBe(label);
  });
});
