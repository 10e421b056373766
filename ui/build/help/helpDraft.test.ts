// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { helpChanged, helpDefaultsOf, helpIndexBadge } from './helpDraft';
import type { HelpDraft } from '../../session/builder/helpRequests';

const saved: HelpDraft = {
  tag: 'slow',
  keywords: 'SLOW',
  levels: [10, 0, 0, 0, 0, 0, 0, 0, 0, 0],
  cost: '10 Mana (M)',
  body: 'Usage: x',
};

describe('whether the open entry has changes', () => {
  it.each<[string, Partial<HelpDraft>, boolean]>([
    ['the entry as opened', {}, false],
    ['levels typed as text', { levels: ['10', '0', '0', '0', '0', '0', '0', '0', '0', '0'] }, false],
    ['trailing zero levels left out', { levels: [10] }, false],
    ['a level changed', { levels: [12] }, true],
    ['a new entry', { is_new: true }, true],
    ['the tag', { tag: 'slow2' }, true],
    ['the keywords', { keywords: 'SLOW, SLOWNESS' }, true],
    ['the cost', { cost: '' }, true],
    ['the body', { body: 'Usage: y' }, true],
    ['the body cleared to the same text', { bodyClearRequested: true }, true],
  ])('%s: %s', (_, patch, changed) => {
    expect(helpChanged(saved, { ...saved, ...patch })).toBe(changed);
  });
});

describe('the badge of a help topic', () => {
  it.each<[Record<string, unknown>, string]>([
    [{ name: 'SLOW', skill: true, levels: [10, 12] }, 'Skill: M10, C12'],
    [{ name: 'SLOW', skill: true, levels: [0, 0] }, 'Skill: class ability'],
    [{ name: 'SLOW', skill: true }, 'Skill: class ability'],
    [{ name: 'RULES', skill: false }, 'Gen'],
    [{ name: 'RULES' }, 'Type unknown'],
    [{ name: 'RULES', skill: 'yes' }, 'Type unknown'],
  ])('%j', (entry, badge) => {
    expect(helpIndexBadge(entry)).toBe(badge);
  });
});

describe('the ability defaults the game sends', () => {
  it.each<[string, unknown, ReturnType<typeof helpDefaultsOf>]>([
    ['none', null, null],
    ['no levels', { cost: '5 Mana (M)' }, null],
    [
      'a short list and no cost',
      { levels: [3, 'x', -2, 7.5] },
      { levels: [3, 0, 0, 0, 0, 0, 0, 0, 0, 0], cost: '' },
    ],
    [
      'ten levels and a cost',
      { levels: [1, 2, 3, 4, 5, 6, 7, 8, 9, 10], cost: '25 Mana (M)' },
      { levels: [1, 2, 3, 4, 5, 6, 7, 8, 9, 10], cost: '25 Mana (M)' },
    ],
  ])('%s', (_case, value, expected) => {
    expect(helpDefaultsOf(value)).toEqual(expected);
  });
});
