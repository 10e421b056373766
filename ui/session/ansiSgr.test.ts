// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { applySgr } from './ansiSgr';
import { DEFAULT_STYLE, internStyle, MAX_SHARED_STYLES, xtermColor, type TextStyle } from './styleTable';

const look = (changes: Partial<TextStyle>) => internStyle({ ...DEFAULT_STYLE, ...changes });
const busy = look({ fg: 3, bg: 4, bold: true, italic: true, underline: true, inverse: true });

describe('applySgr', () => {
  it.each<[string, TextStyle, string, Partial<TextStyle>]>([
    ['an empty parameter text resets', busy, '', {}],
    ['0 resets', busy, '0', {}],
    ['an empty parameter counts as 0', busy, ';1', { bold: true }],
    ['bold and a colour in one sequence', DEFAULT_STYLE, '1;31', { bold: true, fg: 1 }],
    [
      'italic, underline and inverse',
      DEFAULT_STYLE,
      '3;4;7',
      { italic: true, underline: true, inverse: true },
    ],
    ['22, 23, 24 and 27 turn the flags off', busy, '22;23;24;27', { fg: 3, bg: 4 }],
    ['normal and bright foregrounds', DEFAULT_STYLE, '30;97', { fg: 15 }],
    ['bright foreground 90 is palette 8', DEFAULT_STYLE, '90', { fg: 8 }],
    ['normal and bright backgrounds', DEFAULT_STYLE, '47;100', { bg: 8 }],
    ['background 40 and bright 107', DEFAULT_STYLE, '107;40', { bg: 0 }],
    [
      '39 and 49 clear the colours',
      busy,
      '39;49',
      { bold: true, italic: true, underline: true, inverse: true },
    ],
    ['a 256-colour foreground from the cube', DEFAULT_STYLE, '38;5;196', { fg: 'rgb(255,0,0)' }],
    ['a 256-colour index below 16 stays a palette index', DEFAULT_STYLE, '38;5;9', { fg: 9 }],
    ['a 256-colour background grey', DEFAULT_STYLE, '48;5;232', { bg: 'rgb(8,8,8)' }],
    ['a true-colour foreground', DEFAULT_STYLE, '38;2;255;160;90', { fg: 'rgb(255,160,90)' }],
    ['true-colour numbers are kept as given', DEFAULT_STYLE, '48;2;300;007;0', { bg: 'rgb(300,7,0)' }],
    ['a colour index above 255 is ignored', look({ fg: 2 }), '38;5;300;1', { fg: 2, bold: true }],
    ['38;5 without an index: the 5 is read as a code', DEFAULT_STYLE, '38;5', {}],
    ['38 with an unknown mode: the next number is a code', DEFAULT_STYLE, '38;1', { bold: true }],
    ['48;2 with only two numbers: they are read as codes', DEFAULT_STYLE, '48;2;1;31', { bold: true, fg: 1 }],
    ['an empty index counts as 0', DEFAULT_STYLE, '38;5;;1', { fg: 0, bold: true }],
    ['a non-number matches nothing', DEFAULT_STYLE, '?25;31', { fg: 1 }],
    ['a non-number is no colour index', DEFAULT_STYLE, '38;5;?9;4', { underline: true }],
    ['unsupported codes are ignored', look({ fg: 5 }), '2;5;9;21;53', { fg: 5 }],
    ['codes apply left to right', DEFAULT_STYLE, '31;0;32', { fg: 2 }],
  ])('%s', (_name, before, parameters, after) => {
    expect(applySgr(before, parameters)).toBe(look(after));
  });

  it('returns the same style when nothing changes', () => {
    const bold = look({ bold: true });
    expect(applySgr(bold, '1')).toBe(bold);
    expect(applySgr(bold, '5')).toBe(bold);
  });
});

describe('xtermColor', () => {
  it.each([
    [0, 0],
    [15, 15],
    [16, 'rgb(0,0,0)'],
    [108, 'rgb(135,175,135)'],
    [196, 'rgb(255,0,0)'],
    [231, 'rgb(255,255,255)'],
    [232, 'rgb(8,8,8)'],
    [255, 'rgb(238,238,238)'],
    [256, undefined],
    [-1, undefined],
    [1.5, undefined],
  ])('%d is %j', (index, colour) => {
    expect(xtermColor(index)).toBe(colour);
  });
});

describe('internStyle', () => {
  it('shares one frozen record per look', () => {
    const a = internStyle({ ...DEFAULT_STYLE, fg: 'rgb(1,2,3)', underline: true });
    expect(internStyle({ ...DEFAULT_STYLE, underline: true, fg: 'rgb(1,2,3)' })).toBe(a);
    expect(Object.isFrozen(a)).toBe(true);
    expect(internStyle({ ...DEFAULT_STYLE, fg: 'rgb(1,2,3)' })).not.toBe(a);
  });

  it('keeps working past the table limit, with unshared copies of new looks', () => {
    const earlier = look({ fg: 4, italic: true });
    const looks: TextStyle[] = [];
    for (let i = 0; i < MAX_SHARED_STYLES + 50; i += 1) {
      looks.push(internStyle({ ...DEFAULT_STYLE, fg: `rgb(${i % 256},${i >> 8},1)`, bold: true }));
    }
    const last = MAX_SHARED_STYLES + 49;
    expect(looks[last]).toEqual({ ...DEFAULT_STYLE, fg: `rgb(${last % 256},${last >> 8},1)`, bold: true });
    expect(Object.isFrozen(looks[last])).toBe(true);
    expect(internStyle({ ...looks[last] })).not.toBe(looks[last]);
    expect(look({ fg: 4, italic: true })).toBe(earlier);
    expect(applySgr(DEFAULT_STYLE, '38;2;9;9;9;1;3')).toEqual({
      ...DEFAULT_STYLE,
      fg: 'rgb(9,9,9)',
      bold: true,
      italic: true,
    });
  });
});
