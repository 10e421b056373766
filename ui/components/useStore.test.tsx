import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { Listeners } from '../common/listeners';
import { elementOf, renderInPage, type Rendered } from '../testing/testRender';
import { sameItems, useStore, useSubscription, type Same } from './useStore';

class Counter {
  private readonly listeners = new Listeners<[]>();
  count = 0;
  label = 'clicks';
  subscribed = 0;

  onChange(listener: () => void): () => void {
    this.subscribed += 1;
    const remove = this.listeners.add(listener);
    return () => {
      this.subscribed -= 1;
      remove();
    };
  }

  change(step: Partial<Pick<Counter, 'count' | 'label'>>): void {
    Object.assign(this, step);
    this.listeners.emit();
  }
}

let rendered: Rendered | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

function show(counter: Counter) {
  const draws: number[] = [];
  function Count({ source }: { readonly source: Counter }) {
    const count = useStore(source, (each) => each.count);
    draws.push(count);
    return <output>{count}</output>;
  }
  rendered = renderInPage(<Count source={counter} />);
  return { draws, rerender: (source: Counter) => rendered?.rerender(<Count source={source} />) };
}

describe('useStore', () => {
  it('draws what it selects again after a change of it, and not after a change of something else', () => {
    const counter = new Counter();
    const { draws } = show(counter);
    act(() => counter.change({ count: 2 }));
    expect(elementOf('output').textContent).toBe('2');
    act(() => counter.change({ label: 'taps' }));
    act(() => counter.change({ count: 2 }));
    expect(draws).toEqual([0, 2]);
  });

  it('keeps one subscription across draws, moves it to a new source and drops it on unmount', () => {
    const first = new Counter();
    const second = new Counter();
    const { rerender } = show(first);
    act(() => first.change({ count: 1 }));
    rerender(first);
    expect(first.subscribed).toBe(1);
    second.count = 5;
    rerender(second);
    expect([first.subscribed, second.subscribed, elementOf('output').textContent]).toEqual([0, 1, '5']);
    rendered?.unmount();
    rendered = undefined;
    expect(second.subscribed).toBe(0);
  });
});

/** A value kept outside any object, changed through a free subscribe function. */
const listeners = new Set<() => void>();
let stored: readonly number[] = [];
const subscribeStored = (listener: () => void) => {
  listeners.add(listener);
  return () => listeners.delete(listener);
};
const store = (next: readonly number[]) => {
  stored = next;
  act(() => listeners.forEach((listener) => listener()));
};

describe('useSubscription', () => {
  it.each<[name: string, same: Same<readonly number[]> | undefined, draws: number]>([
    ['the same list', undefined, 4],
    ['the same items', sameItems, 3],
    [
      'the same total',
      (shown, read) => shown.reduce((a, b) => a + b, 0) === read.reduce((a, b) => a + b, 0),
      2,
    ],
  ])('draws again only when a reading is not %s as the one drawn', (_name, same, count) => {
    stored = [1, 2];
    const draws: (readonly number[])[] = [];
    function Total() {
      const read = useSubscription(subscribeStored, () => stored, same);
      draws.push(read);
      return <output>{read.join(' ')}</output>;
    }
    rendered = renderInPage(<Total />);
    store([1, 2]);
    store([1, 2, 0]);
    store([4]);
    expect(draws).toHaveLength(count);
    // What stays on the screen is the reading drawn last, kept while the same holds.
    expect(elementOf('output').textContent).toBe(draws[count - 1].join(' '));
    rendered.unmount();
    rendered = undefined;
    expect(listeners.size).toBe(0);
  });
});

describe('sameItems', () => {
  it.each<[name: string, shown: readonly unknown[], read: readonly unknown[], same: boolean]>([
    ['two empty lists', [], [], true],
    ['equal texts, numbers and nulls', ['a', 1, null], ['a', 1, null], true],
    ['NaN and NaN', [NaN], [NaN], true],
    ['a list and a longer one', ['a'], ['a', 'b'], false],
    ['the same items in another order', ['a', 'b'], ['b', 'a'], false],
    ['two equal objects that are not one', [{}], [{}], false],
    ['0 and -0', [0], [-0], false],
  ])('%s: %s', (_name, shown, read, same) => {
    expect(sameItems(shown, read)).toBe(same);
  });
});
