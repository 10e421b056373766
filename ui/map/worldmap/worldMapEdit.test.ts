// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { WorldLayout } from '../layout/worldLayoutTypes';
import {
  beginEdit,
  editedLayout,
  moveZone,
  saveOf,
  setArtLayout,
  setArtwork,
  setReview,
  toggleHidden,
  type WorldMapEdit,
} from './worldMapEdit';
import { mapLayout, mapWorld } from '../../testing/worldMapTesting';
import type { SharedWorldMap } from './worldMapRequest';

const world = mapWorld();
/** The whole world, the hidden workshop included. */
const base: WorldLayout = (() => {
  const layout = mapLayout();
  const rooms = new Map(layout.rooms).set(1201, [10, 10]);
  const zones = new Map(layout.zones).set(12, { vnum: 12, x: 10, y: 10, outline: [], linked: false });
  return { ...layout, rooms, zones };
})();

const shared: SharedWorldMap = {
  revision: '3',
  positions: [{ zone: 31, x: 4, y: -8 }],
  hidden: [12],
  artwork: [
    { zone: 30, kind: 'town', layout: { mode: 'fit' } },
    { zone: 31, kind: 'forest' },
  ],
  reviews: [{ zone: 30, revamped: true, bosses: false, loot: false, playtested: false }],
};

const entry = (edit: WorldMapEdit, zone: number) => saveOf(edit).positions.find((p) => p.zone === zone);

describe('the shared layout draft', () => {
  it('starts from the base with the shared positions, and shows hidden zones only when asked', () => {
    const edit = beginEdit(world, base, shared);
    expect([...edit.positions]).toEqual([
      [30, { x: 1, y: 0 }],
      [31, { x: 4, y: -8 }],
      [32, { x: 0, y: -16 }],
      [12, { x: 10, y: 10 }],
    ]);
    expect([...editedLayout(world, edit, false).zones.keys()]).toEqual([30, 31, 32]);
    expect([...editedLayout(world, edit, true).zones.keys()]).toEqual([30, 31, 32, 12]);
    // The forest's rooms move with it.
    expect(editedLayout(world, edit, false).rooms.get(3101)).toEqual([3.5, -8]);
  });

  it('saves every zone with only what it has to say', () => {
    const edit = beginEdit(world, base, shared);
    expect(saveOf(edit)).toEqual({
      revision: '3',
      positions: [
        {
          zone: 30,
          x: 1,
          y: 0,
          artwork: 'town',
          artworkLayout: { mode: 'fit' },
          review: { revamped: true, bosses: false, loot: false, playtested: false },
        },
        { zone: 31, x: 4, y: -8, artwork: 'forest' },
        { zone: 32, x: 0, y: -16, artwork: '' },
        { zone: 12, x: 10, y: 10, artwork: '' },
      ],
    });
  });

  it('keeps moved zones to two decimals and within 100,000 cells', () => {
    let edit = moveZone(beginEdit(world, base, shared), 32, 1.23456, -7.891);
    expect(entry(edit, 32)).toMatchObject({ x: 1.23, y: -7.89 });
    edit = moveZone(edit, 32, 250_000, -250_000);
    expect(entry(edit, 32)).toMatchObject({ x: 100_000, y: -100_000 });
  });

  it('sends hidden only when it differs from the loaded state', () => {
    const edit = beginEdit(world, base, shared);
    expect(entry(toggleHidden(edit, 31), 31)).toMatchObject({ hidden: true });
    expect(entry(toggleHidden(edit, 12), 12)).toMatchObject({ hidden: false });
    expect(entry(toggleHidden(toggleHidden(edit, 12), 12), 12)).not.toHaveProperty('hidden');
  });

  it('sends a null artwork layout for "Default size", an empty kind for no picture, and new approvals', () => {
    let edit = setArtLayout(beginEdit(world, base, shared), 30, null);
    edit = setArtwork(edit, 31, null);
    edit = setReview(edit, 32, { revamped: false, bosses: true, loot: false, playtested: false });
    expect(entry(edit, 30)).toMatchObject({ artworkLayout: null });
    expect(entry(edit, 31)).toMatchObject({ artwork: '' });
    expect(entry(edit, 32)?.review).toEqual({
      revamped: false,
      bosses: true,
      loot: false,
      playtested: false,
    });
  });

  it('has no approvals to send when the game sent none', () => {
    const { reviews: _reviews, ...withoutReviews } = shared;
    const edit = beginEdit(world, base, withoutReviews);
    expect(edit.reviews).toBeNull();
    expect(saveOf(edit).positions.some((p) => 'review' in p)).toBe(false);
  });
});
