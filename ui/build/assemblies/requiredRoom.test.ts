// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { roomOffers, typedRoom, type ZoneRoom } from './requiredRoom';

const rooms: ZoneRoom[] = [
  { vnum: 3001, name: 'The Temple Square' },
  { vnum: 3005, name: 'The Bakery' },
  { vnum: 3050, name: 'The Baker’s Yard' },
];

describe('the rooms offered while typing', () => {
  it.each<[string, string[]]>([
    ['BAKER', ['#3005 · The Bakery', '#3050 · The Baker’s Yard']],
    [' 3001 ', ['#3001 · The Temple Square']],
    ['5 the', ['#3005 · The Bakery']],
    ['kitchen', []],
    ['', ['#3001 · The Temple Square', '#3005 · The Bakery', '#3050 · The Baker’s Yard']],
  ])('"%s"', (query, labels) => {
    expect(roomOffers(rooms, query).map((offer) => offer.label)).toEqual(labels);
  });

  it('offers at most 20 rooms, with the number and name each picks', () => {
    const many = Array.from({ length: 30 }, (_, i) => ({ vnum: 3000 + i, name: `Cellar ${i}` }));
    const offers = roomOffers(many, 'cellar');
    expect(offers).toHaveLength(20);
    expect(offers[19]).toEqual({ room: 3019, roomName: 'Cellar 19', label: '#3019 · Cellar 19' });
  });
});

describe('a typed room number', () => {
  it.each<[string, ReturnType<typeof typedRoom>]>([
    ['3005', { room: 3005, roomName: 'The Bakery' }],
    [' #3005 ', { room: 3005, roomName: 'The Bakery' }],
    ['0', { room: 0, roomName: 'Anywhere' }],
    ['4000', { room: 4000, roomName: 'Room #4000' }],
    ['bakery', undefined],
    ['-1', undefined],
    ['30.5', undefined],
    ['#', undefined],
    ['99999999999999999999', undefined],
  ])('"%s"', (query, picked) => {
    expect(typedRoom(query, rooms)).toEqual(picked);
  });
});
