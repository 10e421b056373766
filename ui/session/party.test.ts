// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { buffChoices, gameClasses, normalizeBuffName, pickActor, type PartyActor } from './party';

describe('buff names', () => {
  it.each([
    ['  Sanctuary ', 'sanctuary'],
    ['STONE SKIN', 'stone skin'],
    ['Phantom Clone', 'phantom clone'],
    ['phantomclone', 'phantom clone'],
    ['Shadow Clone', 'phantom clone'],
    [' shadowclone ', 'phantom clone'],
    ['shadow  clone', 'shadow  clone'],
    ['phantom clones', 'phantom clones'],
    ['', ''],
  ])('%j compares as %j', (name, compared) => {
    expect(normalizeBuffName(name)).toBe(compared);
  });

  it('offers every buff once, each already in its compared form', () => {
    expect(buffChoices).toHaveLength(21);
    expect(new Set(buffChoices).size).toBe(21);
    expect(buffChoices.map(normalizeBuffName)).toEqual(buffChoices);
  });

  it('lists the ten classes of the game', () => {
    expect(gameClasses).toEqual([
      'Magic User',
      'Cleric',
      'Thief',
      'Warrior',
      'Paladin',
      'AntiPaladin',
      'Ninja',
      'Monk',
      'Druid',
      'Bard',
    ]);
  });
});

describe('the character that acts', () => {
  const actors: PartyActor[] = [
    { id: 'w1', name: 'Borin', className: 'Warrior' },
    { id: 'c1', name: 'Aelis', className: 'Cleric' },
    { id: 'c2', name: 'Mira', className: 'Cleric' },
    { id: 'm1', name: 'Zed', className: 'Magic User' },
  ];

  it.each<[string, string, string | null, string | null, string]>([
    ['focused takes the selected window', 'focused', 'm1', 'w1', 'm1'],
    ['focused without a selection takes the master', 'focused', null, 'c2', 'c2'],
    ['focused with a stale selection takes the master', 'focused', 'gone', 'c2', 'c2'],
    ['with neither, the first character', 'focused', null, null, 'w1'],
    ['master takes the master window', 'master', 'm1', 'c1', 'c1'],
    ['master without one falls back to the selection', 'master', 'm1', null, 'm1'],
    ['a class takes its first character', 'class:Cleric', 'm1', 'w1', 'c1'],
    ['a class is compared without case', 'class:magic user', null, null, 'm1'],
    ['a class nobody plays falls back', 'class:Bard', 'c2', 'w1', 'c2'],
    ['a name is compared without case', 'name:MIRA', 'w1', null, 'c2'],
    ['an unknown name falls back', 'name:Nobody', null, 'm1', 'm1'],
    ['an unknown actor text falls back', 'self', 'c1', null, 'c1'],
  ])('%s', (_case, actor, focusId, masterId, expected) => {
    expect(pickActor(actor, actors, focusId, masterId)?.id).toBe(expected);
  });

  it('finds nobody when nobody is logged in', () => {
    expect(pickActor('class:Cleric', [], 'c1', 'c1')).toBeUndefined();
  });
});
