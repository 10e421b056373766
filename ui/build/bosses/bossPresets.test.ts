// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { proc } from '../../testing/bossTesting';
import type { BossPreset } from './bossBuilderData';
import { presetChoiceLabel } from './bossBuilder';
import {
  canSavePreset,
  deletePresetQuestion,
  presetNameSuggestion,
  presetSaveNote,
  replacePresetQuestion,
  SHARED_CHANGE_NOTE,
} from './bossPresets';
import { reviewPresetChoiceLabel } from './buildThisFight';

const presets: BossPreset[] = [
  { name: 'Raid Opener', entries: [proc('mob_phase'), proc('mob_phase'), proc('enrage')] },
  { name: 'Duel', entries: [] },
];

describe('saving a shared preset', () => {
  it.each<[string, string, string, boolean]>([
    ['a name and passing rows', 'Raid', '', true],
    ['no name', '   ', '', false],
    ['60 characters', 'x'.repeat(60), '', true],
    ['61 characters', 'x'.repeat(61), '', false],
    [
      'a check message',
      'Raid',
      'Throw: check the chance (1–100), damage type and whole-number settings.',
      false,
    ],
  ])('with %s may save: %s', (_, name, message, allowed) => {
    expect(canSavePreset(name, message)).toBe(allowed);
  });

  it.each<[string, string, string | undefined]>([
    ['another letter case', 'raid OPENER', 'Replace preset “Raid Opener”?'],
    ['blanks around it', ' Duel ', 'Replace preset “Duel”?'],
    ['a new name', 'Raid', undefined],
  ])('asks to replace a preset named in %s', (_, name, title) => {
    const question = replacePresetQuestion(presets, name);
    expect(question?.title).toBe(title);
    if (question) expect([question.confirm, question.text]).toEqual(['Replace preset', SHARED_CHANGE_NOTE]);
  });

  it('asks before deleting and explains that the change is shared', () => {
    expect(deletePresetQuestion('Duel')).toEqual({
      title: 'Delete preset “Duel”?',
      confirm: 'Delete preset',
      text: 'This changes the shared preset available to every builder. Your mob draft is saved separately.',
    });
  });

  it.each<[string | undefined, string | undefined, string]>([
    ['Duel', 'War Brute', 'Duel'],
    [undefined, 'War Brute', 'War Brute'],
    [undefined, undefined, ''],
  ])('starts the name from preset %s or archetype %s', (selected, archetype, name) => {
    expect(presetNameSuggestion(selected, archetype)).toBe(name);
  });

  it('counts what it saves and lists presets with their sizes', () => {
    expect(presetSaveNote(5)).toBe(
      '5 checked procedures, including duplicate phases, will be saved in their current order.',
    );
    expect(presets.map(presetChoiceLabel)).toEqual(['Raid Opener (3 procs)', 'Duel (0 procs)']);
    expect(presets.map(reviewPresetChoiceLabel)).toEqual(['Raid Opener · 3 procs', 'Duel · 0 procs']);
  });
});
