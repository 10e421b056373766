import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import type { LayoutSettings } from '../layout';
import { renderInPage, type Rendered } from '../../testing/testRender';
import { CharacterGrid } from './CharacterGrid';
import type { DockArrangement } from './dockArrangement';
import { SideDock } from './SideDock';

let rendered: Rendered | undefined;
afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

function pointer(target: Element, type: string, x: number, y: number): void {
  act(() => {
    target.dispatchEvent(new MouseEvent(type, { bubbles: true, clientX: x, clientY: y, button: 0 }));
  });
}

const bars = () =>
  [...document.querySelectorAll<HTMLElement>('[role="separator"]')].map((bar) => ({
    label: bar.getAttribute('aria-label'),
    left: bar.style.left,
    top: bar.style.top,
  }));

describe('the character grid', () => {
  function mount(count: number, resizable = true) {
    const changes: Partial<LayoutSettings>[] = [];
    rendered = renderInPage(
      <CharacterGrid
        count={count}
        gridCol={40}
        gridRow={60}
        resizable={resizable}
        setLayout={(change) => changes.push(change)}
      >
        <p>pane</p>
      </CharacterGrid>,
    );
    const grid = document.querySelector<HTMLElement>('.grid');
    if (grid) grid.getBoundingClientRect = () => new DOMRect(0, 0, 800, 500);
    return { changes, grid };
  }

  it('carries the split as style variables and the pane count', () => {
    const { grid } = mount(3);
    expect(grid?.dataset.count).toBe('3');
    expect(['--col', '--col2', '--row', '--row2'].map((name) => grid?.style.getPropertyValue(name))).toEqual([
      '40%',
      '60%',
      '60%',
      '40%',
    ]);
  });

  it.each([
    [1, true, []],
    [2, true, [{ label: 'Resize the character windows', left: 'calc(40% - 3px)', top: '' }]],
    [
      3,
      true,
      [
        { label: 'Resize the character windows', left: 'calc(40% - 3px)', top: '' },
        { label: 'Resize the character window rows', left: '40%', top: 'calc(60% - 3px)' },
      ],
    ],
    [4, false, []],
  ])('with %d panes (resizable %s) has its bars', (count, resizable, expected) => {
    mount(count, resizable);
    expect(bars()).toEqual(expected);
  });

  it('stores drags as whole percent of the grid, within 20 to 80', () => {
    const { changes } = mount(4);
    const [column, row] = document.querySelectorAll('[role="separator"]');
    pointer(column, 'pointerdown', 320, 100);
    pointer(column, 'pointermove', 333, 100); // 13 of 800 px: 1.625 %
    pointer(column, 'pointermove', 1000, 100);
    pointer(column, 'pointerup', 1000, 100);
    pointer(row, 'pointerdown', 100, 300);
    pointer(row, 'pointermove', 100, 287); // -13 of 500 px: -2.6 %
    pointer(row, 'pointerup', 100, 287);
    expect(changes).toEqual([{ gridCol: 42 }, { gridCol: 80 }, { gridRow: 57 }]);
  });
});

describe('the side panel frame', () => {
  const arrangement: DockArrangement = {
    order: ['room', 'party', 'map', 'meters'],
    hidden: ['meters'],
    heights: { map: 260, room: 200, meters: 160 },
  };

  function mount(shape: DockArrangement, empty = true) {
    const changes: DockArrangement[] = [];
    rendered = renderInPage(
      <SideDock
        arrangement={shape}
        contents={{ map: <p>the mini map</p> }}
        empty={empty}
        onHideAll={() => undefined}
        onDock={(next) => changes.push(next)}
      />,
    );
    return changes;
  }

  const sections = () =>
    [...document.querySelectorAll<HTMLElement>('.side-panel section')].map((section) => [
      section.getAttribute('aria-label'),
      section.style.flex,
      section.style.maxHeight,
      section.querySelector('.dock-body')?.textContent,
    ]);

  it('shows the sections in order with their heights, the party filling the rest', () => {
    mount(arrangement);
    expect(sections()).toEqual([
      ['Room', '0 1 auto', '200px', ''],
      ['Party', '1 1 auto', '', 'Log a character in to see it here.'],
      ['Map', '0 1000 260px', '', 'the mini map'],
    ]);
  });

  it('lets the last section fill when the party has a height of its own or is hidden', () => {
    mount({ ...arrangement, heights: { ...arrangement.heights, party: 150 } }, false);
    expect(sections()).toEqual([
      ['Room', '0 1 auto', '200px', ''],
      ['Party', '0 1 auto', '150px', ''],
      ['Map', '1 1 auto', '', 'the mini map'],
    ]);
    rendered?.unmount();
    mount({ ...arrangement, hidden: ['party'] });
    expect(sections().map(([label, flex, maxHeight]) => [label, flex, maxHeight])).toEqual([
      ['Room', '0 1 auto', '200px'],
      ['Map', '0 1000 260px', ''],
      ['Meters', '1 1 auto', ''],
    ]);
  });

  it('hides and shows sections through its toggles', () => {
    const changes = mount(arrangement);
    const toggle = (label: string) =>
      document.querySelector<HTMLButtonElement>(`[aria-label="Show or hide ${label}"]`);
    expect(toggle('Meters')?.getAttribute('aria-pressed')).toBe('false');
    expect(toggle('Room')?.getAttribute('aria-pressed')).toBe('true');
    act(() => toggle('Meters')?.click());
    act(() => toggle('Room')?.click());
    expect(changes.map((change) => change.hidden)).toEqual([[], ['meters', 'room']]);
    expect(changes[0].order).toBe(arrangement.order);
  });
});
