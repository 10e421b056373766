/** A small Library snapshot for tests, built to hold the cases the index and searches must get right. */
import { act } from 'react';
import type { Codex } from '../map/codex';
import type { LibraryItem, LibraryMob } from '../map/library/codexIndex';

export function testCodex(extraItems: readonly LibraryItem[] = []): Codex {
  const mobs: LibraryMob[] = [
    {
      vnum: 101,
      name: 'Hilda the shopkeeper',
      keywords: 'hilda',
      level: 20,
      zone: 1,
      rooms: [105],
      flags: ['ISNPC', 'SENTINEL'],
    },
    { vnum: 150, name: 'an overlap guard', keywords: 'guard', level: 9, zone: 1, rooms: [160] },
    {
      vnum: 201,
      name: 'a goblin',
      keywords: 'goblin',
      level: 5,
      zone: 2,
      rooms: [210, 211],
      hit_dice: [6, 8, 20],
      damage_dice: [1, 6, 0],
      gold: 1500,
      exp: 4200,
    },
    {
      vnum: 301,
      name: 'a cave troll',
      keywords: 'troll',
      level: 12,
      zone: 4,
      rooms: [310, 999],
      mythic_hint: true,
    },
  ];
  const items: LibraryItem[] = [
    {
      vnum: 1001,
      name: 'a sword',
      keywords: 'long blade',
      type: 'WEAPON',
      wear: ['TAKE', 'WIELD'],
      level: 5,
      values: [0, 2, 6, 0, 20],
      flags: ['NOMAGE', 'NODROP', 'GLOW'],
      applies: [
        { stat: 'DAMROLL', by: 2 },
        { stat: 'HITROLL', by: 1 },
      ],
      zone: 1,
      sources: [{ how: 'carried', vnum: 201 }],
    },
    {
      vnum: 1002,
      name: 'an iron chest',
      type: 'CONTAINER',
      wear: ['TAKE'],
      sources: [{ how: 'carried', vnum: 301 }],
    },
    {
      vnum: 1003,
      name: 'a small box',
      type: 'CONTAINER',
      wear: ['TAKE'],
      sources: [{ how: 'inside', vnum: 1002 }],
    },
    {
      vnum: 1004,
      name: 'a ruby ring',
      type: 'WORN',
      wear: ['TAKE', 'FINGER'],
      level: 8,
      applies: [{ stat: 'HIT', by: 10 }],
      sources: [{ how: 'inside', vnum: 1003 }],
    },
    {
      vnum: 1005,
      name: 'a loaf of bread',
      type: 'FOOD',
      wear: ['TAKE'],
      sources: [{ how: 'shop', vnum: 101 }],
    },
    {
      vnum: 1006,
      name: 'a cursed amulet',
      type: 'WORN',
      wear: ['TAKE', 'NECK'],
      sources: [{ how: 'shop', vnum: 999 }],
    },
    {
      vnum: 1007,
      name: 'a leather cap',
      type: 'ARMOR',
      wear: ['TAKE', 'HEAD'],
      level: 3,
      values: [0],
      flags: ['NOWAR'],
      applies: [
        { stat: 'STR', by: -1 },
        { stat: 'HIT', by: 4 },
      ],
      sources: [{ how: 'room', vnum: 170 }],
    },
    { vnum: 1008, name: 'a stone', type: 'OTHER', wear: ['TAKE'], sources: [] },
    { vnum: 1009, name: 'a forged blade', type: 'WEAPON', wear: ['TAKE', 'WIELD'], level: 10, forged: true },
    {
      vnum: 1010,
      name: 'a wolf pelt',
      type: 'TREASURE',
      wear: ['TAKE'],
      level: 1,
      sources: [{ how: 'death', vnum: 201 }],
    },
    ...extraItems,
  ];
  return {
    built: 1,
    items,
    mobs,
    zones: [
      { vnum: 1, name: 'Town', low: 100, high: 199 },
      { vnum: 2, name: 'Forest', low: 200, high: 299 },
      { vnum: 3, name: 'Overlap', low: 150, high: 250 },
      { vnum: 4, name: 'Cave', low: 300, high: 399 },
    ],
    shops: [
      { keeper: 101, room: 105, sells: [1005] },
      { keeper: 999, room: 205, sells: [1006] },
    ],
    places: [
      { room: 105, kind: 'shop', label: "Hilda's store" },
      { room: 110, kind: 'bank', label: 'Bank of Town' },
      { room: 120, kind: 'shop', label: 'Smithy counter' },
      { room: 210, kind: 'bank', label: 'Forest bank' },
    ],
  };
}

/** The control whose accessible name (label, text, or the label it sits in) is `name`. */
export function control<Found extends HTMLElement = HTMLElement>(name: string): Found {
  const nameOf = (element: Element) =>
    (
      element.getAttribute('aria-label') ??
      (element instanceof HTMLButtonElement
        ? element.textContent
        : (element as HTMLInputElement).labels?.[0]?.textContent)
    )?.trim();
  const found = [...document.querySelectorAll<Found>('button, input, select')].find(
    (element) => nameOf(element) === name,
  );
  if (!found) throw new Error(`No control named ${name}.`);
  return found;
}

/** The first button whose text begins with `start`: rows and links carry a description after the name. */
export function buttonStarting(start: string): HTMLButtonElement {
  const found = [...document.querySelectorAll('button')].find((button) =>
    button.textContent?.startsWith(start),
  );
  if (!found) throw new Error(`No button begins with ${start}.`);
  return found;
}

export function click(name: string | HTMLElement): void {
  act(() => (typeof name === 'string' ? control(name) : name).click());
}

/** Types into a field or picks an option the way the browser tells React. */
export function enter(name: string, value: string): void {
  act(() => {
    const element = control<HTMLInputElement | HTMLSelectElement>(name);
    const prototype =
      element instanceof HTMLSelectElement ? HTMLSelectElement.prototype : HTMLInputElement.prototype;
    Object.getOwnPropertyDescriptor(prototype, 'value')?.set?.call(element, value);
    element.dispatchEvent(
      new Event(element instanceof HTMLSelectElement ? 'change' : 'input', { bubbles: true }),
    );
  });
}

/** The names of the rows a result list shows, and its count line. */
export function results(): { count: string; rows: string[] } {
  return {
    count: document.querySelector('.library-count')?.textContent ?? '',
    rows: [...document.querySelectorAll('.library-row-name')].map((row) => row.textContent ?? ''),
  };
}
