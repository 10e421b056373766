// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { defaultFrames, type FramesSettings } from '../character/framesSettings';
import { roomOccupants } from './roomOccupants';
import type { GameRecord } from '../session/sessionData';

const mob = (name: string, more: GameRecord = {}): GameRecord => ({
  name,
  npc: true,
  level: 3,
  hp_pct: 100,
  target: name,
  ...more,
});

describe('the room dock', () => {
  it('puts the target first, then hostiles, idle mobs and players, in the game order within each', () => {
    const occupants = roomOccupants(
      [
        mob('Pell', { npc: false }),
        mob('rabbit'),
        mob('orc', { vs_group: true, fighting: 'Aldric' }),
        mob('Mirelle', { npc: false, grouped: true }),
        mob('goblin', { is_target: true, target: '2.goblin', vs_group: true }),
        mob('deer'),
      ],
      defaultFrames,
    );
    expect(occupants.map((occupant) => `${occupant.kind}:${occupant.name}`)).toEqual([
      'target:goblin',
      'hostile:orc',
      'idle:rabbit',
      'idle:deer',
      'player:Pell',
    ]);
    expect(occupants[0].target).toBe('2.goblin');
    expect(occupants[1].fighting).toBe('Aldric');
  });

  it.each<[string, GameRecord, number, string]>([
    ['band 3 without a per cent', { hp_pct: undefined, band: 3 }, 62, 'wounded'],
    ['band 0', { hp_pct: undefined, band: 0 }, 8, 'awful'],
    ['a per cent', { hp_pct: 47.4 }, 47, '47%'],
    ['neither', { hp_pct: undefined }, 0, ''],
  ])('shows health from %s', (_case, more, percent, text) => {
    const [occupant] = roomOccupants([mob('orc', more)], defaultFrames);
    expect([occupant.percent, occupant.health]).toEqual([percent, text]);
  });

  it.each<[string, Partial<FramesSettings>, string[]]>([
    ['by default: no friendly pets', {}, ['companion', 'wolf']],
    ['friendly pets when not hidden', { hideFriendlyPets: false }, ['dog', 'companion', 'wolf']],
    ['no companions when switched off', { showRoomCompanions: false }, ['wolf']],
    ['no other pets when switched off', { showOtherPets: false }, ['companion']],
  ])('shows pets and companions %s', (_case, settings, names) => {
    const mobs = [
      mob('dog', { pet: true, friendly_pet: true }),
      mob('companion', { companion: true }),
      mob('wolf', { pet: true }),
    ];
    expect(roomOccupants(mobs, { ...defaultFrames, ...settings }).map((occupant) => occupant.name)).toEqual(
      names,
    );
  });

  it('gives a level to non-players with a whole level only', () => {
    const occupants = roomOccupants(
      [mob('a', { level: 2.5 }), mob('b', { level: -1 }), mob('c'), mob('Pell', { npc: false, level: 9 })],
      defaultFrames,
    );
    expect(occupants.map((occupant) => occupant.level)).toEqual([undefined, undefined, 3, undefined]);
  });

  it("reads mages' marks, the effects they cause and a shield", () => {
    const [marked, plain] = roomOccupants(
      [
        mob('orc', {
          my_effects: ['burning', 'arcane exposure', 'sleepy', 4],
          mage_effects: [
            { school: 'fire', mine: true, rounds: 2 },
            { school: 'arcane', mine: false, rounds: 1 },
          ],
          shield: 140,
        }),
        mob('deer', { shield: 0 }),
      ],
      defaultFrames,
    );
    expect(marked).toMatchObject({
      effects: ['burning', 'arcane exposure'],
      marks: [
        { school: 'fire', mine: true, rounds: 2 },
        { school: 'arcane', mine: false, rounds: 1 },
      ],
      shield: 100,
    });
    expect(plain).toMatchObject({ effects: [], marks: [] });
    expect(plain).not.toHaveProperty('shield');
  });
});
