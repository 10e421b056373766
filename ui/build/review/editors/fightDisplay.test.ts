// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { ReviewFinding } from '../reviewPage';
import { diceText } from './reviewEditorRules';
import {
  discussionText,
  displayDice,
  fightDisplay,
  reviewLabel,
  scriptLinks,
  valueText,
} from './fightDisplay';

describe('the note "Discuss this recommendation" starts', () => {
  const finding: ReviewFinding = {
    id: 'stat-armor',
    level: 'review',
    title: 'Armor differs from the guide',
    reason: 'A boss for 6 characters is tuned to the guide’s armor.',
    current: 2,
    recommended: -40,
    source: '6-character boss guide',
  };
  it.each<[string, ReviewFinding, string[]]>([
    [
      'every line of a finding with values',
      finding,
      [
        'Armor differs from the guide',
        'A boss for 6 characters is tuned to the guide’s armor.',
        'Current: 2',
        'Suggested: -40',
        'Source: 6-character boss guide',
      ],
    ],
    [
      'only title, reason and source without current and suggested values',
      { id: 'flags', level: 'review', title: 'Boss flags missing', reason: 'Add SANCT.', source: 'Guide' },
      ['Boss flags missing', 'Add SANCT.', 'Source: Guide'],
    ],
    [
      'a suggestion without a current value',
      { ...finding, current: undefined, recommended: [1, 2] },
      [finding.title, finding.reason, 'Suggested: 1, 2', 'Source: 6-character boss guide'],
    ],
  ])('holds %s', (_, given, lines) => {
    expect(discussionText(given).split('\n')).toEqual(lines);
  });
});

describe('the fight summaries', () => {
  it.each<[unknown, string]>([
    [{ count: 20, size: 10, bonus: 900 }, '20d10 + 900'],
    [{ count: 3, size: 8 }, '3d8 + ?'],
    [undefined, '?d? + ?'],
    [{ count: 'many', size: 8, bonus: 1 }, '?d8 + 1'],
  ])('reads dice %j as "%s"', (dice, text) => {
    expect(diceText(displayDice(dice))).toBe(text);
  });

  it.each([
    ['armorClass', 'Armor class'],
    ['default_position', 'Default position'],
    ['thac0', 'Thac0'],
    ['hitDice', 'Hit dice'],
  ])('names the key %s "%s"', (key, label) => {
    expect(reviewLabel(key)).toBe(label);
  });

  it('reads a display the game sent partly or wrongly without failing', () => {
    expect(fightDisplay(null)).toEqual({ bossSize: null, mob: {}, specs: [], rooms: [] });
    const fight = fightDisplay({
      bossSize: 6,
      mob: { level: 30 },
      specs: [{ name: 'breath_fire', freq: 30, term: true, num: [4, 0] }, 'junk'],
      rooms: [{ room: 3263, definition: { name: 'The throne cave' }, equipped: ['a crown'] }],
    });
    expect(fight.specs).toEqual([
      { name: 'breath_fire', freq: 30, term: true, num: [4, 0] },
      { name: '', freq: undefined, term: false, num: [] },
    ]);
    expect(fight.rooms).toEqual([{ room: 3263, name: 'The throne cave', values: { equipped: ['a crown'] } }]);
    expect(valueText({ hitDice: { count: 2 } })).toBe('Hit dice Count 2');
  });

  it('finds every script in any scripts list of the fight, once, named or by number', () => {
    const content = {
      scripts: [{ vnum: 3201, name: 'roar on entry' }, 3202],
      rooms: [{ room: 3263, scripts: [{ vnum: 3201, name: 'again' }, { vnum: 3203 }, { vnum: 'x' }] }],
    };
    expect(scriptLinks(content)).toEqual([
      { vnum: 3201, label: 'roar on entry · #3201' },
      { vnum: 3202, label: 'Script #3202' },
      { vnum: 3203, label: 'Script #3203' },
    ]);
    expect(scriptLinks({ level: 3 })).toEqual([]);
  });
});
