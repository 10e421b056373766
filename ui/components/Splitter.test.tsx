import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { elementOf, renderInPage, type Rendered } from '../testing/testRender';
import { Splitter } from './Splitter';

let rendered: Rendered | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

/** A pointer event as the page delivers it; the simulated page has no PointerEvent of its own. */
function pointer(target: Element, type: string, x: number, y: number, button = 0): void {
  act(() => {
    target.dispatchEvent(new MouseEvent(type, { bubbles: true, clientX: x, clientY: y, button }));
  });
}

function mount(direction: 'vertical' | 'horizontal') {
  const log: string[] = [];
  rendered = renderInPage(
    <Splitter
      direction={direction}
      label="Resize the side panel"
      onStart={() => log.push('start')}
      onDrag={(distance) => log.push(`drag ${distance}`)}
    />,
  );
  return { log, bar: elementOf('[role="separator"]') };
}

describe('Splitter', () => {
  it('is a labelled separator with a tooltip that says it drags', () => {
    const { bar } = mount('vertical');
    expect(bar.getAttribute('aria-label')).toBe('Resize the side panel');
    expect(bar.getAttribute('aria-orientation')).toBe('vertical');
    expect(bar.title).toBe('Resize the side panel (drag)');
  });

  it.each([
    ['vertical', ['start', 'drag 30', 'drag -20']],
    ['horizontal', ['start', 'drag 5', 'drag 45']],
  ] as const)('reports a %s drag from the press point until release', (direction, expected) => {
    const { log, bar } = mount(direction);
    pointer(bar, 'pointermove', 10, 10); // not pressed yet
    pointer(bar, 'pointerdown', 100, 200);
    pointer(bar, 'pointermove', 130, 205);
    pointer(bar, 'pointermove', 80, 245);
    pointer(bar, 'pointerup', 80, 245);
    pointer(bar, 'pointermove', 500, 500);
    expect(log).toEqual(expected);
  });

  it('ignores other buttons and stops on a cancelled drag', () => {
    const { log, bar } = mount('vertical');
    pointer(bar, 'pointerdown', 100, 0, 2);
    pointer(bar, 'pointermove', 150, 0);
    pointer(bar, 'pointerdown', 100, 0);
    pointer(bar, 'pointercancel', 100, 0);
    pointer(bar, 'pointermove', 150, 0);
    expect(log).toEqual(['start']);
  });
});
