import { act, useMemo } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { elementOf, renderInPage, type Rendered } from '../../testing/testRender';
import { BackupBar, UpdateBar } from './Bars';
import { updateCheckDelayMs, updateInfoOf, useUpdateOffer, type UpdateHost } from './updateOffer';

let rendered: Rendered | undefined;

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  vi.useRealTimers();
});

const buttonNamed = (name: string) =>
  [...document.querySelectorAll('button')].find((button) => button.textContent === name);

describe('the update found at start', () => {
  it.each([
    [
      { version: '0.3.0', current: '0.2.62', notes: 'Faster maps.' },
      { version: '0.3.0', current: '0.2.62', notes: 'Faster maps.' },
    ],
    [{ version: '0.3.0' }, { version: '0.3.0', current: '', notes: '' }],
    [null, null],
    [{ version: '' }, null],
    [{ version: 3 }, null],
    ['0.3.0', null],
  ])('%j is %j', (answer, update) => {
    expect(updateInfoOf(answer)).toEqual(update);
  });

  function Host({ host }: { readonly host: UpdateHost | null }) {
    const offer = useUpdateOffer(host);
    return offer.update ? (
      <UpdateBar
        update={offer.update}
        status={offer.status}
        onInstall={offer.install}
        onLater={offer.later}
      />
    ) : (
      <p>no bar</p>
    );
  }

  function hostWith(check: () => Promise<unknown>, install: () => Promise<unknown>) {
    const calls: string[] = [];
    const host: UpdateHost = {
      check: () => (calls.push('check'), check()),
      install: () => (calls.push('install'), install()),
      rejectionText: (reason) => String(reason),
    };
    return { calls, host };
  }

  async function settle(ms: number) {
    await act(async () => {
      await vi.advanceTimersByTimeAsync(ms);
    });
  }

  it('asks once, 4 s after the first render, and shows the bar with the notes', async () => {
    const { calls, host } = hostWith(
      () => Promise.resolve({ version: '0.3.0', notes: '' }),
      () => Promise.resolve(null),
    );
    rendered = renderInPage(<Host host={host} />);
    await settle(updateCheckDelayMs - 1);
    expect(calls).toEqual([]);
    await settle(1);
    expect(calls).toEqual(['check']);
    expect(elementOf('[role="status"]').textContent).toContain(
      'Version 0.3.0 is ready. Installing it restarts the client, so finish what you are doing first.',
    );
    await settle(updateCheckDelayMs * 3);
    expect(calls).toEqual(['check']);
  });

  it('shows the host sentence when the install fails, and lets the user try again', async () => {
    let fail: (reason: string) => void = () => undefined;
    const { host } = hostWith(
      () => Promise.resolve({ version: '0.3.0', notes: 'Faster maps.' }),
      () => new Promise((_, reject) => (fail = reject)),
    );
    rendered = renderInPage(<Host host={host} />);
    await settle(updateCheckDelayMs);
    act(() => buttonNamed('Restart and update')?.click());
    expect(buttonNamed('Updating…')?.disabled).toBe(true);
    expect(buttonNamed('Later')?.disabled).toBe(true);
    await act(async () => fail('no update is waiting'));
    expect(elementOf('.bar-error').textContent).toBe('no update is waiting');
    expect(buttonNamed('Restart and update')?.disabled).toBe(false);
    act(() => buttonNamed('Later')?.click());
    expect(rendered.container.textContent).toBe('no bar');
  });

  it('shows nothing when there is no update, the check fails, or the window leaves first', async () => {
    const none = hostWith(
      () => Promise.resolve(null),
      () => Promise.resolve(null),
    );
    rendered = renderInPage(<Host host={none.host} />);
    await settle(updateCheckDelayMs);
    expect(rendered.container.textContent).toBe('no bar');
    rendered.unmount();

    const failing = hostWith(
      () => Promise.reject(new Error('offline')),
      () => Promise.resolve(null),
    );
    rendered = renderInPage(<Host host={failing.host} />);
    await settle(updateCheckDelayMs);
    expect(rendered.container.textContent).toBe('no bar');
    rendered.unmount();

    const leaving = hostWith(
      () => Promise.resolve({ version: '0.3.0' }),
      () => Promise.resolve(null),
    );
    rendered = renderInPage(<Host host={leaving.host} />);
    rendered.unmount();
    rendered = undefined;
    await settle(updateCheckDelayMs);
    expect(leaving.calls).toEqual([]);
  });

  it('never asks in a browser', async () => {
    rendered = renderInPage(<Host host={null} />);
    await settle(updateCheckDelayMs * 2);
    expect(rendered.container.textContent).toBe('no bar');
  });
});

describe('the backup bar', () => {
  it.each([
    [false, 'A settings backup from 3 May 2026 was found (2 profiles).', 'Restore it'],
    [true, 'Your Varnholt Client settings from 3 May 2026 were found (2 profiles).', 'Import them'],
  ])('words the offer of an earlier client: %s', (earlierClient, text, restore) => {
    const chosen: string[] = [];
    function Bar() {
      const offer = useMemo(() => ({ earlierClient, date: '3 May 2026', summary: '2 profiles' }), []);
      return (
        <BackupBar
          offer={offer}
          onRestore={() => chosen.push('restore')}
          onStartFresh={() => chosen.push('fresh')}
        />
      );
    }
    rendered = renderInPage(<Bar />);
    expect(elementOf('[role="status"] p').textContent).toBe(text);
    act(() => buttonNamed(restore)?.click());
    act(() => buttonNamed('Start fresh')?.click());
    expect(chosen).toEqual(['restore', 'fresh']);
  });
});
