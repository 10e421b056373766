import { beforeEach, describe, expect, it } from 'vitest';
import { storeDockOpen, storedDockOpen } from './dockOpen';

beforeEach(() => localStorage.clear());

describe('the side panel switch in the frame settings', () => {
  it.each([
    ['nothing stored', null, true],
    ['not JSON', '{', true],
    ['a list', '[]', true],
    ['no switch', '{"buffShow":"missing"}', true],
    ['switched off', '{"dockOpen":false}', false],
    ['a switch that is not false', '{"dockOpen":0}', true],
  ])('reads %s as %s', (_, stored, open) => {
    if (stored !== null) localStorage.setItem('frames.v1', stored);
    expect(storedDockOpen()).toBe(open);
  });

  it('writes the switch and keeps every other setting', () => {
    localStorage.setItem('frames.v1', '{"buffShow":"missing","rules":[{"id":"r1"}]}');
    storeDockOpen(false);
    expect(JSON.parse(localStorage.getItem('frames.v1') ?? '')).toEqual({
      buffShow: 'missing',
      rules: [{ id: 'r1' }],
      dockOpen: false,
    });
    expect(storedDockOpen()).toBe(false);
  });
});
