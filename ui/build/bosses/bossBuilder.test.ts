// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { bossCatalog, bossSpecs, generatedFight, names, proc } from '../../testing/bossTesting';
import {
  archetypeReplaceQuestion,
  bossBuilderTitle,
  checkedCountLine,
  includeRowLabel,
  mobBadge,
  randomFightLabel,
  footerNote,
  LAYOUT_LOADED,
  loadArchetype,
  loadGeneratedFight,
  loadLayout,
  openingRows,
  presetBadge,
  rowsAfterDefaults,
  rowTooltip,
  UNCHECKED_NOTE,
  type BossBuilderContext,
} from './bossBuilder';
import { applyBossBuilderRows, type BossBuilderRow } from './bossBuilderRows';
import { archetypeStagedNote, presetStagedNote } from './buildThisFight';
import { encounterArchetypes } from './encounterArchetypes';
import { archetypeLoadNote, loadArchetypeLabel } from './encounterLibrary';
import { mobPreviewLine, previewMobLabel } from './mobProcedureSource';
import { generatedFightSummary } from './generatedFight';

const context: BossBuilderContext = {
  defaults: ['enrage', 'mob_guard'],
  specs: bossSpecs,
  catalog: bossCatalog,
};
const opening = openingRows(context, 3001);
const warBrute = encounterArchetypes[3];
const warBruteEntries = warBrute.build({ hp: 1000, hit: 25, strength: 100 });

const rowsOf = (step: ReturnType<typeof loadGeneratedFight>): BossBuilderRow[] => {
  if ('message' in step) throw new Error(step.message);
  return step.rows;
};

describe('the Boss Builder', () => {
  it('opens with the mob’s list badged as its own and the missing defaults unchecked', () => {
    expect(opening.map((row) => [row.entry[0], row.checked, row.badge])).toEqual([
      ['mob_guard', true, undefined],
      ['mob_throw', true, 'On this mob (#3001)'],
      ['load_item_on_death', true, 'On this mob (#3001)'],
      ['mob_regen', true, 'On this mob (#3001)'],
      ['mob_greet', true, 'On this mob (#3001)'],
      ['enrage', false, undefined],
    ]);
  });

  it('merges a generated fight into the checked rows and puts the Forge controls after it on Add All', () => {
    const rows = opening.map((row) => (row.entry[0] === 'mob_greet' ? { ...row, checked: false } : row));
    const fight = generatedFight();
    const step = loadGeneratedFight(context, rows, fight);
    expect(step).toMatchObject({ status: generatedFightSummary(fight) });
    const loaded = rowsOf(step);
    expect(loaded.map((row) => [row.entry[0], row.checked, row.badge, row.generated])).toEqual([
      ['mob_guard', true, undefined, true],
      ['mob_phase', true, 'Generated 6-character fight', true],
      ['mob_throw', true, 'Generated 6-character fight', true],
      ['area_attack', true, 'Generated 6-character fight', true],
      ['load_item_on_death', true, 'Generated 6-character fight', true],
      ['enrage', false, undefined, undefined],
    ]);
    expect(names(applyBossBuilderRows(bossSpecs, loaded).list)).toEqual([
      'mob_guard',
      'mob_phase',
      'mob_throw',
      'area_attack',
      'load_item_on_death',
      'forge_drop',
      'forge_mythic',
    ]);
  });

  it('leaves the rows as they were when a generated fight fails the check', () => {
    const crowded = generatedFight({ entries: Array.from({ length: 61 }, (_, i) => proc(`mob_p${i}`)) });
    expect(loadGeneratedFight(context, opening, crowded)).toEqual({
      message: 'A mob can have at most 64 procedures, including its Forge controls.',
    });
    const broken = generatedFight({ entries: [proc('mob_throw', 150)] });
    expect(loadGeneratedFight(context, opening, broken)).toEqual({
      message: 'Throw: check the chance (1–100), damage type and whole-number settings.',
    });
  });

  it('rebuilds the rows from a preset with its badge', () => {
    const step = loadLayout(context, [proc('mob_guard'), proc('mob_throw', 40)], presetBadge('Raid'));
    expect(step.status).toBe(LAYOUT_LOADED);
    expect(step.rows.map((row) => [row.entry[0], row.checked, row.badge])).toEqual([
      ['mob_guard', true, undefined],
      ['mob_throw', true, 'From preset: Raid'],
      ['enrage', false, undefined],
    ]);
  });

  it.each<[string, BossBuilderRow[], string | undefined]>([
    ['asks nothing without checked rows', opening.map((row) => ({ ...row, checked: false })), undefined],
    [
      'names the procedures it keeps',
      opening,
      'This replaces the encounter mechanics in Boss Builder and retains 3 other checked procedures plus the Forge ' +
        'controls. Kept: Guard, Greet, Load item on death. Review the new layout, use Add All, then Save the mob to apply it.',
    ],
    [
      'names none when it keeps none',
      opening.filter((row) => row.entry[0] === 'mob_throw'),
      'This replaces the encounter mechanics in Boss Builder and retains 0 other checked procedures plus the Forge ' +
        'controls. Review the new layout, use Add All, then Save the mob to apply it.',
    ],
  ])('before loading an archetype %s', (_, rows, text) => {
    const question = archetypeReplaceQuestion(context, rows, warBrute);
    expect(question && question.text).toBe(text);
    if (question)
      expect([question.title, question.confirm]).toEqual(['Load War Brute?', 'Replace mechanics']);
  });

  it('loads an archetype after the procedures it keeps', () => {
    const step = loadArchetype(context, opening, warBrute, warBruteEntries);
    expect(step).toMatchObject({
      status:
        'War Brute loaded · 4–6 characters, ideal 5, estimated difficulty 2/5. Review the settings, use Add All, then Save the mob.',
    });
    expect(rowsOf(step).map((row) => [row.entry[0], row.checked, row.badge])).toEqual([
      ['mob_guard', true, undefined],
      ['mob_greet', true, 'Archetype: War Brute'],
      ['load_item_on_death', true, 'Archetype: War Brute'],
      ['mob_throw', true, 'Archetype: War Brute'],
      ['area_attack', true, 'Archetype: War Brute'],
      ['pzar_maximus', true, 'Archetype: War Brute'],
      ['enrage', false, undefined],
    ]);
  });

  it('rebuilds the rows against a newly saved default list', () => {
    const rows = rowsAfterDefaults({ ...context, defaults: ['mob_throw', 'suppress_heal'] }, opening, 3001);
    expect(rows.map((row) => [row.entry[0], row.checked, row.badge !== undefined])).toEqual([
      ['mob_guard', true, true],
      ['mob_throw', true, false],
      ['load_item_on_death', true, true],
      ['mob_regen', true, true],
      ['mob_greet', true, true],
      ['suppress_heal', false, false],
    ]);
  });

  it('says what Add All does unless the rows fail the check', () => {
    expect(footerNote(context, opening)).toBe(UNCHECKED_NOTE);
    const broken = [{ ...opening[0], entry: proc('mob_guard', 0) }];
    expect(footerNote(context, broken)).toBe(
      'Guard: check the chance (1–100), damage type and whole-number settings.',
    );
  });

  it('explains a procedure and when it runs', () => {
    expect(rowTooltip(bossCatalog.byName.get('mob_guard'))).toBe(
      'mob_guard text. Runs: when someone enters.',
    );
    expect(rowTooltip(bossCatalog.byName.get('load_item_on_death'))).toBe('load_item_on_death text.');
  });
});

describe('the Boss Builder’s texts', () => {
  it.each<[string, string]>([
    [bossBuilderTitle(3001), 'Boss Builder · Mob #3001'],
    [mobBadge(42), 'From #42'],
    [randomFightLabel(12), 'Generate random 12-char fight'],
    [includeRowLabel(opening[1], 2), 'Include Throw row 2'],
    [checkedCountLine(opening), '5 procedures checked'],
    [loadArchetypeLabel(warBrute), 'Load War Brute'],
    [previewMobLabel(7), 'Preview mob #7'],
    [mobPreviewLine(7, 'a stone imp'), '#7 · a stone imp'],
    [archetypeStagedNote('War Brute'), 'War Brute staged. Review the abilities below, then save here.'],
    [presetStagedNote('Duel'), 'Preset “Duel” staged. Review and save here.'],
    [
      archetypeLoadNote(true),
      'Stages abilities in this review’s draft. Adjust them below, then save here. The suggested size does not change the saved boss size.',
    ],
    [
      archetypeLoadNote(false),
      'Loads the Boss Builder layout. Review it, use Add All, then the mob’s Save button.',
    ],
  ])('%s', (text, expected) => {
    expect(text).toBe(expected);
  });
});
