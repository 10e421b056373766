// The desktop host end to end: the real test build under Xvfb, driven through its test driver, with page
// script calling the host exactly as the interface does.

import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { readdirSync, readFileSync } from 'node:fs';
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';

import { DesktopClient, type WindowInfo } from './driver';

/** Page script: the settled outcome of a promise, so refusals can be compared as values. */
const outcomeHelper = `const outcome = (p) => p.then((ok) => ({ ok }), (error) => ({ error }));`;

/** Page script: asks the host for a window and waits for its created or error event. */
function openWindowScript(options: Record<string, unknown>): string {
  return `
    const host = window.__VARNHOLT_HOST__;
    let settle;
    const settled = new Promise((resolve) => (settle = resolve));
    const stops = await Promise.all([
      host.listen('window-created', (p) => p.label === ${JSON.stringify(options.label)} && settle({ created: p })),
      host.listen('window-error', (p) => p.label === ${JSON.stringify(options.label)} && settle({ error: p })),
    ]);
    const answer = await host.invoke('plugin:webview|create_webview_window', { options: ${JSON.stringify(options)} });
    const result = await settled;
    for (const stop of stops) await stop();
    return { answer, result };`;
}

/** Whether this machine has a graphics processor for GL to reach (a render node). */
function hasRenderNode(): boolean {
  try {
    return readdirSync('/dev/dri').some((name) => name.startsWith('renderD'));
  } catch {
    return false;
  }
}

async function windowNamed(client: DesktopClient, label: string): Promise<WindowInfo | undefined> {
  return (await client.windows()).find((w) => w.label === label);
}

describe('the desktop host', () => {
  let client: DesktopClient;

  beforeAll(async () => {
    client = await DesktopClient.launch();
    await client.pageReady('main');
  });

  afterAll(async () => {
    await client?.stop();
  });

  it('opens the main window at 1440 x 880 and keeps it at least 720 x 480', async () => {
    expect(await client.windows()).toEqual([
      expect.objectContaining({
        label: 'main',
        uri: 'varnholt://localhost/index.html',
        width: 1440,
        height: 880,
        visible: true,
      }),
    ]);
    await client.resize('main', 300, 200);
    const shrunk = await client.until('the main window to shrink', async () => {
      const main = await windowNamed(client, 'main');
      return main !== undefined && main.width !== 1440 ? main : undefined;
    });
    expect([shrunk.width, shrunk.height]).toEqual([720, 480]);
    await client.resize('main', 1440, 880);
    await client.until(
      'the main window to grow back',
      async () => (await windowNamed(client, 'main'))?.width === 1440,
    );
  });

  // Linux has none of the other platforms' interface fonts; searching for each of them slowed the first layout.
  it("sets the page's interface text in the font sans-serif names", async () => {
    await expect(client.eval('main', 'return getComputedStyle(document.body).fontFamily')).resolves.toBe(
      'sans-serif',
    );
  });

  it('serves the page from the embedded assets under the content security policy', async () => {
    const requests: string[] = [];
    const outside: Server = createServer((request, response) => {
      requests.push(request.url ?? '');
      response.setHeader('Content-Type', 'text/javascript');
      response.end('window.outsideScriptRan = true;');
    });
    outside.listen(0, '127.0.0.1');
    await new Promise((resolve) => outside.once('listening', resolve));
    const port = (outside.address() as AddressInfo).port;
    try {
      const page = await client.eval<Record<string, unknown>>(
        'main',
        `
        const shell = await fetch('/index.html');
        const unknown = await fetch('/no/such/place?x=1');
        const shellText = await shell.text();
        let evaluated;
        try { eval('1'); evaluated = 'ran'; } catch (error) { evaluated = error.name; }
        const violations = [];
        document.addEventListener('securitypolicyviolation', (e) => violations.push(e.effectiveDirective));
        const outside = await new Promise((resolve) => {
          const script = document.createElement('script');
          script.src = 'http://127.0.0.1:${port}/outside.js';
          script.onload = () => resolve('loaded');
          script.onerror = () => resolve('refused');
          document.head.append(script);
        });
        const module = await WebAssembly.compile(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0]));
        return {
          shellStatus: shell.status,
          shellType: shell.headers.get('content-type'),
          policy: shell.headers.get('content-security-policy'),
          unknownStatus: unknown.status,
          unknownIsShell: (await unknown.text()) === shellText,
          evaluated,
          outside,
          outsideScriptRan: window.outsideScriptRan === true,
          violations,
          wasm: module instanceof WebAssembly.Module,
          secure: window.isSecureContext,
        };`,
      );
      expect(page).toMatchObject({
        shellStatus: 200,
        unknownStatus: 200,
        unknownIsShell: true,
        evaluated: 'EvalError',
        outside: 'refused',
        outsideScriptRan: false,
        wasm: true,
        secure: true,
      });
      expect(page.shellType).toMatch(/^text\/html/);
      expect(page.policy).toMatch(/script-src 'self' 'wasm-unsafe-eval'/);
      expect(page.violations).toContain('script-src-elem');
      expect(requests).toEqual([]);
    } finally {
      outside.close();
    }
  });

  it.each([
    {
      worker: 'regex verdict',
      asset: 'regexVerdicts',
      request: { id: 7, pattern: '(a|a)*b' },
      answers: [{ id: 7, verdict: 'vulnerable' }],
    },
    {
      worker: 'Lua',
      asset: 'lua',
      request: { code: 'send("look") echo(1 + 1)', matches: [], name: 'Aldric', values: {} },
      answers: [{ type: 'send', text: 'look' }, { type: 'echo', text: '2' }, { type: 'done' }],
    },
    {
      worker: 'world export',
      asset: 'worldExport',
      request: { kind: 'parse', text: '{"rooms":[]}', built: 1, showHidden: false },
      answers: [{ ok: false, error: 'The map export is incomplete.' }],
    },
  ])('runs the $worker worker of the page bundle from the embedded assets under the policy', async (each) => {
    const answers = await client.eval<unknown>(
      'main',
      `
      const shell = await (await fetch('/index.html')).text();
      const bundle = await (await fetch(/src="([^"]*index-[^"]*\\.js)"/.exec(shell)[1])).text();
      const name = new RegExp(${JSON.stringify(each.asset)} + '\\.worker-[a-z0-9]{8}\\.js').exec(bundle)[0];
      const worker = new Worker('/assets/' + name, { type: 'module' });
      const answers = [];
      await new Promise((resolve) => {
        worker.addEventListener('message', (event) => {
          answers.push(event.data);
          if (answers.length === ${each.answers.length}) resolve();
        });
        worker.addEventListener('error', () => resolve(answers.push('refused')));
        worker.postMessage(${JSON.stringify(each.request)});
      });
      worker.terminate();
      return answers;`,
    );
    expect(answers).toEqual(each.answers);
  });

  it("keeps every window on the client's own pages", async () => {
    const requests: string[] = [];
    const outside: Server = createServer((request, response) => {
      requests.push(request.url ?? '');
      response.end('<p>elsewhere</p>');
    });
    outside.listen(0, '127.0.0.1');
    await new Promise((resolve) => outside.once('listening', resolve));
    const port = (outside.address() as AddressInfo).port;
    try {
      const opened = await client.eval(
        'main',
        `return window.open('index.html#chat', 'pop-sneaky') === null`,
      );
      expect(opened).toBe(true);
      await client.eval('main', `location.href = 'http://127.0.0.1:${port}/away'; return true`);
      // A page that was allowed to go would have asked the server by now; the host refuses before that.
      await client.pageReady('main');
      expect(await client.eval('main', 'return location.href')).toBe('varnholt://localhost/index.html');
      expect((await client.windows()).map((w) => w.label)).toEqual(['main']);
      expect(requests).toEqual([]);
    } finally {
      outside.close();
    }
  });

  it('gives each page a fixed interface and refuses what the grant does not cover', async () => {
    const result = await client.eval<Record<string, unknown>>(
      'main',
      `${outcomeHelper}
      const host = window.__VARNHOLT_HOST__;
      window.__VARNHOLT_HOST__ = null;
      let relabelled;
      try { host.label = 'pop-evil'; } catch { /* frozen */ }
      relabelled = host.label;
      return {
        kept: window.__VARNHOLT_HOST__ === host,
        frozen: Object.isFrozen(host),
        label: relabelled,
        version: await outcome(host.invoke('plugin:app|version')),
        minimize: await outcome(host.invoke('plugin:window|minimize', { label: 'main' })),
        unsupported: await outcome(host.invoke('plugin:window|is_focused', { label: 'main' })),
        unknown: await outcome(host.invoke('no_such_command', {})),
        badArgument: await outcome(host.invoke('plugin:window|set_size', { label: 'main', width: 'wide', height: 9 })),
        noWindow: await outcome(host.invoke('plugin:window|set_focus', { label: 'pop-gone' })),
        notAnObject: await outcome(host.invoke('plugin:window|show', [1, 2])),
        badEvent: await outcome(host.listen('no spaces', () => {})),
      };`,
    );
    expect(result).toEqual({
      kept: true,
      frozen: true,
      label: 'main',
      version: { ok: '0.2.62' },
      minimize: { error: 'This window is not allowed to use plugin:window|minimize.' },
      unsupported: { error: 'plugin:window|is_focused is not supported by this client.' },
      unknown: { error: 'The command no_such_command was not found.' },
      badArgument: { error: 'The argument width of plugin:window|set_size must be a number.' },
      noWindow: { error: 'There is no window labelled pop-gone.' },
      notAnObject: { error: 'The arguments of plugin:window|show must be an object.' },
      badEvent: { error: "The event name no spaces may only hold letters, digits, '-', '/', ':' and '_'." },
    });
  });

  it('opens a pop-out from page script that shares storage with the main window', async () => {
    await client.eval('main', `localStorage.setItem('desktop-test', 'from main'); return true`);
    const opened = await client.eval(
      'main',
      openWindowScript({
        label: 'pop-chat',
        url: 'index.html#chat',
        title: 'Chat',
        width: 720,
        height: 320,
        minWidth: 260,
        minHeight: 200,
        resizable: true,
        decorations: true,
        alwaysOnTop: true,
      }),
    );
    expect(opened).toEqual({ answer: null, result: { created: { label: 'pop-chat' } } });
    await client.pageReady('pop-chat');
    expect(await windowNamed(client, 'pop-chat')).toMatchObject({
      uri: 'varnholt://localhost/index.html#chat',
      width: 720,
      height: 320,
    });
    expect(
      await client.eval(
        'pop-chat',
        `return [window.__VARNHOLT_HOST__.label, localStorage.getItem('desktop-test'), location.hash]`,
      ),
    ).toEqual(['pop-chat', 'from main', '#chat']);

    // A second window with the label, or a page from elsewhere, is an error event, not a second window.
    expect(
      await client.eval('main', openWindowScript({ label: 'pop-chat', url: 'index.html#chat' })),
    ).toEqual({
      answer: null,
      result: { error: { label: 'pop-chat', error: 'A window labelled pop-chat is already open.' } },
    });
    expect(
      await client.eval('main', openWindowScript({ label: 'pop-web', url: 'https://example.com/' })),
    ).toEqual({
      answer: null,
      result: {
        error: { label: 'pop-web', error: 'The address https://example.com/ is not a page of the client.' },
      },
    });
    expect((await client.windows()).map((w) => w.label)).toEqual(['main', 'pop-chat']);

    // The windows also talk among themselves. WebKit joins a new channel to the others asynchronously, so a
    // message posted at once may reach no one yet: the main window says it again until the pop-out hears it.
    await client.eval(
      'pop-chat',
      `window.heard = []; new BroadcastChannel('hub').onmessage = (e) => window.heard.push(e.data); return true`,
    );
    await client.eval('main', `window.hub = new BroadcastChannel('hub'); return true`);
    await client.until('the broadcast', async () => {
      await client.eval('main', `window.hub.postMessage('hello'); return true`);
      return (await client.eval<string[]>('pop-chat', 'return window.heard'))[0];
    });
  });

  it('moves and sizes pop-outs through the window commands and reports it', async () => {
    const result = await client.eval<Record<string, unknown>>(
      'main',
      `const host = window.__VARNHOLT_HOST__;
      const events = [];
      let bothTold;
      const told = new Promise((resolve) => (bothTold = resolve));
      const tell = (event) => events.push(event) >= 2 && bothTold();
      const stops = await Promise.all([
        host.listen('window-moved', (p) => p.label === 'pop-chat' && tell(['moved', p.x, p.y])),
        host.listen('window-resized', (p) => p.label === 'pop-chat' && tell(['resized', p.width, p.height])),
      ]);
      await host.invoke('plugin:window|set_position', { label: 'pop-chat', x: 300, y: 200 });
      await host.invoke('plugin:window|set_size', { label: 'pop-chat', width: 500, height: 400 });
      await told;
      for (const stop of stops) await stop();
      return {
        events,
        position: await host.invoke('plugin:window|outer_position', { label: 'pop-chat' }),
        inner: await host.invoke('plugin:window|inner_size', { label: 'pop-chat' }),
        outer: await host.invoke('plugin:window|outer_size', { label: 'pop-chat' }),
        monitors: await host.invoke('plugin:window|available_monitors'),
        webviews: await host.invoke('plugin:webview|get_all_webviews'),
      };`,
    );
    expect(result).toMatchObject({
      events: expect.arrayContaining([
        ['moved', 300, 200],
        ['resized', 500, 400],
      ]),
      position: { x: 300, y: 200 },
      inner: { width: 500, height: 400 },
      monitors: [{ position: { x: 0, y: 0 }, size: { width: 1920, height: 1080 }, scaleFactor: 1 }],
      webviews: [
        { label: 'main', windowLabel: 'main' },
        { label: 'pop-chat', windowLabel: 'pop-chat' },
      ],
    });
  });

  it('delivers events to the listening windows in the order they were emitted', async () => {
    await client.eval(
      'pop-chat',
      `window.received = [];
      window.direct = [];
      window.order = [];
      window.stopFlood = await window.__VARNHOLT_HOST__.listen('flood', (p) => window.received.push(p.seq));
      window.stopOrder = [];
      for (const name of ['first', 'second', 'third']) {
        window.stopOrder.push(
          await window.__VARNHOLT_HOST__.listen('flood', (p) => p.seq === 0 && window.order.push(name)),
        );
      }
      await window.__VARNHOLT_HOST__.listen('direct', (p) => window.direct.push(p));
      return true`,
    );
    await client.eval(
      'main',
      `const host = window.__VARNHOLT_HOST__;
      window.direct = [];
      await host.listen('direct', (p) => window.direct.push(p));
      // The size of a full read from the game, as the bridge sends it.
      const bytes = Array.from({ length: 16384 }, (_, i) => i & 255);
      await Promise.all(Array.from({ length: 400 }, (_, seq) =>
        host.invoke('plugin:event|emit', { event: 'flood', payload: { seq, bytes } })));
      await host.invoke('plugin:event|emit_to', { target: 'pop-chat', event: 'direct', payload: 'only you' });
      return true`,
    );
    const received = await client.until('the flood', async () => {
      const seen = await client.eval<number[]>('pop-chat', 'return window.received');
      return seen.length >= 400 ? seen : undefined;
    });
    expect(received).toEqual(Array.from({ length: 400 }, (_, i) => i));
    expect(await client.eval('pop-chat', 'return window.order')).toEqual(['first', 'second', 'third']);
    expect(await client.eval('pop-chat', 'return window.direct')).toEqual(['only you']);
    expect(await client.eval('main', 'return window.direct')).toEqual([]);

    // After the last handler goes, the window hears no more.
    await client.eval(
      'pop-chat',
      `await window.stopFlood();
      for (const stop of window.stopOrder) await stop();
      await window.__VARNHOLT_HOST__.invoke('plugin:event|emit', { event: 'flood', payload: { seq: -1 } });
      await window.__VARNHOLT_HOST__.invoke('plugin:event|emit', { event: 'direct', payload: 'marker' });
      return true`,
    );
    await client.until(
      'the marker',
      async () => (await client.eval<string[]>('pop-chat', 'return window.direct')).length === 2,
    );
    expect(await client.eval<number[]>('pop-chat', 'return window.received.length')).toBe(400);
    expect(await client.eval('pop-chat', 'return window.order')).toEqual(['first', 'second', 'third']);
  });

  it.skipIf(hasRenderNode())(
    'sets up no GL it could only emulate where the machine has no graphics processor',
    () => {
      const loaded = client.hostMappedFiles();
      expect(loaded.some((file) => file.includes('libwebkit2gtk'))).toBe(true);
      expect(loaded.filter((file) => /libGLX_mesa|libGLESv2/.test(file))).toEqual([]);
    },
  );

  it('photographs a web view and reports the start-up time', async () => {
    const file = join(client.home, 'main.png');
    await client.snapshot('main', file);
    const png = readFileSync(file);
    expect(png.subarray(1, 4).toString()).toBe('PNG');
    expect([png.readUInt32BE(16), png.readUInt32BE(20)]).toEqual([1440, 880]);
    const { firstPageLoadMs } = await client.timing();
    expect(firstPageLoadMs).toBeGreaterThan(0);
  });

  it('keeps running when a pop-out closes, after its page was told', async () => {
    await client.eval(
      'pop-chat',
      `addEventListener('pagehide', () => localStorage.setItem('pop-chat-hidden', 'yes')); return true`,
    );
    await client.close('pop-chat');
    await client.until('the pop-out to close', async () => (await client.windows()).length === 1);
    expect((await client.windows()).map((w) => w.label)).toEqual(['main']);
    // Storage reaches other windows a moment later.
    await client.until(
      'the pop-out page to note its end',
      async () => await client.eval('main', `return localStorage.getItem('pop-chat-hidden') === 'yes'`),
    );
    expect(
      await client.eval('main', `return window.__VARNHOLT_HOST__.invoke('plugin:window|get_all_windows')`),
    ).toEqual(['main']);

    // Only the window labelled exactly "main" ends the client; one whose label merely starts so does not,
    // and it may open but not use the framework's commands.
    expect(await client.eval('main', openWindowScript({ label: 'mainly', url: 'index.html' }))).toMatchObject(
      {
        result: { created: { label: 'mainly' } },
      },
    );
    await client.pageReady('mainly');
    expect(
      await client.eval(
        'mainly',
        `${outcomeHelper} return await outcome(window.__VARNHOLT_HOST__.invoke('plugin:window|set_focus', { label: 'main' }))`,
      ),
    ).toEqual({ error: 'This window is not allowed to use plugin:window|set_focus.' });
    await client.close('mainly');
    await client.until('the window mainly to close', async () => (await client.windows()).length === 1);
    expect(await client.eval('main', `return window.__VARNHOLT_HOST__.label`)).toBe('main');
  });
});

describe('the executables', () => {
  const built = (name: string) => join(fileURLToPath(new URL('../../../build/', import.meta.url)), name);

  it('ends with status 101 and says why when the application cannot be built', async () => {
    // No display: the toolkit cannot start.
    const child = spawn(built('varnholt-new-client'), [], {
      env: { PATH: process.env.PATH ?? '/usr/bin:/bin', HOME: tmpdir() },
      stdio: ['ignore', 'ignore', 'pipe'],
    });
    let stderr = '';
    child.stderr.on('data', (chunk: Buffer) => (stderr += chunk.toString()));
    const [status] = await once(child, 'exit');
    expect(status).toBe(101);
    expect(stderr).toContain('error while building the new client: ');
  });

  it('compile the test driver into the test build only', () => {
    expect(readFileSync(built('varnholt-new-client')).includes('VARNHOLT_TEST_DRIVER')).toBe(false);
    expect(readFileSync(built('varnholt-new-client-test')).includes('VARNHOLT_TEST_DRIVER')).toBe(true);
  });
});

describe('the desktop host across a restart with the same home', () => {
  const clients: DesktopClient[] = [];

  afterAll(async () => {
    // The first run made the home folder and removes it, so it stops last.
    for (const client of clients.reverse()) await client.stop();
  });

  it('ends with status 0 when main closes, closing its pop-outs, and reopens windows where they were', async () => {
    const first = await DesktopClient.launch();
    clients.push(first);
    await first.pageReady('main');
    expect(
      await first.eval(
        'main',
        openWindowScript({ label: 'pop-map', url: 'index.html#map', width: 800, height: 600 }),
      ),
    ).toMatchObject({ result: { created: { label: 'pop-map' } } });
    await first.pageReady('pop-map');
    await first.eval(
      'main',
      `const host = window.__VARNHOLT_HOST__;
      await host.invoke('plugin:window|set_position', { label: 'pop-map', x: 333, y: 222 });
      await host.invoke('plugin:window|set_size', { label: 'pop-map', width: 640, height: 480 });
      await host.invoke('plugin:window|set_position', { label: 'main', x: 40, y: 30 });
      await host.invoke('plugin:window|set_size', { label: 'main', width: 1000, height: 700 });
      return true`,
    );
    await first.until('the windows to take their places', async () => {
      const windows = await first.windows();
      const map = windows.find((w) => w.label === 'pop-map');
      const main = windows.find((w) => w.label === 'main');
      return map?.x === 333 && map.width === 640 && main?.x === 40 && main.width === 1000;
    });
    await first.eval(
      'pop-map',
      `addEventListener('pagehide', () => console.log('pop-map page hidden')); return true`,
    );
    // Written the moment before the window closes: it must still be on disk afterwards.
    await first.eval('main', `localStorage.setItem('last-words', 'kept'); return true`);

    await first.close('main');
    expect(await first.exited).toBe(0);
    // The pop-out closed with the main window, as a page: it was told it was going.
    expect(first.log()).toContain('pop-map page hidden');
    expect(first.windowStateFile()).toMatchObject({
      main: { x: 40, y: 30, width: 1000, height: 700, maximized: false, visible: true },
      'pop-map': { x: 333, y: 222, width: 640, height: 480, maximized: false, visible: true },
    });

    const second = await DesktopClient.launch({ home: first.home });
    clients.push(second);
    await second.pageReady('main');
    expect(await windowNamed(second, 'main')).toMatchObject({ x: 40, y: 30, width: 1000, height: 700 });
    expect(await second.eval('main', `return localStorage.getItem('last-words')`)).toBe('kept');
    expect(
      await second.eval(
        'main',
        openWindowScript({ label: 'pop-map', url: 'index.html#map', width: 800, height: 600 }),
      ),
    ).toMatchObject({ result: { created: { label: 'pop-map' } } });
    expect(await windowNamed(second, 'pop-map')).toMatchObject({ x: 333, y: 222, width: 640, height: 480 });
    await second.close('main');
    expect(await second.exited).toBe(0);
  });
});
