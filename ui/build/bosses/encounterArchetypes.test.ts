// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { bossMob } from '../../testing/lootTesting';
import { bossCatalog, bossSpecs, proc } from '../../testing/bossTesting';
import { applyBossStatPreset, bossStatPresets } from '../loot/bossStatPresets';
import { procedureCatalog } from '../loot/procedureCatalog';
import type { ProcedureEntry } from '../loot/procedures';
import type { Dice } from '../model/prototypeRecord';
import { archetypeStats } from './archetypeEntries';
import { loadArchetype } from './bossBuilder';
import { checkedEntries, checkProcedureList } from './bossBuilderRows';
import { encounterArchetypes, type EncounterArchetype } from './encounterArchetypes';
import {
  archetypeCardLine,
  archetypeDifficultyLine,
  archetypePartyLine,
  archetypesFor,
  archetypeStatsNote,
  firstArchetypeFor,
  loadableArchetype,
  missingArchetypeProcs,
  missingProcsNote,
  NO_ARCHETYPE_STATS,
  partyForBossSize,
} from './encounterLibrary';

const archetype = (id: string): EncounterArchetype => {
  const found = encounterArchetypes.find((a) => a.id === id);
  if (!found) throw new Error(`no archetype ${id}`);
  return found;
};

describe('the stats an archetype scales by', () => {
  it.each<[string, Dice, Dice, { hp: number; hit: number } | undefined]>([
    ['plain dice', [10, 10, 500], [2, 6, 4], { hp: 555, hit: 11 }],
    ['a half hit point rounded up', [1, 2, 0], [1, 4, 0], { hp: 2, hit: 2.5 }],
    ['no dice, only a bonus', [0, 0, 40], [0, 0, 9], { hp: 40, hit: 9 }],
    ['a negative bonus that still leaves both', [2, 10, -5], [2, 4, -1], { hp: 6, hit: 4 }],
    ['negative sides', [10, -10, 500], [2, 6, 4], undefined],
    ['dice without sides', [10, 0, 500], [2, 6, 4], undefined],
    ['a negative count', [10, 10, 500], [-2, 6, 4], undefined],
    ['a fractional die', [10, 10.5, 500], [2, 6, 4], undefined],
    ['no hit points', [0, 0, 0], [2, 6, 4], undefined],
    ['no damage', [10, 10, 500], [0, 0, 0], undefined],
    ['damage past 32 bits', [10, 10, 500], [0, 0, 2147483648], undefined],
    ['hit points past a safe whole number', [4, 2 ** 52, 0], [2, 6, 4], undefined],
  ])('%s', (_, hitdice, damdice, expected) => {
    const stats = archetypeStats({ hitdice, damdice }, 100);
    expect(stats).toEqual(expected && { ...expected, strength: 100 });
  });

  it('has none for dice of another shape', () => {
    expect(archetypeStats({ hitdice: [1, 2] as unknown as Dice, damdice: [2, 6, 4] }, 100)).toBeUndefined();
  });
});

/** Every archetype at 1000 HP, 25 damage per hit and full strength, as the game's builders expect it. */
const standardLayouts: Record<string, ProcedureEntry[]> = {
  duelist: [proc('mob_throw', 18, 0, 16, 24), proc('mob_disarm', 8, 0, 2)],
  'rune-keeper': [
    proc('mob_shield', 100, 0, 100, 1, 0, 60),
    proc('area_attack', 15, 0, 7, 11, 0, 0, 0, 1),
    proc('pzar_maximus', 8, 0, 3, 5, 55, 15),
  ],
  'cornered-beast': [
    proc('mob_phase', 100, 0, 3, 1, 35),
    proc('mob_throw', 18, 0, 16, 24),
    proc('area_attack', 22, 0, 12, 18, 35, 0, 0, 1),
    proc('enrage', 100, 0, 120, 0, 35),
  ],
  'war-brute': [
    proc('mob_throw', 30, 0, 24, 36),
    proc('area_attack', 30, 0, 14, 21, 0, 0, 0, 1),
    proc('pzar_maximus', 10, 0, 4, 6, 65, 15),
  ],
  'runic-sentinel': [
    proc('mob_phase', 100, 0, 3, 10, 70),
    proc('mob_shield', 100, 0, 200, 6, 0, 70),
    proc('mob_disarm', 10, 0, 2),
    proc('area_attack', 30, 0, 14, 21, 0, 0, 0, 1),
    proc('pzar_maximus', 8, 0, 3, 5, 60, 20),
  ],
  'relentless-hunter': [
    proc('mob_phase', 100, 0, 3, 7, 45),
    proc('mob_throw', 25, 0, 24, 36),
    proc('area_attack', 20, 0, 16, 24, 0, 0, 0, 1),
    proc('switch_target', 12),
    proc('damage_ramp', 100, 0, 3, 0, 45),
  ],
  'siege-titan': [
    proc('mob_phase', 100, 0, 3, 10, 60),
    proc('mob_phase', 100, 0, 3, 13, 30),
    proc('mob_shield', 100, 0, 250, 6, 0, 60),
    proc('mob_throw', 40, 0, 32, 48),
    proc('area_attack', 40, 0, 22, 33, 0, 0, 0, 1),
    proc('pzar_maximus', 12, 0, 5, 7, 70, 20),
    proc('damage_ramp', 100, 0, 3, 0, 60),
    proc('suppress_heal', 100, 0, 20, 30),
  ],
  'plague-oracle': [
    proc('mob_phase', 100, 0, 3, 9, 55),
    proc('mob_throw', 25, 0, 25, 38),
    proc('area_attack', 35, 0, 20, 30, 0, 0, 0, 8),
    proc('pzar_maximus', 12, 0, 4, 6, 70, 20),
    proc('mob_entropy', 15, 0, 1, 55),
    proc('suppress_heal', 100, 0, 20, 55),
  ],
  'twin-aegis': [
    proc('mob_phase', 100, 0, 3, 10, 75),
    proc('mob_phase', 100, 0, 3, 10, 35),
    proc('mob_shield', 100, 0, 200, 6, 0, 75),
    proc('mob_shield', 100, 0, 200, 1, 0, 35),
    proc('mob_throw', 30, 0, 26, 39),
    proc('area_attack', 30, 0, 18, 27, 0, 0, 0, 1),
    proc('pzar_maximus', 10, 0, 4, 6, 70, 15),
    proc('enrage', 100, 0, 135, 0, 20),
  ],
  'dread-colossus': [
    proc('mob_phase', 100, 0, 3, 10, 70),
    proc('mob_phase', 100, 0, 3, 13, 40),
    proc('mob_shield', 100, 0, 300, 6, 0, 70),
    proc('mob_throw', 45, 0, 36, 54),
    proc('area_attack', 45, 0, 28, 42, 0, 0, 0, 1),
    proc('pzar_maximus', 15, 0, 5, 7, 70, 20),
    proc('damage_ramp', 100, 0, 4, 0, 60),
    proc('suppress_heal', 100, 0, 25, 40),
  ],
  'storm-sovereign': [
    proc('mob_phase', 100, 0, 3, 10, 60),
    proc('mob_phase', 100, 0, 3, 4, 45),
    proc('mob_shield', 100, 0, 250, 10, 0, 60),
    proc('mob_throw', 35, 0, 26, 39, 13),
    proc('area_attack', 30, 0, 20, 30, 0, 45, 0, 4),
    proc('area_attack', 50, 0, 30, 45, 45, 0, 0, 4),
    proc('pzar_maximus', 12, 0, 5, 7, 70, 20),
    proc('disrupt_song', 15, 0, 8, 45),
    proc('enrage', 100, 0, 125, 0, 20),
  ],
  'eclipse-warden': [
    proc('mob_phase', 100, 0, 3, 10, 70),
    proc('mob_phase', 100, 0, 3, 10, 35),
    proc('mob_shield', 100, 0, 200, 7, 0, 70),
    proc('mob_shield', 100, 0, 200, 1, 0, 35),
    proc('mob_throw', 40, 0, 32, 48),
    proc('area_attack', 35, 0, 24, 36, 0, 0, 0, 6),
    proc('pzar_maximus', 12, 0, 5, 7, 70, 20),
    proc('mob_entropy', 12, 0, 1, 50),
    proc('suppress_heal', 100, 0, 20, 40),
  ],
};

describe('the twelve encounter archetypes', () => {
  it('are twelve, three for each group size, each with its own id', () => {
    expect(new Set(encounterArchetypes.map((a) => a.id)).size).toBe(12);
    expect(['2–3', '4–6', '6–9', '10–12'].map((party) => archetypesFor(party as '2–3').length)).toEqual([
      3, 3, 3, 3,
    ]);
  });

  it.each(encounterArchetypes.map((a) => [a.id, a] as const))('%s builds its layout', (id, a) => {
    expect(a.build({ hp: 1000, hit: 25, strength: 100 })).toEqual(standardLayouts[id]);
  });

  it('gives War Brute at 80% on damage dice averaging 25 a throw of 19 to 29', () => {
    const stats = archetypeStats({ hitdice: [10, 10, 500], damdice: [0, 0, 25] }, 80);
    expect(stats && archetype('war-brute').build(stats)[0]).toEqual(proc('mob_throw', 30, 0, 19, 29));
  });

  it('keeps a heal’s own percentages and the Storm Sovereign’s thresholds, a5 always 0', () => {
    const stats = { hp: 5000, hit: 80, strength: 120 };
    const storm = archetype('storm-sovereign').build(stats);
    expect(storm.slice(3, 6).map((entry) => entry.slice(5, 9))).toEqual([
      [13, 0, 0, 0],
      [0, 45, 0, 4],
      [45, 0, 0, 4],
    ]);
    expect(archetype('war-brute').build(stats)[2]).toEqual(proc('pzar_maximus', 10, 0, 5, 7, 65, 15));
  });

  it('keeps the smallest amounts at 1 and the largest within 32 bits', () => {
    const tiny = archetype('dread-colossus').build({ hp: 1, hit: 0.1, strength: 80 });
    const huge = archetype('dread-colossus').build({ hp: 2 ** 40, hit: 2147483647, strength: 120 });
    expect([tiny[2][3], tiny[3][3], tiny[3][4]]).toEqual([1, 1, 1]);
    expect([huge[2][3], huge[3][3], huge[3][4]]).toEqual([2147483647, 2147483647, 2147483647]);
  });
});

describe('every archetype at every boss size', () => {
  const presets = bossStatPresets(
    (
      [
        [3, [20, 50, 3000], [4, 10, 20]],
        [6, [30, 100, 8000], [6, 12, 40]],
        [9, [40, 200, 20000], [8, 15, 60]],
        [12, [50, 400, 60000], [10, 20, 100]],
      ] as const
    ).map(([partySize, hitDice, damageDice]) => ({
      partySize,
      level: 30 + partySize,
      hpRange: [1, 2],
      hitDice,
      damageDice,
      armor: 0,
      hitroll: 10,
      thac0: 10,
      gold: 100,
      experience: 1000,
    })),
  );
  const cases = presets.flatMap((preset) =>
    encounterArchetypes.map((a) => [preset.partySize, a.id, preset, a] as const),
  );

  it.each(cases)('size %i builds %s as a list the check accepts', (_, _id, preset, a) => {
    const mob = applyBossStatPreset(bossMob({ specs: bossSpecs }), preset);
    const context = { defaults: ['enrage', 'mob_cleave'], specs: mob.specs, catalog: bossCatalog };
    const rows = (strength: number) => {
      const stats = archetypeStats(mob, strength);
      const entries = stats && loadableArchetype(a, stats, bossCatalog);
      if (!entries) throw new Error('no stats');
      const step = loadArchetype(context, [], a, entries);
      if ('message' in step) throw new Error(step.message);
      expect(checkProcedureList(mob.specs, step.rows, bossCatalog.categories.length)).toBe('');
      return checkedEntries(step.rows);
    };
    const [gentle, standard, strong] = [80, 100, 120].map(rows);
    expect(standard).toHaveLength(standardLayouts[a.id].length);
    // Chances, thresholds and categories never scale; every amount grows with the strength.
    standard.forEach((entry, i) => {
      expect([entry[0], entry[1], entry[8]]).toEqual([gentle[i][0], gentle[i][1], gentle[i][8]]);
      for (const at of [3, 4] as const)
        if (
          ['mob_throw', 'area_attack', 'pzar_maximus'].includes(entry[0]) ||
          (at === 3 && entry[0] === 'mob_shield')
        )
          expect(gentle[i][at] <= entry[at] && entry[at] <= strong[i][at]).toBe(true);
        else expect([gentle[i][at], strong[i][at]]).toEqual([entry[at], entry[at]]);
    });
  });
});

describe('the encounter library', () => {
  it.each<[number | null | undefined, string, string]>([
    [3, '2–3', 'duelist'],
    [6, '4–6', 'war-brute'],
    [9, '6–9', 'siege-titan'],
    [12, '10–12', 'dread-colossus'],
    [null, '4–6', 'war-brute'],
    [undefined, '4–6', 'war-brute'],
    [5, '4–6', 'war-brute'],
  ])('opens a boss of size %s at %s with %s', (size, party, first) => {
    expect(partyForBossSize(size)).toBe(party);
    expect(firstArchetypeFor(partyForBossSize(size)).id).toBe(first);
  });

  it('describes an archetype', () => {
    const storm = archetype('storm-sovereign');
    expect([archetypeCardLine(storm), archetypeDifficultyLine(storm), archetypePartyLine(storm)]).toEqual([
      'Difficulty 5/5 · ideal 12',
      'Severe · 5/5',
      '10–12 characters · ideal 12',
    ]);
    expect(archetypeDifficultyLine(archetype('duelist'))).toBe('Introductory · 1/5');
  });

  it.each<[string, ReturnType<typeof archetypeStats>, string]>([
    [
      'with stats',
      { hp: 555, hit: 11.25, strength: 120 },
      'Uses this draft’s approximately 555 base HP and 11.3 damage per base hit, at 120% strength. Damage, heal and ' +
        'shield amounts are filled in; chances and HP thresholds stay fixed. Existing loot, services, other hooks and ' +
        'attached scripts remain. Review how they combine with the new mechanics.',
    ],
    ['without', undefined, NO_ARCHETYPE_STATS],
  ])('notes what loading uses %s', (_, stats, text) => {
    expect(archetypeStatsNote(stats)).toBe(text);
  });

  it('names the procedures a game lacks for mobs and loads nothing then', () => {
    const older = procedureCatalog({
      rows: bossCatalog.entries
        .filter((entry) => entry.name !== 'disrupt_song')
        .map((entry) => ({ ...entry, args: [...entry.args], on: entry.name === 'enrage' ? 2 : entry.on })),
      cats: [],
      spells: [],
    });
    const storm = archetype('storm-sovereign');
    expect(missingArchetypeProcs(storm, older)).toEqual(['disrupt_song', 'enrage']);
    expect(missingArchetypeProcs(archetype('duelist'), older)).toEqual([]);
    expect(missingProcsNote(missingArchetypeProcs(storm, older))).toBe(
      'This game needs newer procedures for this archetype: Disrupt song, Enrage. Choose another archetype or update the game.',
    );
    expect(loadableArchetype(storm, { hp: 1000, hit: 25, strength: 100 }, older)).toBeUndefined();
    expect(loadableArchetype(storm, undefined, bossCatalog)).toBeUndefined();
  });
});
