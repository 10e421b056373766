import { describe, expect, it, vi } from 'vitest';
import { testSession, type TestPipe } from '../testing/gameSessionTesting';
import { armLoginAutomation, onFirstCharacterName, shouldOfferSave } from './loginAutomation';

const IAC = 255;
const WILL = 251;
const WONT = 252;
const GA = 249;
const ECHO = 1;

/** A telnet session with login automation armed before it connects, as a new window's is. */
function armed(name?: string, password?: string) {
  const { session, pipes } = testSession('telnet');
  const stop = armLoginAutomation(session, name, password);
  session.connect();
  const pipe = pipes[0];
  pipe.handlers.open();
  return { session, pipe, pipes, stop };
}

const askName = (pipe: TestPipe) => {
  pipe.text('By what name do you wish to be known? ');
  pipe.bytes(IAC, GA);
};
const askPassword = (pipe: TestPipe) => {
  pipe.bytes(IAC, WILL, ECHO);
  pipe.text('Password: ');
  pipe.bytes(IAC, GA);
};
const passwordTaken = (pipe: TestPipe) => pipe.bytes(IAC, WONT, ECHO);

describe('answering the name question', () => {
  it.each([
    ['as a prompt', ['Welcome.\r\nBy what name do you wish to be known? ']],
    ['still partial', ['Welcome.\r\nby what NAME do you wish to be known?']],
    [
      'split between the last line and the partial line',
      ['Welcome.\r\nBy what name do', ' you wish', ' to be known? '],
    ],
    ['broken across a line end', ['Welcome.\r\nBy what name do you\r\n', ' wish to be known? ']],
  ])('finds the question %s and sends the name once', (_case, chunks) => {
    const { pipe } = armed('Aldric');
    for (const chunk of chunks) pipe.text(chunk);
    expect(pipe.lines()).toEqual(['Aldric']);
  });

  it('sends the name once even when the question comes again', () => {
    const { pipe } = armed('Aldric');
    askName(pipe);
    pipe.text('There is no character named Aldric in this local game.\r\n');
    askName(pipe);
    expect(pipe.lines()).toEqual(['Aldric']);
  });

  it('sends nothing once the character is logged in, nor after the watchers were stopped', () => {
    const loggedIn = armed('Aldric');
    loggedIn.pipe.gmcp('Char.Status', { name: 'Aldric' });
    askName(loggedIn.pipe);
    expect(loggedIn.pipe.lines()).toEqual([]);

    const stopped = armed('Aldric');
    stopped.stop();
    askName(stopped.pipe);
    expect(stopped.pipe.lines()).toEqual([]);
  });

  it('does not take the question of an earlier connection for a new one', () => {
    const { session, pipes } = testSession('telnet');
    session.connect();
    pipes[0].handlers.open();
    pipes[0].text('By what name do you wish to be known? ');
    pipes[0].handlers.close('The game closed the connection.');

    armLoginAutomation(session, 'Aldric');
    session.connect();
    pipes[1].handlers.open();
    pipes[1].text('Welcome back.\r\n');
    expect(pipes[1].lines()).toEqual([]);
    askName(pipes[1]);
    expect(pipes[1].lines()).toEqual(['Aldric']);
  });

  it('reads only the end of a partial line that keeps growing, and still finds the question there', () => {
    const { session, pipe } = armed('Aldric');
    const whole = vi.spyOn(session, 'partial', 'get');
    const end = vi.spyOn(session, 'partialEnd');
    for (let chunk = 0; chunk < 200; chunk += 1) pipe.text('x'.repeat(4096));
    pipe.text('By what name do you wish to be known? ');
    expect(pipe.lines()).toEqual(['Aldric']);
    expect(whole).not.toHaveBeenCalled();
    expect(Math.max(...end.mock.calls.map(([length]) => length))).toBeLessThanOrEqual(256);
  });

  it('leaves a name the game cannot take unsent', () => {
    const { pipe } = armed('Al dric');
    askName(pipe);
    expect(pipe.lines()).toEqual([]);
  });
});

describe('answering the password prompt', () => {
  it('sends the stored password raw at the first prompt, and leaves a second prompt to the player', () => {
    const { session, pipe } = armed('Aldric', 'greatsword');
    askName(pipe);
    askPassword(pipe);
    passwordTaken(pipe);
    pipe.text('Wrong password.\r\n');
    askPassword(pipe);

    expect(pipe.lines()).toEqual(['Aldric', 'greatsword']);
    // Nothing of the password shows in the game text.
    expect(
      session.lines
        .slice()
        .map((line) => line.text)
        .join('\n'),
    ).not.toContain('greatsword');
  });

  it('sends nothing when the character logs in before any prompt, or when the session closes', () => {
    const loggedIn = armed(undefined, 'greatsword');
    loggedIn.pipe.gmcp('Char.Status', { name: 'Aldric' });
    askPassword(loggedIn.pipe);
    expect(loggedIn.pipe.lines()).toEqual([]);

    const closed = armed(undefined, 'greatsword');
    closed.pipe.handlers.close('Gone.');
    closed.session.connect();
    closed.pipes[1].handlers.open();
    askPassword(closed.pipes[1]);
    expect(closed.pipes[1].lines()).toEqual([]);
  });
});

describe('the first character name', () => {
  it('is reported once, and never after stopping', () => {
    const { session } = testSession('telnet');
    const seen = vi.fn();
    onFirstCharacterName(session, seen);
    const stopped = vi.fn();
    onFirstCharacterName(session, stopped)();

    session.update({ status: { level: 6 } });
    session.update({ status: { name: '' } });
    session.update({ status: { name: 'Aldric' } });
    session.update({ status: { name: 'Mirelle' } });

    expect(seen.mock.calls).toEqual([['Aldric']]);
    expect(stopped).not.toHaveBeenCalled();
  });
});

describe('whether to offer saving after a login', () => {
  it.each([
    [true, false, null, true],
    [true, false, 'greatsword', false],
    [true, true, 'greatsword', true],
    [false, false, null, false],
    [false, true, null, true],
  ])('desktop %s, chosen %s, stored %s: %s', (desktop, chosen, stored, offer) => {
    expect(shouldOfferSave(desktop, chosen, stored)).toBe(offer);
  });
});
