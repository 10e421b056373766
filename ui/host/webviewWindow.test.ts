import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { FakeHost, installFakeHost } from './fakeHost';
import { createWebviewWindow, currentWebviewWindow, type WebviewWindowOptions } from './webviewWindow';

const chatOptions: WebviewWindowOptions = {
  label: 'pop-chat',
  url: 'index.html#chat',
  title: 'Chat',
  width: 720,
  height: 320,
  minWidth: 260,
  minHeight: 200,
  resizable: true,
  decorations: true,
  focus: true,
  focusable: true,
  alwaysOnTop: true,
};

let host: FakeHost;
let removeHost: () => void;

beforeEach(() => {
  host = new FakeHost('pop-map');
  removeHost = installFakeHost(host);
});

afterEach(() => removeHost());

/** Makes the host answer a creation request by emitting `event` for `label` on a later turn. */
function answerCreationWith(event: string, payload: object) {
  host.respond = (command) => {
    if (command === 'plugin:webview|create_webview_window') setTimeout(() => host.emit(event, payload));
    return null;
  };
}

describe('the current web-view window', () => {
  it('is the window this page runs in', () => {
    expect(currentWebviewWindow()?.label).toBe('pop-map');
  });

  it('does not exist in a browser', () => {
    removeHost();
    expect(currentWebviewWindow()).toBeNull();
  });
});

describe('creating a web-view window', () => {
  it('subscribes before asking, resolves when the window exists and then unsubscribes', async () => {
    answerCreationWith('window-created', { label: 'pop-chat' });

    const creation = await createWebviewWindow(chatOptions);

    expect(creation.created && creation.window.label).toBe('pop-chat');
    expect(host.log.slice(0, 3)).toEqual([
      { kind: 'listen', event: 'window-created' },
      { kind: 'listen', event: 'window-error' },
      { kind: 'invoke', command: 'plugin:webview|create_webview_window', args: { options: chatOptions } },
    ]);
    await Promise.resolve();
    expect(host.listenerCount('window-created') + host.listenerCount('window-error')).toBe(0);
  });

  it("reports the host's error for this label and ignores outcomes of other windows", async () => {
    host.respond = (command) => {
      if (command === 'plugin:webview|create_webview_window') {
        setTimeout(() => {
          host.emit('window-created', { label: 'pop-frames' });
          host.emit('window-error', { label: 'pop-guide', error: 'not this one' });
          host.emit('window-error', { label: 'pop-chat', error: 'a window labelled pop-chat exists' });
        });
      }
      return null;
    };

    expect(await createWebviewWindow(chatOptions)).toEqual({
      created: false,
      error: 'a window labelled pop-chat exists',
    });
  });

  it('fails with the rejection when the host refuses the request, without waiting for an event', async () => {
    host.respond = () =>
      Promise.reject('This window is not allowed to use plugin:webview|create_webview_window.');

    expect(await createWebviewWindow(chatOptions)).toEqual({
      created: false,
      error: 'This window is not allowed to use plugin:webview|create_webview_window.',
    });
    await Promise.resolve();
    expect(host.listenerCount('window-created') + host.listenerCount('window-error')).toBe(0);
  });

  it('does not ask for the window when it cannot hear the outcome', async () => {
    host.refuseListen = 'events are unavailable';

    expect(await createWebviewWindow(chatOptions)).toEqual({
      created: false,
      error: 'events are unavailable',
    });
    expect(host.commands()).toEqual([]);
  });
});
