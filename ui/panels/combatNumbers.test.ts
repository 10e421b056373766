// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  draggedHudPosition,
  hudHit,
  hudPanelRect,
  liveHits,
  nudgedHudPosition,
  placeHit,
  type HudHit,
} from './combatNumbers';
import { idleSessionData, type SessionData } from '../session/sessionData';

const playing: SessionData = { ...idleSessionData, state: 'connected', status: { name: 'Aldric' } };
const event = (more: Record<string, unknown> = {}) => ({
  kind: 'damage',
  amount: 150,
  source: 'Aldric',
  target: 'an orc',
  ability: 'hit',
  target_npc: true,
  ...more,
});

describe('overlay panel placement', () => {
  it.each([
    [
      'party by default, wide',
      'party',
      undefined,
      1000,
      600,
      { left: 8, top: 8, width: 280, height: 240, maxX: 704, maxY: 344 },
    ],
    [
      'enemies by default, wide: top right',
      'enemies',
      undefined,
      1000,
      600,
      { left: 712, top: 8, width: 280, height: 240, maxX: 704, maxY: 344 },
    ],
    [
      'enemies by default, narrow: bottom right',
      'enemies',
      undefined,
      400,
      300,
      { left: 112, top: 163, width: 280, height: 129, maxX: 104, maxY: 155 },
    ],
    [
      'a stored position',
      'party',
      { x: 0.5, y: 0.25 },
      1000,
      600,
      { left: 360, top: 94, width: 280, height: 240, maxX: 704, maxY: 344 },
    ],
    [
      'an overlay too small to move in',
      'party',
      { x: 1, y: 1 },
      10,
      10,
      { left: 8, top: 8, width: 0, height: 4.3, maxX: 0, maxY: 0 },
    ],
  ] as const)('%s', (_case, panel, position, width, height, rect) => {
    const placed = hudPanelRect(panel, position, width, height);
    expect({ ...placed, height: Math.round(placed.height * 10) / 10, top: Math.round(placed.top) }).toEqual(
      rect,
    );
  });
});

describe('which events become numbers', () => {
  it.each<[string, SessionData, Record<string, unknown>, Partial<HudHit> | undefined]>([
    ['a hit of exactly the large size is large', playing, {}, { amount: 150, large: true, lane: 'outgoing' }],
    ['one less is not', playing, { amount: 149.4 }, { amount: 149, large: false }],
    [
      'a heal on a player is incoming',
      playing,
      { kind: 'heal', target_npc: false },
      { kind: 'heal', lane: 'incoming' },
    ],
    ['a kill is marked', playing, { killed: true }, { killed: true }],
    [
      'long names are cut',
      playing,
      { source: 'x'.repeat(150), ability: 'y'.repeat(90) },
      { source: 'x'.repeat(100), ability: 'y'.repeat(80) },
    ],
    ['a missing ability is empty', playing, { ability: 3 }, { ability: '' }],
    ['a miss makes none', playing, { kind: 'miss' }, undefined],
    ['zero makes none', playing, { amount: 0 }, undefined],
    ['infinity makes none', playing, { amount: Infinity }, undefined],
    ['an unnamed target makes none', playing, { target: null }, undefined],
    ['none before login', { ...playing, status: null }, {}, undefined],
    ['none at a password prompt', { ...playing, passwordPrompt: true }, {}, undefined],
    ['none when disconnected', { ...playing, state: 'closed' }, {}, undefined],
  ])('%s', (_case, data, more, expected) => {
    const made = hudHit(event(more), data, 7, 1000, 150);
    if (expected === undefined) expect(made).toBeUndefined();
    else expect(made).toMatchObject({ id: 7, at: 1000, slot: 0, preview: false, ...expected });
  });
});

describe('floating numbers over time', () => {
  const make = (id: number, at: number, lane: 'outgoing' | 'incoming' = 'outgoing') => {
    const made = hudHit(event({ target_npc: lane === 'outgoing' }), playing, id, at, 150);
    if (made === undefined) throw new Error('The test event made no number.');
    return made;
  };
  const place = (ids: number[], lane: 'outgoing' | 'incoming' = 'outgoing', at = 0) =>
    ids.reduce<HudHit[]>((hits, id) => placeHit(hits, make(id, at, lane), at), []);

  it('gives each number of a lane the lowest free slot', () => {
    const hits = place([1, 2, 3]);
    expect(hits.map((hit) => hit.slot)).toEqual([0, 1, 2]);
    const incoming = placeHit(hits, make(4, 0, 'incoming'), 0);
    expect(incoming.at(-1)?.slot).toBe(0);
  });

  it("lets a ninth number in one lane push out that lane's oldest and take its slot", () => {
    const hits = place([1, 2, 3, 4, 5, 6, 7, 8, 9]);
    expect(hits.map((hit) => hit.id)).toEqual([2, 3, 4, 5, 6, 7, 8, 9]);
    expect(hits.at(-1)?.slot).toBe(0);
  });

  it('drops numbers 2,400 ms after they were made', () => {
    const hits = [make(1, 0), make(2, 1000)];
    expect(liveHits(hits, 2399).map((hit) => hit.id)).toEqual([1, 2]);
    expect(liveHits(hits, 2400).map((hit) => hit.id)).toEqual([2]);
  });

  it('keeps at most the newest 32', () => {
    const hits = Array.from({ length: 40 }, (_, index) => make(index, 0));
    expect(liveHits(hits, 0).map((hit) => hit.id)).toEqual(
      Array.from({ length: 32 }, (_, index) => index + 8),
    );
  });
});

describe('moving an overlay panel', () => {
  it.each([
    ['half the room to the right and a quarter down', { x: 0.25, y: 0.25 }, 352, 86, { x: 0.75, y: 0.5 }],
    ['past the left and top edges', { x: 0.1, y: 0.1 }, -800, -800, { x: 0, y: 0 }],
    ['past the right and bottom edges', { x: 0.9, y: 0.9 }, 800, 800, { x: 1, y: 1 }],
  ])('dragging %s', (_name, start, dx, dy, expected) => {
    expect(draggedHudPosition(start, dx, dy, { maxX: 704, maxY: 344 })).toEqual(expected);
  });

  it('stays put on an axis with no room to move in', () => {
    expect(draggedHudPosition({ x: 0.5, y: 0.5 }, 40, 40, { maxX: 0, maxY: 0 })).toEqual({ x: 0.5, y: 0.5 });
  });

  it.each([
    ['ArrowLeft', false, { x: 0.48, y: 0.5 }],
    ['ArrowRight', false, { x: 0.52, y: 0.5 }],
    ['ArrowUp', false, { x: 0.5, y: 0.48 }],
    ['ArrowDown', true, { x: 0.5, y: 0.6 }],
    ['Enter', false, undefined],
    ['a', true, undefined],
  ])('the key %s (Shift %s)', (key, shift, expected) => {
    expect(nudgedHudPosition({ x: 0.5, y: 0.5 }, key, shift)).toEqual(expected);
  });

  it('keeps a nudged panel inside the overlay', () => {
    expect(nudgedHudPosition({ x: 0.05, y: 0.99 }, 'ArrowLeft', true)).toEqual({ x: 0, y: 0.99 });
    expect(nudgedHudPosition({ x: 0.05, y: 0.99 }, 'ArrowDown', false)).toEqual({ x: 0.05, y: 1 });
  });
});
