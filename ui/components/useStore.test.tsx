import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { Listeners } from '../common/listeners';
import { elementOf, renderInPage, type Rendered } from '../testing/testRender';
import { useStore } from './useStore';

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
