import { afterEach, describe, expect, it, vi } from 'vitest';
import { act } from 'react';
import { renderInPage, type Rendered } from '../../testing/testRender';
import { narrowViewport, useNarrowScreen, useNarrowView, type NarrowView } from './narrowScreen';

describe('the viewport a narrow screen follows', () => {
  it.each([
    // inner height, visual viewport, result
    ['a full viewport', 844, { height: 844, offsetTop: 0 }, { height: 844, top: 0, keyboard: false }],
    ['an open keyboard', 844, { height: 500, offsetTop: 0 }, { height: 500, top: 0, keyboard: true }],
    ['exactly 140 px less', 844, { height: 704, offsetTop: 0 }, { height: 704, top: 0, keyboard: false }],
    ['141 px less', 844, { height: 703, offsetTop: 0 }, { height: 703, top: 0, keyboard: true }],
    ['fractions rounded', 844, { height: 600.6, offsetTop: 12.4 }, { height: 601, top: 12, keyboard: true }],
    ['a collapsed viewport', 300, { height: 40, offsetTop: 0 }, { height: 160, top: 0, keyboard: false }],
    [
      'a negative offset (overscroll)',
      844,
      { height: 844, offsetTop: -30 },
      { height: 844, top: 0, keyboard: false },
    ],
    ['no visual viewport', 700, null, { height: 700, top: 0, keyboard: false }],
  ] as const)('%s', (_, innerHeight, visual, result) => {
    expect(narrowViewport(innerHeight, visual)).toEqual(result);
  });
});

let rendered: Rendered | undefined;
afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  vi.unstubAllGlobals();
});

function stubMatchMedia(matches: boolean) {
  const listeners = new Set<() => void>();
  const query = {
    matches,
    addEventListener: (_: string, listener: () => void) => listeners.add(listener),
    removeEventListener: (_: string, listener: () => void) => listeners.delete(listener),
  };
  vi.stubGlobal('matchMedia', () => query);
  return {
    change(next: boolean) {
      query.matches = next;
      act(() => listeners.forEach((listener) => listener()));
    },
  };
}

describe('narrow mode on the document', () => {
  function Probe({ browser }: { readonly browser: boolean }) {
    const viewport = useNarrowScreen(browser);
    return <p>{viewport ? `${viewport.height}` : 'wide'}</p>;
  }

  it('marks the document while the query matches in a browser, and clears it after', () => {
    const media = stubMatchMedia(true);
    rendered = renderInPage(<Probe browser />);
    const root = document.documentElement;
    expect(root.dataset.mobileClient).toBe('true');
    expect(root.style.getPropertyValue('--mobile-client-height')).toBe(
      `${Math.max(160, window.innerHeight)}px`,
    );
    media.change(false);
    expect(rendered.container.textContent).toBe('wide');
    expect(root.dataset.mobileClient).toBeUndefined();
    expect(root.style.getPropertyValue('--mobile-client-height')).toBe('');
  });

  it('never starts in the desktop app', () => {
    stubMatchMedia(true);
    rendered = renderInPage(<Probe browser={false} />);
    expect(rendered.container.textContent).toBe('wide');
    expect(document.documentElement.dataset.mobileClient).toBeUndefined();
  });
});

describe('the narrow view', () => {
  let controls: ReturnType<typeof useNarrowView> | undefined;
  function Probe(props: {
    readonly narrow: boolean;
    readonly focusId: string | null;
    readonly count: number;
  }) {
    controls = useNarrowView(props.narrow, props.focusId, props.count);
    return null;
  }
  const choose = (view: NarrowView) =>
    act(() => {
      controls?.setView(view);
      controls?.setToolsOpen(true);
    });

  it.each([
    ['the focus changes', { narrow: true, focusId: 's2', count: 2 }],
    ['a window is added', { narrow: true, focusId: 's1', count: 3 }],
    ['narrow mode ends', { narrow: false, focusId: 's1', count: 2 }],
  ])('returns to play with the tools menu closed when %s', (_, next) => {
    rendered = renderInPage(<Probe narrow focusId="s1" count={2} />);
    choose('party');
    rendered.rerender(<Probe narrow focusId="s1" count={2} />);
    expect([controls?.view, controls?.toolsOpen]).toEqual(['party', true]);
    rendered.rerender(<Probe narrow={next.narrow} focusId={next.focusId} count={next.count} />);
    expect([controls?.view, controls?.toolsOpen]).toEqual(['play', false]);
  });
});
