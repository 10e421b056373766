// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { idleSessionData, type SessionData } from '../session/sessionData';
import {
  BEGINNER_LEVELS_ONLY,
  CHOOSE_LOGGED_IN_FIRST,
  CHOOSE_LOGGED_IN_FOR_ACTION,
  guideActionGate,
  sendForGuideCharacter,
} from './guideActions';

function character(data: Partial<SessionData>) {
  const sent: string[] = [];
  return {
    session: { id: 's1', data: { ...idleSessionData, ...data }, send: (line: string) => sent.push(line) },
    sent,
  };
}
const playing = (level: unknown) => character({ state: 'connected', status: { name: 'Tamsin', level } });

describe('guideActionGate', () => {
  it.each([
    ['no character', undefined, CHOOSE_LOGGED_IN_FOR_ACTION],
    ['a character still connecting', character({ state: 'connecting' }).session, CHOOSE_LOGGED_IN_FOR_ACTION],
    [
      'a connected character not logged in',
      character({ state: 'connected' }).session,
      CHOOSE_LOGGED_IN_FOR_ACTION,
    ],
    [
      'a closed character with a status',
      character({ state: 'closed', status: { level: 2 } }).session,
      CHOOSE_LOGGED_IN_FOR_ACTION,
    ],
    ['level 1', playing(1).session, ''],
    ['level 8', playing(8).session, ''],
    ['level 9', playing(9).session, BEGINNER_LEVELS_ONLY],
    ['level 0', playing(0).session, BEGINNER_LEVELS_ONLY],
    ['level 4.5', playing(4.5).session, BEGINNER_LEVELS_ONLY],
    ['a level as text', playing('3').session, BEGINNER_LEVELS_ONLY],
    ['no level', playing(undefined).session, BEGINNER_LEVELS_ONLY],
  ])('%s', (_, session, message) => expect(guideActionGate(session)).toBe(message));
});

describe('sendForGuideCharacter', () => {
  it.each([
    [
      'a level-2 character, gated',
      2,
      true,
      'newbieguide',
      "Sent newbieguide to Tamsin. Read the game's reply in that character's window.",
    ],
    ['a level-9 character, gated', 9, true, 'newbiegear', BEGINNER_LEVELS_ONLY],
    [
      'a level-9 character asking for class help',
      9,
      false,
      'help cleric',
      "Sent help cleric to Tamsin. Read the game's reply in that character's window.",
    ],
  ])('%s', (_, level, gated, command, status) => {
    const { session, sent } = playing(level);
    expect(sendForGuideCharacter(session, 'Tamsin', command, gated)).toBe(status);
    expect(sent).toEqual(status.startsWith('Sent') ? [command] : []);
  });

  it('without a character, reports it, gated or not', () => {
    for (const gated of [true, false]) {
      expect(sendForGuideCharacter(undefined, 'Tamsin', 'newbieguide', gated)).toBe(CHOOSE_LOGGED_IN_FIRST);
    }
  });

  it('with a character not logged in, sends nothing, gated or not', () => {
    const { session, sent } = character({ state: 'connected' });
    for (const gated of [true, false]) {
      expect(sendForGuideCharacter(session, 'Tamsin', 'help mage', gated)).toBe(CHOOSE_LOGGED_IN_FIRST);
    }
    expect(sent).toEqual([]);
  });
});
