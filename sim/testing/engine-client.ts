import WebSocket from 'ws';
import { Waiters } from './waiters';

export type Frame = Record<string, unknown> & { type?: unknown };

/** A raw engine-interface client for tests: every message kept as received and, when JSON, parsed. */
export class EngineTestClient {
  readonly messages: { text: string; binary: boolean }[] = [];
  readonly ended: Promise<{ code: number; reason: string }>;
  private readonly waiters = new Waiters();
  private nextId = 1;

  private constructor(readonly socket: WebSocket) {
    socket.on('message', (data: Buffer, binary: boolean) => {
      this.messages.push({ text: data.toString('utf8'), binary });
      this.waiters.changed();
    });
    socket.on('error', () => {});
    this.ended = new Promise((resolve) =>
      socket.on('close', (code: number, reason: Buffer) => {
        this.waiters.end(`the connection closed (${code})`);
        resolve({ code, reason: reason.toString() });
      }),
    );
  }

  static connect(url: string): Promise<EngineTestClient> {
    return new Promise((resolve, reject) => {
      const socket = new WebSocket(url);
      socket.once('open', () => {
        socket.off('error', reject);
        resolve(new EngineTestClient(socket));
      });
      socket.once('error', reject);
    });
  }

  /** Every message that was a JSON object. */
  frames(): Frame[] {
    return this.messages.flatMap(({ text }) => {
      try {
        const value: unknown = JSON.parse(text);
        return typeof value === 'object' && value !== null && !Array.isArray(value) ? [value as Frame] : [];
      } catch {
        return [];
      }
    });
  }

  /** The text of every "text" frame so far, joined. */
  text(): string {
    return this.frames()
      .filter((f) => f.type === 'text' && typeof f['text'] === 'string')
      .map((f) => f['text'] as string)
      .join('');
  }

  events(pkg: string): unknown[] {
    return this.frames()
      .filter((f) => f.type === 'event' && f['package'] === pkg)
      .map((f) => f['data']);
  }

  waitFor(check: () => boolean, what = 'waiting for the engine'): Promise<void> {
    return this.waiters.wait(check, what);
  }

  async waitForFrame(match: (frame: Frame) => boolean, what = 'waiting for a frame'): Promise<Frame> {
    let found: Frame = {};
    await this.waitFor(() => {
      const frame = this.frames().find(match);
      if (frame) found = frame;
      return frame !== undefined;
    }, what);
    return found;
  }

  waitForText(fragment: string, count = 1): Promise<void> {
    return this.waitFor(() => this.text().split(fragment).length - 1 >= count, `waiting for "${fragment}"`);
  }

  waitForEvent(pkg: string, count = 1): Promise<void> {
    return this.waitFor(() => this.events(pkg).length >= count, `waiting for event ${pkg}`);
  }

  send(frame: unknown): void {
    this.socket.send(typeof frame === 'string' ? frame : JSON.stringify(frame));
  }

  input(line: string): void {
    this.send({ type: 'input', line });
  }

  /** Sends a request and resolves with its response frame. */
  request(method: string, params: Record<string, unknown> = {}): Promise<Frame> {
    const id = `r${this.nextId++}`;
    this.send({ type: 'request', id, method, params });
    return this.waitForFrame(
      (f) => f.type === 'response' && f['id'] === id,
      `waiting for the answer to ${method}`,
    );
  }

  /** Logs a character in and waits for its first status. */
  async login(name: string, password: string): Promise<void> {
    await this.waitForFrame(
      (f) => f.type === 'prompt' && f['password'] === false,
      'waiting for the name question',
    );
    this.input(name);
    await this.waitForFrame(
      (f) => f.type === 'prompt' && f['password'] === true,
      'waiting for the password prompt',
    );
    this.input(password);
    await this.waitForEvent('Char.Status');
  }

  close(): void {
    this.socket.close();
  }
}
