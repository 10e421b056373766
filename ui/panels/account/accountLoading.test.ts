// @vitest-environment node
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { accountSilenceMs, loadAccount, type AccountLoadState } from './accountLoading';

/** A session whose game is played by the test: what the window asked, and packages to answer with. */
function fakeSession() {
  const asked: [string, unknown][] = [];
  let listener: ((pkg: string, data: unknown) => void) | undefined;
  return {
    asked,
    session: {
      gmcp: (pkg: string, data?: unknown) => asked.push([pkg, data]),
      onGmcp: (next: (pkg: string, data: unknown) => void) => {
        listener = next;
        return () => (listener = undefined);
      },
    },
    answer: (pkg: string, data: unknown) => listener?.(pkg, data),
    listening: () => listener !== undefined,
  };
}

const summary = { account: 'Harth', members: ['Aldric'], bank: 5, at_bank: true, used: 1, slots: 20 };
const vaultItem = (n: number) => ({ n, slot: 'body', level: 3, item: `item ${n}`, stats: '' });

let game: ReturnType<typeof fakeSession>;
let states: AccountLoadState[];
const latest = () => states[states.length - 1];
let stop: () => void;
beforeEach(() => {
  vi.useFakeTimers();
  game = fakeSession();
  states = [];
  stop = loadAccount(game.session, (state) => states.push(state));
});
afterEach(() => {
  stop();
  vi.useRealTimers();
});

describe('loading the account', () => {
  it('asks for the summary, then the first pages of both lists', () => {
    expect(game.asked).toEqual([['Account.Get', {}]]);
    expect(latest()).toMatchObject({ loading: true, summary: null });
    game.answer('Account.Data', summary);
    expect(game.asked.slice(1)).toEqual([
      ['Account.Inventory', { page: 0 }],
      ['Account.Vault', { page: 0 }],
    ]);
    expect(latest()?.summary).toMatchObject({ account: 'Harth', bank: 5, atBank: true, atVault: false });
    game.answer('Account.Vault', { page: 0, more: false, items: [vaultItem(1), { n: 'x' }] });
    expect(latest()).toMatchObject({ loading: false, vault: [{ n: 1, item: 'item 1' }] });
  });

  it('without an account asks only for the carried items and stops loading at once', () => {
    game.answer('Account.Data', { account: '' });
    expect(game.asked.map(([pkg]) => pkg)).toEqual(['Account.Get', 'Account.Inventory']);
    expect(latest()?.loading).toBe(false);
  });

  it('stops asking for vault pages after page 50 and carried pages after page 100', () => {
    game.answer('Account.Data', summary);
    for (let page = 0; page <= 51; page++)
      game.answer('Account.Vault', { page, more: true, items: [vaultItem(page)] });
    for (let page = 0; page <= 101; page++) game.answer('Account.Inventory', { page, more: true, items: [] });
    const pages = (pkg: string) => game.asked.filter(([asked]) => asked === pkg).map(([, data]) => data);
    expect(pages('Account.Vault').at(-1)).toEqual({ page: 50 });
    expect(pages('Account.Inventory').at(-1)).toEqual({ page: 100 });
    expect(latest()).toMatchObject({ loading: false, carriedLoaded: 'yes' });
  });

  it.each([
    [{ message: 'No account tools here.' }, 'No account tools here.'],
    [{}, 'The engine does not support account data yet.'],
  ])('takes an error %j as %j', (data, error) => {
    game.answer('Account.Error', data);
    expect(latest()).toMatchObject({ error, loading: false, carriedLoaded: 'no' });
  });

  it('ends in silence after six seconds, and marks carried items that never came as not loaded', () => {
    vi.advanceTimersByTime(accountSilenceMs - 1);
    expect(latest()?.loading).toBe(true);
    vi.advanceTimersByTime(1);
    expect(latest()).toMatchObject({ loading: false, carriedLoaded: 'no' });
  });

  it('hears nothing more once stopped', () => {
    stop();
    expect(game.listening()).toBe(false);
    const count = states.length;
    vi.advanceTimersByTime(accountSilenceMs);
    expect(states).toHaveLength(count);
  });
});
