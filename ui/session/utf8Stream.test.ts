// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { decodeUtf8 } from './utf8Stream';

const bytes = (...values: number[]) => Uint8Array.from(values);
const latin1 = (...values: number[]) => String.fromCharCode(...values);

describe('decodeUtf8', () => {
  it.each([
    ['plain ASCII', bytes(0x41, 0x20, 0x7e), 'A ~'],
    [
      'two, three and four byte sequences',
      bytes(0xc3, 0xa9, 0xe2, 0x82, 0xac, 0xf0, 0x9f, 0x98, 0x80),
      'é€😀',
    ],
    [
      'the smallest and largest of each length',
      bytes(0xc2, 0x80, 0xdf, 0xbf, 0xe0, 0xa0, 0x80),
      '\u0080\u07ff\u0800',
    ],
    ['the last code point', bytes(0xf4, 0x8f, 0xbf, 0xbf), '\u{10ffff}'],
    ['a byte-order mark is text', bytes(0xef, 0xbb, 0xbf, 0x41), '\ufeffA'],
    ['an overlong two-byte form', bytes(0xc0, 0x80), latin1(0xc0, 0x80)],
    ['an overlong three-byte form', bytes(0xe0, 0x80, 0x80), latin1(0xe0, 0x80, 0x80)],
    ['an encoded surrogate', bytes(0xed, 0xa0, 0x80), latin1(0xed, 0xa0, 0x80)],
    ['an overlong four-byte form', bytes(0xf0, 0x8f, 0xbf, 0xbf), latin1(0xf0, 0x8f, 0xbf, 0xbf)],
    ['a code point above U+10FFFF', bytes(0xf4, 0x90, 0x80, 0x80), latin1(0xf4, 0x90, 0x80, 0x80)],
    ['lead bytes that never begin a sequence', bytes(0xc1, 0xf5, 0xff), latin1(0xc1, 0xf5, 0xff)],
    ['a lone continuation byte', bytes(0x41, 0x80, 0x42), 'A\u0080B'],
    ['decoding resumes at the very next byte', bytes(0xe2, 0x28, 0xa1), 'â(¡'],
    ['a broken lead before a whole sequence', bytes(0xc3, 0xc3, 0xa9), 'Ãé'],
    ['a sequence cut off by the end', bytes(0x41, 0xe2, 0x82), 'Aâ\u0082'],
    ['Latin-1 text among UTF-8', bytes(0xc3, 0xa9, 0xe9, 0x74, 0xe9, 0xe2, 0x82, 0xac), 'éété€'],
  ])('%s', (_name, input, text) => {
    expect(decodeUtf8(input)).toEqual({ text, rest: 0 });
  });

  it.each([
    ['a complete sequence at the end', bytes(0x41, 0xc3, 0xa9), 'Aé', 0],
    ['the first of two bytes', bytes(0x41, 0xc3), 'A', 1],
    ['two of three bytes', bytes(0xe2, 0x82), '', 2],
    ['three of four bytes', bytes(0x41, 0xf0, 0x9f, 0x98), 'A', 3],
    ['a cut-off sequence that is already broken', bytes(0x41, 0xe0, 0x80), 'Aà\u0080', 0],
    ['a cut-off sequence behind a broken one', bytes(0xc3, 0x41, 0xe2), 'ÃA', 1],
    ['continuation bytes with no lead', bytes(0x80, 0x80, 0x80), latin1(0x80, 0x80, 0x80), 0],
  ])('streaming: %s', (_name, input, text, rest) => {
    expect(decodeUtf8(input, true)).toEqual({ text, rest });
  });

  it('streams any input cut anywhere to the same text as decoding it whole', () => {
    // Bytes drawn mostly from lead and continuation values, so that sequences are often cut or broken.
    let seed = 7;
    const random = () => {
      seed = (seed * 1103515245 + 12345) & 0x7fffffff;
      return seed / 0x80000000;
    };
    const pool = [
      0x41, 0x80, 0x8f, 0x9f, 0xa0, 0xbf, 0xc2, 0xc3, 0xdf, 0xe0, 0xe2, 0xed, 0xef, 0xf0, 0xf4, 0xf5,
    ];
    for (let round = 0; round < 300; round += 1) {
      const input = Uint8Array.from(
        { length: 1 + Math.floor(random() * 12) },
        () => pool[Math.floor(random() * pool.length)],
      );
      const whole = decodeUtf8(input).text;
      for (let cut = 0; cut <= input.length; cut += 1) {
        const first = decodeUtf8(input.subarray(0, cut), true);
        const second = decodeUtf8(input.subarray(cut - first.rest));
        expect(first.text + second.text).toBe(whole);
      }
    }
  });
});
