import { connect, type Socket } from 'node:net';
import { Waiters } from './waiters';

/**
 * A raw telnet client for tests, with its own small decoder of the game's byte stream (written
 * apart from the game's encoder, so each checks the other).
 */
export type TelnetEvent =
  | { kind: 'text'; text: string }
  | { kind: 'negotiation'; command: 'WILL' | 'WONT' | 'DO' | 'DONT'; option: number }
  | { kind: 'gmcp'; package: string; data?: unknown; payload: string }
  | { kind: 'subnegotiation'; option: number; payload: number[] }
  | { kind: 'prompt'; mark: 'GA' | 'EOR' }
  | { kind: 'command'; command: number };

const names = { 251: 'WILL', 252: 'WONT', 253: 'DO', 254: 'DONT' } as const;

export function decodeTelnet(bytes: Uint8Array): TelnetEvent[] {
  const events: TelnetEvent[] = [];
  let text: number[] = [];
  const flush = () => {
    if (text.length > 0) events.push({ kind: 'text', text: Buffer.from(text).toString('utf8') });
    text = [];
  };
  for (let i = 0; i < bytes.length; i++) {
    const byte = bytes[i] ?? 0;
    if (byte !== 255) {
      text.push(byte);
      continue;
    }
    const command = bytes[++i];
    if (command === undefined) break;
    if (command === 255) {
      text.push(255);
    } else if (command >= 251 && command <= 254) {
      flush();
      events.push({ kind: 'negotiation', command: names[command as 251], option: bytes[++i] ?? -1 });
    } else if (command === 250) {
      flush();
      const payload: number[] = [];
      let j = i + 1;
      for (; j < bytes.length; j++) {
        if (bytes[j] === 255 && bytes[j + 1] === 255) {
          payload.push(255);
          j++;
        } else if (bytes[j] === 255 && bytes[j + 1] === 240) break;
        else payload.push(bytes[j] ?? 0);
      }
      i = j + 1;
      const [option = -1, ...body] = payload;
      if (option === 201) {
        const textPayload = Buffer.from(body).toString('utf8');
        const space = textPayload.indexOf(' ');
        const pkg = space < 0 ? textPayload : textPayload.slice(0, space);
        const event: TelnetEvent = { kind: 'gmcp', package: pkg, payload: textPayload };
        if (space >= 0) {
          try {
            event.data = JSON.parse(textPayload.slice(space + 1));
          } catch {
            // Left without data: the test looks at the payload.
          }
        }
        events.push(event);
      } else events.push({ kind: 'subnegotiation', option, payload: body });
    } else if (command === 249 || command === 239) {
      flush();
      events.push({ kind: 'prompt', mark: command === 249 ? 'GA' : 'EOR' });
    } else {
      flush();
      events.push({ kind: 'command', command });
    }
  }
  flush();
  return events;
}

export interface TelnetClientOptions {
  /** Answer the game's negotiation as the Varnholt client does (GMCP hello, NAWS 100 x 40, EOR, ECHO). */
  negotiate?: boolean;
  /** Ask for line tags and media in the GMCP hello. */
  clientOptions?: Record<string, boolean>;
}

export class TelnetTestClient {
  readonly chunks: Uint8Array[] = [];
  private readonly waiters = new Waiters();
  private received = 0;
  private readonly seenOffsets = { negotiation: 0 };
  readonly ended: Promise<{ error?: NodeJS.ErrnoException }>;

  private constructor(
    readonly socket: Socket,
    private readonly options: TelnetClientOptions,
  ) {
    let error: NodeJS.ErrnoException | undefined;
    socket.on('data', (chunk: Buffer) => {
      this.chunks.push(new Uint8Array(chunk));
      this.received += chunk.length;
      if (options.negotiate) this.answerNegotiation();
      this.waiters.changed();
    });
    socket.on('error', (e: NodeJS.ErrnoException) => (error = e));
    this.ended = new Promise((resolve) =>
      socket.on('close', () => {
        this.waiters.end(
          error ? `the connection failed (${error.code ?? error.message})` : 'the connection closed',
        );
        resolve(error ? { error } : {});
      }),
    );
  }

  static connect(port: number, options: TelnetClientOptions = {}): Promise<TelnetTestClient> {
    return new Promise((resolve, reject) => {
      const socket = connect({ host: '127.0.0.1', port, noDelay: true }, () => {
        socket.off('error', reject);
        resolve(new TelnetTestClient(socket, options));
      });
      socket.once('error', reject);
    });
  }

  get receivedBytes(): number {
    return this.received;
  }

  bytes(): Uint8Array {
    return Buffer.concat(this.chunks);
  }

  events(): TelnetEvent[] {
    return decodeTelnet(this.bytes());
  }

  /** All game text so far, with telnet commands removed. */
  text(): string {
    return this.events()
      .flatMap((e) => (e.kind === 'text' ? [e.text] : []))
      .join('');
  }

  gmcp(pkg: string): { package: string; data?: unknown }[] {
    return this.events().flatMap((e) => (e.kind === 'gmcp' && e.package === pkg ? [e] : []));
  }

  waitFor(check: () => boolean, what = 'waiting for the game'): Promise<void> {
    return this.waiters.wait(check, what);
  }

  waitForText(fragment: string, count = 1): Promise<void> {
    return this.waitFor(() => this.text().split(fragment).length - 1 >= count, `waiting for "${fragment}"`);
  }

  waitForBytes(count: number): Promise<void> {
    return this.waitFor(() => this.received >= count, `waiting for ${count} bytes`);
  }

  waitForGmcp(pkg: string, count = 1): Promise<void> {
    return this.waitFor(() => this.gmcp(pkg).length >= count, `waiting for GMCP ${pkg}`);
  }

  send(bytes: Uint8Array | number[]): void {
    this.socket.write(Uint8Array.from(bytes));
  }

  /** A command line as the client sends it: Latin-1 with doubled 255s, then CR LF. */
  sendLine(text: string): void {
    const bytes: number[] = [];
    for (const ch of text) {
      const code = ch.charCodeAt(0);
      bytes.push(code < 256 ? code : 63);
      if (code === 255) bytes.push(255);
    }
    this.send([...bytes, 13, 10]);
  }

  sendGmcp(pkg: string, data?: unknown): void {
    const payload = data === undefined ? pkg : `${pkg} ${JSON.stringify(data)}`;
    const body: number[] = [];
    for (const ch of payload) {
      const code = ch.charCodeAt(0);
      body.push(code < 256 ? code : 63);
      if (code === 255) body.push(255);
    }
    this.send([255, 250, 201, ...body, 255, 240]);
  }

  /** Answers every negotiation seen since the last call, as the Varnholt client's codec would. */
  private answerNegotiation(): void {
    const events = this.events().filter((e) => e.kind === 'negotiation' || e.kind === 'subnegotiation');
    for (const event of events.slice(this.seenOffsets.negotiation)) {
      if (event.kind === 'subnegotiation') {
        if (event.option === 24 && event.payload[0] === 1)
          this.send([255, 250, 24, 0, ...Buffer.from('VARNHOLT NEW CLIENT'), 255, 240]);
        continue;
      }
      if (event.kind !== 'negotiation') continue;
      const { command, option } = event;
      if (command === 'WILL' && option === 201) {
        this.send([255, 253, 201]);
        this.sendGmcp('Core.Hello', { client: 'Varnholt New Client', version: '0.2.62' });
        this.sendGmcp('Core.Supports.Set', [
          'Char 1',
          'Room 1',
          'Group 1',
          'Comm.Channel 1',
          'Combat 1',
          'Client.Media 1',
        ]);
        this.sendGmcp('Client.Options', this.options.clientOptions ?? { line_tags: true, media: true });
      } else if (command === 'WILL' && option === 25) this.send([255, 253, 25]);
      else if (command === 'WILL' && option === 1) this.send([255, 253, 1]);
      else if (command === 'WONT' && option === 1) this.send([255, 254, 1]);
      else if (command === 'WILL') this.send([255, 254, option]);
      else if (command === 'DO' && option === 24) this.send([255, 251, 24]);
      else if (command === 'DO' && option === 31)
        this.send([255, 251, 31, 255, 250, 31, 0, 100, 0, 40, 255, 240]);
      else if (command === 'DO') this.send([255, 252, option]);
    }
    this.seenOffsets.negotiation = events.length;
  }

  close(): void {
    this.socket.destroy();
  }
}
