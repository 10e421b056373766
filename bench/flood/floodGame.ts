/**
 * The game of the flood benchmarks, on 127.0.0.1:4400: asks for a name and, once a line comes back, sends
 * its flood as fast as the socket takes it. A connection that sends no line hears nothing more.
 *
 * A game that logs the character in first offers GMCP with its question and sends the character's status
 * before the flood, as a game does once a character is in: only then does the client count the character
 * as playing, and only a playing character's lines meet its triggers.
 */
import { createServer, type Socket } from 'node:net';

export const QUESTION = 'By what name do you wish to be known? ';

const IAC = 255;
const SB = 250;
const SE = 240;
const WILL = 251;
const GMCP = 201;

const offerGmcp = Buffer.from([IAC, WILL, GMCP]);
const status = Buffer.concat([
  Buffer.from([IAC, SB, GMCP]),
  Buffer.from('Char.Status {"name":"Flood","level":1}', 'latin1'),
  Buffer.from([IAC, SE]),
]);

export interface FloodGameOptions {
  /** Logs the character in before the flood. */
  readonly logIn?: boolean;
}

export class FloodGame {
  private readonly server = createServer((socket) => this.play(socket));
  private firstByte: ((at: number) => void) | null = null;
  private readonly sockets = new Set<Socket>();

  constructor(
    private readonly flood: Buffer,
    private readonly options: FloodGameOptions = {},
  ) {}

  async listen(): Promise<void> {
    await new Promise<void>((resolve, reject) => {
      this.server.once('error', reject);
      this.server.listen(4400, '127.0.0.1', resolve);
    });
  }

  /** The time (milliseconds since the epoch) of the next flood's first byte. */
  nextFlood(): Promise<number> {
    return new Promise((resolve) => (this.firstByte = resolve));
  }

  private play(socket: Socket): void {
    this.sockets.add(socket);
    socket.on('close', () => this.sockets.delete(socket));
    socket.on('error', () => undefined);
    if (this.options.logIn === true) socket.write(offerGmcp);
    socket.write(QUESTION);
    let started = false;
    socket.on('data', (data: Buffer) => {
      if (started || !data.includes(0x0a)) return;
      started = true;
      if (this.options.logIn === true) socket.write(status);
      this.firstByte?.(Date.now());
      let sent = 0;
      const pump = (): void => {
        while (sent < this.flood.length) {
          const piece = this.flood.subarray(sent, sent + 64 * 1024);
          sent += piece.length;
          if (!socket.write(piece)) {
            socket.once('drain', pump);
            return;
          }
        }
      };
      pump();
    });
  }

  async close(): Promise<void> {
    for (const socket of this.sockets) socket.destroy();
    await new Promise<void>((resolve) => this.server.close(() => resolve()));
  }
}

/** Page script: answers the name question on the command line, which starts the flood. */
export const startFlood = `
  const field = document.querySelector('section.pane .cmd');
  const setter = Object.getOwnPropertyDescriptor(Object.getPrototypeOf(field), 'value').set;
  setter.call(field, 'Flood');
  field.dispatchEvent(new Event('input', { bubbles: true }));
  field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true }));
  return true;`;
