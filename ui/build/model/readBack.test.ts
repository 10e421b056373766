// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { MYTHIC_QUALITY_CHANGED } from './mythicProfileEdits';
import { diffPrototype } from './prototypeDiff';
import type { FieldEdit, MobRecord } from './prototypeRecord';
import { EDITOR_MISMATCH, mergeReadBack } from './readBack';
import type { MythicGrade, MythicProfile } from '../loot/mythicProfile';
import { bossMob } from '../../testing/lootTesting';
import { builderMeta, flatProfile, weapon } from '../../testing/mythicTesting';

const pending = (...values: [field: string, value: string][]): FieldEdit[] =>
  values.map(([field, value]) => ({ field, value, label: field }));

describe('merging a read-back with the draft', () => {
  it('refuses a record of another prototype', () => {
    expect(() => mergeReadBack(bossMob({ vnum: 3002 }), bossMob(), [])).toThrow(EDITOR_MISMATCH);
    expect(() => mergeReadBack(weapon({ vnum: 3001 }), bossMob(), [])).toThrow(EDITOR_MISMATCH);
  });

  const drop = { source: 3020, chance: 500 };
  const rule = { tier: 0, chance: 80, theme: 0, bias: 0, cap: 0 };
  const specs = { list: [['mob_roar', 100, 0, 0, 0, 0, 0, 0, 0]] as never };
  const readBack = bossMob({ level: 31, revision: 5 });
  const draft = bossMob({ level: 31, gold: 9, forge: rule, mythic: drop, mythics: [drop], specs });
  it.each<[string, FieldEdit[], Partial<MobRecord>]>([
    ['nothing pending gives the read-back', [], {}],
    ['a pending procedure list stays', pending(['specs', '']), { specs }],
    ['a pending Forge rule stays', pending(['forge', 'auto 8% zone 0 0']), { forge: rule }],
    [
      'pending named drops stay, both fields',
      pending(['mythic', 'set 3020 50']),
      { mythic: drop, mythics: [drop] },
    ],
  ])('%s, and nothing else of the draft', (_, edits, kept) => {
    expect(mergeReadBack(readBack, draft, edits)).toEqual({ ...readBack, ...kept });
  });

  it('drops the draft\u2019s drop list when the draft has none', () => {
    const withList = bossMob({ mythic: drop, mythics: [drop] });
    expect(mergeReadBack(withList, bossMob(), pending(['mythic', 'off']))).toEqual(bossMob());
  });
});

describe("merging an object's pending profile lines", () => {
  const meta = builderMeta();
  const grade = (profile: MythicProfile, index: number, patch: Partial<MythicGrade>) => ({
    ...profile,
    grades: profile.grades.map((g, i) => (i === index ? { ...g, ...patch } : g)),
  });
  const saved = weapon({ mythic_profile: flatProfile() });
  const drafted = grade(grade(flatProfile(), 2, { bonusChance: 11 }), 5, { bonusChance: 22 });
  const draft = weapon({ mythic_profile: { ...drafted, weights: [1_000_000, 0, 0, 0, 0, 0] } });
  const lines = diffPrototype(saved, draft, meta);

  it('takes the whole draft profile when no paired batch is pending', () => {
    const flatDraft = weapon({ mythic_profile: { ...flatProfile(), weights: [1_000_000, 0, 0, 0, 0, 0] } });
    const merged = mergeReadBack(saved, flatDraft, pending(['mythic', 'weights 1000000 0 0 0 0 0']));
    expect(merged).toEqual(flatDraft);
  });

  it.each<[string, MythicProfile | null]>([
    ['the read grades are the ones expected', flatProfile()],
    ['the read grades are already the drafted ones', drafted],
  ])('lays the batched grades and other lines over the read profile when %s', (_, read) => {
    const merged = mergeReadBack(weapon({ mythic_profile: read, revision: 5 }), draft, lines);
    expect(merged).toEqual(weapon({ revision: 5, mythic_profile: draft.mythic_profile }));
  });

  it('keeps the read profile where no line is pending', () => {
    const read = { ...flatProfile(), minLevel: 3, revision: 'theirs' };
    const merged = mergeReadBack(weapon({ mythic_profile: read }), draft, [lines[0]]);
    expect(merged.kind === 'obj' && merged.mythic_profile).toEqual({
      ...drafted,
      minLevel: 3,
      revision: 'theirs',
    });
  });

  it('takes the draft profile when a new profile did not save', () => {
    const fromNone = diffPrototype(weapon(), draft, meta);
    expect(String(fromNone[0].value)).toMatch(/^linkedgrades \[\{"quality":1,"expected":null,/);
    expect(mergeReadBack(weapon(), draft, fromNone)).toEqual(draft);
  });

  it('refuses when the profile was removed meanwhile', () => {
    expect(() => mergeReadBack(weapon(), draft, lines)).toThrow(MYTHIC_QUALITY_CHANGED);
  });

  it('refuses a batched quality that another builder changed meanwhile', () => {
    const theirs = grade(flatProfile(), 5, { bonusChance: 999 });
    expect(() => mergeReadBack(weapon({ mythic_profile: theirs }), draft, lines)).toThrow(
      MYTHIC_QUALITY_CHANGED,
    );
  });
});
