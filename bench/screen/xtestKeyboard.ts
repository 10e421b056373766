/**
 * Key presses made the way xdotool makes them (the X server's XTEST extension), from a connection kept
 * open, so that the time a press leaves is known to the moment: starting xdotool for each key would add its
 * own start-up, a few milliseconds, to every reading.
 */
import { connect, type Socket } from 'node:net';

const KEY_PRESS = 2;
const KEY_RELEASE = 3;

/** The X11 wire, little-endian, with replies read in order. */
export class XConnection {
  private received = Buffer.alloc(0);
  private waiting: { size: (data: Buffer) => number | null; resolve: (data: Buffer) => void } | null = null;
  private sequence = 0;
  private eventListener: ((event: Buffer) => void) | null = null;

  constructor(private readonly socket: Socket) {
    socket.on('data', (chunk: Buffer) => {
      this.received = Buffer.concat([this.received, chunk]);
      this.deliver();
    });
  }

  /** Resolves the next message of the size `size` reads from its start (null while too little came). */
  next(size: (data: Buffer) => number | null): Promise<Buffer> {
    return new Promise((resolve) => {
      this.waiting = { size, resolve };
      this.deliver();
    });
  }

  /**
   * Hands every event and error to `listener` from now on, as they come; while a listener is set, replies
   * are not awaited, so set it once the requests with replies are done.
   */
  listen(listener: (event: Buffer) => void): void {
    this.eventListener = listener;
    this.deliver();
  }

  private deliver(): void {
    const listener = this.eventListener;
    if (listener !== null) {
      while (this.received.length >= 32) {
        listener(this.received.subarray(0, 32));
        this.received = this.received.subarray(32);
      }
      return;
    }
    if (this.waiting === null) return;
    const size = this.waiting.size(this.received);
    if (size === null || this.received.length < size) return;
    const message = this.received.subarray(0, size);
    this.received = this.received.subarray(size);
    const { resolve } = this.waiting;
    this.waiting = null;
    resolve(message);
  }

  /** Sends a request and, when it has one, reads its reply (errors and events are skipped). */
  async request(data: Buffer, replies: boolean): Promise<Buffer | null> {
    this.sequence = (this.sequence + 1) & 0xffff;
    const sequence = this.sequence;
    this.socket.write(data);
    if (!replies) return null;
    for (;;) {
      const message = await this.next((d) =>
        d.length < 32 ? null : d[0] === 1 ? 32 + d.readUInt32LE(4) * 4 : 32,
      );
      if (message[0] === 0) throw new Error(`The X server refused a request (error ${message[1]}).`);
      if (message[0] === 1 && message.readUInt16LE(2) === sequence) return message;
    }
  }

  send(data: Buffer): void {
    this.sequence = (this.sequence + 1) & 0xffff;
    this.socket.write(data);
  }
}

/** A connection to the X server `display` (":N") just set up: its wire and the server's setup reply. */
export interface XDisplay {
  socket: Socket;
  connection: XConnection;
  setup: Buffer;
}

/** Connects to `display` (":N") on its local socket; Xvfb started without an authority file lets it in. */
export async function openXDisplay(display: string): Promise<XDisplay> {
  const socket = connect(`/tmp/.X11-unix/X${display.replace(/^:/, '').split('.')[0]}`);
  await new Promise<void>((resolve, reject) => {
    socket.once('connect', resolve);
    socket.once('error', reject);
  });
  socket.setNoDelay(true);
  const connection = new XConnection(socket);
  socket.write(Buffer.from([0x6c, 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0]));
  const setup = await connection.next((d) => (d.length < 8 ? null : 8 + d.readUInt16LE(6) * 4));
  if (setup[0] !== 1) {
    socket.destroy();
    throw new Error(`The X server ${display} refused the connection.`);
  }
  return { socket, connection, setup };
}

/** The major opcode and first event code of the extension `name`; fails when the server lacks it. */
export async function queryExtension(
  connection: XConnection,
  name: string,
): Promise<{ opcode: number; firstEvent: number }> {
  const bytes = Buffer.from(name);
  const query = Buffer.alloc(8 + Math.ceil(bytes.length / 4) * 4);
  query.writeUInt8(98, 0);
  query.writeUInt16LE(query.length / 4, 2);
  query.writeUInt16LE(bytes.length, 4);
  bytes.copy(query, 8);
  const extension = await connection.request(query, true);
  if (extension === null || extension[8] !== 1) throw new Error(`The X server has no ${name}.`);
  return { opcode: extension[9], firstEvent: extension[10] };
}

export class XTestKeyboard {
  private constructor(
    private readonly socket: Socket,
    private readonly connection: XConnection,
    private readonly xtest: number,
    private readonly keycodes: Map<number, number>,
  ) {}

  /** Connects to `display` (":N"). */
  static async open(display: string): Promise<XTestKeyboard> {
    const { socket, connection, setup } = await openXDisplay(display);
    const minKeycode = setup[34];
    const maxKeycode = setup[35];
    const xtest = await queryExtension(connection, 'XTEST').catch((error: unknown) => {
      socket.destroy();
      throw error;
    });

    const mapping = Buffer.alloc(8);
    mapping.writeUInt8(101, 0);
    mapping.writeUInt16LE(2, 2);
    mapping.writeUInt8(minKeycode, 4);
    mapping.writeUInt8(maxKeycode - minKeycode + 1, 5);
    const keysyms = await connection.request(mapping, true);
    if (keysyms === null) throw new Error('The X server sent no keyboard mapping.');
    const perKeycode = keysyms[1];
    const keycodes = new Map<number, number>();
    for (let code = minKeycode; code <= maxKeycode; code += 1) {
      // The first keysym of a key is the one it gives without Shift.
      const keysym = keysyms.readUInt32LE(32 + (code - minKeycode) * perKeycode * 4);
      if (keysym !== 0 && !keycodes.has(keysym)) keycodes.set(keysym, code);
    }
    return new XTestKeyboard(socket, connection, xtest.opcode, keycodes);
  }

  /** Presses and releases the key of `keysym` (a lower-case letter's keysym is its character code). */
  press(keysym: number): void {
    const keycode = this.keycodes.get(keysym);
    if (keycode === undefined) throw new Error(`No key gives keysym ${keysym.toString(16)}.`);
    for (const type of [KEY_PRESS, KEY_RELEASE]) {
      const fake = Buffer.alloc(36);
      fake.writeUInt8(this.xtest, 0);
      fake.writeUInt8(2, 1);
      fake.writeUInt16LE(9, 2);
      fake.writeUInt8(type, 4);
      fake.writeUInt8(keycode, 5);
      this.connection.send(fake);
    }
  }

  close(): void {
    this.socket.destroy();
  }
}
