// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { popoutLabel, type PopoutKey } from './popouts';

describe('pop-out labels', () => {
  const names = new Map([
    ['s1', 'Aldric'],
    ['s2', ''],
  ]);
  it.each([
    ['chat', 'Chat'],
    ['frames', 'Frames'],
    ['guide', 'Guide'],
    ['map', 'Map'],
    ['room-map', 'Room map'],
    ['pane:s1', 'Aldric'],
    ['pane:s2', 'Character'],
    ['pane:s9', 'Character'],
    ['pane:', 'Character'],
  ] as const)('%s is "%s"', (key: PopoutKey, label) => {
    expect(popoutLabel(key, names)).toBe(label);
  });
});
