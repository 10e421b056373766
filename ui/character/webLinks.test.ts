import { afterEach, describe, expect, it, vi } from 'vitest';
import { FakeHost, installFakeHost } from '../host/fakeHost';

// Whether the page runs in the desktop app is decided when the host module loads.
async function loadWebLinks(host?: FakeHost) {
  if (host) removeHost = installFakeHost(host);
  vi.resetModules();
  return import('./webLinks');
}

let removeHost = () => {};

function clickEvent() {
  return {
    prevented: false,
    preventDefault() {
      this.prevented = true;
    },
  };
}

afterEach(() => {
  removeHost();
  removeHost = () => {};
  vi.restoreAllMocks();
});

describe('openWebLink', () => {
  it('leaves the click to the browser outside the desktop app', async () => {
    const { openWebLink } = await loadWebLinks();
    const event = clickEvent();
    await openWebLink(event, 'https://varnholt.example/');
    expect(event.prevented).toBe(false);
  });

  it('hands a checked web link to the desktop’s browser and refuses anything else', async () => {
    const host = new FakeHost();
    const { openWebLink } = await loadWebLinks(host);
    const event = clickEvent();
    await openWebLink(event, 'HTTPS://Varnholt.Example');
    expect(event.prevented).toBe(true);
    await openWebLink(clickEvent(), 'https://user:secret@varnholt.example/');
    await openWebLink(clickEvent(), 'varnholt://help/armor');
    expect(host.log).toEqual([
      { kind: 'invoke', command: 'open_game_link', args: { url: 'https://varnholt.example/' } },
    ]);
  });

  it('offers the address to copy when the desktop could not open it', async () => {
    const host = new FakeHost();
    host.respond = () => {
      throw 'The default browser could not open the link';
    };
    const alert = vi.spyOn(window, 'alert').mockImplementation(() => undefined);
    const { openWebLink } = await loadWebLinks(host);
    await openWebLink(clickEvent(), 'https://varnholt.example/news');
    expect(alert).toHaveBeenCalledWith(
      'Could not open the default browser. You can copy this link:\nhttps://varnholt.example/news',
    );
  });
});
