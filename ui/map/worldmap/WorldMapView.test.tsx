import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { idleSessionData } from '../../session/sessionData';
import { elementOf, renderInPage, type Rendered } from '../../testing/testRender';
import { WorldMapView, type WorldMapViewProps } from './WorldMapView';
import { LAYOUT_SAVED } from './useWorldMapEditor';
import { legendTexts } from './WorldMapLegend';
import { mapLayout, mapWorld } from '../../testing/worldMapTesting';
import type { WorldMapEditorSession } from './worldMapRequest';

let rendered: Rendered | undefined;
afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

/** The control whose accessible name (its aria-label, else its text) is `name`. */
function control(name: string, role = 'button'): HTMLElement {
  const candidates = [
    ...document.querySelectorAll<HTMLElement>(`[role="${role}"], ${role === 'button' ? 'button' : role}`),
  ];
  const found = candidates.find(
    (element) => (element.getAttribute('aria-label') ?? element.textContent?.trim()) === name,
  );
  if (!found) throw new Error(`No ${role} is named "${name}".`);
  return found;
}
const has = (name: string) => {
  try {
    control(name);
    return true;
  } catch {
    return false;
  }
};

const mouse = (target: EventTarget, type: string, init: MouseEventInit = {}) =>
  act(() => {
    target.dispatchEvent(new MouseEvent(type, { bubbles: true, cancelable: true, button: 0, ...init }));
  });
const press = (target: Element, key: string) =>
  act(() => {
    target.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
  });
const click = (target: Element) => mouse(target, 'click');

/** Lets the pending answers settle until `check` holds. */
async function settle(check: () => boolean): Promise<void> {
  for (let turn = 0; turn < 50 && !check(); turn++)
    await act(async () => {
      await new Promise((resolve) => setTimeout(resolve, 10));
    });
  expect(check()).toBe(true);
}

const world = mapWorld();
const forestLabel =
  'The Whispering Forest, Avg level 4 · Range 2–6. Click to select; double-click or Enter to open.';

function show(overrides: Partial<WorldMapViewProps> = {}) {
  const props: WorldMapViewProps = {
    world,
    layout: mapLayout(),
    focusZone: null,
    here: null,
    marks: [],
    onSelectZone: vi.fn(),
    onOpenZone: vi.fn(),
    followHere: false,
    editor: null,
    onEditingChange: vi.fn(),
    onLayoutSaved: vi.fn(),
    ...overrides,
  };
  const view = renderInPage(<WorldMapView {...props} />);
  rendered = view;
  return {
    props,
    rerender: (next: Partial<WorldMapViewProps>) => view.rerender(<WorldMapView {...props} {...next} />),
  };
}

const zoneButton = (vnum: number) => document.querySelector(`[data-zone="${vnum}"]`) as Element;
const outlineOf = (vnum: number) => elementOf('path', zoneButton(vnum));
const magnification = () => {
  const group = document.querySelector('.wm-canvas > g') as Element;
  return Number(/scale\(([\d.]+)\)/.exec(group.getAttribute('transform') ?? '')?.[1]);
};

describe('the world view', () => {
  it('draws every zone as a labelled button with its picture, the links, labels that do not overlap and the legend', () => {
    show();
    expect(control(forestLabel)).toBe(zoneButton(31));
    expect(zoneButton(30).getAttribute('aria-label')).toMatch(/^Varnholt, Main town\./);
    expect(document.querySelectorAll('.wm-outline')).toHaveLength(3);
    expect(zoneButton(30).querySelector('image.wm-art')).not.toBeNull();
    expect(zoneButton(32).querySelector('image.wm-art')).toBeNull();
    expect(document.querySelectorAll('.wm-link')).toHaveLength(2);
    const labels = [...document.querySelectorAll('.wm-label')].map((label) => label.textContent);
    expect(labels).toContain('VarnholtMain town');
    expect(labels).toContain('The Glimmer Cave1 rooms');
    const legend = elementOf('[aria-label="World map legend"]').textContent;
    for (const text of [
      'Town',
      'Newbie 1–9',
      'Mid 10–20',
      'Upper 21–30',
      'High 31+',
      'No mob difficulty',
      'You',
    ])
      expect(legend).toContain(text);
    expect(legend).toContain('Walking route between zones');
    expect(legend).toContain(legendTexts.viewing);
  });

  it('selects on click or Space, opens on double click or Enter', () => {
    const { props } = show();
    click(outlineOf(31));
    expect(props.onSelectZone).toHaveBeenLastCalledWith(1);
    mouse(outlineOf(31), 'dblclick');
    expect(props.onOpenZone).toHaveBeenLastCalledWith(1);
    press(zoneButton(32), ' ');
    expect(props.onSelectZone).toHaveBeenLastCalledWith(2);
    press(zoneButton(32), 'Enter');
    expect(props.onOpenZone).toHaveBeenLastCalledWith(2);
  });

  it('pans after 4 pixels and swallows the click that ends the pan', () => {
    const { props } = show();
    const before = elementOf('.wm-canvas > g').getAttribute('transform');
    mouse(outlineOf(31), 'mousedown', { clientX: 100, clientY: 100 });
    mouse(window, 'mousemove', { clientX: 102, clientY: 102 });
    expect(elementOf('.wm-canvas > g').getAttribute('transform')).toBe(before);
    mouse(window, 'mousemove', { clientX: 140, clientY: 120 });
    mouse(window, 'mouseup');
    click(outlineOf(31));
    expect(props.onSelectZone).not.toHaveBeenCalled();
    expect(elementOf('.wm-canvas > g').getAttribute('transform')).not.toBe(before);
    click(outlineOf(31));
    expect(props.onSelectZone).toHaveBeenCalledTimes(1);
  });

  it('zooms within 3, and zooming in to 2.4 with a zone selected opens it instead', () => {
    show();
    for (let i = 0; i < 30; i++) click(control('Zoom in'));
    expect(magnification()).toBe(3);
    rendered?.unmount();

    const { props } = show({ focusZone: 31 });
    // 800 × 520 until measured: the focus zone starts at magnification 0.5.
    expect(magnification()).toBe(0.5);
    for (let i = 0; i < 5; i++) click(control('Zoom in'));
    expect(props.onOpenZone).not.toHaveBeenCalled();
    click(control('Zoom in'));
    expect(props.onOpenZone).toHaveBeenCalledWith(1);
    expect(magnification()).toBeCloseTo(0.5 * 1.3 ** 5);
  });

  it('shows the hovered zone’s card beside the pointer', () => {
    show();
    mouse(outlineOf(31), 'mousemove', { clientX: 50, clientY: 60 });
    const card = elementOf('.wm-card');
    expect(elementOf('[aria-label="The Whispering Forest"]', card)).toBeTruthy();
    expect(card.textContent).toContain('Click to select · Double-click to open');
    expect([card.style.left, card.style.top]).toEqual(['66px', '74px']);
  });

  it('shows the card of a zone focused from the keyboard at the zone’s centre', () => {
    show({ focusZone: 31 });
    act(() => (zoneButton(31) as SVGGElement).focus());
    const card = elementOf('.wm-card');
    expect(elementOf('[aria-label="The Whispering Forest"]', card)).toBeTruthy();
    // The focus zone is centred in the 800 × 520 view.
    expect([card.style.left, card.style.top]).toEqual(['400px', '260px']);
    act(() => (zoneButton(31) as SVGGElement).blur());
    expect(document.querySelector('.wm-card')).toBeNull();
  });

  it('marks the characters and the viewed character, on its room or its zone’s centre', () => {
    const { rerender } = show({ here: 3002, marks: [{ room: 3101, label: 'Mirelle' }] });
    expect(document.querySelectorAll('.wm-mark')).toHaveLength(1);
    const at = () => {
      const dot = elementOf('.wm-here-dot');
      return [dot.getAttribute('cx'), dot.getAttribute('cy')];
    };
    const onRoom = at();
    rerender({ here: 1201 });
    expect(document.querySelector('.wm-here-dot')).toBeNull();
    rerender({ here: 3102 });
    expect(at()).not.toEqual(onRoom);
  });
});

describe('the shared layout editor', () => {
  function implementor(answers: Record<string, () => unknown>) {
    const request = vi.fn(async (method: string, _params: Readonly<Record<string, unknown>> = {}) =>
      answers[method]?.(),
    );
    const session: WorldMapEditorSession = {
      data: { state: 'connected', status: { ...idleSessionData.status, level: 40 } },
      directApi: true,
      request,
    };
    const sent = (zone: number) => {
      const call = request.mock.calls.find(([method]) => method === 'Builder.WorldMap.Set');
      const positions = call?.[1]?.positions as Record<string, unknown>[] | undefined;
      return { revision: call?.[1]?.revision, entry: positions?.find((p) => p.zone === zone) };
    };
    return { session, request, sent };
  }
  const sharedLayout = (revision: string) => ({
    events: [
      {
        package: 'Builder.WorldMap',
        data: {
          revision,
          positions: [],
          hidden: [12],
          artwork: [{ zone: 30, kind: 'town' }],
          reviews: [{ zone: 31, revamped: true, bosses: true, loot: true, playtested: false }],
        },
      },
    ],
  });
  const startEditing = async () => {
    click(control('Edit layout'));
    await settle(() => has('Save layout'));
  };

  it('drops the answer of a start the choice of another character overtook', async () => {
    let answer: (reply: unknown) => void = () => undefined;
    const { session } = implementor({
      'Builder.WorldMap.Get': () => new Promise((resolve) => (answer = resolve)),
    });
    const { props, rerender } = show({ editor: session });
    click(control('Edit layout'));
    expect((control('Loading…') as HTMLButtonElement).disabled).toBe(true);
    rerender({ editor: null });
    answer(sharedLayout('1'));
    await act(async () => {
      await new Promise((resolve) => setTimeout(resolve, 50));
    });
    expect(has('Save layout')).toBe(false);
    expect(props.onEditingChange).not.toHaveBeenCalledWith(true);
  });

  it('offers editing to implementors only', () => {
    show();
    expect(has('Edit layout')).toBe(false);
  });

  it('drags a zone, saves it for everyone and ends editing', async () => {
    const { session, sent } = implementor({
      'Builder.WorldMap.Get': () => sharedLayout('1'),
      'Builder.WorldMap.Set': () => sharedLayout('2'),
    });
    const { props, rerender } = show({ editor: session, focusZone: 31 });
    await startEditing();
    expect(props.onEditingChange).toHaveBeenLastCalledWith(true);
    // A parent that passes a new function each time must not end the editing it was told of.
    const tell = props.onEditingChange;
    rerender({ onEditingChange: (editing) => tell(editing) });
    expect(props.onEditingChange).toHaveBeenCalledTimes(1);
    expect(elementOf('[aria-label="World map legend"]').textContent).toContain(legendTexts.editing);
    expect((control('Save layout') as HTMLButtonElement).disabled).toBe(true);
    expect(elementOf('fieldset.wm-review legend').textContent).toBe('Zone approval · In review');

    // At magnification 0.5 a cell is 10 pixels: 40 pixels right and 20 down move the cave 4 cells and 2.
    mouse(outlineOf(32), 'mousedown', { clientX: 200, clientY: 200 });
    mouse(window, 'mousemove', { clientX: 240, clientY: 220 });
    mouse(window, 'mouseup');
    expect(props.onSelectZone).toHaveBeenLastCalledWith(2);
    click(control('Save layout'));
    await settle(() => document.body.textContent?.includes(LAYOUT_SAVED) ?? false);
    const { revision, entry } = sent(32);
    expect(revision).toBe('1');
    const start = mapLayout().zones.get(32);
    expect(entry).toEqual({ zone: 32, x: (start?.x ?? 0) + 4, y: (start?.y ?? 0) + 2, artwork: '' });
    expect(props.onEditingChange).toHaveBeenLastCalledWith(false);
    expect(props.onLayoutSaved).toHaveBeenCalledTimes(1);
    expect(has('Edit layout')).toBe(true);
  });

  it('keeps editing with the game’s refusal as the note, hides zones from the context menu, and cancels', async () => {
    const refusal = 'Someone saved the world map since you loaded it.';
    const { session, sent } = implementor({
      'Builder.WorldMap.Get': () => sharedLayout('1'),
      'Builder.WorldMap.Set': () => ({
        events: [{ package: 'Builder.Result', data: { ok: false, message: refusal } }],
      }),
    });
    const { props } = show({ editor: session });
    await startEditing();

    mouse(outlineOf(31), 'contextmenu', { clientX: 20, clientY: 30 });
    const menu = elementOf('[role="menu"][aria-label="Zone map actions"]');
    click(control('Hide from map', 'menuitem'));
    expect(menu.isConnected).toBe(false);
    expect(zoneButton(31)).toBeNull();
    click(elementOf('input', control('Show hidden zones', 'label')));
    expect(zoneButton(31).classList.contains('hidden-zone')).toBe(true);
    expect([...document.querySelectorAll('.wm-label')].map((l) => l.textContent)).toContainEqual(
      expect.stringContaining('The Whispering Forest (hidden)'),
    );

    click(control('Save layout'));
    await settle(() => document.body.textContent?.includes(refusal) ?? false);
    expect(sent(31).entry).toMatchObject({ hidden: true });
    expect(has('Save layout')).toBe(true);
    click(control('Cancel'));
    expect(props.onEditingChange).toHaveBeenLastCalledWith(false);
    expect(zoneButton(31).classList.contains('hidden-zone')).toBe(false);
  });

  it('chooses, sizes and centres the selected zone’s picture', async () => {
    const { session, sent } = implementor({
      'Builder.WorldMap.Get': () => sharedLayout('1'),
      'Builder.WorldMap.Set': () => sharedLayout('2'),
    });
    show({ editor: session, focusZone: 30 });
    await startEditing();
    const size = () => elementOf<HTMLInputElement>('[aria-label="Artwork size"]').value;
    expect(size()).toBe('140');
    click(control('Larger artwork'));
    expect(size()).toBe('154');
    click(control('Smaller artwork'));
    expect(size()).toBe('139');
    // The default square sits above the zone's middle, so the sized picture kept its place with a shift.
    click(control('Center'));
    expect(has('Center')).toBe(false);
    const artwork = elementOf<HTMLSelectElement>('[aria-label="Selected zone artwork"]');
    act(() => {
      artwork.value = 'castle';
      artwork.dispatchEvent(new Event('change', { bubbles: true }));
    });
    click(control('Save layout'));
    await settle(() => document.body.textContent?.includes(LAYOUT_SAVED) ?? false);
    expect(sent(30).entry).toEqual({
      zone: 30,
      x: 1,
      y: 0,
      artwork: 'castle',
      artworkLayout: { mode: 'manual', width: 139, height: 139 },
    });
  });
});
