// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { tipPlacement } from './tipPlacement';

describe('tipPlacement', () => {
  it.each([
    ['below the chip', { left: 100, top: 200, bottom: 224 }, { left: 100, top: 232 }],
    ['kept 350 pixels from the right edge', { left: 900, top: 200, bottom: 224 }, { left: 650, top: 232 }],
    ['kept off the left edge', { left: 2, top: 200, bottom: 224 }, { left: 8, top: 232 }],
    ['just above the bottom margin', { left: 100, top: 447, bottom: 471 }, { left: 100, top: 479 }],
    ['above a chip near the bottom', { left: 100, top: 448, bottom: 472 }, { left: 100, top: 338 }],
    ['kept off the top edge', { left: 100, top: 60, bottom: 530 }, { left: 100, top: 8 }],
  ])('places the tip %s', (_case, chip, place) => {
    expect(tipPlacement(chip, 1000, 600)).toEqual(place);
  });

  it('keeps the tip on screen in a window narrower than the tip', () => {
    expect(tipPlacement({ left: 100, top: 10, bottom: 30 }, 300, 600).left).toBe(8);
  });
});
