/**
 * The engine interface's pipe: one WebSocket, no sub-protocol. Every received frame is one chunk of bytes
 * (a text frame as its UTF-8 encoding). Sends are dropped while the socket is not open.
 */
import { refusedTransport, type Transport, type TransportHandlers } from './transportTypes';

export const CLOSED_CLEANLY = 'disconnected';
export const UNREACHABLE = 'could not reach the game server';

const utf8 = new TextEncoder();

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
  socket.onopen = () => handlers.open();
  socket.onmessage = (event: MessageEvent) => {
    const bytes = frameBytes(event.data);
    if (bytes !== undefined) handlers.data(bytes);
  };
  // The close event that follows an error carries the outcome.
  socket.onerror = () => undefined;
  socket.onclose = (event: CloseEvent) => {
    handlers.close(event.reason !== '' ? event.reason : event.wasClean ? CLOSED_CLEANLY : UNREACHABLE);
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
