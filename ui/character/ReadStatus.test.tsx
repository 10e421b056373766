import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { elementOf, renderInPage, type Rendered } from '../testing/testRender';
import { testSession } from '../testing/gameSessionTesting';
import { ReadStatus } from './ReadStatus';

let rendered: Rendered | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

describe('ReadStatus', () => {
  it('speaks the status on every press, alternating "Status again." while it is unchanged', () => {
    const { session, pipes } = testSession('telnet');
    session.connect();
    const pipe = pipes[0];
    pipe.handlers.open();
    rendered = renderInPage(<ReadStatus session={session} />);
    const button = elementOf<HTMLButtonElement>(
      'button[aria-label="Read status for room, exits and health"]',
    );
    const spoken = () =>
      elementOf('[role="status"][aria-live="polite"][aria-label="Requested character status"]').textContent;
    const press = () => act(() => button.click());

    expect(button.textContent).toBe('Read status');
    expect(spoken()).toBe('');
    press();
    const notInGame = 'Room, exits and health are available after you enter the game.';
    expect(spoken()).toBe(notInGame);
    press();
    expect(spoken()).toBe(`Status again. ${notInGame}`);
    press();
    expect(spoken()).toBe(notInGame);

    act(() => {
      pipe.gmcp('Char.Status', { name: 'Aldric' });
      pipe.gmcp('Char.Vitals', { hp: 12, maxhp: 30 });
      pipe.gmcp('Room.Info', { name: 'The Square', exits: { u: 9 } });
    });
    press();
    const inGame = 'Aldric. The Square. Reported exits are up. Health is 12 of 30 hit points.';
    expect(spoken()).toBe(inGame);
    press();
    expect(spoken()).toBe(`Status again. ${inGame}`);
  });
});
