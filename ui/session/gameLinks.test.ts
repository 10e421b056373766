// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { linkifyText, parseGameLink } from './gameLinks';

describe('parseGameLink', () => {
  it.each([
    ['varnholt://help/combat', { kind: 'help', value: 'combat' }],
    ['varnholt://help/magic%20missile', { kind: 'help', value: 'magic missile' }],
    ["varnholt://help/o'brien-2", { kind: 'help', value: "o'brien-2" }],
    ['varnholt://help/9lives', { kind: 'help', value: '9lives' }],
    [`varnholt://help/${'a'.repeat(80)}`, { kind: 'help', value: 'a'.repeat(80) }],
    ['https://varnholt.net/', { kind: 'web', value: 'https://varnholt.net/' }],
    ['HTTP://Varnholt.NET/Guide?a=1#top', { kind: 'web', value: 'http://varnholt.net/Guide?a=1#top' }],
    ['https://varnholt.net:8443/x/../y', { kind: 'web', value: 'https://varnholt.net:8443/y' }],
  ])('accepts %s', (target, link) => {
    expect(parseGameLink(target)).toEqual(link);
  });

  it.each([
    ['an empty target', ''],
    ['a help topic ending in an encoded space', 'varnholt://help/magic%20'],
    ['a help topic with "#"', 'varnholt://help/a%23b'],
    ['a raw "#" in a help target', 'varnholt://help/a#b'],
    ['a raw space', 'varnholt://help/magic missile'],
    ['a help topic beginning with "-"', 'varnholt://help/-x'],
    ['an empty help topic', 'varnholt://help/'],
    ['a help topic of 81 characters', `varnholt://help/${'a'.repeat(81)}`],
    ['a broken percent escape', 'varnholt://help/a%2'],
    ['a help target in capitals', 'VARNHOLT://help/combat'],
    ['a user name before the host', 'https://evil@varnholt.net/'],
    ['a password', 'https://:secret@varnholt.net/'],
    ['no host', 'http://'],
    ['a backslash', 'https://varnholt.net\\evil.example/'],
    ['a control character', 'https://varnholt.net/\u0007'],
    ['DEL', 'https://varnholt.net/\u007f'],
    ['a C1 control character', 'https://varnholt.net/\u0085'],
    ['another scheme', 'javascript:alert(1)'],
    ['a relative address', '//varnholt.net/'],
    ['an address over 2,048 characters', `https://varnholt.net/${'a'.repeat(2028)}`],
  ])('refuses %s', (_name, target) => {
    expect(parseGameLink(target)).toBeUndefined();
  });

  it('accepts an address of exactly 2,048 characters', () => {
    const target = `https://varnholt.net/${'a'.repeat(2027)}`;
    expect(target).toHaveLength(2048);
    expect(parseGameLink(target)?.kind).toBe('web');
  });
});

describe('linkifyText', () => {
  it.each([
    ['text without an address', 'You see nothing special.', [{ text: 'You see nothing special.' }]],
    ['an empty text', '', [{ text: '' }]],
    [
      'an address in a sentence, its full stop left out',
      'See https://varnholt.net/guide.',
      [
        { text: 'See ' },
        { text: 'https://varnholt.net/guide', href: 'https://varnholt.net/guide' },
        { text: '.' },
      ],
    ],
    [
      'an address holding a balanced pair of brackets, followed by ").',
      '(read https://en.example.org/wiki/Rune_(magic)).',
      [
        { text: '(read ' },
        {
          text: 'https://en.example.org/wiki/Rune_(magic)',
          href: 'https://en.example.org/wiki/Rune_(magic)',
        },
        { text: ').' },
      ],
    ],
    [
      'square and curly brackets',
      '[http://a.example/x] {https://b.example/y}',
      [
        { text: '[' },
        { text: 'http://a.example/x', href: 'http://a.example/x' },
        { text: '] {' },
        { text: 'https://b.example/y', href: 'https://b.example/y' },
        { text: '}' },
      ],
    ],
    [
      'several trailing marks',
      'Really? https://varnholt.net/?!',
      [
        { text: 'Really? ' },
        { text: 'https://varnholt.net/', href: 'https://varnholt.net/' },
        { text: '?!' },
      ],
    ],
    [
      'an address with a user name',
      'go to https://user@varnholt.net/ now',
      [{ text: 'go to https://user@varnholt.net/ now' }],
    ],
    ['an address not at a word boundary', 'xhttps://varnholt.net/', [{ text: 'xhttps://varnholt.net/' }]],
    [
      'addresses ended by quotes and angle brackets',
      '"https://a.example/"<http://b.example/>',
      [
        { text: '"' },
        { text: 'https://a.example/', href: 'https://a.example/' },
        { text: '"<' },
        { text: 'http://b.example/', href: 'http://b.example/' },
        { text: '>' },
      ],
    ],
    [
      'the address is normalised in href only',
      'HTTPS://VARNHOLT.NET',
      [{ text: 'HTTPS://VARNHOLT.NET', href: 'https://varnholt.net/' }],
    ],
  ])('%s', (_name, text, pieces) => {
    expect(linkifyText(text)).toEqual(pieces);
  });
});
