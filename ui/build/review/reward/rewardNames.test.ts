// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { rewardKeywords, rewardNameIdeas } from './rewardNames';

const names = (...args: Parameters<typeof rewardNameIdeas>) =>
  rewardNameIdeas(...args).map((idea) => idea.name);

describe('reward name ideas', () => {
  it('themes a frost giant of Glacier Peak with winter roots and the head’s nouns', () => {
    const ideas = rewardNameIdeas('the frost giant', 'Glacier Peak', 'HEAD', '', 0, []);
    expect(ideas.map((idea) => idea.name)).toEqual([
      'Frost Giant’s Crown',
      'Rimecrown',
      'Crown of the Last Thaw',
      'Glacier Peak Crown',
      'Rimebound Visage',
      'Frost Giant’s Last Diadem',
    ]);
    expect(ideas[0]?.reason).toBe(
      'head · Rime / Winter / Hoarfrost imagery from Glacier Peak and the frost giant',
    );
  });

  it.each([
    [
      'the next round takes the next noun and epithet',
      'the frost giant',
      'Glacier Peak',
      'HEAD',
      '',
      1,
      'Visage of the White Silence',
    ],
    [
      'two matching themes alternate by round',
      'an ember wraith',
      'Frozen Crypt',
      'NECK',
      '',
      1,
      'Talisman of the Silent Choir',
    ],
    [
      'no theme falls back to the plain epithets',
      'Malak',
      'Plains',
      'WIELD',
      '',
      0,
      'Oathbreaker of the Last Sovereign',
    ],
    [
      'an unknown slot takes the plain nouns',
      'Malak',
      'Plains',
      'TAIL',
      '',
      0,
      'Relic of the Last Sovereign',
    ],
    [
      'a pattern matches inside a longer word',
      'Pyre lord',
      'the volcano',
      'BODY',
      '',
      0,
      'Bulwark of the Last Ember',
    ],
    [
      'the inspiration alone may choose the theme',
      'Malak',
      'Plains',
      'FEET',
      'a stormy sky',
      0,
      'Footfall of the Broken Sky',
    ],
  ])('%s', (_case, boss, zone, slot, inspiration, round, third) => {
    expect(names(boss, zone, slot, inspiration, round, [])[2]).toBe(third);
  });

  it.each([
    [
      'colour codes and filler leave the boss’s last two words',
      '\u001b[1;31mthe Dread\u001b[0m King standing here',
      'Dread King’s Oathbreaker',
    ],
    ['punctuation splits words and short words go', 'Ur, the Old-One of ash', 'Old-One Ash’s Oathbreaker'],
    ['a boss without telling words is the Sovereign', 'an ox', 'the Sovereign’s Oathbreaker'],
  ])('%s', (_case, boss, first) => {
    const ideas = names(boss, 'Plains', 'WIELD', '', 0, []);
    expect(ideas[0]).toBe(first);
  });

  it('names an unnamed zone the Lost Realm and removes repeats and names in use, ignoring case', () => {
    expect(names('Malak', '', 'SHIELD', '', 0, [])).toContain('the Lost Realm Aegis');
    const ideas = names('Malak', 'Plains', 'SHIELD', '', 0, ['malak’s aegis', 'Plains Aegis']);
    expect(ideas).toEqual([
      'Oathaegis',
      'Aegis of the Last Sovereign',
      'Oathbound Bastion',
      'Malak’s Last Ward',
    ]);
  });
});

describe('reward keywords', () => {
  it.each([
    ['Frost Giant’s Crown', 'HEAD', 'frost giant s crown head'],
    ['The Crown of the  Last Thaw', 'HEAD', 'crown last thaw head'],
    ['Wield-a-Fang', 'WIELD', 'wield fang'],
    ['~Echo~ and echo', 'EAR', 'echo ear'],
  ])('%s for %s gives "%s"', (name, slot, expected) => {
    expect(rewardKeywords(name, slot)).toBe(expected);
  });
});
