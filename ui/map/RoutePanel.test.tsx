import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { renderInPage, type Rendered } from '../testing/testRender';
import { RoutePanel, type RoutePanelProps } from './RoutePanel';
import { testWorld } from '../testing/worldTesting';

// 1 -e-> 2 -e(gate)-> 3 ; 1 -s-> 4 (deathtrap) ; 5 unknown ; 6 unreachable
const world = testWorld([
  [
    1,
    false,
    [
      [1, 2],
      [2, 4],
    ],
  ],
  [2, false, [[1, 3, 1, 'gate']]],
  [3, false, []],
  [4, true, []],
  [5, null, []],
  [6, false, []],
]);

let rendered: Rendered | undefined;
afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

function panel(patch: Partial<RoutePanelProps>) {
  const calls = { send: vi.fn(), walk: vi.fn(), close: vi.fn() };
  rendered = renderInPage(
    <RoutePanel
      world={world}
      characterName="Aldric"
      level={6}
      currentRoom={1}
      clickedRoom={3}
      popout={false}
      {...calls}
      {...patch}
    />,
  );
  return { calls, text: () => rendered?.container.textContent ?? '', container: rendered.container };
}

const button = (container: HTMLElement, label: string) =>
  Array.from(container.querySelectorAll('button')).find((b) => b.textContent === label) as HTMLButtonElement;

describe('the route panel', () => {
  it.each([
    [{ clickedRoom: null }, 'Click a room to see it and a safe walking route.'],
    [{ currentRoom: null }, 'Log a character in to walk here.'],
    [
      { clickedRoom: 5 },
      'Refresh the map from an updated game export before walking: deathtrap data is missing.',
    ],
    [{ clickedRoom: 1 }, 'Aldric is here.'],
    [{ clickedRoom: 6 }, "No safe walking route from Aldric's room."],
    [{ clickedRoom: 4 }, '⚠ Deathtrap. Walking into this room is blocked.'],
    [{ clickedRoom: 3 }, '2 steps: 2e'],
    [{ level: 31, clickedRoom: 6 }, 'Aldric is an immortal, so this uses the goto command.'],
  ] as [Partial<RoutePanelProps>, string][])('shows %j', (patch, text) => {
    expect(panel(patch).text()).toContain(text);
  });

  it('walks or goes there and closes, except in a pop-out', () => {
    const main = panel({ level: 35 });
    act(() => button(main.container, 'Walk Aldric there').click());
    expect(main.calls.walk).toHaveBeenCalledWith([1, 1]);
    expect(main.calls.close).toHaveBeenCalledTimes(1);
    expect(button(main.container, 'Walk Aldric there').className).toBe('');
    act(() => button(main.container, 'Go to this room (goto 3)').click());
    expect(main.calls.send).toHaveBeenCalledWith('goto 3');
    rendered?.unmount();
    const popout = panel({ popout: true });
    expect(button(popout.container, 'Walk Aldric there').className).toBe('primary');
    act(() => button(popout.container, 'Walk Aldric there').click());
    expect(popout.calls.close).not.toHaveBeenCalled();
  });

  it('copies the game alias, or shows it to copy by hand', async () => {
    const writeText = vi.fn(() => Promise.resolve());
    vi.stubGlobal('navigator', { clipboard: { writeText } });
    const { container } = panel({});
    await act(async () => button(container, 'Copy for game alias').click());
    expect(writeText).toHaveBeenCalledWith('e*open east*e');
    expect(container.textContent).toContain('Copied 3 commands. Paste after alias <name> in the game.');
    writeText.mockImplementation(() => Promise.reject(new Error('Denied.')));
    await act(async () => button(container, 'Copy for game alias').click());
    expect(container.textContent).toContain('Could not copy directions. Select and copy the text below.');
    expect(
      (container.querySelector('[aria-label="Directions for game alias"]') as HTMLTextAreaElement).value,
    ).toBe('e*open east*e');
    vi.unstubAllGlobals();
  });

  it('saves a client alias, or says why it could not', async () => {
    const saveAlias = vi.fn((name: string) =>
      name === 'taken'
        ? Promise.reject(new Error('The alias "taken" already exists.'))
        : Promise.resolve('Aldric'),
    );
    const { container } = panel({ saveAlias });
    act(() => button(container, 'Save route as client alias').click());
    const input = container.querySelector('input') as HTMLInputElement;
    expect(input.maxLength).toBe(63);
    expect(button(container, 'Save alias').disabled).toBe(true);
    const type = (value: string) =>
      act(() => {
        Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')?.set?.call(input, value);
        input.dispatchEvent(new Event('input', { bubbles: true }));
      });
    type('taken');
    await act(async () => button(container, 'Save alias').click());
    expect(container.querySelector('[role="alert"]')?.textContent).toBe('The alias "taken" already exists.');
    type('  home ');
    await act(async () => button(container, 'Save alias').click());
    expect(saveAlias).toHaveBeenLastCalledWith('home', ['e', 'open east', 'e']);
    expect(container.textContent).toContain('Saved "home" in the Aldric profile.');
  });
});
