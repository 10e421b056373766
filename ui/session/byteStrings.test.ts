// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { decodeByteString, decodeByteStrings, decodeFieldEncodings, latin1Bytes } from './byteStrings';

/** The byte-string form of a text: its UTF-8 bytes as characters 0-255. */
const byteString = (text: string) => String.fromCharCode(...new TextEncoder().encode(text));

describe('latin1Bytes', () => {
  it('keeps code units below 256 and writes "?" for the rest, twice for a surrogate pair', () => {
    expect([...latin1Bytes('aé€ÿ😀')]).toEqual([97, 233, 63, 255, 63, 63]);
  });
});

describe('decodeByteString', () => {
  it.each([
    ['UTF-8 bytes followed by a character above U+00FF', '\u00c3\u00a9€', 'é€'],
    ['plain ASCII', 'look north', 'look north'],
    ['a character above U+00FF ends a run of bytes', '\u00e2\u0082Ω\u00ac', 'â\u0082Ω\u00ac'],
    ['bytes that are not UTF-8 stay Latin-1', 'caf\u00e9', 'café'],
    ['a whole sentence', byteString('Ein Wächter grüßt dich 🙂'), 'Ein Wächter grüßt dich 🙂'],
  ])('%s', (_name, input, text) => {
    expect(decodeByteString(input)).toBe(text);
  });
});

describe('decodeByteStrings', () => {
  it('decodes every text through lists and record values, never keys', () => {
    const key = byteString('schlüssel');
    const value = { [key]: [byteString('grün'), 3, null, true, { deep: byteString('€') }] };
    expect(decodeByteStrings(value)).toEqual({ [key]: ['grün', 3, null, true, { deep: '€' }] });
    expect(decodeByteStrings(byteString('é'))).toBe('é');
    expect(decodeByteStrings(42)).toBe(42);
  });

  it('decodes data nested far deeper than the call stack reaches, lists and records alike', () => {
    let value: unknown = byteString('tief unten: ü');
    for (let level = 0; level < 100_000; level += 1) value = level % 2 === 0 ? [value] : { inner: value };
    let decoded = decodeByteStrings(value);
    for (let level = 100_000 - 1; level >= 0; level -= 1) {
      decoded = level % 2 === 0 ? (decoded as unknown[])[0] : (decoded as { inner: unknown }).inner;
    }
    expect(decoded).toBe('tief unten: ü');
  });

  it('keeps a "__proto__" entry as data and the order of every record', () => {
    const value = JSON.parse(`{"b": 1, "__proto__": "${byteString('é')}", "a": [2]}`) as object;
    const decoded = decodeByteStrings(value) as object;
    expect(Object.getPrototypeOf(decoded)).toBe(Object.prototype);
    expect(Object.entries(decoded)).toEqual([
      ['b', 1],
      ['__proto__', 'é'],
      ['a', [2]],
    ]);
  });
});

describe('decodeFieldEncodings', () => {
  const original = () => ({
    name: byteString('Kühn'),
    items: [{ label: byteString('rück') }, { label: byteString('Grünstein'), count: 2 }],
    note: byteString('ß'),
  });

  it('decodes only the addressed text of a copy and leaves the caller\u2019s value as it was', () => {
    const value = original();
    const decoded = decodeFieldEncodings(value, { 'items.1.label': 'c-byte-string' });
    expect(decoded).toEqual({
      ...original(),
      items: [original().items[0], { label: 'Grünstein', count: 2 }],
    });
    expect(value).toEqual(original());
  });

  it.each([
    ['a missing key', { 'items.1.missing': 'c-byte-string' }],
    ['an index past the end', { 'items.5.label': 'c-byte-string' }],
    ['a key on a list', { 'items.label': 'c-byte-string' }],
    ['a path through a text', { 'name.0': 'c-byte-string' }],
    ['a target that is not text', { 'items.1.count': 'c-byte-string' }],
    ['another encoding', { name: 'unicode' }],
    ['an inherited key', { 'items.0.constructor': 'c-byte-string' }],
  ])('skips %s', (_name, encodings) => {
    expect(decodeFieldEncodings(original(), encodings)).toEqual(original());
  });

  it('decodes several paths, list indexes at the top included', () => {
    expect(
      decodeFieldEncodings([byteString('ä'), byteString('ö')], {
        '1': 'c-byte-string',
        '0': 'c-byte-string',
      }),
    ).toEqual(['ä', 'ö']);
    expect(decodeFieldEncodings(original(), { name: 'c-byte-string', note: 'c-byte-string' })).toMatchObject({
      name: 'Kühn',
      note: 'ß',
    });
  });

  it('copies data nested far deeper than the call stack reaches', () => {
    let value: unknown = { text: byteString('ü') };
    for (let level = 0; level < 100_000; level += 1) value = [value];
    let decoded = decodeFieldEncodings(value, { '0.0.0': 'c-byte-string' });
    let shared = 0;
    for (let level = 0; level < 100_000; level += 1) {
      if (decoded === value) shared += 1;
      [decoded] = decoded as unknown[];
      [value] = value as unknown[];
    }
    expect(shared).toBe(0);
    expect(decoded).toEqual({ text: byteString('ü') });
  });

  it('writes a "__proto__" entry as data, without touching the prototype', () => {
    const value = JSON.parse(`{"__proto__": "${byteString('é')}"}`) as object;
    const encodings = JSON.parse('{"__proto__": "c-byte-string"}') as object;
    const decoded = decodeFieldEncodings(value, encodings) as Record<string, unknown>;
    expect(Object.getPrototypeOf(decoded)).toBe(Object.prototype);
    expect(Object.getOwnPropertyDescriptor(decoded, '__proto__')?.value).toBe('é');
  });

  it.each([
    ['encodings given as a list', original(), ['name']],
    ['encodings that are not a record', original(), 'c-byte-string'],
    ['a value that is text', byteString('é'), { '': 'c-byte-string' }],
    ['a value that is a number', 5, { '': 'c-byte-string' }],
  ])('returns the value itself, undecoded, for %s', (_name, value, encodings) => {
    expect(decodeFieldEncodings(value, encodings)).toBe(value);
  });
});
