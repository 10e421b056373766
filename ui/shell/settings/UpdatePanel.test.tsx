import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { elementOf, renderInPage, type Rendered } from '../../testing/testRender';
import type { UpdateHost } from '../app/updateOffer';
import { UpdatePanel } from './UpdatePanel';

let rendered: Rendered | undefined;
afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

interface Pending {
  readonly resolve: (value: unknown) => void;
  readonly reject: (reason: unknown) => void;
}

/** A host whose every call waits until the test answers it, and which logs the calls it got. */
function scriptedHost() {
  const calls: string[] = [];
  const pending: Pending[] = [];
  const call = (name: string) => () => {
    calls.push(name);
    return new Promise<unknown>((resolve, reject) => pending.push({ resolve, reject }));
  };
  const host: UpdateHost = {
    check: call('check'),
    install: call('install'),
    rejectionText: (reason) => `host: ${String(reason)}`,
  };
  async function answer(settle: (call: Pending) => void) {
    const next = pending.shift();
    if (!next) throw new Error('No host call is waiting for an answer.');
    await act(async () => settle(next));
  }
  return { calls, host, answer };
}

const panel = () => elementOf('fieldset');
const buttonNamed = (name: string) =>
  [...panel().querySelectorAll('button')].find((button) => button.textContent === name);
const press = (name: string) => {
  const button = buttonNamed(name);
  if (!button) throw new Error(`No button "${name}" in: ${panel().textContent}`);
  act(() => button.click());
};
const buttons = () =>
  [...panel().querySelectorAll('button')].map((b) => `${b.textContent}${b.disabled ? ' (off)' : ''}`);

describe('the update panel in the desktop app', () => {
  it('starts idle with the version and the check button', () => {
    rendered = renderInPage(<UpdatePanel host={scriptedHost().host} />);
    expect(elementOf('legend').textContent).toBe('Updates');
    expect(panel().textContent).toBe('UpdatesThis is version 0.2.62.Check for updates');
    expect(buttons()).toEqual(['Check for updates']);
  });

  it.each([
    [
      'an update with notes',
      (call: Pending) => call.resolve({ version: '0.3.0', current: '0.2.62', notes: 'Faster maps.' }),
      'Version 0.3.0 is available. Faster maps.',
      ['Check for updates', 'Update and restart'],
    ],
    [
      'an update without notes',
      (call: Pending) => call.resolve({ version: '0.3.1', current: '0.2.62', notes: null }),
      'Version 0.3.1 is available. Updating restarts the client, so finish what you are doing first.',
      ['Check for updates', 'Update and restart'],
    ],
    [
      'no update',
      (call: Pending) => call.resolve(null),
      'You have the newest version.',
      ['Check for updates'],
    ],
    [
      'a failed check',
      (call: Pending) => call.reject('could not check for updates (offline)'),
      "Couldn't check for updates: host: could not check for updates (offline)",
      ['Check for updates'],
    ],
  ])('checking and finding %s', async (_, settle, shown, offered) => {
    const { calls, host, answer } = scriptedHost();
    rendered = renderInPage(<UpdatePanel host={host} />);
    press('Check for updates');
    expect(buttons()).toEqual(['Checking… (off)']);
    await answer(settle);
    expect(calls).toEqual(['check']);
    expect(panel().textContent).toBe(
      `UpdatesThis is version 0.2.62.${offered[0]}${shown}${offered[1] ?? ''}`,
    );
    expect(buttons()).toEqual(offered);
  });

  it('installs the found update, and a failed install names the update and keeps its version', async () => {
    const { calls, host, answer } = scriptedHost();
    rendered = renderInPage(<UpdatePanel host={host} />);
    press('Check for updates');
    await answer((call) => call.resolve({ version: '0.3.0', current: '0.2.62', notes: 'Faster maps.' }));
    press('Update and restart');
    expect(buttons()).toEqual(['Check for updates (off)', 'Updating… (off)']);
    expect(panel().textContent).toContain('Version 0.3.0 is available. Faster maps.');
    await answer((call) => call.reject('the update could not be installed (bad signature)'));
    expect(calls).toEqual(['check', 'install']);
    expect(panel().querySelector('.hint')?.textContent).toBe(
      "Couldn't install the update: host: the update could not be installed (bad signature)",
    );
    expect(buttons()).toEqual(['Check for updates']);
  });

  it('forgets the earlier version when it checks again', async () => {
    const { host, answer } = scriptedHost();
    rendered = renderInPage(<UpdatePanel host={host} />);
    press('Check for updates');
    await answer((call) => call.resolve({ version: '0.3.0' }));
    press('Update and restart');
    await answer((call) => call.reject('no update is waiting'));
    press('Check for updates');
    expect(panel().textContent).not.toContain('0.3.0');
    await answer((call) => call.reject('could not check for updates (offline)'));
    expect(panel().querySelector('.hint')?.textContent).toBe(
      "Couldn't check for updates: host: could not check for updates (offline)",
    );
  });
});

describe('the update panel in a browser', () => {
  it('only says how new versions arrive', () => {
    rendered = renderInPage(<UpdatePanel host={null} />);
    expect(elementOf('legend').textContent).toBe('Browser client');
    expect(elementOf('.hint').textContent).toBe(
      'This is version 0.2.62. New versions load when you refresh the page. Refreshing disconnects your character windows, so finish and save in game first.',
    );
    expect(buttons()).toEqual([]);
  });
});
