/**
 * Test stand-ins for a session's transports: each connect gets a pipe the test plays the game through,
 * and every byte and frame the session writes is kept.
 */
import type { GameLine } from '../session/gameLine';
import { GameSession } from '../session/gameSession';
import type { SessionTarget, Transport, TransportHandlers } from '../session/transportTypes';

const IAC = 255;
const SB = 250;
const SE = 240;
const GMCP = 201;

const utf8 = new TextEncoder();

/** One GMCP message as the game sends it over telnet: the payload between IAC SB GMCP and IAC SE. */
export function gmcpBytes(pkg: string, data?: unknown): Uint8Array {
  const payload = utf8.encode(data === undefined ? pkg : `${pkg} ${JSON.stringify(data)}`);
  const bytes = new Uint8Array(payload.length + 5);
  bytes.set([IAC, SB, GMCP]);
  bytes.set(payload, 3);
  bytes.set([IAC, SE], payload.length + 3);
  return bytes;
}
const latin1 = new TextDecoder('latin1');

/** One transport as the test sees it. */
export class TestPipe {
  readonly written: Uint8Array[] = [];
  readonly frames: unknown[] = [];
  closeRequests = 0;
  readonly transport: Transport;

  constructor(readonly handlers: TransportHandlers) {
    this.transport = {
      send: (bytes) => void this.written.push(bytes),
      sendText: (text) => void this.frames.push(JSON.parse(text)),
      close: () => void (this.closeRequests += 1),
    };
  }

  /** A chunk as the transport hands it over: received now unless the test says when. */
  receive(bytes: Uint8Array, receivedAt = Date.now()): void {
    this.handlers.data(bytes, receivedAt);
  }

  /** Game text as the game sends it over telnet (UTF-8). */
  text(text: string): void {
    this.receive(utf8.encode(text));
  }

  bytes(...bytes: number[]): void {
    this.receive(Uint8Array.from(bytes));
  }

  /** One GMCP message over telnet. */
  gmcp(pkg: string, data?: unknown): void {
    this.receive(gmcpBytes(pkg, data));
  }

  /** One engine-interface frame. */
  frame(frame: unknown): void {
    this.receive(utf8.encode(typeof frame === 'string' ? frame : JSON.stringify(frame)));
  }

  /** Everything written so far as one Latin-1 text (telnet bytes are Latin-1). */
  wire(): string {
    return this.written.map((bytes) => latin1.decode(bytes)).join('');
  }

  /** The command lines written over telnet so far. */
  lines(): string[] {
    const wire = this.wire().replace(/\xff\xfa[\s\S]*?\xff\xf0|\xff[\xfb-\xfe][\s\S]/g, '');
    return wire === '' ? [] : wire.split('\r\n').slice(0, -1);
  }

  /** The "input" lines sent over the engine interface so far. */
  inputs(): string[] {
    return this.frames.flatMap((frame) =>
      typeof frame === 'object' && frame !== null && (frame as { type?: unknown }).type === 'input'
        ? [(frame as { line: string }).line]
        : [],
    );
  }

  /** The "request" frames sent so far. */
  requests(): { id: string; method: string; params: Record<string, unknown> }[] {
    return this.frames.filter(
      (frame): frame is { type: 'request'; id: string; method: string; params: Record<string, unknown> } =>
        typeof frame === 'object' && frame !== null && (frame as { type?: unknown }).type === 'request',
    );
  }
}

/** A session whose connects open test pipes, newest last. */
export function testSession(target: SessionTarget): { session: GameSession; pipes: TestPipe[] } {
  const pipes: TestPipe[] = [];
  const session = new GameSession('s1', target, (_target, handlers) => {
    const pipe = new TestPipe(handlers);
    pipes.push(pipe);
    return pipe.transport;
  });
  return { session, pipes };
}

/** The texts of lines. */
export function texts(lines: readonly GameLine[]): string[] {
  return lines.map((line) => line.text);
}
