// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { gmcpPayload, parseGmcpPayload, type JsonValue } from './gmcpMessage';

describe('gmcpPayload', () => {
  it.each<[string, JsonValue | undefined, string]>([
    ['Core.Ping', undefined, 'Core.Ping'],
    ['Group', null, 'Group null'],
    ['Client.Options', { line_tags: true, media: true }, 'Client.Options {"line_tags":true,"media":true}'],
    ['Say', 'café', 'Say "café"'],
    ['Say', 'Ā€\uffff', 'Say "\\u0100\\u20ac\\uffff"'],
    ['Say', '🐺', 'Say "\\ud83d\\udc3a"'],
    ['Say', 'a\u2028b"\\', 'Say "a\\u2028b\\"\\\\"'],
  ])('%s with %j', (pkg, data, payload) => {
    expect(gmcpPayload(pkg, data)).toBe(payload);
  });

  it('writes only characters up to U+00FF, and JSON that reads back as the data', () => {
    const data = { name: 'Ōkami ⚔ 🐺 ÿ', lone: '\ud800' };
    const payload = gmcpPayload('X', data);
    expect([...payload].every((c) => c.charCodeAt(0) < 0x100)).toBe(true);
    expect(parseGmcpPayload(payload)).toEqual({ package: 'X', data });
  });
});

describe('parseGmcpPayload', () => {
  it.each([
    ['Room.Info', { package: 'Room.Info' }],
    ['Char.Vitals {"hp":1}', { package: 'Char.Vitals', data: { hp: 1 } }],
    ['Room.Mobs []', { package: 'Room.Mobs', data: [] }],
    ['Pkg  "two spaces"', { package: 'Pkg', data: 'two spaces' }],
    ['Pkg ', undefined],
    ['Pkg {broken', undefined],
    ['Pkg {"a":1} trailing', undefined],
  ])('%j', (text, message) => {
    expect(parseGmcpPayload(text)).toEqual(message);
  });
});
