/**
 * A builder's private export file read through builder requests, for when its HTTP path fails: 3 clients
 * fetch 3,000-byte hexadecimal chunks side by side, and every chunked read of the window shares a limit of
 * 6 requests in flight.
 */
import { BuilderClient } from '../session/builder/builderClient';
import type { BuilderSession } from '../session/builder/builderSession';
import { BUILDER_ACCESS_CHANGED, codexPart } from '../session/builder/codexRequests';
import { abortError, LARGEST_EXPORT_BYTES } from '../session/libraryTransport';

export const EXPORT_CHANGED = 'The export changed. Refresh this view.';
export const EXPORT_TOO_LARGE = 'The builder export is too large.';
export const EXPORT_INCOMPLETE = 'The builder export was incomplete.';

export const CHUNK_BYTES = 3000;
const LANES = 3;
const IN_FLIGHT_LIMIT = 6;
const HEX = /^(?:[0-9a-f]{2})*$/;
/** The value of each lower-case hex digit by character code. */
const hexValue = new Uint8Array(128);
for (let digit = 0; digit < 16; digit++) hexValue[digit.toString(16).charCodeAt(0)] = digit;

/** The window's limit on chunk requests in flight, waiters served first come, first served. */
class ChunkLimiter {
  private inFlight = 0;
  private readonly waiters: (() => void)[] = [];

  async run<T>(work: () => Promise<T>): Promise<T> {
    if (this.inFlight >= IN_FLIGHT_LIMIT) await new Promise<void>((resolve) => this.waiters.push(resolve));
    else this.inFlight += 1;
    try {
      return await work();
    } finally {
      const next = this.waiters.shift();
      if (next) next();
      else this.inFlight -= 1;
    }
  }
}

const limiter = new ChunkLimiter();

interface Chunk {
  readonly bytes: Uint8Array;
  readonly stamp: unknown;
  readonly size: number;
  readonly more: boolean;
}

function readChunk(reply: Record<string, unknown>, offset: number, first: Chunk | undefined): Chunk {
  const { hex, size, stamp } = reply;
  if (reply.offset !== offset || typeof hex !== 'string' || !HEX.test(hex)) throw new Error(EXPORT_CHANGED);
  if (typeof size !== 'number' || !Number.isSafeInteger(size)) throw new Error(EXPORT_CHANGED);
  if (first !== undefined && (stamp !== first.stamp || size !== first.size)) throw new Error(EXPORT_CHANGED);
  const bytes = new Uint8Array(hex.length / 2);
  for (let i = 0; i < bytes.length; i++)
    bytes[i] =
      ((hexValue[hex.charCodeAt(2 * i)] as number) << 4) | (hexValue[hex.charCodeAt(2 * i + 1)] as number);
  return { bytes, stamp, size, more: reply.more === true };
}

/**
 * One file of the private export in chunks. `stillAllowed` says whether the session is still the selected
 * builder session of the same connection; it is asked before every chunk and at the end.
 */
export async function fetchExportByChunks(
  session: BuilderSession,
  file: string,
  signal: AbortSignal | undefined,
  stillAllowed: () => boolean,
): Promise<string> {
  const clients = Array.from({ length: LANES }, () => new BuilderClient(session));
  const check = () => {
    if (signal?.aborted) throw abortError();
    if (!stillAllowed()) throw new Error(BUILDER_ACCESS_CHANGED);
  };
  const fetchChunk = (client: BuilderClient, offset: number, first: Chunk | undefined) =>
    limiter.run(async () => {
      check();
      return readChunk(await codexPart(client, file, offset), offset, first);
    });
  try {
    const [lead] = clients as [BuilderClient];
    const first = await fetchChunk(lead, 0, undefined);
    if (first.size < 0 || first.size > LARGEST_EXPORT_BYTES) throw new Error(EXPORT_TOO_LARGE);
    const buffer = new Uint8Array(first.size);
    const place = (chunk: Chunk, offset: number) => {
      const end = offset + chunk.bytes.length;
      const complete = chunk.more ? chunk.bytes.length === CHUNK_BYTES : end === chunk.size;
      if (end > buffer.length || !complete) throw new Error(EXPORT_INCOMPLETE);
      buffer.set(chunk.bytes, offset);
    };
    place(first, 0);
    if (first.more) {
      let next = CHUNK_BYTES;
      const lane = async (client: BuilderClient) => {
        while (next < first.size) {
          const offset = next;
          next += CHUNK_BYTES;
          place(await fetchChunk(client, offset, first), offset);
        }
      };
      await Promise.all(clients.map(lane));
    }
    check();
    return new TextDecoder().decode(buffer);
  } finally {
    for (const client of clients) client.dispose();
  }
}
