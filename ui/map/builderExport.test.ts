// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { ScriptedSession } from '../testing/builderTesting';
import { BUILDER_ACCESS_CHANGED } from '../session/builder/codexRequests';
import {
  CHUNK_BYTES,
  EXPORT_CHANGED,
  EXPORT_INCOMPLETE,
  EXPORT_TOO_LARGE,
  fetchExportByChunks,
} from './builderExport';

type Chunk = Record<string, unknown>;

/** A game whose export file is `text`, each chunk passed through `alter` before it is sent. */
function exportGame(text: string, alter: (chunk: Chunk, offset: number) => Chunk = (chunk) => chunk) {
  const bytes = new TextEncoder().encode(text);
  let inFlight = 0;
  let most = 0;
  const session = new ScriptedSession('s1', 'direct', async (method, params) => {
    inFlight += 1;
    most = Math.max(most, inFlight);
    await new Promise((resolve) => setTimeout(resolve, 1));
    inFlight -= 1;
    const offset = params.offset as number;
    const piece = bytes.subarray(offset, offset + CHUNK_BYTES);
    const chunk = {
      offset,
      hex: Buffer.from(piece).toString('hex'),
      stamp: 's7',
      size: bytes.length,
      more: offset + piece.length < bytes.length,
    };
    return { events: [{ package: method, data: alter(chunk, offset) }] };
  });
  return { session, most: () => most };
}

describe('the private export in chunks', () => {
  it('reads a file of exactly two chunks, and a long one in three lanes of at most six in flight', async () => {
    const exact = exportGame('x'.repeat(6000));
    expect(await fetchExportByChunks(exact.session, 'world.json', undefined, () => true)).toBe(
      'x'.repeat(6000),
    );
    expect(exact.session.requests.map((r) => r.data.offset)).toEqual([0, 3000]);

    const text = 'é'.repeat(20_000);
    const long = exportGame(text);
    const reads = Promise.all([
      fetchExportByChunks(long.session, 'world.json', undefined, () => true),
      fetchExportByChunks(long.session, 'items.json', undefined, () => true),
      fetchExportByChunks(long.session, 'mobs.json', undefined, () => true),
    ]);
    expect(await reads).toEqual([text, text, text]);
    expect(long.most()).toBe(6);
  });

  it.each([
    [
      'a chunk of 2,999 bytes that says more',
      (c: Chunk, o: number) => (o === 0 ? { ...c, hex: (c.hex as string).slice(2) } : c),
      EXPORT_INCOMPLETE,
    ],
    [
      'an offset other than the one asked',
      (c: Chunk, o: number) => (o === 3000 ? { ...c, offset: 0 } : c),
      EXPORT_CHANGED,
    ],
    ['upper-case hex', (c: Chunk) => ({ ...c, hex: (c.hex as string).toUpperCase() }), EXPORT_CHANGED],
    ['an odd number of hex digits', (c: Chunk) => ({ ...c, hex: `${c.hex as string}0` }), EXPORT_CHANGED],
    ['a stamp that changes', (c: Chunk, o: number) => (o > 0 ? { ...c, stamp: 's8' } : c), EXPORT_CHANGED],
    ['a size that changes', (c: Chunk, o: number) => (o > 0 ? { ...c, size: 9000 } : c), EXPORT_CHANGED],
    ['a size that is not a number', (c: Chunk) => ({ ...c, size: Number.NaN }), EXPORT_CHANGED],
    ['a fractional size', (c: Chunk) => ({ ...c, size: 6000.5 }), EXPORT_CHANGED],
    ['a size above 16,000,000', (c: Chunk) => ({ ...c, size: 16_000_001 }), EXPORT_TOO_LARGE],
    ['a negative size', (c: Chunk) => ({ ...c, size: -1 }), EXPORT_TOO_LARGE],
    [
      'a last chunk short of the size',
      (c: Chunk, o: number) => (o === 3000 ? { ...c, size: 6000 } : c),
      EXPORT_CHANGED,
    ],
    [
      'an end before the size',
      (c: Chunk, o: number) => (o === 3000 ? { ...c, hex: (c.hex as string).slice(4) } : c),
      EXPORT_INCOMPLETE,
    ],
  ])('refuses %s', async (_case, alter, message) => {
    const { session } = exportGame('z'.repeat(5000), alter);
    await expect(fetchExportByChunks(session, 'world.json', undefined, () => true)).rejects.toThrow(message);
  });

  it('stops when the builder session changes or the read is canceled', async () => {
    const { session } = exportGame('z'.repeat(9000));
    let allowed = true;
    const read = fetchExportByChunks(session, 'world.json', undefined, () => allowed);
    allowed = false;
    await expect(read).rejects.toThrow(BUILDER_ACCESS_CHANGED);
    const controller = new AbortController();
    controller.abort();
    await expect(fetchExportByChunks(session, 'world.json', controller.signal, () => true)).rejects.toThrow(
      'Library request canceled.',
    );
  });
});
