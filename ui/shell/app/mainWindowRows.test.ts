// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { defaultLayout } from '../layout';
import { mainWindowRows, mainWindowStyle } from './mainWindowRows';
import type { NarrowView } from './narrowScreen';
import type { PopoutKey } from './popouts';

describe('the main window rows', () => {
  const shown = (
    view: NarrowView | null,
    dockOpen: boolean,
    chatOpen: boolean,
    popouts: PopoutKey[] = [],
  ) => {
    const rows = mainWindowRows(view, dockOpen, { ...defaultLayout, chatOpen }, new Set(popouts));
    return [rows.dockShown, rows.chatShown];
  };

  it.each([
    ['a wide screen shows what the switches say', null, true, true, [], [true, true]],
    ['a wide screen hides what the switches hide', null, false, false, [], [false, false]],
    ['a popped-out side panel and chat are not docked', null, true, true, ['frames', 'chat'], [false, false]],
    ['the narrow "play" view shows neither', 'play', true, true, [], [false, false]],
    ['the narrow "party" view shows the panel, even switched off', 'party', false, true, [], [true, false]],
    ['the narrow "chat" view shows the chat, even switched off', 'chat', true, false, [], [false, true]],
    [
      'a narrow panel view of popped-out frames shows nothing',
      'meters',
      true,
      true,
      ['frames'],
      [false, false],
    ],
  ] as const)('%s', (_name, view, dockOpen, chatOpen, popouts, expected) => {
    expect(shown(view, dockOpen, chatOpen, [...popouts])).toEqual(expected);
  });

  it('arranges one section on a narrow screen, and hides the mini map while the room map is popped out', () => {
    const narrow = mainWindowRows('room', true, defaultLayout, new Set());
    expect(
      narrow.arrangement.order.filter((section) => !narrow.arrangement.hidden.includes(section)),
    ).toEqual(['room']);
    const wide = mainWindowRows(null, true, { ...defaultLayout, miniMap: true }, new Set(['room-map']));
    expect([wide.roomMapOpen, wide.arrangement.hidden.includes('map')]).toEqual([true, true]);
  });

  it('gives each bar a row, and the narrow chat view the screen', () => {
    expect(mainWindowStyle(2, null, null).gridTemplateRows).toBe('auto auto auto minmax(0, 1fr) auto');
    expect(mainWindowStyle(0, 'chat', { height: 500, top: 20, keyboard: false })).toMatchObject({
      gridTemplateRows: 'auto auto minmax(0, 1fr)',
      height: '500px',
      top: '20px',
      '--mobile-height': '500px',
      '--mobile-top': '20px',
    });
  });
});
