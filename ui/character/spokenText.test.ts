// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { GameLine } from '../session/gameLine';
import { WELCOME_BANNER } from './gameTextRendererLine';
import { idleSessionData, type SessionData } from '../session/sessionData';
import { announcedText, statusSentence, tellText } from './spokenText';

const line = (text: string, more: Partial<GameLine> = {}): GameLine => ({ text, runs: [], ...more });

describe('announcedText', () => {
  it.each([
    ['an echo', line('look', { tag: 'echo', typed: true }), false, undefined],
    ['a game prompt', line('500H 100M >', { gamePrompt: true }), false, undefined],
    ['a swing with quiet combat', line('You hit the rat.', { tag: 'swing' }), true, undefined],
    ['a swing', line('You hit the rat.', { tag: 'swing' }), false, 'You hit the rat.'],
    ['the first banner line', line(WELCOME_BANNER[0]), false, 'Varnholt'],
    ['another banner art line', line(WELCOME_BANNER[3]), false, undefined],
    ['a credit line', line(WELCOME_BANNER[7]), false, 'Implemented by Tavrin and Oskel'],
    ['a bare ">"', line('  >  '), false, undefined],
    ['a blank line', line('   '), false, undefined],
    ['a room line, trimmed', line('  The Square.  ', { tag: 'room' }), true, 'The Square.'],
  ])('%s', (_case, given, quietCombat, expected) => {
    expect(announcedText(given, quietCombat)).toBe(expected);
  });
});

describe('tellText', () => {
  it.each([
    [
      'a tell, without colours',
      { channel: 'tell', line: '\x1b[1;35mSefa tells you\x1b[0m ' },
      'Sefa tells you',
    ],
    ['one’s own tell', { channel: 'tell', self: true, line: 'You tell Sefa' }, undefined],
    ['another channel', { channel: 'gossip', line: 'Oskel gossips' }, undefined],
    ['a tell without text', { channel: 'tell', line: '\x1b[0m  ' }, undefined],
    ['not a record', 'tell', undefined],
  ])('%s', (_case, data, expected) => {
    expect(tellText(data)).toBe(expected);
  });
});

describe('statusSentence', () => {
  const playing: SessionData = {
    ...idleSessionData,
    state: 'connected',
    status: { name: 'Aldric' },
    vitals: { hp: 40, maxhp: 52 },
    room: {
      name: ' The Square ',
      exits: { n: 2, east: 3, S: 4 },
      doors: { n: 'locked', e: 'closed', s: 'open' },
    },
  };
  const notInGame = 'Room, exits and health are available after you enter the game.';

  it.each([
    ['not connected', { state: 'closed' }, notInGame],
    ['not logged in', { status: null }, notInGame],
    ['asked for a password', { passwordPrompt: true }, notInGame],
    [
      'in a room with doors',
      {},
      'Aldric. The Square. Reported exits are north is locked, east is closed, south. Health is 40 of 52 hit points.',
    ],
    [
      'in a room without a name or exits',
      { room: { name: ' ', exits: {} } },
      'Aldric. Unnamed room. No exits reported. Health is 40 of 52 hit points.',
    ],
    [
      'without a room',
      { room: null },
      'Aldric. Room and exits are unavailable. Last reported health was 40 of 52 hit points.',
    ],
    [
      'without a positive maximum',
      { vitals: { hp: 40, maxhp: 0 } },
      'Aldric. The Square. Reported exits are north is locked, east is closed, south. Health is unavailable.',
    ],
  ] as const)('%s', (_case, change, expected) => {
    expect(statusSentence({ ...playing, ...change } as SessionData)).toBe(expected);
  });
});
