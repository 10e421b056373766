// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { bossCatalog, bossSpecs, generatedFight, names, proc } from '../../testing/bossTesting';
import type { ProcedureEntry } from '../loot/procedures';
import {
  generatedFightSummary,
  keptProcedures,
  mergeGeneratedFight,
  reviewFightSummary,
} from './generatedFight';
import type { GeneratedFight } from './bossBuilderData';

const fight = generatedFight();
const fightNames = names(fight.entries);

describe('merging a generated fight', () => {
  it.each<[string, ProcedureEntry[], string[]]>([
    [
      'keeps other hooks in order and the death loot last',
      bossSpecs.list,
      ['mob_guard', 'mob_greet', ...fightNames, 'load_item_on_death'],
    ],
    [
      'drops every fight mechanic, duplicates too',
      [proc('mob_phase'), proc('enrage'), proc('enrage')],
      fightNames,
    ],
    [
      'drops what runs each round, on damage or passively, whatever the letter case',
      [proc('mob_regen'), proc('mob_counter'), proc('mob_greet')],
      ['mob_greet', ...fightNames],
    ],
    [
      'gathers procedures that run at death after the fight, in their order',
      [proc('mob_curse_on_death'), proc('mob_guard'), proc('load_item_on_death')],
      ['mob_guard', ...fightNames, 'mob_curse_on_death', 'load_item_on_death'],
    ],
    [
      'counts the named death procedures as death ones even when the game gives no time',
      [proc('load_mob_on_death'), proc('gain_exp_on_death'), proc('mob_unknown')],
      ['mob_unknown', ...fightNames, 'load_mob_on_death', 'gain_exp_on_death'],
    ],
    ['gives the fight alone for an empty list', [], fightNames],
  ])('%s', (_, list, expected) => {
    expect(names(mergeGeneratedFight(list, fight, bossCatalog))).toEqual(expected);
  });

  it('copies the fight’s entries', () => {
    const merged = mergeGeneratedFight([], fight, bossCatalog);
    merged[0][3] = 99;
    expect(fight.entries[0][3]).toBe(3);
  });

  it('keeps for an archetype what a fight would keep, the death group last', () => {
    expect(names(keptProcedures([proc('load_item_on_death'), ...bossSpecs.list], bossCatalog))).toEqual([
      'mob_guard',
      'mob_greet',
      'load_item_on_death',
      'load_item_on_death',
    ]);
  });
});

describe('the summary of a generated fight', () => {
  const close = ' Boss stats and Forge drops are unchanged. Review, Add All, then Save the mob.';
  it.each<[string, Partial<GeneratedFight>, string]>([
    [
      'two phases with a threshold and two counters',
      {},
      '6-character fight loaded: 2 phases (50% HP); tier 1: 2, tier 2: 1, tier 3: 0, phase rows: 1, total: 4.' +
        ` Counters: Rotate tanks | Resist fire.${close}`,
    ],
    [
      'one phase without thresholds or counters',
      { partySize: 3, phases: 1, phaseThresholds: [], counters: [] },
      '3-character fight loaded: 1 phase; tier 1: 2, tier 2: 1, tier 3: 0, phase rows: 1, total: 4.' +
        ` Counters: None listed.${close}`,
    ],
    [
      'three phases and a summoned placeholder',
      {
        partySize: 12,
        phases: 3,
        phaseThresholds: [70, 35],
        counters: ['Kill adds'],
        entries: [proc('summon_mob', 100, 0, 295)],
      },
      '12-character fight loaded: 3 phases (70%, 35% HP); tier 1: 2, tier 2: 1, tier 3: 0, phase rows: 1, total: 4.' +
        ' Counters: Kill adds. Replace the God Complex placeholder mob #295 before saving.' +
        close,
    ],
  ])('%s', (_, patch, text) => {
    expect(generatedFightSummary(generatedFight(patch))).toBe(text);
  });

  it('tells a reviewer to save in the review', () => {
    expect(reviewFightSummary(generatedFight({ counters: [] }))).toBe(
      '6-character fight loaded: 2 phases (50% HP); tier 1: 2, tier 2: 1, tier 3: 0, phase rows: 1, total: 4.' +
        ' Counters: None listed. Boss stats and Forge drops are unchanged. Review the abilities below, then save changes here.',
    );
  });
});
