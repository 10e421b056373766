/**
 * Opens the byte pipe under one game session. The session names a target and its handlers and gets the
 * matching pipe: the host's loopback bridge to a local game ("telnet", desktop app only) or the game's
 * engine interface over a WebSocket (every other target). Transports never reconnect, retry, time out or
 * keep alive by themselves; the session makes a new one on every connect.
 */
import { isDesktop } from '../host';
import { engineApiUrl } from './engineEndpoints';
import { openLocalTelnet } from './localTelnet';
import { openWebSocketTransport } from './transportWebSocket';
import { refusedTransport, type Transport, type TransportHandlers } from './transportTypes';

export type { SessionTarget, Transport, TransportHandlers } from './transportTypes';

export const TELNET_NEEDS_DESKTOP = 'Telnet compatibility is available in the desktop app.';

/** Opens the pipe for a target; any target but "telnet" and "development" is the live game. */
export function openTransport(target: string, handlers: TransportHandlers): Transport {
  if (target === 'telnet') {
    return isDesktop ? openLocalTelnet(handlers) : refusedTransport(handlers, TELNET_NEEDS_DESKTOP);
  }
  return openWebSocketTransport(engineApiUrl(target), handlers);
}
