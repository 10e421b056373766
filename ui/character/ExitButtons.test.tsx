import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { renderInPage, type Rendered } from '../testing/testRender';
import { ExitButtons } from './ExitButtons';
import { testSession } from '../testing/gameSessionTesting';

let rendered: Rendered | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

describe('ExitButtons', () => {
  const row = () => document.querySelector('[role="group"][aria-label="Room exits"]');
  const buttons = () => Array.from(row()?.querySelectorAll('button') ?? []);

  function standing() {
    const { session, pipes } = testSession('telnet');
    session.connect();
    pipes[0].handlers.open();
    rendered = renderInPage(<ExitButtons session={session} />);
    return { session, pipe: pipes[0] };
  }

  it('shows once a character stands in a room with exits, and moves on a press', () => {
    const { session, pipe } = standing();
    act(() => session.update({ room: { num: 1, exits: { n: 2, e: 3 } } }));
    expect(row()).toBeNull();

    act(() => session.update({ status: { name: 'Aldric' } }));
    expect(buttons().map((button) => [button.textContent, button.getAttribute('aria-label')])).toEqual([
      ['N', 'Move north'],
      ['E', 'Move east'],
    ]);
    act(() => buttons()[1].click());
    expect(pipe.lines()).toEqual(['e']);
  });

  it('sends nothing for an exit that went away, and is disabled at a password prompt', () => {
    const { session, pipe } = standing();
    act(() => session.update({ status: { name: 'Aldric' }, room: { num: 1, exits: { n: 2, e: 3 } } }));
    const east = buttons()[1];
    session.update({ room: { num: 2, exits: { n: 4 } } });
    act(() => east.click());
    expect(pipe.lines()).toEqual([]);

    act(() => session.update({ passwordPrompt: true }));
    expect(buttons().every((button) => button.disabled)).toBe(true);
  });
});
