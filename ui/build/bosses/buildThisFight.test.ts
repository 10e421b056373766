// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { bossMob } from '../../testing/lootTesting';
import { bossCatalog, bossSpecs, names, proc } from '../../testing/bossTesting';
import type { ProcedureEntry } from '../loot/procedures';
import { NO_DRAFT_PROCEDURES, randomizeLabel, stageFightEntries } from './buildThisFight';

const draft = bossMob({ specs: bossSpecs });
const layout = [proc('mob_phase', 100, 0, 3, 10, 50), proc('enrage', 100, 0, 120)];

describe('staging a fight in a review draft', () => {
  it.each<[string, boolean, string[]]>([
    [
      'a generated layout after the kept procedures, the Forge controls last',
      true,
      ['mob_guard', 'mob_greet', 'mob_phase', 'enrage', 'load_item_on_death', 'forge_drop', 'forge_mythic'],
    ],
    [
      'a preset in place of the list, the Forge controls first',
      false,
      ['forge_drop', 'forge_mythic', 'mob_phase', 'enrage'],
    ],
  ])('stages %s', (_, generated, expected) => {
    const staged = stageFightEntries(draft, layout, generated, bossCatalog);
    if (!('draft' in staged)) throw new Error(staged.alert);
    expect(names(staged.draft.specs?.list ?? [])).toEqual(expected);
    expect(staged.draft.specs?.saved).toBe(1);
    expect(draft.specs).toBe(bossSpecs);
  });

  it.each<[string, ReturnType<typeof bossMob>, ProcedureEntry[], string]>([
    ['a draft without procedures', bossMob(), layout, NO_DRAFT_PROCEDURES],
    [
      'a layout with a bad chance',
      draft,
      [proc('enrage', 0)],
      'Enrage: check the chance (1–100), damage type and whole-number settings.',
    ],
    [
      'a layout too long with the Forge controls',
      draft,
      Array.from({ length: 63 }, (_, i) => proc(`mob_p${i}`)),
      'A mob can have at most 64 procedures, including its Forge controls.',
    ],
  ])('stops at %s', (_, mob, entries, alert) => {
    expect(stageFightEntries(mob, entries, false, bossCatalog)).toEqual({ alert });
  });

  it.each<[number | null | undefined, string]>([
    [6, 'Randomize procs for 6 characters'],
    [null, 'Randomize procs for selected characters'],
    [undefined, 'Randomize procs for selected characters'],
  ])('labels the random button for size %s', (size, label) => {
    expect(randomizeLabel(size)).toBe(label);
  });
});
