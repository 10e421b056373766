import { act, useState } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import { RoomPicker } from './RoomPicker';

let rendered: Rendered | undefined;
let picks: [number, string][];

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

const rooms = [
  { vnum: 3001, name: 'The Temple of Midgaard' },
  { vnum: 3005, name: 'The Bakery' },
  { vnum: 3014, name: 'The Market Square' },
];

function Host() {
  const [room, setRoom] = useState({ value: 3001, name: 'The Temple of Midgaard' });
  return (
    <RoomPicker
      value={room.value}
      name={room.name}
      rooms={rooms}
      onPick={(value, name) => {
        picks.push([value, name]);
        setRoom({ value, name });
      }}
    />
  );
}

const field = () => document.querySelector<HTMLInputElement>('[role="combobox"]') as HTMLInputElement;
const offers = () => [...document.querySelectorAll('[role="option"]')].map((offer) => offer.textContent);
const press = (key: string) =>
  act(() => {
    field().dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true }));
  });

describe('the required room picker', () => {
  it.each<[string, string, string[], [number, string][], string | null]>([
    [
      'a name offers the rooms holding it and Enter takes the first',
      'the',
      ['#3001 · The Temple of Midgaard', '#3005 · The Bakery', '#3014 · The Market Square'],
      [[3001, 'The Temple of Midgaard']],
      'Enter',
    ],
    [
      'a number is taken as it is typed, with its listed name',
      '#3014',
      [],
      [[3014, 'The Market Square']],
      null,
    ],
    [
      '0 means anywhere',
      '0',
      ['#3001 · The Temple of Midgaard', '#3005 · The Bakery', '#3014 · The Market Square'],
      [[0, 'Anywhere']],
      'Escape',
    ],
    ['an unlisted number is taken by its number', '3099', [], [[3099, 'Room #3099']], 'Escape'],
    ['text that holds nothing offers nothing and picks nothing', 'cellar', [], [], 'Enter'],
  ])('%s', (_case, typed, offered, picked, key) => {
    picks = [];
    rendered = renderInPage(<Host />);
    expect(field().value).toBe('3001 · The Temple of Midgaard');
    act(() => field().focus());
    typeInto(field(), typed);
    expect(offers()).toEqual(offered);
    if (key) press(key);
    expect(picks).toEqual(picked);
    act(() => field().blur());
    const [last] = picks.slice(-1);
    expect(field().value).toBe(last ? `${last[0]} · ${last[1]}` : '3001 · The Temple of Midgaard');
  });
});
