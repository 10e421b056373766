// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { keepInputAfterSend, linkedPlaySessions, sendTyped, type CommandSession } from './commandLine';
import { idleSessionData, type SessionData } from '../session/sessionData';

interface Sent {
  readonly calls: string[];
}

/** A session that records how it was asked to send. */
function recordingSession(
  id: string,
  data: Partial<SessionData> = {},
  options: { gameApiUrl?: string | null; withLines?: boolean } = {},
): CommandSession & Sent {
  const calls: string[] = [];
  return {
    id,
    calls,
    data: { ...idleSessionData, state: 'connected', ...data },
    gameApiUrl: options.gameApiUrl ?? null,
    send: (text, note, typed) => void calls.push(`send ${JSON.stringify([text, note, typed])}`),
    ...(options.withLines !== false && {
      sendLines: (lines: readonly string[]) => void calls.push(`lines ${JSON.stringify(lines)}`),
    }),
    connect: () => void calls.push('connect'),
    onData: () => () => undefined,
  };
}

describe('sendTyped', () => {
  it.each([
    ['one line', 'look;north', ['send ["look;north",null,true]']],
    ['three pasted lines', 'one\r\ntwo\nthree\n', ['lines ["one","two","three"]']],
    ['a line with "#wait"', 'first\n#wait 2', ['lines ["first","#wait 2"]']],
    ['blank lines inside', 'a\n\nb', ['lines ["a","","b"]']],
    ['a lone carriage return, which is no line break', 'say a\rb\r', ['send ["say ab",null,true]']],
    ['carriage returns among pasted lines', 'a\r\rb\nc\r\n', ['lines ["ab","c"]']],
  ])('%s', (_case, text, calls) => {
    const session = recordingSession('s1');
    sendTyped(session, text);
    expect(session.calls).toEqual(calls);
  });

  it('sends each line through send on a session that cannot send lines', () => {
    const mirror = recordingSession('s1', {}, { withLines: false });
    sendTyped(mirror, 'a\nb');
    expect(mirror.calls).toEqual(['send ["a",null,true]', 'send ["b",null,true]']);
  });
});

describe('keepInputAfterSend', () => {
  const status = { name: 'Aldric' };
  const inGame = recordingSession('s1', { status });
  const atLogin = recordingSession('s2');
  it.each([
    ['a command of a logged-in character', 'kill rat', false, [inGame], true, true],
    ['when the player keeps nothing', 'kill rat', false, [inGame], false, false],
    ['an empty text', '', false, [inGame], true, false],
    ['at a password prompt', 'hunter2', true, [inGame], true, false],
    ['a text with a secret', 'set Aldric passwd hunter2', false, [inGame], true, false],
    ['when one target is not logged in', 'kill rat', false, [inGame, atLogin], true, false],
    ['with no target', 'kill rat', false, [], true, false],
  ])('%s', (_case, text, prompt, sessions, keep, expected) => {
    expect(keepInputAfterSend(text, prompt, sessions, keep, ';')).toBe(expected);
  });
});

describe('linkedPlaySessions', () => {
  const live = 'wss://game.example/api/v1/session';
  const named = (id: string, name: string, url: string | null = live) =>
    recordingSession(id, { status: { name } }, { gameApiUrl: url });
  const aldric = named('s1', 'Aldric');
  const mirelle = named('s2', 'Mirelle');
  const sefa = named('s3', 'Sefa', null);
  const tamsin = named('s4', 'Tamsin');
  const all = [aldric, mirelle, sefa, tamsin];
  const on = (linkedNames: string[] = []) => ({ linkedPlay: true, linkedNames });

  it.each([
    ['off', { linkedPlay: false, linkedNames: [] }, 4, aldric, []],
    ['every window on the same game', on(), 4, aldric, [aldric, mirelle, tamsin]],
    ['the named characters only, ignoring case', on(['aldric', 'TAMSIN']), 4, mirelle, [aldric, tamsin]],
    ['one named character of two', on(['aldric']), 4, aldric, []],
    ['at most the window limit', on(), 2, aldric, [aldric, mirelle]],
    ['a lone window on its game', on(), 4, sefa, []],
    ['no reference', on(), 4, null, []],
  ])('%s', (_case, prefs, limit, reference, expected) => {
    expect(linkedPlaySessions(all, prefs, limit, reference)).toEqual(expected);
  });
});
