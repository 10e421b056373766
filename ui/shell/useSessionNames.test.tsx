import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { renderInPage, type Rendered } from '../testing/testRender';
import { useSessionNames, type NamedSession } from './useSessionNames';

/** A session whose status can change, with the data listeners a session offers. */
class Session implements NamedSession {
  data: { status: { name?: unknown; level?: number } | null } = { status: null };
  private readonly listeners = new Set<() => void>();
  constructor(readonly id: string) {}

  onData(listener: () => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  update(status: { name?: unknown; level?: number } | null) {
    this.data = { status };
    act(() => this.listeners.forEach((listener) => listener()));
  }

  listenerCount() {
    return this.listeners.size;
  }
}

let rendered: Rendered | undefined;
const seen: ReadonlyMap<string, string>[] = [];

function Names({ sessions }: { sessions: readonly NamedSession[] }) {
  const names = useSessionNames(sessions);
  if (seen[seen.length - 1] !== names) seen.push(names);
  return null;
}

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  seen.length = 0;
});

const latest = () => Object.fromEntries(seen[seen.length - 1]);

describe('the names of character windows', () => {
  it('are the characters’ names once logged in, else "Character" and the position', () => {
    const s1 = new Session('s1');
    const s3 = new Session('s3');
    const s4 = new Session('s4');
    s3.data = { status: { name: 'Alda' } };
    s4.data = { status: { name: '' } };
    rendered = renderInPage(<Names sessions={[s1, s3, s4]} />);
    expect(latest()).toEqual({ s1: 'Character 1', s3: 'Alda', s4: 'Character 3' });
  });

  it('change when a name changes, and only then', () => {
    const s1 = new Session('s1');
    const s2 = new Session('s2');
    const sessions = [s1, s2];
    rendered = renderInPage(<Names sessions={sessions} />);
    expect(seen).toHaveLength(1);

    s2.update({ name: 'Brin', level: 3 });
    expect(latest()).toEqual({ s1: 'Character 1', s2: 'Brin' });
    s2.update({ name: 'Brin', level: 4 });
    s1.update({ name: 42 });
    expect(seen).toHaveLength(2);

    s1.update({ name: 'Cor' });
    expect(latest()).toEqual({ s1: 'Cor', s2: 'Brin' });
    expect(seen).toHaveLength(3);
  });

  it('follow a new list of sessions and stop listening to the old ones', () => {
    const s1 = new Session('s1');
    const s2 = new Session('s2');
    rendered = renderInPage(<Names sessions={[s1, s2]} />);
    rendered.rerender(<Names sessions={[s2]} />);
    expect(latest()).toEqual({ s2: 'Character 1' });
    expect(s1.listenerCount()).toBe(0);
    rendered.unmount();
    rendered = undefined;
    expect(s2.listenerCount()).toBe(0);
  });
});
