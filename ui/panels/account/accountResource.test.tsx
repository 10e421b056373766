import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { renderInPage, type Rendered } from '../../testing/testRender';
import type { AccountSession } from '../../session/accountRequest';
import { idleSessionData, type SessionData } from '../../session/sessionData';
import { accountResourceTexts, useAccountResource, type AccountResource } from './accountResource';

const loggedIn: SessionData = {
  ...idleSessionData,
  state: 'connected',
  epoch: 1,
  status: { name: 'Aldric', account: 'Harth' },
};

/** A game whose answers the test releases one by one, in any order. */
function slowGame() {
  const pending: {
    method: string;
    params: unknown;
    answer: (data: unknown) => void;
    fail: (e: Error) => void;
  }[] = [];
  const session: AccountSession = {
    data: loggedIn,
    directApi: true,
    request: (method, params) =>
      new Promise((resolve, reject) => {
        pending.push({
          method,
          params,
          answer: (data) => resolve({ events: [{ package: 'Account.Prompt', data }] }),
          fail: reject,
        });
      }),
  };
  return { session, pending };
}

const prompt = (text: string, account = 'Harth') => ({ account, prompt: text });

let rendered: Rendered | undefined;
afterEach(() => rendered?.unmount());

/** Mounts the hook in a component; `result.current` is what it returned at the latest render. */
function mount(game: ReturnType<typeof slowGame>) {
  const result = { current: undefined as unknown as AccountResource };
  function Probe({ refresh }: { readonly refresh: number }) {
    result.current = useAccountResource(
      game.session,
      'Harth',
      'Account.Prompt.Get',
      'Account.Prompt',
      refresh,
    );
    return null;
  }
  rendered = renderInPage(<Probe refresh={0} />);
  const view = rendered;
  return {
    result,
    rerender: ({ refresh }: { refresh: number }) => view.rerender(<Probe refresh={refresh} />),
  };
}

describe('useAccountResource', () => {
  it('loads, runs a change with its note, and refuses a second run while one is under way', async () => {
    const game = slowGame();
    const { result } = mount(game);
    expect(result.current.busy).toBe(true);
    await act(async () => game.pending[0]?.answer(prompt('old')));
    expect(result.current).toMatchObject({ busy: false, data: prompt('old'), error: '' });
    let first: Promise<boolean> | undefined;
    let second: Promise<boolean> | undefined;
    act(() => {
      first = result.current.run('Account.Prompt.Set', { prompt: 'new' }, 'Saved.');
    });
    act(() => {
      second = result.current.run('Account.Prompt.Set', { prompt: 'other' }, 'Saved.');
    });
    await expect(second).resolves.toBe(false);
    expect(game.pending.map((p) => p.params)).toEqual([{}, { prompt: 'new' }]);
    await act(async () => game.pending[1]?.answer(prompt('new')));
    await expect(first).resolves.toBe(true);
    expect(result.current).toMatchObject({ data: prompt('new'), note: 'Saved.', busy: false });
    act(() => result.current.clearFeedback());
    expect(result.current.note).toBe('');
  });

  it('fails a reply of another account, and shows a failed run with its message', async () => {
    const game = slowGame();
    const { result } = mount(game);
    await act(async () => game.pending[0]?.answer(prompt('x', 'Ivy')));
    expect(result.current).toMatchObject({ data: null, error: accountResourceTexts.changedAccount });
    let ran: Promise<boolean> | undefined;
    act(() => {
      ran = result.current.run('Account.Prompt.Set', { prompt: 'y' }, 'Saved.');
    });
    await act(async () => game.pending[1]?.fail(new Error('A prompt may hold at most 79 characters.')));
    await expect(ran).resolves.toBe(false);
    expect(result.current).toMatchObject({ error: 'A prompt may hold at most 79 characters.', note: '' });
  });

  it('reloads on refresh and drops the answer of the older load', async () => {
    const game = slowGame();
    const { result, rerender } = mount(game);
    rerender({ refresh: 1 });
    expect(game.pending).toHaveLength(2);
    await act(async () => game.pending[1]?.answer(prompt('newer')));
    await act(async () => game.pending[0]?.answer(prompt('older')));
    expect(result.current.data).toEqual(prompt('newer'));
  });
});
