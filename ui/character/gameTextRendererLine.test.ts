import { describe, expect, it } from 'vitest';
import { elementOf } from '../testing/testRender';
import type { GameLine, TextRun } from '../session/gameLine';
import {
  BANNER_COLUMNS,
  bannerLineKind,
  LONG_LINE,
  renderLine,
  SECTION_CHARACTERS,
  setTextBackground,
  splitEquipmentLine,
  WELCOME_BANNER,
} from './gameTextRendererLine';
import { contrastRatio, parseRgb } from './readableColours';
import { DEFAULT_STYLE, internStyle, type TextStyle } from '../session/styleTable';

const style = (look: Partial<TextStyle>) => internStyle({ ...DEFAULT_STYLE, ...look });
const run = (text: string, look: Partial<TextStyle> = {}, extra: Partial<TextRun> = {}): TextRun => ({
  text,
  style: style(look),
  ...extra,
});
const line = (runs: TextRun[], extra: Partial<GameLine> = {}): GameLine => ({
  text: runs.map((piece) => piece.text).join(''),
  runs,
  ...extra,
});
const draw = (drawn: GameLine, effects: Record<number, number> = {}, flash = true) =>
  renderLine(drawn, effects, flash);

describe('looks', () => {
  it.each([
    ['plain text as bare text', {}, '<div class="line">text</div>'],
    [
      'bold palette 1 as palette 9, not bold',
      { fg: 1, bold: true },
      '<div class="line"><span class="f9">text</span></div>',
    ],
    [
      'bold bright palette stays, not bold',
      { fg: 12, bold: true },
      '<div class="line"><span class="f12">text</span></div>',
    ],
    [
      'bold true colour inline, not bold',
      { fg: 'rgb(1,2,3)', bold: true },
      '<div class="line"><span style="color: rgb(1, 2, 3);">text</span></div>',
    ],
    ['bold without colour as bold', { bold: true }, '<div class="line"><span class="b">text</span></div>'],
    [
      'inverse without colours as palette 0 on palette 7',
      { inverse: true },
      '<div class="line"><span class="f0 g7">text</span></div>',
    ],
    [
      'inverse swaps colours',
      { fg: 2, bg: 4, inverse: true },
      '<div class="line"><span class="f4 g2">text</span></div>',
    ],
    [
      'italic and underline',
      { italic: true, underline: true },
      '<div class="line"><span class="i u">text</span></div>',
    ],
    [
      'a true colour background',
      { bg: 'rgb(9,9,9)', fg: 3 },
      '<div class="line"><span class="f3" style="background: rgb(9, 9, 9);">text</span></div>',
    ],
  ])('%s', (_case, look, html) => {
    expect(draw(line([run('text', look)])).outerHTML).toBe(html);
  });

  it('puts a highlight behind the whole line', () => {
    expect(draw(line([run('x')], { highlight: '#223344' })).style.background).toBe('rgb(34, 51, 68)');
  });
});

describe("true colours on the theme's text background", () => {
  const exits = run('[ Exits: north ]', { fg: 'rgb(135,175,135)' });
  const drawnColour = (drawn: TextRun) => draw(line([drawn])).querySelector('span')?.style.color ?? '';

  it('draws a pale colour darker on a light background and as asked on a dark one', () => {
    try {
      setTextBackground('rgb(251, 251, 253)');
      const onLight = parseRgb(drawnColour(exits).replace(/ /g, ''));
      expect(onLight).toBeDefined();
      expect(contrastRatio(onLight ?? [255, 255, 255], [251, 251, 253])).toBeGreaterThanOrEqual(4.5);
      // The line keeps the colour the game asked for.
      expect(exits.style.fg).toBe('rgb(135,175,135)');
      // With a background of its own the game chose both, and both are drawn as asked.
      expect(drawnColour(run('x', { fg: 'rgb(135,175,135)', bg: 'rgb(0,0,0)' }))).toBe('rgb(135, 175, 135)');
      setTextBackground('rgb(11, 13, 17)');
      expect(drawnColour(exits)).toBe('rgb(135, 175, 135)');
    } finally {
      setTextBackground('');
    }
  });
});

describe('links', () => {
  it('draws a help link as a button and addresses in the text as links without opener or referrer', () => {
    const drawn = draw(
      line([
        run('See '),
        run('help armor', { fg: 6 }, { link: { kind: 'help', value: 'armor' } }),
        run(' or https://varnholt.example/guide. Bye', { fg: 2 }),
      ]),
    );
    const help = elementOf('button', drawn);
    expect(help.outerHTML).toBe(
      '<button type="button" data-help="armor" title="Help on armor" class="game-text-link f6">help armor</button>',
    );
    const web = elementOf('a', drawn);
    expect(web.outerHTML).toBe(
      '<a href="https://varnholt.example/guide" target="_blank" rel="noopener noreferrer" class="game-text-link f2">https://varnholt.example/guide</a>',
    );
    expect(drawn.textContent).toBe('See help armor or https://varnholt.example/guide. Bye');
  });

  it('gives link pieces no reference or effect', () => {
    const drawn = draw(
      line([run('https://a.example/', {}, { ref: { kind: 'room', vnum: 1 }, effect: { id: 3, kind: 'r' } })]),
    );
    expect(drawn.querySelector('[data-ref], [data-effect]')).toBeNull();
  });
});

describe('references and effects', () => {
  it('wraps a referenced line in one anchor without trailing blanks', () => {
    const drawn = draw(
      line([run('A rat', { fg: 1 }), run(' is here.  '), run('   ', { fg: 2 })], {
        ref: { kind: 'mob', vnum: 3001 },
      }),
    );
    expect(drawn.innerHTML).toBe(
      '<span data-ref="mob:3001" title="mob #3001"><span class="f1">A rat</span> is here.</span>',
    );
  });

  it('marks a run’s own reference only when the line has none, and names players', () => {
    const drawn = draw(
      line([run('Sefa', {}, { ref: { kind: 'player', vnum: 0, name: 'Sefa' } }), run(' waves.')]),
    );
    expect(drawn.innerHTML).toBe('<span data-ref="player:Sefa" title="Edit Sefa">Sefa</span> waves.');
  });

  it('makes an inspectable line a focusable anchor announced as opening a dialog', () => {
    const drawn = draw(line([run('a long sword ')], { inspectionRef: { source: 'inventory', id: 'i7' } }));
    const anchor = drawn.firstElementChild as HTMLElement;
    expect(anchor.dataset.inspection).toBe('{"source":"inventory","id":"i7"}');
    expect(anchor.tabIndex).toBe(0);
    expect(anchor.getAttribute('aria-haspopup')).toBe('dialog');
    expect(anchor.className).toBe('inspection-anchor');
    expect(anchor.textContent).toBe('a long sword');
  });

  it.each([
    ['more than two rounds', { 5: 3 }, true, 'ot-red ot-flash'],
    ['two rounds', { 5: 2 }, true, 'ot-red ot-fast'],
    ['flashing off', { 5: 3 }, false, 'ot-red'],
    ['an ended effect', {}, true, 'ot-red'],
  ])('marks an effect: %s', (_case, effects, flash, classes) => {
    const drawn = draw(line([run('12', {}, { effect: { id: 5, kind: 'r' } })]), effects, flash);
    const marker = elementOf('[data-effect="5"]', drawn);
    expect(marker.className).toBe(classes);
  });
});

describe('equipment lines', () => {
  it('cuts slot, name and stats into three columns, keeping the looks', () => {
    const drawn = draw(
      line([run('<worn on body>      '), run('a leather jerkin', { fg: 3 }), run('  (+2 AC, Light)')], {
        ref: { kind: 'obj', vnum: 42 },
      }),
    );
    expect(drawn.className).toBe('line equipment-line');
    expect((drawn.firstElementChild as HTMLElement).title).toBe('<worn on body>');
    drawn.firstElementChild?.removeAttribute('title');
    expect(drawn.innerHTML).toBe(
      '<span class="equipment-slot">Body</span>' +
        '<span class="equipment-name" data-ref="obj:42" title="obj #42"><span class="f3">a leather jerkin</span></span>' +
        '<span class="equipment-stats" data-ref="obj:42" title="obj #42">(+2 AC, Light)</span>',
    );
  });

  it.each([
    ['<used as light>   a torch  (Light 24)', 'Light', 'a torch', '(Light 24)'],
    ['<wielded offhand>\ta dagger\t\t(-1 hit)', 'Offhand', 'a dagger', '(-1 hit)'],
    ['<blade sheath> a sword  (3d4)', 'Sheath', 'a sword', '(3d4)'],
    ['<worn around neck> a chain  with  links  (+1 AC)', 'Neck', 'a chain  with  links', '(+1 AC)'],
    ['<held> an orb  (+5 mana)', 'Held', 'an orb', '(+5 mana)'],
  ])('%s', (text, slot, name, stats) => {
    const split = splitEquipmentLine(line([run(text)]));
    expect(split && [split.slot, joined(split.name), joined(split.stats)]).toEqual([slot, name, stats]);
  });

  it.each([
    ['one space before the stats', '<worn on body> a jerkin (+2 AC)'],
    ['stats not starting with a sign, a digit or Light', '<held> an orb  (glowing)'],
    ['an unknown slot', '<worn in pocket> a coin  (+1)'],
    ['text before the slot', 'You: <held> an orb  (+1)'],
  ])('leaves a line with %s alone', (_case, text) => {
    expect(splitEquipmentLine(line([run(text)]))).toBeUndefined();
  });

  function joined(runs: readonly TextRun[]): string {
    return runs.map((piece) => piece.text).join('');
  }
});

describe('the welcome banner', () => {
  it('holds six art lines 68 columns wide and five credits', () => {
    expect(WELCOME_BANNER).toHaveLength(11);
    expect(WELCOME_BANNER.slice(0, 6).every((text) => text.length === BANNER_COLUMNS)).toBe(true);
    expect(WELCOME_BANNER.map(bannerLineKind)).toEqual([
      'first',
      'art',
      'art',
      'art',
      'art',
      'art',
      'credit',
      'credit',
      'credit',
      'credit',
      'credit',
    ]);
  });

  it.each([
    ['the first art line without its trailing blanks', WELCOME_BANNER[0].trimEnd(), 'first'],
    ['a credit with only three leading blanks', `   ${WELCOME_BANNER[7].trim()}`, undefined],
    ['a credit with four', `    ${WELCOME_BANNER[7].trim()}`, 'credit'],
    ['an art line shifted by a blank', ` ${WELCOME_BANNER[2]}`, undefined],
    ['a blank line', '      ', undefined],
  ])('%s', (_case, text, kind) => {
    expect(bannerLineKind(text)).toBe(kind);
  });

  it('draws credits with their indentation apart, art lines as art, and the title beside the first', () => {
    const credit = draw(line([run(WELCOME_BANNER[7], { fg: 3 })]));
    expect(credit.outerHTML).toBe(
      `<div class="line banner-credit"><span class="banner-pad">${' '.repeat(19)}</span><span class="f3">Implemented by Tavrin and Oskel</span></div>`,
    );
    expect(draw(line([run(WELCOME_BANNER[3])])).className).toBe('line banner-art');
    const first = draw(line([run(WELCOME_BANNER[0])]));
    expect(first.className).toBe('banner');
    expect(first.firstElementChild?.outerHTML).toBe('<div class="banner-plain">V A R N H O L T</div>');
    expect(first.lastElementChild?.className).toBe('line banner-art');
  });

  it('does not treat a tagged line as banner', () => {
    expect(draw(line([run(WELCOME_BANNER[3])], { tag: 'room' })).className).toBe('line');
  });
});

describe('a line tens of thousands of characters long', () => {
  const words = (count: number) => 'The line goes on and on. '.repeat(count);
  const sections = (element: HTMLElement) => [...element.querySelectorAll<HTMLElement>('.line-section')];

  it('is drawn in sections cut after a space, holding every character once and no more than a section', () => {
    const text = words(1_000);
    const drawn = draw(line([run(text.slice(0, 9_000)), run(text.slice(9_000), { fg: 2 })]));
    const parts = sections(drawn);
    expect(parts.map((part) => part.textContent).join('')).toBe(text);
    expect(drawn.textContent).toBe(text);
    parts.forEach((part, at) => {
      const length = part.textContent?.length ?? 0;
      expect(length).toBeLessThanOrEqual(SECTION_CHARACTERS);
      if (at < parts.length - 1) expect(length).toBeGreaterThan(SECTION_CHARACTERS - 256);
      expect(part.textContent?.endsWith(' ')).toBe(true);
      expect(part.style.getPropertyValue('--characters')).toBe(String(length));
    });
    // The colour changes inside a section, which holds the end of one run and the start of the next.
    const changing = parts.find((part) => part.querySelector('.f2') && part.firstChild instanceof Text);
    expect(changing?.childNodes).toHaveLength(2);
  });

  it('cuts a line without spaces at the section length, and keeps an echo note', () => {
    const text = 'x'.repeat(3 * SECTION_CHARACTERS);
    const drawn = draw({ ...line([run(text), run('   [note]', { fg: 8 })]), text });
    expect(sections(drawn).map((part) => part.textContent?.length)).toEqual([
      SECTION_CHARACTERS,
      SECTION_CHARACTERS,
      SECTION_CHARACTERS,
      9,
    ]);
  });

  it('carries the line reference in every section and trims only the end of the line', () => {
    const text = `${words(500)}   `;
    const drawn = draw(line([run(text)], { ref: { kind: 'room', vnum: 3001 } }));
    const anchors = sections(drawn).map((part) => elementOf('[data-ref="room:3001"]', part));
    expect(anchors.length).toBeGreaterThan(2);
    expect(anchors.map((anchor) => anchor.textContent).join('')).toBe(text.trimEnd());
  });

  it('stays one block of runs up to the bound', () => {
    const drawn = draw(line([run('y'.repeat(LONG_LINE))]));
    expect(sections(drawn)).toEqual([]);
    expect(drawn.textContent).toHaveLength(LONG_LINE);
  });
});
