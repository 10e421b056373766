import 'fake-indexeddb/auto';
import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { renderInPage, type Rendered } from '../../testing/testRender';
import type { World } from '../world';
import { readCachedLayout } from './layoutCache';
import { layoutTestWorld, layoutText } from '../../testing/layoutTesting';
import { useWorldLayout } from './useWorldLayout';
import { layoutWorld, NOTHING_TO_LAY_OUT } from './worldLayout';

let rendered: Rendered | undefined;
afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

let seen: ReturnType<typeof useWorldLayout>[] = [];
function LayoutProbe({ world }: { world: World | null }) {
  const binding = useWorldLayout(world);
  seen.push(binding);
  return null;
}

async function settle(check: () => boolean): Promise<void> {
  for (let waited = 0; !check() && waited < 3000; waited += 5)
    await act(() => new Promise((resolve) => setTimeout(resolve, 5)));
  expect(check()).toBe(true);
}

const world = (revision: string, rooms: number) => ({
  ...layoutTestWorld(
    [{ vnum: 30 }],
    Array.from({ length: rooms }, (_, i) => [3000 + i, 0, i, 0, []] as const),
  ),
  contentRevision: revision,
});

describe('useWorldLayout', () => {
  it('hands out the shown world’s layout, stores it, and never a layout of a world no longer shown', async () => {
    seen = [];
    const first = world('a'.repeat(64), 1);
    const second = world('b'.repeat(64), 2);
    rendered = renderInPage(<LayoutProbe world={first} />);
    rendered.rerender(<LayoutProbe world={second} />);
    await settle(() => seen.at(-1)?.layout !== null);
    expect(layoutText(seen.at(-1)?.layout as never)).toBe(layoutText(layoutWorld(second)));
    expect(seen.every((binding) => binding.layout === null || binding.layout.rooms.size === 2)).toBe(true);
    expect(await readCachedLayout(`world-layout:6:${'b'.repeat(64)}`)).toBeDefined();
  });

  it('reports a failure as its text', async () => {
    seen = [];
    rendered = renderInPage(<LayoutProbe world={layoutTestWorld([{ vnum: 30 }], [])} />);
    await settle(() => seen.at(-1)?.error !== '');
    expect(seen.at(-1)).toEqual({ layout: null, error: NOTHING_TO_LAY_OUT });
  });
});
