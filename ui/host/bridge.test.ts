import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeHost, installFakeHost } from './fakeHost';

// `isDesktop` is decided when the module loads, so each test loads a fresh copy after arranging the host.
async function loadBridge() {
  vi.resetModules();
  return import('./bridge');
}

let removeHost: () => void = () => undefined;
let host: FakeHost;

beforeEach(() => {
  host = new FakeHost();
});

afterEach(() => {
  removeHost();
  removeHost = () => undefined;
});

describe('in a browser', () => {
  it('is not the desktop app and rejects every host call with one sentence', async () => {
    const bridge = await loadBridge();
    expect(bridge.isDesktop).toBe(false);
    expect(bridge.currentWindowLabel()).toBeUndefined();
    await expect(bridge.invoke('net_close_all')).rejects.toBe('This needs the desktop app.');
    await expect(bridge.listen('net-data', () => undefined)).rejects.toBe('This needs the desktop app.');
  });
});

describe('invoke', () => {
  it('sends the command with its arguments, byte arrays as plain arrays, and resolves with the answer', async () => {
    removeHost = installFakeHost(host);
    host.respond = () => ({ written: true });
    const bridge = await loadBridge();
    expect(bridge.isDesktop).toBe(true);

    const bytes = new Uint8Array([0, 27, 255]);
    const answer = await bridge.invoke('net_send', { id: 'local-1-5', bytes, nested: [{ bytes }] });

    expect(answer).toEqual({ written: true });
    expect(host.log).toEqual([
      {
        kind: 'invoke',
        command: 'net_send',
        args: { id: 'local-1-5', bytes: [0, 27, 255], nested: [{ bytes: [0, 27, 255] }] },
      },
    ]);
    expect(Array.isArray((host.log[0] as { args: { bytes: unknown } }).args.bytes)).toBe(true);
  });

  it('sends an empty object when a command has no arguments', async () => {
    removeHost = installFakeHost(host);
    const bridge = await loadBridge();
    await bridge.invoke('net_close_all');
    expect(host.log).toEqual([{ kind: 'invoke', command: 'net_close_all', args: {} }]);
  });

  const cyclic: { self?: unknown } = {};
  cyclic.self = cyclic;
  it.each([
    ['a string, unchanged', 'no local connection', 'no local connection'],
    ['an Error, by its message', new Error('socket gone'), 'socket gone'],
    ['an Error without a message, by its name', new TypeError(), 'TypeError'],
    ['an object with a message', { message: 'denied' }, 'denied'],
    ['another object, as JSON', { code: 5 }, '{"code":5}'],
    ['an object that cannot be JSON, as text', cyclic, '[object Object]'],
    ['a number, as text', 42, '42'],
    ['nothing', undefined, 'The desktop host did not say what went wrong.'],
    ['null', null, 'The desktop host did not say what went wrong.'],
  ])('rejects with one string when the host fails with %s', async (_case, reason, text) => {
    removeHost = installFakeHost(host);
    host.respond = () => Promise.reject(reason);
    const bridge = await loadBridge();
    await expect(bridge.invoke('credential_get', { name: 'Alda', target: 'direct' })).rejects.toBe(text);
  });

  it('rejects with a string when the host throws instead of returning a promise', async () => {
    removeHost = installFakeHost(host);
    host.invoke = () => {
      throw new Error('bridge torn down');
    };
    const bridge = await loadBridge();
    await expect(bridge.invoke('net_close_all')).rejects.toBe('bridge torn down');
  });
});

describe('listen', () => {
  it('delivers payloads until stopped, and stops at once even while the host still delivers', async () => {
    removeHost = installFakeHost(host);
    const bridge = await loadBridge();
    const received: unknown[] = [];
    // A host that forgets the unsubscribe (or has an event already on its way) keeps calling the handler.
    const hostListen = host.listen.bind(host);
    host.listen = async (event, handler) => {
      await hostListen(event, handler);
      return async () => undefined;
    };

    const stop = await bridge.listen('net-data', (payload) => received.push(payload));
    host.emit('net-data', { id: 'a' });
    stop();
    stop();
    host.emit('net-data', { id: 'b' });

    expect(received).toEqual([{ id: 'a' }]);
  });

  it('tells the host once when stopped twice', async () => {
    removeHost = installFakeHost(host);
    const bridge = await loadBridge();
    const stop = await bridge.listen('net-open', () => undefined);
    stop();
    stop();
    await Promise.resolve();
    expect(host.log.filter((entry) => entry.kind === 'unlisten')).toHaveLength(1);
    expect(host.listenerCount('net-open')).toBe(0);
  });

  it('rejects with a string when the host refuses the subscription', async () => {
    removeHost = installFakeHost(host);
    host.refuseListen = new Error('This window is not allowed to use plugin:event|listen.');
    const bridge = await loadBridge();
    await expect(bridge.listen('net-open', () => undefined)).rejects.toBe(
      'This window is not allowed to use plugin:event|listen.',
    );
  });
});

describe('byte arrays', () => {
  it('crosses as plain arrays of integers and comes back as the same bytes', async () => {
    const { fromByteArray, toByteArray } = await loadBridge();
    const bytes = new Uint8Array([255, 251, 201, 0, 13, 10]);
    const plain = toByteArray(bytes);
    expect(plain).toEqual([255, 251, 201, 0, 13, 10]);
    expect(JSON.parse(JSON.stringify(plain))).toEqual(plain);
    expect(fromByteArray(plain)).toEqual(bytes);
    expect(fromByteArray([])).toEqual(new Uint8Array());
  });

  it.each([
    ['a value above 255', [1, 256]],
    ['a negative value', [-1]],
    ['a fraction', [1.5]],
    ['a digit as text', ['7']],
    ['a missing value', [1, null]],
    ['an object instead of an array', { 0: 1, length: 1 }],
    ['text', 'abc'],
    ['nothing', undefined],
  ])('drops a received value with %s instead of wrapping it into wrong bytes', async (_case, value) => {
    const { fromByteArray } = await loadBridge();
    expect(fromByteArray(value)).toBeNull();
  });
});
