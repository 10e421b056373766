/**
 * The engine interface's pipe: one WebSocket, no sub-protocol. Every received frame is one chunk of bytes
 * (a text frame as its UTF-8 encoding). Sends are dropped while the socket is not open.
 *
 * A socket cannot be told to wait, so received frames queue in the page and are handled a slice at a time,
 * the close behind them; the queue's bound keeps a game that sends faster than the page works from
 * growing it without end.
 */
import { PacedQueue } from './pacedQueue';
import { refusedTransport, type Transport, type TransportHandlers } from './transportTypes';

export const CLOSED_CLEANLY = 'disconnected';
export const UNREACHABLE = 'could not reach the game server';

const utf8 = new TextEncoder();

/** How much a frame weighs in the queue: its length, in characters or bytes. */
function frameWeight(data: unknown): number {
  if (typeof data === 'string') return data.length;
  if (data instanceof ArrayBuffer || ArrayBuffer.isView(data)) return data.byteLength;
  return 0;
}

function frameBytes(data: unknown): Uint8Array | undefined {
  if (typeof data === 'string') return utf8.encode(data);
  if (data instanceof ArrayBuffer) return new Uint8Array(data);
  if (ArrayBuffer.isView(data)) return new Uint8Array(data.buffer, data.byteOffset, data.byteLength);
  return undefined;
}

/** Opens a WebSocket on `url`; the close reason is the close frame's text, else how the socket ended. */
export function openWebSocketTransport(url: string, handlers: TransportHandlers): Transport {
  let socket: WebSocket;
  try {
    socket = new WebSocket(url);
  } catch {
    // A malformed address: the same as a server that cannot be reached.
    return refusedTransport(handlers, UNREACHABLE);
  }
  socket.binaryType = 'arraybuffer';
  const received = new PacedQueue();
  socket.onopen = () => handlers.open();
  socket.onmessage = (event: MessageEvent) => {
    const data: unknown = event.data;
    const receivedAt = Date.now();
    void received.add(() => {
      const bytes = frameBytes(data);
      if (bytes !== undefined) handlers.data(bytes, receivedAt);
    }, frameWeight(data));
  };
  // The close event that follows an error carries the outcome.
  socket.onerror = () => undefined;
  socket.onclose = (event: CloseEvent) => {
    const reason = event.reason !== '' ? event.reason : event.wasClean ? CLOSED_CLEANLY : UNREACHABLE;
    void received.add(() => handlers.close(reason));
  };
  const isOpen = () => socket.readyState === WebSocket.OPEN;
  return {
    send: (bytes) => {
      if (isOpen()) socket.send(bytes);
    },
    sendText: (text) => {
      if (isOpen()) socket.send(text);
    },
    close: () => socket.close(),
  };
}
