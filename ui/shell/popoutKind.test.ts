// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { popoutKindOf } from './popoutKind';

describe('the window kind named by the address fragment', () => {
  it.each([
    ['#chat', 'chat'],
    ['#frames', 'frames'],
    ['#guide', 'guide'],
    ['#map', 'map'],
    ['#room-map', 'room-map'],
    ['#operations', 'operations'],
    ['map', 'map'],
    ['#pane=s2', 'pane:s2'],
    ['#pane=', 'pane:'],
    ['#pane=a b/é?#x', 'pane:a b/é?#x'],
    ['', null],
    ['#', null],
    ['#Chat', null],
    ['#MAP', null],
    ['#chat ', null],
    ['#room_map', null],
    ['#pane', null],
    ['#Pane=s1', null],
    ['##chat', null],
  ])('%j makes %j', (fragment, kind) => {
    expect(popoutKindOf(fragment)).toBe(kind);
  });
});
