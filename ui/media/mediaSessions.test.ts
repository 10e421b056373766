// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { GameSession } from '../session/gameSession';
import { mediaSessions } from './mediaSessions';

const windows = ['a', 'b', 'c'].map((id) => ({ id, session: { id } as unknown as GameSession }));
const idOf = (session: GameSession | undefined) => session?.id;

describe('mediaSessions', () => {
  it.each([
    ['the master and the focused window', 'a', 'b', 'a', 'b'],
    ['the master when nothing has the focus', 'b', null, 'b', 'b'],
    ['the first window without master or focus', null, null, undefined, 'a'],
    ['the focused window without a master', null, 'c', undefined, 'c'],
  ])('plays music and sounds of %s', (_, masterId, focusId, music, sound) => {
    const chosen = mediaSessions({ windows, masterId, focusId });
    expect([idOf(chosen.music), idOf(chosen.sound)]).toEqual([music, sound]);
  });

  it('plays nothing without windows', () => {
    expect(mediaSessions({ windows: [], masterId: null, focusId: null })).toEqual({
      music: undefined,
      sound: undefined,
    });
  });
});
