// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  averageLevelText,
  bossChoices,
  MAP_INFO_INCOMPLETE,
  overrideFields,
  overrideValue,
  parseZoneMapInfo,
  previewZone,
  suggestionDiffers,
  typedAbout,
} from './zoneMapInfo';

const goblin = { vnum: 3262, name: 'a goblin', level: 4 };
const chief = { vnum: 3263, name: 'the goblin chieftain', level: 8 };

const reply = (info: Record<string, unknown>, extra: Record<string, unknown> = {}) => ({
  zone: 32,
  info: { town: false, about: '', place: 'world', bosses: [chief], forge: 'hide', ...info },
  mobs: [goblin, chief],
  suggest: { bosses: [chief] },
  forge: { theme: 'frost', chance: 2.5, cap: 'ultra' },
  ...extra,
});

describe('world map information', () => {
  it('reads the reply leniently, keeping the shown switch apart from the rule', () => {
    const map = parseZoneMapInfo(
      reply({ forge: 'show', bosses: [chief, { vnum: 'x' }] }, { mobs: [goblin, 7], suggest: null }),
    );
    expect(map).toMatchObject({ forgeShown: true, mobs: [goblin], suggested: [], forge: { chance: 2.5 } });
    expect(map.info.bosses).toEqual([chief]);
    expect(map.info.forge).toBeNull();
    expect(parseZoneMapInfo(reply({}, { forge: null })).forge).toBeNull();
    expect(() => parseZoneMapInfo({ zone: 32 })).toThrow(MAP_INFO_INCOMPLETE);
    expect(() => parseZoneMapInfo('nothing')).toThrow(MAP_INFO_INCOMPLETE);
  });

  it.each([
    [
      { town: true, averageLevel: 5, minLevel: 1, maxLevel: 9 },
      'Main town (immune to mob level difficulty)',
      ['', ''],
    ],
    [{}, 'None (no killable mob spawns)', ['', '']],
    [{ averageLevel: 6 }, '6 (auto-calculated from killable mob spawns)', ['', '']],
    [
      { averageLevel: 6, minLevel: 2, maxLevel: 8 },
      '6 · Range 2–8 (auto-calculated from killable mob spawns)',
      ['2', '8'],
    ],
    [
      { averageLevel: 6, minLevel: 2, maxLevel: 8, levelOverride: [5, 12] },
      '6 · Range 2–8 (auto-calculated from killable mob spawns)',
      ['5', '12'],
    ],
  ])('with %j reads "Avg level: %s" and prefills the override with %j', (info, text, fields) => {
    const { info: parsed } = parseZoneMapInfo(reply(info));
    expect(averageLevelText(parsed)).toBe(text);
    expect(overrideFields(parsed)).toEqual(fields);
  });

  it.each([
    ['1', '40', '1 40'],
    [' 7 ', '7', '7 7'],
    ['0', '5', undefined],
    ['9', '8', undefined],
    ['5', '41', undefined],
    ['5.5', '9', undefined],
    ['', '9', undefined],
  ])('an override from %j to %j sends %j', (low, high, value) => {
    expect(overrideValue(low, high)).toBe(value);
  });

  it.each([
    ['Bats~ and\r\ngoblins', 'Bats  and  goblins'],
    ['é'.repeat(310), 'é'.repeat(300)],
  ])('types the description %j as %j', (typed, kept) => {
    expect(typedAbout(typed)).toBe(kept);
  });

  it.each([
    ['the same suggestion', [chief], [chief], false],
    ['no suggestion', [], [chief], false],
    ['another boss', [goblin], [chief], true],
    ['the same bosses in another order', [goblin, chief], [chief, goblin], true],
  ])('offers the suggestion with %s', (_case, suggested, bosses, offered) => {
    expect(suggestionDiffers(parseZoneMapInfo(reply({ bosses }, { suggest: { bosses: suggested } })))).toBe(
      offered,
    );
  });

  it("offers as bosses the zone's mobiles not chosen yet, and previews the rule only while it shows", () => {
    const hidden = parseZoneMapInfo(reply({}));
    expect(bossChoices(hidden)).toEqual([goblin]);
    expect(previewZone(32, 'The Glimmer Cave', hidden)).toMatchObject({
      vnum: 32,
      floors: [0],
      info: { forge: null },
    });
    const shown = parseZoneMapInfo(reply({ forge: 'show' }));
    expect(previewZone(32, 'The Glimmer Cave', shown).info?.forge).toEqual({
      theme: 'frost',
      chance: 2.5,
      cap: 'ultra',
    });
  });
});
