/**
 * A stand-in, in Node, for the desktop host's loopback bridge as a page sees it: the host's script
 * interface with the commands "net_connect", "net_send" and "net_close" and the events "net-open",
 * "net-data" and "net-close", backed by real TCP sockets to a local game. It keeps the host's contract:
 * "net-open" during the connect, then "net-data" of at most 16,384 bytes per event as plain lists of
 * integers, then exactly one "net-close"; the same sentences as the host for refusals and ends.
 */
import { connect, type Socket } from 'node:net';
import { getSystemErrorMap } from 'node:util';
import type { HostScriptInterface } from '../../../ui/host';

const READ_SIZE = 16_384;
const ORDERLY_CLOSE = 'the local game closed the connection';

/** "<message> (os error N)", the host's form of a system error. */
function osErrorText(error: NodeJS.ErrnoException): string {
  const errno = typeof error.errno === 'number' ? error.errno : 0;
  const message = getSystemErrorMap().get(errno)?.[1] ?? error.message;
  return `${message.charAt(0).toUpperCase()}${message.slice(1)} (os error ${Math.abs(errno)})`;
}

interface Connection {
  readonly socket: Socket;
  /** Set when the connection's id was taken over: it must not speak for the new one. */
  silenced: boolean;
}

export class HostBridgeStandIn implements HostScriptInterface {
  readonly label = 'main';
  /** Every command the page invoked, in order. */
  readonly commands: { command: string; args: unknown }[] = [];
  private readonly handlers = new Map<string, Set<(payload: unknown) => unknown>>();
  private readonly connections = new Map<string, Connection>();
  private written = 0;
  private unhandled = 0;

  constructor(private readonly port: number) {}

  invoke(command: string, args: object = {}): Promise<unknown> {
    this.commands.push({ command, args });
    const { id, bytes } = args as { id?: unknown; bytes?: unknown };
    if (typeof id !== 'string') return Promise.reject(`${command}: the argument "id" is missing.`);
    switch (command) {
      case 'net_connect':
        return this.connect(id);
      case 'net_send':
        return this.send(id, bytes);
      case 'net_close':
        this.close(id);
        return Promise.resolve(null);
      default:
        return Promise.reject(`There is no command named ${command}.`);
    }
  }

  async listen(
    event: string,
    handler: (payload: unknown) => unknown,
    options?: { readonly text?: boolean },
  ): Promise<() => Promise<void>> {
    const set = this.handlers.get(event) ?? new Set();
    // As the host does, a listener that asks for text gets the payload's JSON text unparsed.
    const deliver = options?.text ? (payload: unknown) => handler(JSON.stringify(payload)) : handler;
    set.add(deliver);
    this.handlers.set(event, set);
    return async () => {
      set.delete(deliver);
    };
  }

  /** How many bytes the page has written over all connections. */
  get bytesSent(): number {
    return this.written;
  }

  /** How many bytes the page was handed over all connections and has not finished handling. */
  get bytesUnhandled(): number {
    return this.unhandled;
  }

  /** Ends every connection, as the host does when its last window closes. */
  closeAll(): void {
    for (const id of [...this.connections.keys()]) this.close(id);
  }

  /** Settles once every listener has handled the event, as the host counts a delivery. */
  private emit(event: string, payload: unknown): Promise<unknown> {
    return Promise.all([...(this.handlers.get(event) ?? [])].map((handler) => handler(payload)));
  }

  private connect(id: string): Promise<null> {
    return new Promise((resolve, reject) => {
      const socket = connect({ host: '127.0.0.1', port: this.port, noDelay: true });
      socket.once('error', (error: NodeJS.ErrnoException) =>
        reject(`no local Telnet engine on 127.0.0.1:${this.port} (${osErrorText(error)})`),
      );
      socket.once('connect', () => {
        socket.removeAllListeners('error');
        const replaced = this.connections.get(id);
        if (replaced !== undefined) {
          replaced.silenced = true;
          replaced.socket.destroy();
        }
        const connection: Connection = { socket, silenced: false };
        this.connections.set(id, connection);
        this.read(id, connection);
        void this.emit('net-open', { id, reason: '' });
        resolve(null);
      });
    });
  }

  private read(id: string, connection: Connection): void {
    let lost: string | undefined;
    connection.socket.on('data', (chunk: Buffer) => {
      if (connection.silenced) return;
      const delivered: Promise<unknown>[] = [];
      for (let at = 0; at < chunk.length; at += READ_SIZE) {
        delivered.push(this.emit('net-data', { id, bytes: Array.from(chunk.subarray(at, at + READ_SIZE)) }));
      }
      // Like the host, read no further until the page has handled what it was given.
      this.unhandled += chunk.length;
      connection.socket.pause();
      void Promise.all(delivered).finally(() => {
        this.unhandled -= chunk.length;
        connection.socket.resume();
      });
    });
    connection.socket.on('error', (error: NodeJS.ErrnoException) => {
      lost = `local connection lost (${osErrorText(error)})`;
    });
    connection.socket.on('close', () => {
      if (this.connections.get(id) === connection) this.connections.delete(id);
      if (!connection.silenced) void this.emit('net-close', { id, reason: lost ?? ORDERLY_CLOSE });
    });
  }

  private send(id: string, bytes: unknown): Promise<null> {
    const connection = this.connections.get(id);
    if (connection === undefined) return Promise.reject('no local connection');
    if (!Array.isArray(bytes) || !bytes.every((byte) => Number.isInteger(byte) && byte >= 0 && byte <= 255)) {
      return Promise.reject('net_send: the argument "bytes" is not a list of bytes.');
    }
    connection.socket.write(Uint8Array.from(bytes as number[]));
    this.written += bytes.length;
    return Promise.resolve(null);
  }

  private close(id: string): void {
    const connection = this.connections.get(id);
    if (connection === undefined) return;
    this.connections.delete(id);
    // Like the host's shutdown: the reader then sees the end of the stream.
    connection.socket.destroy();
  }
}
