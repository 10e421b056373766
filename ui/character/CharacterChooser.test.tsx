import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { pretendLayout, renderInPage, type Rendered } from '../testing/testRender';
import { CharacterChooser, type CharacterChooserProps } from './CharacterChooser';

let rendered: Rendered | undefined;
let takeBackLayout: () => void = () => undefined;

function chooser(overrides: Partial<CharacterChooserProps> = {}) {
  const props: CharacterChooserProps = {
    forWindow: false,
    names: ['Aldric', 'Mirelle'],
    marks: { Aldric: true, Mirelle: false },
    desktop: true,
    onConnect: vi.fn(),
    onForget: vi.fn(),
    onNewCharacter: vi.fn(),
    onClose: vi.fn(),
    ...overrides,
  };
  rendered = renderInPage(<CharacterChooser {...props} />);
  return props;
}

const dialog = () => document.querySelector<HTMLElement>('[role="dialog"]');
const buttons = () => Array.from(dialog()?.querySelectorAll('button') ?? [], (button) => button.textContent);
const activeText = () => document.activeElement?.textContent;

function key(key: string) {
  act(() => {
    document.activeElement?.dispatchEvent(
      new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }),
    );
  });
}

beforeEach(() => {
  takeBackLayout = pretendLayout();
  vi.useFakeTimers({ toFake: ['requestAnimationFrame', 'cancelAnimationFrame'] });
});

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  takeBackLayout();
  vi.useRealTimers();
});

describe('the character chooser', () => {
  it('offers each saved name with its password choice in the desktop app, then the new-character buttons', () => {
    chooser();
    expect(dialog()?.getAttribute('aria-label')).toBe('Choose character');
    expect(dialog()?.querySelector('h2')?.textContent).toBe('Add character');
    expect(buttons()).toEqual([
      'Close',
      'Aldric',
      'Connect and update password',
      'Forget',
      'Mirelle',
      'Connect and save password',
      'Forget',
      'New character',
      'New character with save option',
    ]);
    expect(dialog()?.textContent).toContain(
      'Choose a saved name, or decide whether a new character should offer to save its details after login. Use ↑/↓ and Enter.',
    );
    expect(dialog()?.querySelector('[aria-label="Forget Mirelle"]')).not.toBeNull();
  });

  it('in a browser remembers names only', () => {
    chooser({ desktop: false, forWindow: true, names: ['Aldric'] });
    expect(dialog()?.querySelector('h2')?.textContent).toBe('Another character');
    expect(buttons()).toEqual(['Close', 'Aldric', 'Forget', 'New character', 'Connect and remember name']);
    expect(dialog()?.textContent).toContain(
      'Choose a saved name or connect another character. You enter the password each time; the web client remembers names only.',
    );
  });

  it('focuses the first choice on the next frame, and Up and Down go round the choices', () => {
    chooser();
    act(() => vi.advanceTimersToNextFrame());
    expect(activeText()).toBe('Aldric');
    const visited = [];
    for (const direction of ['ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowUp', 'ArrowUp']) {
      key(direction);
      visited.push(activeText());
    }
    expect(visited).toEqual([
      'Mirelle',
      'New character',
      'New character with save option',
      'Aldric',
      'New character with save option',
      'New character',
    ]);
  });

  it('connects, forgets and closes as chosen', () => {
    const props = chooser();
    const click = (text: string, index = 0) =>
      act(() =>
        Array.from(dialog()?.querySelectorAll('button') ?? [])
          .filter((button) => button.textContent === text)
          .at(index)
          ?.click(),
      );
    click('Mirelle');
    click('Connect and save password');
    click('Forget', 1);
    click('New character with save option');
    expect(props.onConnect).toHaveBeenNthCalledWith(1, 'Mirelle', false);
    expect(props.onConnect).toHaveBeenNthCalledWith(2, 'Mirelle', true);
    expect(props.onForget).toHaveBeenCalledWith('Mirelle');
    expect(props.onNewCharacter).toHaveBeenCalledWith(true);

    act(() => dialog()?.dispatchEvent(new MouseEvent('mousedown', { bubbles: true })));
    expect(props.onClose).not.toHaveBeenCalled();
    act(() =>
      document.querySelector('.modal-back')?.dispatchEvent(new MouseEvent('mousedown', { bubbles: true })),
    );
    expect(props.onClose).toHaveBeenCalledOnce();
  });
});
