// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { alertLine, commandEchoLine, disconnectedLine, engineErrorLine, gmcpTooLargeLine } from './gameLine';

const echoStyle = { fg: 11, bg: null, bold: false, italic: false, underline: false, inverse: false };
const noteStyle = { ...echoStyle, fg: 8, italic: true };
const alertStyle = { ...echoStyle, fg: 9, bold: true };

describe('lines the client writes itself', () => {
  it('echoes a typed command in bright yellow, with a note that is not part of its text', () => {
    expect(commandEchoLine('kill guard', { note: 'alias k', typed: true })).toEqual({
      text: 'kill guard',
      runs: [
        { text: 'kill guard', style: echoStyle },
        { text: '   [alias k]', style: noteStyle },
      ],
      tag: 'echo',
      typed: true,
    });
    expect(commandEchoLine('look')).toEqual({
      text: 'look',
      runs: [{ text: 'look', style: echoStyle }],
      tag: 'echo',
    });
    expect(commandEchoLine('')).toEqual({ text: '', runs: [], tag: 'echo' });
  });

  it.each([
    [disconnectedLine(), '*** Disconnected ***'],
    [disconnectedLine(''), '*** Disconnected ***'],
    [
      disconnectedLine('could not reach the game server'),
      '*** Disconnected: could not reach the game server ***',
    ],
    [engineErrorLine('no such room'), '*** Engine error: no such room ***'],
    [engineErrorLine(undefined), '*** Engine error: invalid packet ***'],
    [gmcpTooLargeLine(), '*** A game message was too large and was ignored ***'],
    [alertLine('Careful.'), 'Careful.'],
  ])('writes %j in bold bright red', (line, text) => {
    expect(line).toEqual({ text, runs: [{ text, style: alertStyle }], tag: 'echo' });
  });
});
