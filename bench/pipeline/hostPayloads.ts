/**
 * Game bytes as the page receives them from the desktop host: one "net-data" payload text per read of at
 * most 16,384 bytes, written as the host writes it, and read back by the page's own reader of that text.
 */
import { dataEventReader } from '../../ui/host/dataEvent';

/** The connection id the payloads carry. */
const ID = 'local-1-1700000000000';
/** The most one read of the host's bridge takes. */
const READ_SIZE = 16384;

/** Says what the figures measured through payload texts leave out. */
export const PAYLOAD_NOTE =
  'bytes enter as the host payload text of 16 KiB reads; the host writing that text and WebKit handing it to the page are left out';

/** `stream` cut into reads, each as its payload text. */
export function hostPayloads(stream: Uint8Array): string[] {
  const payloads: string[] = [];
  for (let at = 0; at < stream.length; at += READ_SIZE) {
    payloads.push(`{"id":"${ID}","bytes":[${stream.subarray(at, at + READ_SIZE).join(',')}]}`);
  }
  return payloads;
}

/** Hands each payload's bytes to `receive` as the local transport does; stops early once `enough` says so. */
export function feedPayloads(
  receive: (bytes: Uint8Array) => void,
  payloads: readonly string[],
  enough: () => boolean = () => false,
): void {
  const read = dataEventReader(ID);
  for (const payload of payloads) {
    if (enough()) return;
    const data = read(payload);
    if (data.kind !== 'bytes') throw new Error('A payload could not be read.');
    receive(data.bytes);
  }
}
