// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { dataEventReader, type DataEventBytes } from './dataEvent';

const ID = 'local-3-1700000000000';
const every = Array.from({ length: 256 }, (_, value) => value);

/** A payload as the host writes it: the id, then the bytes, no blanks. */
const hostText = (id: string, bytes: readonly number[]) =>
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
    ['blanks and fields in another order', `{ "bytes": [1, 2, 255], "id": "${ID}" }`, [1, 2, 255]],
    ['a value above 255', hostText(ID, [1, 256]), 'malformed'],
    ['a leading zero, which is not JSON', `{"id":"${ID}","bytes":[0255]}`, 'other'],
    ['a negative value', hostText(ID, [-1]), 'malformed'],
    ['a fraction', `{"id":"${ID}","bytes":[1.5]}`, 'malformed'],
    ['a string for bytes', `{"id":"${ID}","bytes":"AAE="}`, 'malformed'],
    ['an empty item', `{"id":"${ID}","bytes":[1,,2]}`, 'other'],
    ['a trailing comma', `{"id":"${ID}","bytes":[1,2,]}`, 'other'],
    ['four digits', `{"id":"${ID}","bytes":[1,1000]}`, 'malformed'],
    ['no closing brace', `{"id":"${ID}","bytes":[1,2]`, 'other'],
    ['text after the payload', `{"id":"${ID}","bytes":[1,2]}x`, 'other'],
    ['a cut-off payload', `{"id":"${ID}","bytes":[1,2`, 'other'],
    ['another connection', hostText('local-4-1700000000000', [1, 2]), 'other'],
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

  it('gives every read bytes of its own, untouched by later reads', () => {
    const read = dataEventReader(ID);
    const first = read(hostText(ID, [1, 2, 3]));
    const second = read(hostText(ID, [9, 9, 9, 9]));
    expect(asList(first)).toEqual([1, 2, 3]);
    expect(asList(second)).toEqual([9, 9, 9, 9]);
    if (first.kind === 'bytes') expect(first.bytes.buffer.byteLength).toBe(3);
  });
});
