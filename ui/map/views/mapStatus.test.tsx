import 'fake-indexeddb/auto';
import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { renderInPage, type Rendered } from '../../testing/testRender';
import { REFERENCE_UNAVAILABLE } from '../../session/libraryTransport';

// The game's export cannot be reached: every file read fails the way the engine's socket error does.
vi.mock('../librarySource', async (original) => {
  const actual = await original<typeof import('../librarySource')>();
  const { REFERENCE_UNAVAILABLE: unavailable } = await import('../../session/libraryTransport');
  const source = {
    private: false,
    cacheable: false,
    fetch: () => Promise.reject(new Error(unavailable)),
  };
  return { ...actual, publicLibrarySource: () => source, builderLibrarySource: () => source };
});

const { MapWindow } = await import('./MapWindow');
const { MiniMap } = await import('./MiniMap');

let rendered: Rendered | undefined;
afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

const mapWindow = (popout: boolean) => (
  <MapWindow
    sessions={[]}
    walkerId={null}
    names={new Map()}
    onClose={() => undefined}
    onWalk={() => undefined}
    popout={popout}
  />
);

describe('the map views when the world cannot be loaded', () => {
  it.each([
    [
      'the Map window',
      mapWindow(false),
      '.map-status',
      `The map could not be loaded: ${REFERENCE_UNAVAILABLE}`,
    ],
    [
      'the map pop-out',
      mapWindow(true),
      '.map-status',
      `The map could not be loaded: ${REFERENCE_UNAVAILABLE}`,
    ],
    ['the mini map', <MiniMap sessions={[]} viewId={null} />, '.note', `No map: ${REFERENCE_UNAVAILABLE}`],
  ])('%s says why in one sentence with one full stop', async (_view, element, selector, sentence) => {
    expect(REFERENCE_UNAVAILABLE).toMatch(/[^.]\.$/);
    rendered = renderInPage(element);
    const status = () => document.querySelector(selector)?.textContent ?? '';
    // "Loading…" first; the reason follows a colon once the load has failed.
    await vi.waitFor(
      async () => {
        await act(() => new Promise((resolve) => setTimeout(resolve, 5)));
        expect(status()).toContain(': ');
      },
      { timeout: 2_000 },
    );
    expect(status()).toBe(sentence);
  });
});
