// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { mobMeta } from '../../../testing/mobFormTesting';
import { mobRecord, objectRecord } from '../../../testing/prototypeRecords';
import type { MobRecord } from '../../model/prototypeRecord';
import {
  draftChangeCount,
  draftChangeLabels,
  effectiveForgeText,
  groupSizeLabel,
  NO_GUIDELINE,
  openingDraft,
  reviewTarget,
  savedToDraftRows,
  SIZES_NEED_UPDATE,
  zoneForgeSetting,
} from './reviewEditorRules';

describe('opening the review editor', () => {
  it.each([
    ['an item review edits its item', 'item', { kind: 'obj', vnum: 3224 }],
    ['a fight review edits the boss', 'fight', { kind: 'mob', vnum: 3263 }],
    ['a drop review edits the boss that drops it', 'drop', { kind: 'mob', vnum: 3263 }],
  ] as const)('%s', (_, kind, target) => {
    expect(reviewTarget({ kind, vnum: 3224 }, 3263)).toEqual(target);
  });

  it.each<[string, Record<string, unknown>, { presetSize?: number; sizeOnly?: boolean }, string]>([
    ['a game without boss sizes', { boss_size: false }, { presetSize: 6, sizeOnly: true }, SIZES_NEED_UPDATE],
    [
      'a game without boss sizes, guideline asked',
      { boss_size: undefined },
      { presetSize: 6 },
      SIZES_NEED_UPDATE,
    ],
    ['a guideline the game did not send', { boss_stats_presets: [] }, { presetSize: 9 }, NO_GUIDELINE],
  ])('refuses %s', (_, meta, opening, sentence) => {
    expect(openingDraft(mobRecord({ bossSize: null }), mobMeta(meta), opening)).toBe(sentence);
  });

  it('sets only the size for "Set group size only", giving default drops the size’s chance', () => {
    const saved = mobRecord({ bossSize: null, mythics: [{ source: 3215, chance: 50, override: false }] });
    const draft = openingDraft(saved, mobMeta(), { presetSize: 9, sizeOnly: true }) as MobRecord;
    expect(draft).toMatchObject({
      bossSize: 9,
      armor: saved.armor,
      hitdice: saved.hitdice,
      gold: saved.gold,
    });
    expect(draft.mythics?.[0]).toMatchObject({ chance: 800, configuredChance: 50 });
  });

  it('stages the guideline’s stats with the size for "Use suggested stats"', () => {
    const draft = openingDraft(mobRecord({ bossSize: null }), mobMeta(), { presetSize: 12 }) as MobRecord;
    const preset = (mobMeta().boss_stats_presets as { partySize: number }[]).find((p) => p.partySize === 12);
    expect(draft).toMatchObject({ bossSize: 12, ...pick(preset) });
  });

  it('opens items and editors without a size on the saved record itself', () => {
    const item = objectRecord();
    expect(openingDraft(item, mobMeta({ boss_size: false }), { presetSize: 6 })).toBe(item);
    const mob = mobRecord();
    expect(openingDraft(mob, mobMeta({ boss_size: false }), {})).toBe(mob);
  });
});

function pick(preset: unknown) {
  const p = preset as { level: number; armor: number; hitroll: number; gold: number; experience: number };
  return { level: p.level, armor: p.armor, hitroll: p.hitroll, gold: p.gold, exp: p.experience };
}

describe('the saved → draft comparison of a fight', () => {
  it('shows each number saved and drafted, an unset size as "Unset"', () => {
    const saved = mobRecord({ bossSize: null });
    const draft = { ...saved, bossSize: 6, hitdice: [20, 10, 900], armor: -40 } as MobRecord;
    expect(savedToDraftRows(saved, draft)).toEqual([
      { label: 'Recommended size', saved: 'Unset', draft: '6 characters' },
      { label: 'HP roll', saved: '3d10 + 90', draft: '20d10 + 900' },
      { label: 'Damage roll', saved: '2d6 + 3', draft: '2d6 + 3' },
      { label: 'Armor', saved: '2', draft: '-40' },
      { label: 'Hitroll', saved: '6', draft: '6' },
      { label: 'Gold', saved: '120', draft: '120' },
      { label: 'Experience', saved: '4000', draft: '4000' },
    ]);
  });

  it.each([
    [0, '0 draft changes'],
    [1, '1 draft change'],
    [3, '3 draft changes'],
  ])('counts %i field edits as "%s"', (count, text) => {
    expect(draftChangeCount(count)).toBe(text);
  });

  it('lists the labels of the draft’s field edits, none for an unchanged draft', () => {
    const saved = mobRecord();
    expect(draftChangeLabels(saved, saved, mobMeta())).toEqual([]);
    const labels = draftChangeLabels(saved, { ...saved, armor: -10, gold: 900 }, mobMeta());
    expect(labels).toHaveLength(2);
    expect(labels.join(' ')).toMatch(/armor/i);
    expect(labels.join(' ')).toMatch(/gold/i);
  });
});

describe('random Forged gear in a drop review', () => {
  const zone = { theme: 2, chance: 55 };
  it.each<[string, Partial<MobRecord>, string]>([
    [
      'a mob chance of its own',
      { forge: { tier: 0, chance: 120, theme: 0, bias: 0, cap: 0 }, forgeZone: zone },
      'Effective chance: 12% per eligible recipient. Uses this mob’s custom chance.',
    ],
    [
      'a mob rule at chance 0 under a zone chance',
      { forge: { tier: 0, chance: 0, theme: 0, bias: 0, cap: 0 }, forgeZone: zone },
      'Effective chance: 5.5% per eligible recipient. Inherited from the zone.',
    ],
    [
      'a mob rule at chance 0 without a zone rule',
      { forge: { tier: 0, chance: 0, theme: 0, bias: 0, cap: 0 } },
      'Effective chance: 8% per eligible recipient. No zone chance is configured; uses the 8% fallback.',
    ],
    [
      'no mob rule under a zone rule of chance 0',
      { forge: null, forgeZone: { theme: 1, chance: 0 } },
      'Effective chance: 8% per eligible recipient. No zone chance is configured; uses the 8% fallback.',
    ],
  ])('says where the chance comes from for %s', (_, patch, text) => {
    const mob = mobRecord(patch);
    if (!('forgeZone' in patch)) delete mob.forgeZone;
    expect(effectiveForgeText(mob)).toBe(text);
  });

  it.each<[string, MobRecord['forgeZone'], string]>([
    ['a zone rule', { theme: 4, chance: 80 }, 'Zone setting: Shadow veil, 8% per eligible character.'],
    [
      'a theme the catalogue lacks',
      { theme: 9, chance: 10 },
      'Zone setting: Theme 9, 1% per eligible character.',
    ],
    ['no zone rule', undefined, 'No zone-wide Forge rule was returned.'],
  ])('states %s', (_, forgeZone, text) => {
    const themes = mobMeta().forge_themes as string[];
    expect(zoneForgeSetting(forgeZone ? { forgeZone } : {}, themes)).toBe(text);
  });
});

it.each([
  [3, '3 characters · 1 player'],
  [6, '6 characters · 2 players'],
  [12, '12 characters · 4 players'],
])('names group size %i "%s"', (size, text) => {
  expect(groupSizeLabel(size)).toBe(text);
});
