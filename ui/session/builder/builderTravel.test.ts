// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  canTravel,
  parseTravelTarget,
  travelTo,
  TRAVEL_REFUSED,
  TRAVEL_UNSUPPORTED,
  type TravellingSession,
} from './builderTravel';
import { idleSessionData } from '../sessionData';

function builder(level: unknown, reply: unknown = {}, options: Partial<TravellingSession> = {}) {
  const requests: unknown[] = [];
  const session: TravellingSession = {
    directApi: true,
    data: { ...idleSessionData, state: 'connected', status: { name: 'Vorhal', level } },
    request: (method, params) => {
      requests.push([method, params]);
      return Promise.resolve(reply);
    },
    ...options,
  };
  return { session, requests };
}

const result = (data: object) => ({ events: [{ package: 'Builder.Result', data }] });

describe('canTravel', () => {
  it.each([
    ['a level 31 character on the engine interface', builder(31).session, true],
    ['level 30', builder(30).session, false],
    ['a level that is not a number', builder('40').session, false],
    ['a telnet session', builder(40, {}, { directApi: false }).session, false],
    ['a session that cannot ask', builder(40, {}, { request: undefined }).session, false],
    [
      'a closed session',
      builder(40, {}, { data: { ...idleSessionData, state: 'closed', status: { level: 40 } } }).session,
      false,
    ],
  ])('%s', (_case, session, expected) => {
    expect(canTravel(session)).toBe(expected);
  });
});

describe('parseTravelTarget', () => {
  it.each([
    ['room:3001', { kind: 'room', vnum: 3001 }],
    ['mob:7', { kind: 'mob', vnum: 7 }],
    ['mob:99998', { kind: 'mob', vnum: 99998 }],
    ['mob:99999', undefined],
    ['room:123456', undefined],
    ['obj:3001', undefined],
    ['room:', undefined],
    [' room:1', undefined],
  ])('%s', (text, expected) => {
    expect(parseTravelTarget(text)).toEqual(expected);
  });
});

describe('travelTo', () => {
  it('asks for the travel and gives the game’s answer, or "Arrived."', async () => {
    const { session, requests } = builder(40, result({ ok: true, message: 'You arrive in the square.' }));
    await expect(travelTo(session, 'room', 3001)).resolves.toBe('You arrive in the square.');
    await expect(travelTo(builder(40, result({ ok: true })).session, 'mob', 5, 30)).resolves.toBe('Arrived.');
    expect(requests).toEqual([['Builder.Travel', { kind: 'room', vnum: 3001 }]]);
  });

  it.each([
    ['a refusal with its reason', result({ ok: false, message: 'No such room.' }), 'No such room.'],
    ['a refusal without a reason', result({ ok: false }), TRAVEL_UNSUPPORTED],
    ['an answer without a result', { events: [] }, TRAVEL_UNSUPPORTED],
    ['an answer that is no record', 'yes', TRAVEL_UNSUPPORTED],
  ])('fails on %s', async (_case, reply, message) => {
    await expect(travelTo(builder(40, reply).session, 'room', 1)).rejects.toThrow(message);
  });

  it('refuses a character who may not travel, asking nothing', async () => {
    const { session, requests } = builder(12);
    await expect(travelTo(session, 'room', 1)).rejects.toThrow(TRAVEL_REFUSED);
    expect(requests).toEqual([]);
  });

  it('sends the zone when it is given and not negative', async () => {
    const { session, requests } = builder(40, result({ ok: true }));
    await travelTo(session, 'mob', 5, 30);
    await travelTo(session, 'mob', 5, -1);
    expect(requests).toEqual([
      ['Builder.Travel', { kind: 'mob', vnum: 5, zone: 30 }],
      ['Builder.Travel', { kind: 'mob', vnum: 5 }],
    ]);
  });
});
