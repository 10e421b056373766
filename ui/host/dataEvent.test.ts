// @vitest-environment node
import { describe, expect, it, vi } from 'vitest';
import { dataEventReader, type DataEventBytes } from './dataEvent';

const ID = 'local-3-1700000000000';
const every = Array.from({ length: 256 }, (_, value) => value);

/** A payload as the host writes it: the id, then the bytes as the characters of a string, no blanks. */
const hostText = (id: string, bytes: readonly number[]) =>
  `{"id":${JSON.stringify(id)},"bytes":${JSON.stringify(String.fromCharCode(...bytes))}}`;

/** A payload with the bytes as a list of numbers, as the host's stand-ins in tests write it. */
const listText = (id: string, bytes: readonly number[]) =>
  `{"id":${JSON.stringify(id)},"bytes":[${bytes.join(',')}]}`;

const asList = (read: DataEventBytes) => (read.kind === 'bytes' ? Array.from(read.bytes) : read.kind);

describe('reading a connection’s data events from their text', () => {
  it.each([
    ['every byte value', hostText(ID, every), every],
    ['one byte', hostText(ID, [0]), [0]],
    ['no bytes', hostText(ID, []), []],
    [
      'more than one read holds',
      hostText(
        ID,
        Array.from({ length: 40000 }, (_, i) => i % 251),
      ),
      Array.from({ length: 40000 }, (_, i) => i % 251),
    ],
    [
      'every escape a JSON writer may use',
      `{"id":"${ID}","bytes":"\\"\\\\\\/\\b\\f\\n\\r\\t\\u001B\\u00fF"}`,
      [34, 92, 47, 8, 12, 10, 13, 9, 27, 255],
    ],
    ['blanks and fields in another order', `{ "bytes": "\\u0001\\u0002\u00ff", "id": "${ID}" }`, [1, 2, 255]],
    ['a character past 255', `{"id":"${ID}","bytes":"a\u0100"}`, 'malformed'],
    ['an escape past 255', `{"id":"${ID}","bytes":"a\\u0100"}`, 'malformed'],
    ['a surrogate pair', `{"id":"${ID}","bytes":"\\ud83d\\ude00"}`, 'malformed'],
    ['a control character left unescaped, which is not JSON', `{"id":"${ID}","bytes":"a\u001bb"}`, 'other'],
    ['an escape JSON does not know', `{"id":"${ID}","bytes":"\\x41"}`, 'other'],
    ['a short \\u escape', `{"id":"${ID}","bytes":"\\u00f"}`, 'other'],
    ['no closing quote', `{"id":"${ID}","bytes":"ab}`, 'other'],
    ['a backslash at the end', `{"id":"${ID}","bytes":"ab\\`, 'other'],
    ['a number for bytes', `{"id":"${ID}","bytes":65}`, 'malformed'],
    ['a list of every byte value', listText(ID, every), every],
    ['a list with a value above 255', listText(ID, [1, 256]), 'malformed'],
    ['a list with a leading zero, which is not JSON', `{"id":"${ID}","bytes":[0255]}`, 'other'],
    ['a list with a negative value', listText(ID, [-1]), 'malformed'],
    ['a list with a fraction', `{"id":"${ID}","bytes":[1.5]}`, 'malformed'],
    ['a list with an empty item', `{"id":"${ID}","bytes":[1,,2]}`, 'other'],
    ['no closing brace', `{"id":"${ID}","bytes":"ab"`, 'other'],
    ['text after the payload', `{"id":"${ID}","bytes":"ab"}x`, 'other'],
    ['a cut-off payload', `{"id":"${ID}","bytes":"ab`, 'other'],
    ['another connection', hostText('local-4-1700000000000', [1, 2]), 'other'],
    ['another connection’s list', listText('local-4-1700000000000', [1, 2]), 'other'],
    ['an id that only begins like this one', hostText(`${ID}0`, [1]), 'other'],
    ['another id with escapes', hostText('a"b', [1]), 'other'],
    ['no payload object', 'null', 'other'],
  ])('%s', (_, text, expected) => {
    expect(asList(dataEventReader(ID)(text))).toEqual(expected);
  });

  it('reads ids that need escapes in JSON', () => {
    const id = 'tab\there "quoted" \\ é';
    expect(asList(dataEventReader(id)(hostText(id, [7, 8])))).toEqual([7, 8]);
    expect(asList(dataEventReader(id)(hostText('tab\there', [7])))).toBe('other');
  });

  it('reads the host’s own text without parsing it as JSON', () => {
    const parse = vi.spyOn(JSON, 'parse');
    try {
      const read = dataEventReader(ID);
      expect(asList(read(hostText(ID, every)))).toEqual(every);
      expect(asList(read(hostText('local-4-1700000000000', every)))).toBe('other');
      expect(parse).not.toHaveBeenCalled();
    } finally {
      parse.mockRestore();
    }
  });

  it('gives every read bytes of its own, untouched by later reads', () => {
    const read = dataEventReader(ID);
    const first = read(hostText(ID, [1, 2, 3]));
    const second = read(hostText(ID, [9, 9, 9, 9]));
    expect(asList(first)).toEqual([1, 2, 3]);
    expect(asList(second)).toEqual([9, 9, 9, 9]);
    if (first.kind === 'bytes') expect(first.bytes.buffer.byteLength).toBe(3);
  });
});
