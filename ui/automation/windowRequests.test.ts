// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { ProfileRequest } from './profileRecords';
import { answerRequest, parseRequestLine, resolveWho, type RequestWindow } from './windowRequests';

const windows: RequestWindow[] = [
  { id: 's1', name: 'Tank1', className: 'Warrior' },
  { id: 's2', name: 'Bolin', className: 'Cleric' },
  { id: 's3', name: 'Faelin', className: 'Druid' },
  { id: 's4', name: 'Zed', className: 'Magic User' },
];

describe('who a request addresses', () => {
  it.each<[string, RequestWindow[], string[]]>([
    ['all', windows, ['s1', 's2', 's3', 's4']],
    ['ALL', windows, ['s1', 's2', 's3', 's4']],
    ['bolin', windows, ['s2']],
    ['cl', windows, ['s2']],
    ['ran', windows, ['s3']],
    ['ranger', windows, ['s3']],
    ['mu', windows, ['s4']],
    ['mage', windows, ['s4']],
    ['magic', windows, ['s4']],
    ['war', windows, ['s1']],
    ['warr', windows, ['s1']],
    ['bo', windows, ['s2']],
    ['dr', windows, ['s3']],
    ['z', windows, ['s4']],
    ['nin', windows, []],
    ['', windows, []],
    // A name wins over a class word.
    ['cl', [{ id: 's9', name: 'Cl', className: 'Thief' }, ...windows], ['s9']],
    // "Mage" as the game's class is read as magic user.
    ['mu', [{ id: 's8', name: 'Ysolde', className: 'Mage' }], ['s8']],
    ['anti', [{ id: 's7', name: 'Dark', className: 'AntiPaladin' }], ['s7']],
    // Two letters are too few to stand for the start of a class.
    ['ma', [{ id: 's6', name: 'Ysolde', className: 'Mage' }], []],
  ])('%j is %j', (who, among, expected) => {
    expect(resolveWho(who, among).map((window) => window.id)).toEqual(expected);
  });
});

describe('a request line', () => {
  it.each<[string, { who: string; rest: string } | undefined]>([
    ['#cl heal', { who: 'cl', rest: 'heal' }],
    ['  #all bash orc  ', { who: 'all', rest: 'bash orc' }],
    ['#war-2 rescue Tank1', { who: 'war-2', rest: 'rescue Tank1' }],
    ['#cl', undefined],
    ['#cl   ', undefined],
    ['#1cl heal', undefined],
    ['cl heal', undefined],
  ])('%j is %j', (text, expected) => {
    expect(parseRequestLine(text)).toEqual(expected);
  });
});

describe('answering a request', () => {
  const requests: ProfileRequest[] = [
    { id: 'rq-heal', name: 'heal', command: "cast 'heal' $who" },
    { id: 'rq-bash', name: 'bash', command: 'bash' },
    { id: 'rq-give', name: 'give', command: ' give $1 to $2 from $me$0 ' },
    { id: 'rq-heal2', name: 'HEAL', command: 'never used' },
  ];

  it.each([
    ['heal', "cast 'heal' Warrior"],
    ['HEAL Tank1', "cast 'heal' Tank1"],
    ['heal Tank1 and Bob', "cast 'heal' Tank1 and Bob"],
    ['bash orc', 'bash orc'],
    ['give bread Tank1', 'give bread to Tank1 from Warrior'],
    ['give bread', 'give bread to  from Warrior'],
    ['dance with me', 'dance with me'],
    ['heal $me', "cast 'heal' $me"],
  ])('%j sends %j', (rest, expected) => {
    expect(answerRequest(rest, requests, 'Warrior')).toBe(expected);
  });

  it('fills $who only as a whole word', () => {
    expect(answerRequest('x', [{ id: 'r', name: 'x', command: 'say $whoever $who' }], 'Me')).toBe(
      'say $whoever Me',
    );
  });
});
