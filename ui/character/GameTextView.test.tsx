import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { defaultPrefs, savePrefs } from '../foundation/prefs';
import { elementOf, renderInPage, type Rendered } from '../testing/testRender';
import type { GameSession } from '../session/gameSession';
import { testSession, type TestPipe } from '../testing/gameSessionTesting';
import { GameTextView, isPlainTextClick, type RefHandler } from './GameTextView';

const ESC = '\x1b';
const IAC = 255;
const WILL = 251;
const ECHO = 1;
const helpLink = (topic: string, text: string) =>
  `${ESC}]8;;varnholt://help/${topic}${ESC}\\${text}${ESC}]8;;${ESC}\\`;
const mobRef = (vnum: number, text: string) => `${ESC}]778;mob=${vnum}\x07${text}${ESC}]778;\x07`;

let page: Rendered | undefined;

function telnetView(onRef?: RefHandler): { session: GameSession; pipe: TestPipe } {
  const { session, pipes } = testSession('telnet');
  session.connect();
  pipes[0].handlers.open();
  page = renderInPage(<GameTextView session={session} onRef={onRef} />);
  return { session, pipe: pipes[0] };
}

function show(pipe: TestPipe, text: string): void {
  act(() => {
    pipe.text(text);
    vi.advanceTimersToNextFrame();
  });
}

function click(element: Element, init: MouseEventInit = {}): boolean {
  let proceeded = true;
  act(() => {
    proceeded = element.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true, ...init }));
  });
  return proceeded;
}

beforeEach(() => {
  vi.useFakeTimers();
  localStorage.clear();
});

afterEach(() => {
  page?.unmount();
  page = undefined;
  window.getSelection()?.removeAllRanges();
  vi.useRealTimers();
});

describe('GameTextView', () => {
  it('carries "term", "refs" with a reference handler and "inspect" unless turned off', () => {
    telnetView(() => undefined);
    expect(elementOf('.term').className).toBe('term refs inspect');
    act(() => savePrefs({ ...defaultPrefs, autoInspect: false }));
    expect(elementOf('.term').className).toBe('term refs');
  });

  it('becomes a focusable "Game text" region for keyboard review', () => {
    const { session } = testSession('telnet');
    page = renderInPage(<GameTextView session={session} keyboardReview />);
    const region = elementOf('.term');
    expect([region.getAttribute('role'), region.getAttribute('aria-label'), region.tabIndex]).toEqual([
      'region',
      'Game text',
      0,
    ]);
  });

  it('asks for help on a clicked help link, except while a password is asked or text is selected', () => {
    const { pipe } = telnetView();
    show(pipe, `Read ${helpLink('armor', 'help armor')} now.\r\n`);
    const link = elementOf('[data-help="armor"]');
    click(link);
    expect(pipe.lines()).toEqual(['help armor']);

    window.getSelection()?.selectAllChildren(elementOf('.term'));
    click(link);
    window.getSelection()?.removeAllRanges();
    act(() => pipe.bytes(IAC, WILL, ECHO));
    click(link);
    expect(pipe.lines()).toEqual(['help armor']);
  });

  it('reports a clicked reference with its kind, number and value, but not while text is selected', () => {
    const refs: unknown[] = [];
    const { pipe } = telnetView((kind, vnum, value) => refs.push([kind, vnum, value]));
    show(pipe, `${mobRef(3005, 'A goblin')} snarls.\r\n`);
    const reference = elementOf('[data-ref]');
    expect(reference.dataset.ref).toBe('mob:3005');
    click(reference);
    window.getSelection()?.selectAllChildren(reference);
    click(reference);
    expect(refs).toEqual([['mob', 3005, '3005']]);
    expect(isPlainTextClick({ target: reference })).toBe(false);
  });

  it('lets a web link open normally in a browser', () => {
    const { pipe } = telnetView();
    show(pipe, 'See https://varnholt.example/news today.\r\n');
    expect(click(elementOf('a.game-text-link'))).toBe(true);
  });

  it('shows "Jump to latest" while reading back, and follows again when it is pressed', () => {
    const { pipe } = telnetView();
    let numbered = '';
    for (let n = 1; n <= 50; n += 1) numbered += `Line ${n}\r\n`;
    show(pipe, numbered);
    const term = elementOf('.term');
    Object.defineProperties(term, {
      scrollHeight: { get: () => 1000, configurable: true },
      clientHeight: { get: () => 100, configurable: true },
    });
    expect(document.querySelector('.jump-latest')).toBeNull();
    act(() => {
      term.dispatchEvent(new WheelEvent('wheel'));
      term.scrollTop = 0;
      term.dispatchEvent(new Event('scroll'));
    });
    click(elementOf('.jump-latest'));
    expect(document.querySelector('.jump-latest')).toBeNull();
  });

  it('copies a selection on mouse release when the player asked for it', () => {
    const writeText = vi.fn(() => Promise.resolve());
    Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
    const { pipe } = telnetView();
    show(pipe, 'Gold: 120\r\n');
    window.getSelection()?.selectAllChildren(elementOf('.lines'));
    act(() => void elementOf('.term').dispatchEvent(new MouseEvent('mouseup', { bubbles: true })));
    expect(writeText).not.toHaveBeenCalled();
    act(() => savePrefs({ ...defaultPrefs, copyOnSelect: true }));
    act(() => void elementOf('.term').dispatchEvent(new MouseEvent('mouseup', { bubbles: true })));
    expect(writeText).toHaveBeenCalledWith('Gold: 120');
  });
});

describe('travel from a reference', () => {
  function builderView(level: number) {
    const { session, pipes } = testSession('direct');
    session.connect();
    const pipe = pipes[0];
    pipe.handlers.open();
    pipe.frame({ type: 'hello', version: 1, capabilities: ['input', 'request'], features: {} });
    pipe.frame({ type: 'event', package: 'Char.Status', data: { name: 'Vorhal', level } });
    page = renderInPage(<GameTextView session={session} onRef={() => undefined} />);
    act(() => {
      pipe.frame({ type: 'text', text: `You see ${ESC}]778;room=3001\x07the square${ESC}]778;\x07.\r\n` });
      vi.advanceTimersToNextFrame();
    });
    return { session, pipe };
  }

  function rightClick(element: Element): boolean {
    let proceeded = true;
    act(() => {
      proceeded = element.dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, cancelable: true }));
    });
    return proceeded;
  }

  it('travels there on a right click, shows the answer and lets it be dismissed', async () => {
    const { pipe } = builderView(40);
    expect(rightClick(elementOf('[data-ref="room:3001"]'))).toBe(false);
    expect(elementOf('.travel-notice').textContent).toBe('Travelling…×');
    const travel = pipe.requests().find((request) => request.method === 'Builder.Travel');
    expect(travel?.params).toEqual({ kind: 'room', vnum: 3001 });
    rightClick(elementOf('[data-ref="room:3001"]'));
    expect(pipe.requests().filter((request) => request.method === 'Builder.Travel')).toHaveLength(1);
    await act(async () => {
      pipe.frame({
        type: 'response',
        id: travel?.id,
        method: 'Builder.Travel',
        ok: true,
        data: {
          events: [{ package: 'Builder.Result', data: { ok: true, message: 'You step into the square.' } }],
        },
      });
      await Promise.resolve();
    });
    expect(elementOf('.travel-notice span').textContent).toBe('You step into the square.');
    click(elementOf('[aria-label="Dismiss travel message"]'));
    expect(document.querySelector('.travel-notice')).toBeNull();
  });

  it('leaves the menu alone for a character below level 31', () => {
    const { pipe } = builderView(30);
    expect(rightClick(elementOf('[data-ref="room:3001"]'))).toBe(true);
    expect(pipe.requests().some((request) => request.method === 'Builder.Travel')).toBe(false);
  });
});
