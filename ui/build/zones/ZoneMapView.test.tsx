import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { settle } from '../../testing/builderTesting';
import { buttonNamed, millGame, millRooms } from '../../testing/builderZoneMapTesting';
import type { LifecycleGame } from '../../testing/lifecycleGame';
import { elementOf, renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import type { RoomRecord } from '../model/prototypeRecord';
import { ZoneMapView, type ZoneMapViewProps } from './ZoneMapView';

let rendered: Rendered | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

const settleAll = async () => {
  for (let i = 0; i < 8; i++) await act(settle);
};

function propsFor(game: LifecycleGame, patch: Partial<ZoneMapViewProps> = {}): ZoneMapViewProps {
  return {
    client: game.client,
    zone: 40,
    zones: [{ vnum: 40, name: 'The Mill' }],
    selected: null,
    dirty: false,
    canTravel: false,
    onOpenRoom: vi.fn(),
    onOpenPrototype: vi.fn(),
    onNewRoom: vi.fn(),
    onOpenZoneCommands: vi.fn(),
    onTravel: vi.fn(),
    ...patch,
  };
}

async function show(game: LifecycleGame, patch: Partial<ZoneMapViewProps> = {}) {
  const props = propsFor(game, patch);
  rendered = renderInPage(<ZoneMapView {...props} />);
  await settleAll();
  return props;
}

const text = () => document.body.textContent ?? '';
/** The boxes' buttons, each inside the box that carries its marks. */
const boxes = () => Array.from(document.querySelectorAll<SVGGElement>('g.wb-box__hit'));
const marked = (element: Element, mark: string) =>
  element.parentElement?.classList.contains(`wb-box--${mark}`);
const box = (vnum: number) => {
  const found = boxes().find((each) => each.getAttribute('aria-label')?.startsWith(`#${vnum} `));
  if (!found) throw new Error(`No box for room ${vnum}.`);
  return found;
};
const titleOf = (element: Element) => element.querySelector(':scope > title')?.textContent;
const button = buttonNamed;
const press = async (name: string) => {
  act(() => button(name).click());
  await settleAll();
};
const rightClick = (element: Element) => {
  const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
  act(() => void element.dispatchEvent(event));
  return event.defaultPrevented;
};
const draft = (vnum: number, patch: Partial<RoomRecord> = {}) => ({
  ...(millRooms.find((room) => room.vnum === vnum) as RoomRecord),
  ...patch,
});

describe('the builders’ zone map', () => {
  it('draws the ground floor of the zone with its doors, loops, badges and the rooms that failed', async () => {
    await show(millGame());
    expect(elementOf('.wb-map__kicker').textContent).toBe('WORLD BUILDER');
    expect(elementOf('h2').textContent).toBe('The Mill');
    expect(text()).toContain('Editing');
    expect(text()).toContain('5 rooms · 6 source rows');
    expect(Array.from(document.querySelectorAll('.wb-map__floors button'), (b) => b.textContent)).toEqual([
      'Level 0',
      'Level 1',
    ]);
    expect(boxes().map((each) => each.getAttribute('aria-label'))).toEqual([
      '#4000 The Mill Yard',
      '#4001 The Grinding Floor Beneath the Great Wheel',
      '#4003 A Dusty Corner · 2 indexed rows; opens the active prototype',
      '#4004 Cellar · There is no room #4004.',
    ]);
    expect(box(4001).parentElement?.querySelector('.wb-box__name')?.textContent).toBe('The Grinding Floor…');
    expect(titleOf(box(4003))).toBe('A Dusty Corner · 2 indexed rows; opens the active prototype');
    expect(titleOf(box(4004))).toBe('Cellar · There is no room #4004.');
    expect(marked(box(4004), 'failed')).toBe(true);
    expect(titleOf(elementOf('.wb-badge[data-room="4000"]'))).toBe('West → 3001 (outside this map)');
    expect(titleOf(elementOf('.wb-badge[data-room="4001"]'))).toBe('up → 4002 (another floor)');
    const edges = Array.from(document.querySelectorAll('.wb-edge'), (edge) => [
      edge.tagName,
      edge.classList.contains('wb-edge--door'),
      titleOf(edge),
    ]);
    expect(edges).toEqual([
      ['line', true, '4000 → 4001: north (ISDOOR)'],
      ['line', false, '4001 → 4000: south'],
      ['path', false, '4001 → 4001: east'],
    ]);
    expect(text()).toContain(
      'Some room details could not be loaded. Marked rooms retain their error; missing exits are not treated as an empty room.',
    );
    expect(text()).toContain('Select a room to edit it. Arrows show exit direction;');
  });

  it('opens a room by click, Enter or Space, and travels by a right click only when travel is offered', async () => {
    const game = millGame();
    const props = await show(game);
    act(() => box(4000).dispatchEvent(new MouseEvent('click', { bubbles: true })));
    for (const key of ['Enter', ' ', 'x'])
      act(() => box(4003).dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true })));
    expect(props.onOpenRoom).toHaveBeenCalledTimes(3);
    expect(vi.mocked(props.onOpenRoom).mock.calls).toEqual([[4000], [4003], [4003]]);
    expect(rightClick(box(4000))).toBe(false);
    rendered?.unmount();

    const travelling = await show(game, { canTravel: true, disabled: true });
    act(() => box(4000).dispatchEvent(new MouseEvent('click', { bubbles: true })));
    expect(travelling.onOpenRoom).not.toHaveBeenCalled();
    expect(rightClick(box(4001))).toBe(true);
    expect(travelling.onTravel).toHaveBeenCalledWith('room', 4001);
    expect(text()).toContain('Right-click a room or reset mob to travel there. ');
  });

  it('dims the rooms the find text misses and zooms within its limits', async () => {
    await show(millGame());
    typeInto(elementOf<HTMLInputElement>('input[aria-label="Find room on map"]'), 'YARD');
    expect(boxes().filter((each) => marked(each, 'dimmed')).length).toBe(3);
    typeInto(elementOf<HTMLInputElement>('input[aria-label="Find room on map"]'), '400');
    expect(boxes().filter((each) => marked(each, 'dimmed')).length).toBe(0);
    const svg = elementOf('svg.wb-diagram');
    const scale = () =>
      Number(svg.getAttribute('width')) / Number(svg.getAttribute('viewBox')?.split(' ')[2]);
    for (let i = 0; i < 10; i++) act(() => button('Zoom out').click());
    expect(scale()).toBeCloseTo(0.15);
    for (let i = 0; i < 12; i++) act(() => button('Zoom in').click());
    expect(scale()).toBeCloseTo(2);
  });

  it("draws the open room's draft, shows its floor, and sums up its exits and reset plans", async () => {
    const game = millGame();
    const selected = draft(4000, {
      name: 'The New Yard',
      exits: [...draft(4000).exits, { dir: 'north', to: 4003, key: -1, keywords: '', door: [] }],
    });
    const props = await show(game, { selected, dirty: true, canTravel: true });
    expect(text()).toContain('Draft edits');
    expect(box(4000).getAttribute('aria-label')).toBe('#4000 The New Yard');
    expect(marked(box(4000), 'selected')).toBe(true);
    // The corner wants the grinding floor's place north of the yard, so it stands one step right of it.
    expect(titleOf(box(4003))).toBe(
      'A Dusty Corner · 2 indexed rows; opens the active prototype · diagram position adjusted to avoid overlap',
    );
    const panel = elementOf('.wb-room');
    expect(panel.textContent).toContain('ROOM #4000');
    expect(panel.textContent).toContain('field · OUTDOORS');
    const exits = Array.from(panel.querySelectorAll('.wb-room__exits button'), (b) => [
      b.textContent,
      (b as HTMLButtonElement).disabled,
    ]);
    expect(exits).toEqual([
      ['north → 4001', false],
      ['West → 3001 · outside this map', true],
      ['north → 4003', false],
    ]);
    expect(Array.from(panel.querySelectorAll('.wb-plans li'), (li) => li.textContent)).toEqual([
      'the miller #4010 · world cap 1',
      '#4021 #4021 · world cap unknown · 40% chance · condition 1',
    ]);
    await press('the miller');
    await press('#4021');
    expect(vi.mocked(props.onOpenPrototype).mock.calls).toEqual([
      ['mob', 4010],
      ['obj', 4021],
    ]);
    expect(rightClick(button('the miller'))).toBe(true);
    expect(props.onTravel).toHaveBeenCalledWith('mob', 4010);
    await press("Edit this room's reset plans");
    expect(props.onOpenZoneCommands).toHaveBeenCalledWith(4000);
    expect(panel.querySelector('details')?.textContent).toBe(
      'Room descriptionSacks of grain lean on the wall.',
    );
  });

  it.each<[string, number, number[]]>([
    ['a room upstairs', 4002, [4002]],
    ['a room on the ground', 4003, [4000, 4001, 4003, 4004]],
  ])('shows the floor of %s', async (_case, vnum, shown) => {
    await show(millGame(), { selected: draft(vnum) });
    expect(boxes().map((each) => Number(each.getAttribute('aria-label')?.slice(1).split(' ')[0]))).toEqual(
      shown,
    );
    expect(elementOf('.wb-room').textContent).toContain(vnum === 4003 ? 'No exits' : 'down → 4001');
  });

  it('says when the reset plans are unavailable, and still draws the rooms', async () => {
    const game = millGame();
    game.replies['Builder.Resets'] = () => [
      ['Builder.Result', { ok: false, message: 'You cannot build in zone 40.' }],
    ];
    await show(game, { selected: draft(4001) });
    expect(boxes()).toHaveLength(4);
    expect(Array.from(document.querySelectorAll('.wb-plans'), (plan) => plan.textContent)).toEqual([
      'Mobs on resetReset plans unavailable.',
      'Objects on resetReset plans unavailable.',
    ]);
    expect(elementOf('.wb-room .form-error').textContent).toBe('You cannot build in zone 40.');
  });

  it('shows the progress while loading, and drops the load when the zone changes', async () => {
    const game = millGame();
    const get = game.replies['Builder.Get'];
    // The game never answers for the grinding floor, so the load waits there.
    game.replies['Builder.Get'] = (data) => (data.vnum === 4001 ? [] : get(data));
    const props = propsFor(game);
    rendered = renderInPage(<ZoneMapView {...props} />);
    expect(elementOf('[role="status"]').textContent).toBe('Loading permitted rooms…');
    expect(button('Refresh map').disabled).toBe(true);
    await settleAll();
    expect(elementOf('[role="status"]').textContent).toBe('Loading permitted rooms · 1 of 5');
    rendered.rerender(<ZoneMapView {...props} zone={-1} />);
    await settleAll();
    expect(text()).toContain('Choose one zone to see its map. The list view keeps every zone available.');
    expect(button('New room').disabled).toBe(true);
    expect(document.querySelector('[role="status"]')).toBeNull();
  });

  it('shows a failed load with Try again, which reads the zone again', async () => {
    const game = millGame();
    const list = game.replies['Builder.List'];
    game.replies['Builder.List'] = () => [['Builder.List', { rows: [[4000]], more: false }]];
    await show(game);
    expect(elementOf('.form-error').textContent).toBe('The room list is incomplete or invalid.');
    game.replies['Builder.List'] = list;
    await press('Try again');
    expect(boxes()).toHaveLength(4);
  });
});
