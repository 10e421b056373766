import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import endpoints from '../../app-context/endpoints.json';
import { openTransport } from './transport';
import { SLICE_MS } from './pacedQueue';
import type { TransportHandlers } from './transportTypes';

/** Stands in for the page's WebSocket: records what the transport does and lets a test play the server. */
class FakeSocket {
  static readonly CONNECTING = 0;
  static readonly OPEN = 1;
  static readonly CLOSING = 2;
  static readonly CLOSED = 3;
  static made: FakeSocket[] = [];
  readyState = FakeSocket.CONNECTING;
  binaryType = 'blob';
  readonly sent: unknown[] = [];
  closeCalls: unknown[][] = [];
  onopen: (() => void) | null = null;
  onmessage: ((event: { data: unknown }) => void) | null = null;
  onerror: ((event: unknown) => void) | null = null;
  onclose: ((event: { reason: string; wasClean: boolean; code: number }) => void) | null = null;

  constructor(
    readonly url: string,
    readonly protocols?: unknown,
  ) {
    FakeSocket.made.push(this);
  }

  send(data: unknown): void {
    this.sent.push(data);
  }

  close(...args: unknown[]): void {
    this.closeCalls.push(args);
  }

  serverOpens(): void {
    this.readyState = FakeSocket.OPEN;
    this.onopen?.();
  }

  serverCloses(reason: string, wasClean: boolean): void {
    this.readyState = FakeSocket.CLOSED;
    this.onclose?.({ reason, wasClean, code: wasClean ? 1000 : 1006 });
  }
}

function recordingHandlers(log: string[]): TransportHandlers {
  return {
    open: () => log.push('open'),
    data: (bytes) => log.push(`data ${Array.from(bytes).join(',')}`),
    close: (reason) => log.push(`close ${reason}`),
  };
}

beforeEach(() => {
  FakeSocket.made = [];
  vi.stubGlobal('WebSocket', FakeSocket);
});

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('the WebSocket transport', () => {
  it.each([
    ['direct', endpoints.liveGameHost],
    ['', endpoints.liveGameHost],
    ['somewhere', endpoints.liveGameHost],
    ['development', endpoints.developmentGameHost],
  ])('opens target %j on the engine interface of %s, with no sub-protocol', (target, host) => {
    openTransport(target, recordingHandlers([]));
    const [socket] = FakeSocket.made;
    expect(socket.url).toBe(`wss://${host}/api/v1/session`);
    expect(socket.protocols).toBeUndefined();
    expect(socket.binaryType).toBe('arraybuffer');
  });

  it('passes every frame as one chunk of bytes, a text frame as its UTF-8 encoding', () => {
    const log: string[] = [];
    openTransport('direct', recordingHandlers(log));
    const [socket] = FakeSocket.made;
    socket.serverOpens();
    socket.onmessage?.({ data: 'ü€' });
    socket.onmessage?.({ data: Uint8Array.of(0, 255).buffer });
    socket.onerror?.({});
    expect(log).toEqual(['open', 'data 195,188,226,130,172', 'data 0,255']);
  });

  it('handles a flood of frames a slice at a time, in order, with the close behind them', async () => {
    let clock = 0;
    vi.spyOn(performance, 'now').mockImplementation(() => clock);
    const log: string[] = [];
    openTransport('direct', {
      ...recordingHandlers(log),
      data: (bytes) => {
        log.push(`data ${Array.from(bytes).join(',')}`);
        // Each frame takes longer than a slice.
        clock += SLICE_MS + 1;
      },
    });
    const [socket] = FakeSocket.made;
    socket.serverOpens();
    socket.onmessage?.({ data: Uint8Array.of(1).buffer });
    socket.onmessage?.({ data: 'b' });
    socket.onmessage?.({ data: Uint8Array.of(3).buffer });
    socket.serverCloses('Kicked.', false);
    // The first frame ran at once; the rest wait for the page's next turns.
    expect(log).toEqual(['open', 'data 1']);
    await vi.waitFor(() => expect(log).toEqual(['open', 'data 1', 'data 98', 'data 3', 'close Kicked.']));
  });

  it.each([
    ['Server shutting down.', true, 'Server shutting down.'],
    ['Kicked.', false, 'Kicked.'],
    ['', true, 'disconnected'],
    ['', false, 'could not reach the game server'],
  ])('closes with %j (clean: %s) as %j', (reason, wasClean, expected) => {
    const log: string[] = [];
    openTransport('direct', recordingHandlers(log));
    FakeSocket.made[0].serverCloses(reason, wasClean);
    expect(log).toEqual([`close ${expected}`]);
  });

  it('sends bytes and text frames only while open, and closes with no code and no reason', () => {
    const transport = openTransport('direct', recordingHandlers([]));
    const [socket] = FakeSocket.made;
    transport.send(Uint8Array.of(1));
    transport.sendText?.('{"type":"input","line":"early"}');
    socket.serverOpens();
    transport.send(Uint8Array.of(2));
    transport.sendText?.('{"type":"input","line":"look"}');
    transport.close();
    socket.serverCloses('', true);
    transport.sendText?.('{"type":"input","line":"late"}');
    expect(socket.sent).toEqual([Uint8Array.of(2), '{"type":"input","line":"look"}']);
    expect(socket.closeCalls).toEqual([[]]);
  });
});
