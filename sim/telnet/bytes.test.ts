import { describe, expect, it } from 'vitest';
import { encodeGameText, escapeIac, gmcpMessage, subnegotiation } from './bytes';

describe('telnet byte helpers', () => {
  it.each<[string, Uint8Array, number[]]>([
    ['data without 255 stays as it is', Uint8Array.of(1, 2, 3), [1, 2, 3]],
    ['every 255 is doubled', Uint8Array.of(255, 0, 255, 255), [255, 255, 0, 255, 255, 255, 255]],
  ])('escapeIac: %s', (_, input, expected) => {
    expect([...escapeIac(input)]).toEqual(expected);
  });

  it('doubles 255 inside a subnegotiation but not in its frame', () => {
    expect([...subnegotiation(201, Uint8Array.of(0x41, 255, 0x42))]).toEqual([
      255, 250, 201, 0x41, 255, 255, 0x42, 255, 240,
    ]);
  });

  it('sends GMCP as UTF-8 and game text with CR LF line ends', () => {
    expect([...gmcpMessage('Comm.Channel', { text: '€' })]).toEqual([
      255,
      250,
      201,
      ...Buffer.from('Comm.Channel {"text":"€"}'),
      255,
      240,
    ]);
    expect([...encodeGameText('a\nb\r\n')]).toEqual([...Buffer.from('a\r\nb\r\n')]);
  });
});
