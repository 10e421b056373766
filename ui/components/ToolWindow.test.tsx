import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, onTestFinished, vi } from 'vitest';
import { elementOf, pretendLayout, renderInPage, type Rendered } from '../testing/testRender';
import { ToolWindow } from './ToolWindow';
import { ToolWindowsFillScreen } from './toolWindowPlacement';

/** The height a dialog without a fixed height takes from its content in these tests. */
const naturalHeight = 420;

let rendered: Rendered[] = [];
let captured: number[] = [];

beforeEach(() => {
  localStorage.clear();
  vi.stubGlobal('innerWidth', 1280);
  vi.stubGlobal('innerHeight', 800);
  captured = [];
  // The simulated page lays nothing out: a placed dialog's box is what its style says.
  vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockImplementation(function (this: HTMLElement) {
    const { left, top, width, height } = this.style;
    return new DOMRect(
      parseFloat(left) || 0,
      parseFloat(top) || 0,
      parseFloat(width) || 0,
      height === '' ? naturalHeight : parseFloat(height),
    );
  });
  Element.prototype.setPointerCapture = function (pointerId: number) {
    captured.push(pointerId);
  };
});

afterEach(() => {
  rendered.forEach((each) => each.unmount());
  rendered = [];
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
  delete (Element.prototype as Partial<Element>).setPointerCapture;
  localStorage.clear();
});

function Settings({ activation, minWidth }: { activation?: unknown; minWidth?: number }) {
  return (
    <ToolWindow id="settings" activation={activation}>
      <section className="modal" role="dialog" aria-label="Settings" style={{ minWidth }}>
        <header className="modal-head">
          <h2>Settings</h2>
          <button type="button">Close</button>
          <a href="#help">
            <span className="inside-link">Help</span>
          </a>
          <div role="menu">Tabs</div>
        </header>
        <div className="modal-body">Body</div>
      </section>
      <div className="settings-toast">Saved.</div>
    </ToolWindow>
  );
}

function Library({ activation }: { activation?: unknown }) {
  return (
    <ToolWindow id="library" activation={activation}>
      <section className="modal" aria-label="Library">
        <header className="modal-head">Library</header>
      </section>
    </ToolWindow>
  );
}

const show = (element: React.ReactElement) => {
  const each = renderInPage(element);
  rendered.push(each);
  return each;
};
const dialogNamed = (name: string) => elementOf<HTMLElement>(`[aria-label="${name}"]`);
function layerOf(name: string): HTMLElement {
  const layer = dialogNamed(name).parentElement;
  if (!layer) throw new Error(`The dialog ${name} is on no layer.`);
  return layer;
}
const stackOf = (name: string) => Number(layerOf(name).style.zIndex);
const placeOf = (name: string) => {
  const { left, top, width, height } = dialogNamed(name).style;
  return { left, top, width, height };
};
const stored = () => JSON.parse(localStorage.getItem('tool-window.geometry.settings') ?? 'null') as unknown;

function pointer(target: Element, type: string, x: number, y: number, init: PointerEventInit = {}) {
  act(() => {
    target.dispatchEvent(
      new PointerEvent(type, {
        bubbles: true,
        cancelable: true,
        button: 0,
        pointerId: 1,
        clientX: x,
        clientY: y,
        ...init,
      }),
    );
  });
}

function drag(from: Element, to: { x: number; y: number }, end = 'pointerup') {
  pointer(from, 'pointerdown', 300, 70);
  pointer(from, 'pointermove', to.x, to.y);
  pointer(from, end, to.x, to.y);
}

describe('a tool window', () => {
  it('opens centred at y 48, 800 wide, with its natural height, on a layer at the end of the page', () => {
    show(<Settings />);
    const dialog = dialogNamed('Settings');
    expect(placeOf('Settings')).toEqual({ left: '240px', top: '48px', width: '800px', height: '' });
    expect(dialog.style.position).toBe('fixed');
    expect(dialog.style.maxWidth).toBe('1032px');
    expect(dialog.style.maxHeight).toBe('744px');
    expect(dialog.getAttribute('aria-modal')).toBe('false');
    expect(dialog.lastElementChild?.className).toBe('tool-resize');
    expect(layerOf('Settings').className).toBe('tool-layer');
    expect(document.body.lastElementChild).toBe(layerOf('Settings'));
    expect(layerOf('Settings').lastElementChild?.className).toBe('settings-toast');
  });

  it('opens where it was stored, fitted into the page', () => {
    localStorage.setItem('tool-window.geometry.settings', JSON.stringify({ x: 3000, y: 60, width: 800 }));
    show(<Settings />);
    expect(placeOf('Settings')).toEqual({ left: '472px', top: '60px', width: '800px', height: '' });
  });

  it('moves by its header, keeps the height it had from then on, and stores the place on release', () => {
    show(<Settings />);
    const header = elementOf('h2', dialogNamed('Settings'));

    drag(header, { x: 350, y: 100 });

    expect(captured).toEqual([1]);
    const moved = { x: 290, y: 78, width: 800, height: naturalHeight };
    expect(placeOf('Settings')).toEqual({ left: '290px', top: '78px', width: '800px', height: '420px' });
    expect(stored()).toEqual(moved);
  });

  it('is kept inside the page while moving', () => {
    show(<Settings />);
    drag(elementOf('h2', dialogNamed('Settings')), { x: -2000, y: 5000 });
    expect(stored()).toEqual({ x: 8, y: 800 - naturalHeight - 8, width: 800, height: naturalHeight });
  });

  it.each([
    ['a button in the header', (dialog: HTMLElement) => elementOf('button', dialog), {}],
    ['a link in the header', (dialog: HTMLElement) => elementOf('.inside-link', dialog), {}],
    ['a menu in the header', (dialog: HTMLElement) => elementOf('[role="menu"]', dialog), {}],
    ['the body', (dialog: HTMLElement) => elementOf('.modal-body', dialog), {}],
    [
      'the header with another button than the primary',
      (dialog: HTMLElement) => elementOf('h2', dialog),
      { button: 2 },
    ],
  ])('does not move on a press on %s', (_case, targetOf, init) => {
    show(<Settings />);
    const target = targetOf(dialogNamed('Settings'));
    pointer(target, 'pointerdown', 300, 70, init);
    pointer(target, 'pointermove', 400, 170, init);
    pointer(target, 'pointerup', 400, 170, init);
    expect(placeOf('Settings')).toEqual({ left: '240px', top: '48px', width: '800px', height: '' });
    expect(stored()).toBeNull();
    expect(captured).toEqual([]);
  });

  it.each(['pointercancel', 'lostpointercapture'])('ends a move and stores it on %s', (end) => {
    show(<Settings />);
    drag(elementOf('h2', dialogNamed('Settings')), { x: 310, y: 80 }, end);
    expect(stored()).toEqual({ x: 250, y: 58, width: 800, height: naturalHeight });
  });

  it('follows only the pointer that started the move', () => {
    show(<Settings />);
    const header = elementOf('h2', dialogNamed('Settings'));
    pointer(header, 'pointerdown', 300, 70);
    pointer(header, 'pointermove', 900, 500, { pointerId: 2 });
    pointer(header, 'pointerdown', 10, 10, { pointerId: 2 });
    pointer(header, 'pointerup', 900, 500, { pointerId: 2 });
    expect(stored()).toBeNull();
    pointer(header, 'pointermove', 310, 70);
    pointer(header, 'pointerup', 310, 70);
    expect(stored()).toEqual({ x: 250, y: 48, width: 800, height: naturalHeight });
  });

  it("resizes by its grip, not below the dialog's own minimum nor past the page margin", () => {
    show(<Settings minWidth={500} />);
    const grip = elementOf('.tool-resize', dialogNamed('Settings'));

    drag(grip, { x: 200, y: -300 });
    expect(stored()).toEqual({ x: 240, y: 48, width: 700, height: 160 });

    drag(grip, { x: 2300, y: 2070 });
    expect(stored()).toEqual({ x: 240, y: 48, width: 1032, height: 744 });
  });

  it('fits itself to a resized page without storing it', () => {
    show(<Settings />);
    drag(elementOf('h2', dialogNamed('Settings')), { x: 900, y: 70 });
    expect(stored()).toMatchObject({ x: 472 });

    vi.stubGlobal('innerWidth', 900);
    act(() => {
      window.dispatchEvent(new Event('resize'));
    });
    expect(placeOf('Settings')).toMatchObject({ left: '92px', width: '800px' });
    expect(dialogNamed('Settings').style.maxWidth).toBe('800px');
    expect(stored()).toMatchObject({ x: 472 });
  });
});

describe('stacking of tool windows', () => {
  it('puts a newer window on top, and a pressed one above all others', () => {
    show(<Settings />);
    show(<Library />);
    expect(stackOf('Library')).toBeGreaterThan(stackOf('Settings'));

    pointer(elementOf('.modal-body', dialogNamed('Settings')), 'pointerdown', 10, 10);
    expect(stackOf('Settings')).toBeGreaterThan(stackOf('Library'));

    pointer(elementOf('.modal-head', layerOf('Library')), 'pointerdown', 10, 10);
    expect(stackOf('Library')).toBeGreaterThan(stackOf('Settings'));
  });

  it('brings a window to the front when its activation changes, not when it shows again unchanged', () => {
    const settings = show(<Settings activation="room 3001" />);
    show(<Library />);
    const library = stackOf('Library');

    settings.rerender(<Settings activation="room 3001" />);
    expect(stackOf('Settings')).toBeLessThan(library);

    settings.rerender(<Settings activation="room 3002" />);
    expect(stackOf('Settings')).toBeGreaterThan(library);
  });
});

describe('a tool window on a phone-sized screen', () => {
  const fillingScreen = (activation?: unknown) => (
    <ToolWindowsFillScreen.Provider value={true}>
      <Settings activation={activation} />
      <Library />
    </ToolWindowsFillScreen.Provider>
  );

  it('leaves its place to the stylesheet, without a grip, and keeps the stored geometry for wider screens', () => {
    const kept = { x: 100, y: 60, width: 600, height: 400 };
    localStorage.setItem('tool-window.geometry.settings', JSON.stringify(kept));
    show(fillingScreen());
    const dialog = dialogNamed('Settings');
    expect(placeOf('Settings')).toEqual({ left: '', top: '', width: '', height: '' });
    expect(dialog.style.position).toBe('');
    expect(dialog.style.maxWidth).toBe('');
    expect(dialog.querySelector('.tool-resize')).toBeNull();
    expect(layerOf('Settings').className).toBe('tool-layer tool-full');
    expect(dialog.getAttribute('aria-modal')).toBe('false');

    drag(elementOf('h2', dialog), { x: 350, y: 100 });
    expect(captured).toEqual([]);
    expect(stored()).toEqual(kept);
  });

  it('still comes to the front when pressed', () => {
    show(fillingScreen());
    const library = stackOf('Library');
    pointer(elementOf('h2', dialogNamed('Settings')), 'pointerdown', 10, 10);
    expect(stackOf('Settings')).toBeGreaterThan(library);
  });

  it('floats at its geometry again when the screen is wide', () => {
    const page = show(fillingScreen());
    page.rerender(
      <ToolWindowsFillScreen.Provider value={false}>
        <Settings />
      </ToolWindowsFillScreen.Provider>,
    );
    expect(placeOf('Settings')).toEqual({ left: '240px', top: '48px', width: '800px', height: '' });
    expect(dialogNamed('Settings').lastElementChild?.className).toBe('tool-resize');
  });
});

describe('the keyboard focus of a tool window', () => {
  let opener: HTMLButtonElement;

  beforeEach(() => {
    const takeBackLayout = pretendLayout();
    onTestFinished(takeBackLayout);
    opener = document.createElement('button');
    opener.textContent = 'Open';
    document.body.append(opener);
    opener.focus();
    onTestFinished(() => opener.remove());
  });

  function Form({ autoFocusLast = false }: { autoFocusLast?: boolean }) {
    return (
      <ToolWindow id="profiles">
        <section className="modal" role="dialog" aria-label="Form">
          <header className="modal-head">
            <h2>Form</h2>
          </header>
          <button type="button" disabled>
            Disabled
          </button>
          <div hidden>
            <input aria-label="Hidden field" />
          </div>
          <input aria-label="First field" />
          <input aria-label="Last field" autoFocus={autoFocusLast} />
        </section>
      </ToolWindow>
    );
  }

  const focusedName = () =>
    document.activeElement?.getAttribute('aria-label') ?? document.activeElement?.textContent ?? null;

  it.each<[string, () => React.ReactElement, string]>([
    ['the first control of its header', () => <Settings />, 'Close'],
    ['its first enabled, visible field', () => <Form />, 'First field'],
    ['the field its content focused itself', () => <Form autoFocusLast />, 'Last field'],
    ['the dialog itself when nothing in it takes the focus', () => <Library />, 'Library'],
  ])('takes the focus to %s when it opens', (_case, window, expected) => {
    show(window());
    expect(focusedName()).toBe(expected);
    expect(document.activeElement?.closest('.tool-layer')).not.toBeNull();
  });

  it('keeps the dialog out of the tab order while it can take the focus', () => {
    show(<Library />);
    expect(dialogNamed('Library').tabIndex).toBe(-1);
    expect(dialogNamed('Library').getAttribute('tabindex')).toBe('-1');
  });

  it.each<[string, () => void, () => Element | null]>([
    ['inside it', () => elementOf('button', dialogNamed('Settings')).focus(), () => opener],
    ['nowhere in particular', () => (document.activeElement as HTMLElement | null)?.blur(), () => opener],
    [
      'on something the player chose outside it',
      () => elementOf<HTMLInputElement>('#command').focus(),
      () => document.querySelector('#command'),
    ],
    ['inside it, with its opener gone', () => opener.remove(), () => document.body],
  ])('gives the focus back when it closes with the focus %s', (_case, before, expected) => {
    const command = document.createElement('input');
    command.id = 'command';
    document.body.append(command);
    onTestFinished(() => command.remove());
    const window = show(<Settings />);
    before();
    window.unmount();
    rendered = rendered.filter((each) => each !== window);
    expect(document.activeElement).toBe(expected());
  });

  it('gives the focus back window by window when one opened from another closes', () => {
    const settings = show(<Settings />);
    const close = elementOf('button', dialogNamed('Settings'));
    expect(document.activeElement).toBe(close);
    const form = show(<Form />);
    expect(focusedName()).toBe('First field');

    form.unmount();
    expect(document.activeElement).toBe(close);
    settings.unmount();
    rendered = [];
    expect(document.activeElement).toBe(opener);
  });
});
