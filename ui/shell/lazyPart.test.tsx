import { act, useState } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { renderInPage, type Rendered } from '../testing/testRender';
import { lazyPart } from './lazyPart';

let rendered: Rendered | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

function Greeting({ name }: { readonly name: string }) {
  const [count, setCount] = useState(0);
  return (
    <button type="button" onClick={() => setCount(count + 1)}>
      {`Hello ${name} ${count}`}
    </button>
  );
}

/** A load the test settles by hand, so the moment before the part arrives can be looked at. */
function heldLoad() {
  let settle: (loaded: boolean) => void = () => undefined;
  const load = () =>
    new Promise<typeof Greeting>((resolve, reject) => {
      settle = (loaded) => (loaded ? resolve(Greeting) : reject(new Error('network down')));
    });
  return { load, settle: (loaded: boolean) => settle(loaded) };
}

const text = () => rendered?.container.textContent;
const roleOf = (selector: string) =>
  rendered?.container.querySelector(selector)?.getAttribute('role') ?? null;

describe('a part loaded on first use', () => {
  it.each([
    { loaded: true, after: 'Hello Aldric 0', role: null },
    { loaded: false, after: 'The map could not be loaded. Reload the page to try again.', role: 'alert' },
  ])('says it is loading, then shows the part or why it is missing (loaded: $loaded)', async (row) => {
    const held = heldLoad();
    const Part = lazyPart('map', held.load);
    rendered = renderInPage(
      <main>
        <p>Stage</p>
        <Part name="Aldric" />
      </main>,
    );
    expect(text()).toBe('StageLoading the map…');
    expect(roleOf('.part-loading')).toBe('status');
    await act(async () => held.settle(row.loaded));
    expect(text()).toBe(`Stage${row.after}`);
    expect(roleOf('.part-loading')).toBe(row.role);
  });

  it('loads once: a part shown again later comes at once and keeps working', async () => {
    let loads = 0;
    const Part = lazyPart('guide', () => {
      loads += 1;
      return Promise.resolve(Greeting);
    });
    rendered = renderInPage(<Part name="Mirelle" />);
    await act(async () => undefined);
    rendered.rerender(<p>closed</p>);
    rendered.rerender(<Part name="Mirelle" />);
    expect(text()).toBe('Hello Mirelle 0');
    act(() => rendered?.container.querySelector('button')?.click());
    expect(text()).toBe('Hello Mirelle 1');
    expect(loads).toBe(1);
  });
});
