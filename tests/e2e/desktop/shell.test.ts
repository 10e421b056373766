// The page shell in the real desktop app (the test build under Xvfb): each window is routed by its address,
// the theme follows from one window to another, and only the main window closes the loopback connections
// left over from an earlier load of its page.
//
// The host keeps no record of the calls it gets, so "net_close_all" is observed by what it does: a local
// game on 127.0.0.1:4400 (the bridge's fixed port) sees its connection closed, and nothing else closes it.

import { createServer, type Server, type Socket } from 'node:net';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';

import { DesktopClient } from './driver';

interface RootFacts {
  readonly title: string;
  readonly text: string;
  readonly theme: string | null;
}

/**
 * Page script: what the window's root shows, once it shows something. The main window's heading is the
 * short toolbar title; its full title is the heading's tooltip.
 */
const rootFacts = `
  const root = document.getElementById('root');
  const heading = root.querySelector('h1');
  return heading !== null && { title: heading.getAttribute('title') ?? heading.textContent, text: root.textContent, theme: document.documentElement.dataset.theme ?? null };`;

/** A local game that records the connections the bridge makes and what arrives on them. */
class LocalGame {
  readonly connections: { socket: Socket; received: string; closed: boolean }[] = [];
  private readonly server: Server;

  constructor() {
    this.server = createServer((socket) => {
      const connection = { socket, received: '', closed: false };
      this.connections.push(connection);
      socket.setEncoding('latin1');
      socket.on('data', (chunk: string) => (connection.received += chunk));
      socket.on('close', () => (connection.closed = true));
      socket.on('error', () => undefined);
    });
  }

  /**
   * Takes the port, waiting while another test holds it: 4400 is shared by every test of the bridge and the
   * simulator, and other runners may use it at the same time as this file.
   */
  async listen(waitMs = 120_000): Promise<void> {
    const deadline = Date.now() + waitMs;
    for (;;) {
      try {
        await new Promise<void>((resolve, reject) => {
          this.server.once('error', reject);
          this.server.listen(4400, '127.0.0.1', () => {
            this.server.off('error', reject);
            resolve();
          });
        });
        return;
      } catch (error) {
        if ((error as NodeJS.ErrnoException).code !== 'EADDRINUSE' || Date.now() > deadline) {
          throw new Error(`The local game cannot listen on 127.0.0.1:4400: ${String(error)}`);
        }
        await new Promise((resolve) => setTimeout(resolve, 250));
      }
    }
  }

  async close(): Promise<void> {
    for (const { socket } of this.connections) socket.destroy();
    await new Promise((resolve) => this.server.close(resolve));
  }
}

/** Page script: the outcome of a host call, its rejection text included. */
const call = (command: string, args: object) =>
  `return window.__VARNHOLT_HOST__.invoke(${JSON.stringify(command)}, ${JSON.stringify(args)}).then(() => 'done', (error) => error);`;

/** Page script: opens a pop-out of the given kind, as the main window does. */
const openPopout = (label: string, fragment: string) =>
  call('plugin:webview|create_webview_window', {
    options: {
      label,
      url: `index.html#${fragment}`,
      title: label,
      width: 720,
      height: 320,
      minWidth: 260,
      minHeight: 200,
      resizable: true,
      decorations: true,
      focus: false,
      focusable: true,
      alwaysOnTop: false,
    },
  });

describe('the page shell in the desktop app', () => {
  let client: DesktopClient;

  beforeAll(async () => {
    client = await DesktopClient.launch();
    await client.pageReady('main');
  });

  afterAll(async () => {
    await client?.stop();
  });

  const shown = (label: string) =>
    client.until(`the root of ${label}`, () => client.eval<RootFacts | false>(label, rootFacts));

  /** Opens a pop-out and waits until its page runs and has answered a host call of its own. */
  async function popout(label: string, fragment: string): Promise<RootFacts> {
    expect(await client.eval('main', openPopout(label, fragment))).toBe('done');
    await client.pageReady(label);
    expect(await client.eval(label, call('plugin:app|version', {}))).toBe('done');
    return shown(label);
  }

  it('routes the main window to the main application', async () => {
    const main = await shown('main');
    expect(main.title).toBe('Varnholt New Client 0.2.62');
    // The desktop app opens no character window by itself.
    expect(main.text).toContain('No characters connected');
  });

  it('routes a pop-out by its address, and it follows a theme chosen in the main window', async () => {
    const chat = await popout('pop-chat', 'chat');
    expect(chat.title).toBe('Chat');
    await expect(client.eval('pop-chat', 'return document.title')).resolves.toBe('Chat · Varnholt');
    expect(chat.theme).toBeNull();

    await client.eval('main', `localStorage.setItem('theme', JSON.stringify('forgebound')); return true;`);
    await client.until(
      'the pop-out to take the theme',
      async () => (await shown('pop-chat')).theme === 'forgebound',
    );
  });

  describe('leftover loopback connections', () => {
    const game = new LocalGame();
    let bridgeAnswer: unknown;

    beforeAll(async () => {
      await game.listen();
      bridgeAnswer = await client.eval('main', call('net_connect', { id: 'local-shell-1' }));
    });

    afterAll(async () => {
      await game.close();
    });

    it('are closed when the main window loads again, never when a pop-out loads', async (context) => {
      // The command table takes the bridge's commands once they are wired into the host.
      if (typeof bridgeAnswer === 'string' && bridgeAnswer.includes('was not found')) {
        context.skip(`the host has no loopback bridge commands yet (${bridgeAnswer})`);
      }
      expect(bridgeAnswer).toBe('done');
      await client.until('the local game to see the connection', async () => game.connections.length === 1);

      expect((await popout('pop-frames', 'frames')).title).toBe('Party and enemies');
      await client.eval(
        'pop-chat',
        `window.loadedBefore = true; setTimeout(() => location.reload(), 0); return true;`,
      );
      await client.until('the chat pop-out to load again', () =>
        client.eval<boolean>(
          'pop-chat',
          `return window.loadedBefore !== true && document.querySelector('#root h1') !== null;`,
        ),
      );
      expect(await client.eval('pop-chat', call('plugin:app|version', {}))).toBe('done');
      expect(
        await client.eval('main', call('net_send', { id: 'local-shell-1', bytes: [104, 105, 10] })),
      ).toBe('done');
      await client.until(
        'the local game to receive a line',
        async () => game.connections[0].received === 'hi\n',
      );
      expect(game.connections[0].closed).toBe(false);

      await client.eval('main', `setTimeout(() => location.reload(), 0); return true;`);

      await client.until(
        'the local game to see its connection closed',
        async () => game.connections[0].closed,
      );
      await client.pageReady('main');
      const main = await shown('main');
      expect([main.title, main.theme]).toEqual(['Varnholt New Client 0.2.62', 'forgebound']);
      expect(await client.eval('main', call('net_send', { id: 'local-shell-1', bytes: [1] }))).toBe(
        'no local connection',
      );
    });
  });
});
