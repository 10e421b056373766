// @vitest-environment node
import { describe, expect, it, vi } from 'vitest';
import type { ReviewPage } from './reviewPage';
import { pollReviewDesk, REVIEW_POLL_MS, ReviewRefresher, type ReviewDeskNow } from './reviewRefresh';
import { ScriptedSession } from '../../testing/builderTesting';

const pageOf = (reviewer: string) => ({ reviewer }) as ReviewPage;

/** A refresher whose requests wait until the test answers them, in any order. */
function harness() {
  const first = new ScriptedSession('s1', 'direct', async () => ({}));
  const second = new ScriptedSession('s2', 'direct', async () => ({}));
  const now: ReviewDeskNow = { session: first, editorOpen: false };
  const pending: { answer(page: ReviewPage): void; fail(message: string): void }[] = [];
  const ask = vi.fn(
    () =>
      new Promise<ReviewPage>((resolve, reject) =>
        pending.push({ answer: resolve, fail: (message) => reject(new Error(message)) }),
      ),
  );
  const shown: string[] = [];
  const refresher = new ReviewRefresher(
    { current: now },
    {
      page: (page) => shown.push(`page ${page.reviewer}`),
      error: (message) => shown.push(`error ${message}`),
    },
    ask,
  );
  return { first, second, now, pending, ask, shown, refresher };
}

describe('reading the review page', () => {
  it('sends nothing without a session or while an editor is open', async () => {
    const h = harness();
    h.now.editorOpen = true;
    await h.refresher.refresh({});
    h.now.editorOpen = false;
    h.now.session = null;
    await h.refresher.refresh({});
    expect(h.ask).not.toHaveBeenCalled();
  });

  it.each<[string, (h: ReturnType<typeof harness>) => void, string[]]>([
    ['an answer still the latest', () => {}, ['page A']],
    ['a newer read started', (h) => void h.refresher.refresh({}), []],
    ['the reviewer character changed', (h) => (h.now.session = h.second), []],
    ['an editor opened', (h) => (h.now.editorOpen = true), []],
    ['every answer forgotten', (h) => h.refresher.forget(), []],
  ])('uses %s only when it still applies', async (_, meanwhile, expected) => {
    const h = harness();
    const read = h.refresher.refresh({ mob: 3263 });
    meanwhile(h);
    h.pending[0]?.answer(pageOf('A'));
    await read;
    expect(h.shown).toEqual(expected);
  });

  it('shows a failure under the same conditions, and drops a stale one', async () => {
    const h = harness();
    const stale = h.refresher.refresh({});
    const fresh = h.refresher.refresh({});
    h.pending[1]?.fail('Not a reviewer.');
    h.pending[0]?.fail('Old failure.');
    await Promise.all([stale, fresh]);
    expect(h.shown).toEqual(['error Not a reviewer.']);
  });
});

describe('polling the desk', () => {
  function surroundings(visible: boolean) {
    let tick: () => void = () => {};
    let focus: () => void = () => {};
    const state = { visible, cleared: false, focusRemoved: false };
    const fake = {
      isVisible: () => state.visible,
      onFocus(run: () => void) {
        focus = run;
        return () => (state.focusRemoved = true);
      },
      setInterval(run: () => void, ms: number) {
        expect(ms).toBe(REVIEW_POLL_MS);
        tick = run;
        return 7;
      },
      clearInterval: (handle: unknown) => (state.cleared = handle === 7),
    };
    return { fake, state, tick: () => tick(), focus: () => focus() };
  }

  it('reads every 15 s only while visible, at once on focus, and stops both when closed', () => {
    const s = surroundings(false);
    const refresh = vi.fn();
    const stop = pollReviewDesk(s.fake, refresh);
    s.tick();
    expect(refresh).toHaveBeenCalledTimes(0);
    s.focus();
    expect(refresh).toHaveBeenCalledTimes(1);
    s.state.visible = true;
    s.tick();
    expect(refresh).toHaveBeenCalledTimes(2);
    stop();
    expect(s.state).toMatchObject({ cleared: true, focusRemoved: true });
  });
});
