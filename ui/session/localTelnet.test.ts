import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeHost, installFakeHost } from '../host/fakeHost';
import { loadInjectedHost } from '../testing/injectedHostScript';
import { LOCAL_GAME_CLOSED } from './localTelnet';
import { SLICE_MS } from './pacedQueue';
import type { TransportHandlers } from './transportTypes';

// `isDesktop` is decided when the host module loads, so each test loads fresh copies after arranging the host.
async function loadTransport() {
  vi.resetModules();
  return import('./transport');
}

/** Settles the promise chains of the fake host (it answers on a later microtask). */
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

function recordingHandlers(log: string[]): TransportHandlers {
  return {
    open: () => log.push('open'),
    data: (bytes) => log.push(`data ${Array.from(bytes).join(',')}`),
    close: (reason) => log.push(`close ${reason}`),
  };
}

let host: FakeHost;
let removeHost: () => void = () => undefined;

beforeEach(() => {
  host = new FakeHost();
  removeHost = installFakeHost(host);
  // The transport works in slices timed by this clock. Standing still, it never ends a slice between two
  // deliveries these tests expect to be handled at once, however slowly a busy machine runs them.
  vi.spyOn(performance, 'now').mockReturnValue(0);
});

afterEach(() => {
  removeHost();
  vi.restoreAllMocks();
});

function connectArgs(): { id: string }[] {
  return host.log.flatMap((entry) =>
    entry.kind === 'invoke' && entry.command === 'net_connect' ? [entry.args as { id: string }] : [],
  );
}

describe('the local telnet transport', () => {
  it('listens before it connects and relays open, data and close of its own connection', async () => {
    const { openTransport } = await loadTransport();
    host.respond = (command, args) => {
      // The host emits "net-open" while it connects.
      if (command === 'net_connect') host.emit('net-open', { id: (args as { id: string }).id, reason: '' });
      return null;
    };
    const log: string[] = [];
    openTransport('telnet', recordingHandlers(log));
    await settle();

    expect(
      host.log.slice(0, 4).map((entry) => (entry.kind === 'invoke' ? entry.command : entry.event)),
    ).toEqual(['net-open', 'net-data', 'net-close', 'net_connect']);
    const [{ id }] = connectArgs();
    host.emit('net-data', { id, bytes: [72, 105, 255] });
    host.emit('net-close', { id, reason: 'the local game closed the connection' });
    host.emit('net-close', { id, reason: 'a second report' });
    host.emit('net-data', { id, bytes: [1] });

    expect(log).toEqual(['open', 'data 72,105,255', 'close the local game closed the connection']);
    expect(['net-open', 'net-data', 'net-close'].map((event) => host.listenerCount(event))).toEqual([
      0, 0, 0,
    ]);
  });

  it('numbers its connections so that two opened in the same millisecond differ', async () => {
    const { openTransport } = await loadTransport();
    vi.spyOn(Date, 'now').mockReturnValue(1_700_000_000_000);
    openTransport('telnet', recordingHandlers([]));
    openTransport('telnet', recordingHandlers([]));
    await settle();
    const ids = connectArgs().map((args) => args.id);
    expect(ids).toEqual(['local-1-1700000000000', 'local-2-1700000000000']);
  });

  it('delivers events only to the transport whose id they carry, and drops malformed bytes', async () => {
    const { openTransport } = await loadTransport();
    const first: string[] = [];
    const second: string[] = [];
    openTransport('telnet', recordingHandlers(first));
    openTransport('telnet', recordingHandlers(second));
    await settle();
    const [one, two] = connectArgs().map((args) => args.id);
    host.emit('net-data', { id: two, bytes: [1, 2] });
    host.emit('net-data', { id: one, bytes: [3, 256] });
    host.emit('net-data', { id: one, bytes: 'AAE=' });
    host.emit('net-data', null);
    host.emit('net-close', { id: one, reason: 7 });
    expect(first).toEqual(['close ']);
    expect(second).toEqual(['data 1,2']);
  });

  it('sends bytes as a plain list while open, and nothing after the close', async () => {
    const { openTransport } = await loadTransport();
    const transport = openTransport('telnet', recordingHandlers([]));
    await settle();
    const [{ id }] = connectArgs();
    transport.send(Uint8Array.of(108, 111, 111, 107, 13, 10));
    host.emit('net-close', { id, reason: 'local connection lost (Connection reset by peer (os error 104))' });
    transport.send(Uint8Array.of(1));
    await settle();
    const sends = host.log.filter((entry) => entry.kind === 'invoke' && entry.command === 'net_send');
    expect(sends).toEqual([
      { kind: 'invoke', command: 'net_send', args: { id, bytes: [108, 111, 111, 107, 13, 10] } },
    ]);
  });

  it('ignores a refused send: the host reports the loss as a close', async () => {
    const { openTransport } = await loadTransport();
    host.respond = (command) => {
      if (command === 'net_send') throw 'no local connection';
      return null;
    };
    const log: string[] = [];
    const transport = openTransport('telnet', recordingHandlers(log));
    await settle();
    transport.send(Uint8Array.of(1));
    await settle();
    expect(log).toEqual([]);
  });

  it('closes with the host’s sentence when there is no local game', async () => {
    const { openTransport } = await loadTransport();
    const refusal = 'no local Telnet engine on 127.0.0.1:4400 (Connection refused (os error 111))';
    host.respond = (command) => {
      if (command === 'net_connect') throw refusal;
      return null;
    };
    const log: string[] = [];
    openTransport('telnet', recordingHandlers(log));
    await settle();
    expect(log).toEqual([`close ${refusal}`]);
    expect(host.listenerCount('net-open')).toBe(0);
  });

  it('asks the host to close an open connection and ends when the host reports it', async () => {
    const { openTransport } = await loadTransport();
    const log: string[] = [];
    const transport = openTransport('telnet', recordingHandlers(log));
    await settle();
    const [{ id }] = connectArgs();
    transport.close();
    expect(log).toEqual([]);
    expect(host.commands()).toEqual(['net_connect', 'net_close']);
    host.emit('net-close', { id, reason: 'the local game closed the connection' });
    expect(log).toEqual(['close the local game closed the connection']);
  });

  it('never connects when closed while its listeners are still being registered', async () => {
    const { openTransport } = await loadTransport();
    const log: string[] = [];
    const transport = openTransport('telnet', recordingHandlers(log));
    transport.close();
    await settle();
    expect(host.commands()).toEqual([]);
    expect(log).toEqual(['close the local game closed the connection']);
    expect(['net-open', 'net-data', 'net-close'].map((event) => host.listenerCount(event))).toEqual([
      0, 0, 0,
    ]);
  });

  it('handles a flood a slice at a time, holding each delivery until its data was handled', async () => {
    const { openTransport } = await loadTransport();
    let clock = 0;
    vi.spyOn(performance, 'now').mockImplementation(() => clock);
    const log: string[] = [];
    openTransport('telnet', {
      ...recordingHandlers(log),
      data: (bytes) => {
        log.push(`data ${Array.from(bytes).join(',')}`);
        // Each chunk takes longer than a slice.
        clock += SLICE_MS + 1;
      },
    });
    await settle();
    const [{ id }] = connectArgs();
    const handled: number[] = [];
    const deliveries = [1, 2, 3].map((byte) =>
      host.emit('net-data', { id, bytes: [byte] }).then(() => handled.push(byte)),
    );
    void host.emit('net-close', { id, reason: 'the local game closed the connection' });
    // The first chunk ran at once; the rest wait for the page's next turns, the close behind them.
    expect(log).toEqual(['data 1']);
    // Promise chains settle within a few microtasks; the page's next turn is a task away.
    for (let tick = 0; tick < 10; tick += 1) await Promise.resolve();
    expect(handled).toEqual([1]);
    await Promise.all(deliveries);
    expect(handled).toEqual([1, 2, 3]);
    await vi.waitFor(() =>
      expect(log).toEqual(['data 1', 'data 2', 'data 3', 'close the local game closed the connection']),
    );
  });

  it('takes the reads of one host delivery whole and in order, with the close behind them', async () => {
    // The host's own injected script stands between the host and the transport here.
    const injected = loadInjectedHost();
    window.__VARNHOLT_HOST__ = injected.host;
    const { openTransport } = await loadTransport();
    const log: string[] = [];
    openTransport('telnet', recordingHandlers(log));
    await settle();
    const id = String(injected.calls.find((call) => call.command === 'net_connect')?.args.id);
    // "café" cut inside its "é", then a telnet WILL ECHO cut after its IAC: each read must reach the
    // session as it came, so that the decoder joins the pieces.
    const reads = [
      [99, 97, 102, 0xc3],
      [0xa9, 255],
      [251, 1],
    ];
    const handled = injected.deliverAll(
      ['net-open', ...reads.map(() => 'net-data'), 'net-close'],
      [
        JSON.stringify({ id, reason: '' }),
        ...reads.map((bytes) => JSON.stringify({ id, bytes })),
        JSON.stringify({ id, reason: LOCAL_GAME_CLOSED }),
      ],
    );
    // The host holds the connection's next reads until the delivery settles: by then all three are handled.
    let handledAtSettling: string[] = [];
    await handled?.then(() => {
      handledAtSettling = [...log];
    });
    expect(handledAtSettling.slice(0, 4)).toEqual([
      'open',
      'data 99,97,102,195',
      'data 169,255',
      'data 251,1',
    ]);
    await vi.waitFor(() => expect(log).toHaveLength(5));
    expect(log).toEqual([
      'open',
      'data 99,97,102,195',
      'data 169,255',
      'data 251,1',
      `close ${LOCAL_GAME_CLOSED}`,
    ]);
  });

  it('ends with the host’s sentence when it cannot listen, without connecting', async () => {
    host.refuseListen = 'The desktop host refused the subscription.';
    const { openTransport } = await loadTransport();
    const log: string[] = [];
    openTransport('telnet', recordingHandlers(log));
    await settle();
    expect(host.commands()).toEqual([]);
    expect(log).toEqual(['close The desktop host refused the subscription.']);
  });
});

describe('telnet in a browser', () => {
  it('reports once, after openTransport has returned, that telnet needs the desktop app', async () => {
    removeHost();
    const { openTransport, TELNET_NEEDS_DESKTOP } = await loadTransport();
    const log: string[] = [];
    const transport = openTransport('telnet', recordingHandlers(log));
    transport.send(Uint8Array.of(1));
    transport.close();
    expect(log).toEqual([]);
    await settle();
    await settle();
    expect(log).toEqual([`close ${TELNET_NEEDS_DESKTOP}`]);
    expect(TELNET_NEEDS_DESKTOP).toBe('Telnet compatibility is available in the desktop app.');
  });
});
