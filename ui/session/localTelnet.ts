/**
 * The local telnet pipe of the desktop app: the host connects to the game on the loopback interface and
 * passes bytes through, addressed by a connection id. The page drives it with the host commands
 * "net_connect", "net_send" and "net_close" and hears of it through the events "net-open", "net-data" and
 * "net-close", which every window receives for every connection.
 */
import {
  dataEventReader,
  invoke,
  isOtherConnection,
  listen,
  listenText,
  rejectionText,
  type Unlisten,
} from '../host';
import type { Transport, TransportHandlers } from './transportTypes';
import { isJsonRecord } from '../common/jsonShape';
import { PacedQueue, TYPING_SLICE_MS } from './pacedQueue';

/** The host's reason for a socket that ended in order, also after `net_close`. */
export const LOCAL_GAME_CLOSED = 'the local game closed the connection';

/** One number for the whole page, so two pipes opened in the same millisecond still differ. */
let connections = 0;

/**
 * Opens one local connection. The three event listeners are registered before "net_connect" is invoked,
 * because the host emits "net-open" while it connects.
 *
 * A `close` asked for while the listeners are still being registered suppresses the connect: otherwise the
 * host, asked to close an id it does not know yet, would do nothing and the connection would open anyway.
 * If the host refuses a registration, the pipe ends with the host's sentence instead of hanging unopened.
 */
export function openLocalTelnet(handlers: TransportHandlers): Transport {
  connections += 1;
  const id = `local-${connections}-${Date.now()}`;
  const readData = dataEventReader(id);
  // Data and the close behind it are handled in order, a slice at a time. The host's reads are at most
  // 16 KiB, so no piece is big enough to carry a slice far past its end, and the host waits for each piece
  // before it reads on: a piece left for the next frame on an estimate of its cost would only stall the
  // reader. Measured on a 200,000-line flood, leaving pieces on their estimate painted twice the frames and
  // took a third longer, so pieces here start whenever the slice has time left. While the player types,
  // slices are short, so that a key does not wait behind them.
  const received = new PacedQueue({
    overrunMs: Number.POSITIVE_INFINITY,
    typingSliceMs: TYPING_SLICE_MS,
  });
  let unlistens: Unlisten[] = [];
  let finished = false;
  let connecting = false;
  let closeAsked = false;

  const finish = (reason: string) => {
    if (finished) return;
    finished = true;
    for (const unlisten of unlistens) unlisten();
    void received.add(() => handlers.close(reason));
  };

  const onOwn = (handler: (payload: Record<string, unknown>) => void) => (payload: unknown) => {
    if (isJsonRecord(payload) && payload.id === id) handler(payload);
  };

  const registrations = [
    listen(
      'net-open',
      onOwn(() => handlers.open()),
    ),
    // Read from the payload's text: in a flood this is the page's busiest road. The host holds back this
    // connection's next reads until the promise says the data was handled, so the game is slowed by TCP
    // rather than the page's memory growing. Another connection's data neither waits in this queue nor
    // holds that connection back. The text is read into bytes as it arrives, so what waits is a quarter of
    // its size, and the text is garbage before the next young-generation collection; kept until its turn,
    // each collection in a flood would move a few megabytes of waiting payloads into the old generation,
    // where they stay until a full collection, which comes only once that has grown to twice the young.
    listenText('net-data', (text) => {
      if (isOtherConnection(id, text)) return undefined;
      const read = readData(text);
      // A malformed byte list is dropped rather than turned into wrong text.
      if (read.kind !== 'bytes') return undefined;
      const { bytes } = read;
      const receivedAt = Date.now();
      return received.add(() => handlers.data(bytes, receivedAt), bytes.length);
    }),
    listen(
      'net-close',
      onOwn((payload) => finish(typeof payload.reason === 'string' ? payload.reason : '')),
    ),
  ];

  void Promise.allSettled(registrations).then((outcomes) => {
    unlistens = outcomes.flatMap((outcome) => (outcome.status === 'fulfilled' ? [outcome.value] : []));
    const refused = outcomes.find((outcome) => outcome.status === 'rejected');
    if (finished) {
      for (const unlisten of unlistens) unlisten();
    } else if (refused !== undefined) {
      finish(rejectionText(refused.reason));
    } else if (closeAsked) {
      finish(LOCAL_GAME_CLOSED);
    } else {
      connecting = true;
      invoke('net_connect', { id }).catch((reason: unknown) => finish(rejectionText(reason)));
    }
  });

  return {
    send: (bytes) => {
      if (!finished) invoke('net_send', { id, bytes }).catch(() => undefined);
    },
    close: () => {
      closeAsked = true;
      // Before the connect there is nothing to close yet; the connect is then left out.
      if (connecting) invoke('net_close', { id }).catch(() => undefined);
    },
  };
}
