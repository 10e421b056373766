import { afterEach, describe, expect, it, vi } from 'vitest';
import { freshWindowId, windowIdFromAddress } from './windowIdentity';

const id = '0123456789abcdef0123456789abcdef';
const hexId = /^[a-f0-9]{32}$/;

/** Loads a fresh copy of the module for a page at `address`: the id is fixed once per page. */
async function pageAt(address: string) {
  window.history.replaceState(null, '', address);
  vi.resetModules();
  return import('./windowIdentity');
}

afterEach(() => {
  window.history.replaceState(null, '', '/');
  vi.unstubAllGlobals();
});

describe('the id an address hands down', () => {
  it.each([
    ['#chat', `?vh-window=${id}`, id],
    ['#frames', `?vh-window=${id}`, id],
    ['#guide', `?vh-window=${id}`, id],
    ['#map', `?vh-window=${id}`, id],
    ['#room-map', `?vh-window=${id}`, id],
    ['#operations', `?vh-window=${id}`, id],
    ['#pane=s2', `?vh-window=${id}`, id],
    ['#pane=A-b_9', `?lang=en&vh-window=${id}&x=1`, id],
    ['#pane=', `?vh-window=${id}`, null],
    ['#pane=s 2', `?vh-window=${id}`, null],
    ['#pane=s%202', `?vh-window=${id}`, null],
    ['#Chat', `?vh-window=${id}`, null],
    ['#chat2', `?vh-window=${id}`, null],
    ['', `?vh-window=${id}`, null],
    ['#', `?vh-window=${id}`, null],
    ['#chat', '', null],
    ['#chat', `?vh-window=${id.toUpperCase()}`, null],
    ['#chat', `?vh-window=${id.slice(1)}`, null],
    ['#chat', `?vh-window=${id}0`, null],
    ['#chat', `?vh-window=${id.slice(1)}g`, null],
    ['#chat', `?VH-WINDOW=${id}`, null],
  ])('%j with %j gives %j', (hash, search, expected) => {
    expect(windowIdFromAddress(hash, search)).toBe(expected);
  });
});

describe("this window's id", () => {
  it('is taken from a pop-out address and kept for the life of the page', async () => {
    const identity = await pageAt(`/index.html?vh-window=${id}#map`);
    expect(identity.currentWindowId()).toBe(id);
    window.history.replaceState(null, '', '/index.html#chat');
    expect(identity.currentWindowId()).toBe(id);
  });

  it.each([
    ['a main window, even with an id in its address', `/?vh-window=${id}`],
    ['a pop-out whose id has upper-case digits', `/?vh-window=${id.toUpperCase()}#chat`],
    ['a pop-out whose id is too short', `/?vh-window=abc#chat`],
    ['a pop-out without an id', `/#chat`],
  ])('is fresh, and then fixed, for %s', async (_case, address) => {
    const identity = await pageAt(address);
    const first = identity.currentWindowId();
    expect(first).toMatch(hexId);
    expect(first).not.toBe(id);
    expect(identity.currentWindowId()).toBe(first);
  });

  it('differs between two loads of a main window', async () => {
    const first = (await pageAt('/')).currentWindowId();
    const second = (await pageAt('/')).currentWindowId();
    expect(second).not.toBe(first);
  });
});

describe('a fresh id', () => {
  it('is 32 lower-case hexadecimal digits, also where the page has no random UUIDs', () => {
    expect(freshWindowId()).toMatch(hexId);
    vi.stubGlobal('crypto', { getRandomValues: crypto.getRandomValues.bind(crypto) });
    const ids = [freshWindowId(), freshWindowId()];
    expect(ids[0]).toMatch(hexId);
    expect(ids[1]).not.toBe(ids[0]);
  });
});

describe('the window channel', () => {
  it('is one name in the desktop app and one per window family in a browser', async () => {
    const identity = await pageAt(`/?vh-window=${id}#chat`);
    expect(identity.windowChannelName(true)).toBe('varnholt-new-client');
    expect(identity.windowChannelName(false)).toBe(`varnholt-new-client:${id}`);
  });
});

describe('the address of a browser pop-out', () => {
  it.each([
    ['adds the id to an address without a query', '/', 'chat', `/?vh-window=@#chat`],
    [
      'keeps the path and the rest of the query',
      '/client/index.html?lang=en',
      'pane=s2',
      `/client/index.html?lang=en&vh-window=@#pane=s2`,
    ],
    ['replaces an id already there', `/?vh-window=${'f'.repeat(32)}&a=1`, 'map', `/?vh-window=@&a=1#map`],
  ])('%s', async (_case, address, fragment, expected) => {
    const identity = await pageAt(address);
    const url = identity.popoutUrl(fragment);
    expect(url).toBe(expected.replace('@', identity.currentWindowId()));
  });

  it('makes a pop-out of the same family', async () => {
    const main = await pageAt('/?lang=en');
    const familyId = main.currentWindowId();
    const popout = await pageAt(main.popoutUrl('frames'));
    expect(popout.currentWindowId()).toBe(familyId);
    expect(popout.windowChannelName(false)).toBe(main.windowChannelName(false));
  });
});
