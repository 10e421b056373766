import { act, useState } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { elementOf, pretendLayout, renderInPage, type Rendered } from '../testing/testRender';
import { popoverShift, ToolsMenu } from './ToolsMenu';

let rendered: Rendered | undefined;
let takeBackLayout: () => void;
const chosen: string[] = [];

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['requestAnimationFrame', 'cancelAnimationFrame'] });
  takeBackLayout = pretendLayout();
  chosen.length = 0;
});

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  takeBackLayout();
  vi.useRealTimers();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

const items = (
  <>
    <p>
      <button hidden>Hidden</button>
      <button disabled>Disabled</button>
    </p>
    <button data-name="map" onClick={() => chosen.push('map')}>
      Map
    </button>
    <button data-name="inspect" data-keep-tools-open onClick={() => chosen.push('inspect')}>
      Auto-inspect
    </button>
    <a data-name="guide" href="#guide" onClick={(event) => event.preventDefault()}>
      Guide
    </a>
    <span data-name="text">A note</span>
  </>
);

const trigger = () => elementOf<HTMLButtonElement>('.toolbar-menu__trigger');
const panel = () => document.querySelector<HTMLElement>('[role="dialog"]');
const named = (name: string) => elementOf<HTMLElement>(`[data-name="${name}"]`);
const click = (element: HTMLElement) => act(() => element.click());
const nextFrame = () => act(() => vi.advanceTimersToNextFrame());

function key(target: EventTarget, name: string) {
  const event = new KeyboardEvent('keydown', { key: name, bubbles: true, cancelable: true });
  act(() => {
    target.dispatchEvent(event);
  });
  return event;
}

describe('the shift that keeps the panel inside the page', () => {
  it.each([
    ['well inside', { left: 100, right: 300 }, 0],
    ['exactly 12 px from the left edge', { left: 12, right: 312 }, 0],
    ['too close to the left edge', { left: 4, right: 304 }, 8],
    ['past the left edge', { left: -30, right: 270 }, 42],
    ['exactly 12 px from the right edge', { left: 88, right: 388 }, 0],
    ['too close to the right edge', { left: 95, right: 395 }, -7],
    ['past the right edge', { left: 150, right: 450 }, -62],
  ])('is right for a panel %s of a 400 px page', (_case, box, shift) => {
    expect(popoverShift(box, 400)).toBe(shift);
  });
});

describe('the tools menu', () => {
  it('has a trigger that announces its panel and opens it on a click or Down arrow', () => {
    rendered = renderInPage(<ToolsMenu>{items}</ToolsMenu>);
    expect(trigger().textContent).toBe('Tools ⌄');
    expect(trigger().querySelector('[aria-hidden="true"]')?.textContent).toBe(' ⌄');
    expect(trigger().getAttribute('aria-haspopup')).toBe('dialog');
    expect(trigger().getAttribute('aria-expanded')).toBe('false');
    expect(panel()).toBeNull();

    click(trigger());
    expect(trigger().getAttribute('aria-expanded')).toBe('true');
    expect(panel()?.id).toBe(trigger().getAttribute('aria-controls'));
    expect(panel()?.getAttribute('aria-label')).toBe('Tools');
    click(trigger());
    expect(panel()).toBeNull();

    expect(key(trigger(), 'ArrowDown').defaultPrevented).toBe(true);
    expect(panel()).not.toBeNull();
  });

  it('moves the focus to the first usable control on the next frame', () => {
    rendered = renderInPage(<ToolsMenu label="Menu">{items}</ToolsMenu>);
    trigger().focus();
    click(trigger());
    expect(document.activeElement).toBe(trigger());
    nextFrame();
    expect(document.activeElement).toBe(named('map'));
  });

  it('shifts its panel to stay 12 px inside a narrow page', () => {
    vi.stubGlobal('innerWidth', 320);
    vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockReturnValue(new DOMRect(40, 30, 300, 200));
    rendered = renderInPage(<ToolsMenu>{items}</ToolsMenu>);
    click(trigger());
    expect(panel()?.style.getPropertyValue('--toolbar-popover-shift')).toBe('-32px');
  });

  it('closes on Escape before anything else hears it, and gives the focus back to its trigger', () => {
    const pageHeard = vi.fn();
    window.addEventListener('keydown', pageHeard);
    rendered = renderInPage(<ToolsMenu>{items}</ToolsMenu>);
    click(trigger());
    nextFrame();

    const escape = key(named('map'), 'Escape');

    window.removeEventListener('keydown', pageHeard);
    expect(escape.defaultPrevented).toBe(true);
    expect(pageHeard).not.toHaveBeenCalled();
    expect(panel()).toBeNull();
    expect(document.activeElement).toBe(trigger());
  });

  it.each([
    ['a button', 'map', false, ['map']],
    ['a link', 'guide', false, []],
    ['a button marked to keep it open', 'inspect', true, ['inspect']],
    ['text', 'text', true, []],
  ])('after a click on %s inside is open: %s', (_case, name, open, calls) => {
    rendered = renderInPage(<ToolsMenu>{items}</ToolsMenu>);
    click(trigger());
    click(named(name));
    expect(panel() !== null).toBe(open);
    expect(chosen).toEqual(calls);
  });

  it('stays open on a click outside, and closes when the page is resized', () => {
    rendered = renderInPage(<ToolsMenu>{items}</ToolsMenu>);
    click(trigger());
    click(document.body);
    expect(panel()).not.toBeNull();
    act(() => {
      window.dispatchEvent(new Event('resize'));
    });
    expect(panel()).toBeNull();
  });

  it('leaves the open state to a caller that keeps it', () => {
    const changes: boolean[] = [];
    function Toolbar() {
      const [open, setOpen] = useState(false);
      return (
        <ToolsMenu
          open={open}
          onOpenChange={(next) => {
            changes.push(next);
            setOpen(next);
          }}
        >
          {items}
        </ToolsMenu>
      );
    }
    rendered = renderInPage(<Toolbar />);
    click(trigger());
    click(named('map'));
    expect(changes).toEqual([true, false]);

    rendered.rerender(
      <ToolsMenu open onOpenChange={(next) => changes.push(next)}>
        {items}
      </ToolsMenu>,
    );
    click(named('map'));
    expect(changes).toEqual([true, false, false]);
    expect(panel()).not.toBeNull();
  });
});
