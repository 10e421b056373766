/**
 * Reading one export file from the game: the public Library over a short engine-interface connection of
 * its own ("Library.Get"), and a builder's private export over plain HTTP with a short-lived pass.
 */
import { engineApiUrl } from './engineEndpoints';
import { responseData } from './engineFrames';
import { isJsonRecord } from '../common/jsonShape';

export const INVALID_FILE_NAME = 'Invalid reference file name.';
export const LIBRARY_REQUEST_CANCELED = 'Library request canceled.';
export const REFERENCE_TIMED_OUT = 'The game engine reference request timed out.';
export const INVALID_REFERENCE_RESPONSE = 'The engine sent an invalid reference response.';
export const INVALID_REFERENCE_JSON = 'The engine sent invalid JSON.';
export const UNSUPPORTED_REFERENCE_VERSION = 'Unsupported game engine API version.';
export const REFERENCE_REFUSED = 'The engine could not provide this reference data.';
export const REFERENCE_UNAVAILABLE = 'The game engine reference API is unavailable.';
export const REFERENCE_CLOSED = 'The game engine closed the reference request.';
export const INVALID_EXPORT_REQUEST = 'Invalid builder export request.';
export const exportAnswered = (status: number) => `The builder export answered ${status}.`;
/** The sentence for an export file over the size limit. */
export const exportTooLarge = (file: string) =>
  `The export file ${file} is larger than 16 MB, so the client did not read it.`;

/**
 * The largest export file read, in bytes. A larger file would hold the window's thread for seconds while
 * it is decoded and parsed; a text of more characters than this is always more bytes.
 */
export const LARGEST_EXPORT_BYTES = 16_000_000;

/** How long one reference request may take. */
export const REFERENCE_TIMEOUT_MS = 8000;
const REQUEST_ID = 'library-1';

export const EXPORT_FILE_NAME = /^[a-z0-9_-]+\.json$/;
export const LIBRARY_PASS = /^[0-9a-f]{32}$/;

/** An abort with its own sentence, told apart from a failure by its name. */
export function abortError(message = LIBRARY_REQUEST_CANCELED): Error {
  const error = new Error(message);
  error.name = 'AbortError';
  return error;
}

/** The file's text, as the response's data gives it: a text as is, anything else as JSON text. */
function fileText(data: unknown): string {
  const content = isJsonRecord(data) ? data.content : data;
  return typeof content === 'string' ? content : JSON.stringify(content);
}

/** One public export file, read with "Library.Get" on a WebSocket of its own to `address`. */
export function fetchLibraryFile(
  file: string,
  signal?: AbortSignal,
  address: string = engineApiUrl(),
): Promise<string> {
  if (!EXPORT_FILE_NAME.test(file)) return Promise.reject(new Error(INVALID_FILE_NAME));
  if (signal?.aborted) return Promise.reject(abortError());
  return new Promise((resolve, reject) => {
    let socket: WebSocket;
    try {
      socket = new WebSocket(address);
    } catch {
      reject(new Error(REFERENCE_UNAVAILABLE));
      return;
    }
    let ended = false;
    const end = (outcome: { text: string } | { error: Error }) => {
      if (ended) return;
      ended = true;
      clearTimeout(timer);
      signal?.removeEventListener('abort', aborted);
      socket.close();
      if ('text' in outcome) resolve(outcome.text);
      else reject(outcome.error);
    };
    const fail = (message: string) => end({ error: new Error(message) });
    const aborted = () => end({ error: abortError() });
    const timer = setTimeout(() => fail(REFERENCE_TIMED_OUT), REFERENCE_TIMEOUT_MS);
    signal?.addEventListener('abort', aborted);
    socket.onerror = () => fail(REFERENCE_UNAVAILABLE);
    socket.onclose = (event) => fail(event.reason || REFERENCE_CLOSED);
    socket.onmessage = (event) => {
      if (typeof event.data !== 'string') return fail(INVALID_REFERENCE_RESPONSE);
      if (event.data.length > LARGEST_EXPORT_BYTES) return fail(exportTooLarge(file));
      let message: unknown;
      try {
        message = JSON.parse(event.data);
      } catch {
        return fail(INVALID_REFERENCE_JSON);
      }
      if (!isJsonRecord(message)) return;
      if (message.type === 'hello') {
        if (message.version !== 1) return fail(UNSUPPORTED_REFERENCE_VERSION);
        socket.send(
          JSON.stringify({ type: 'request', id: REQUEST_ID, method: 'Library.Get', params: { file } }),
        );
        return;
      }
      if (message.type !== 'response' || message.id !== REQUEST_ID) return;
      if (message.ok === false) {
        const error = typeof message.error === 'string' && message.error !== '' ? message.error : undefined;
        return fail(error ?? REFERENCE_REFUSED);
      }
      end({ text: fileText(responseData(message).data) });
    };
  });
}

/** The HTTP origin of an engine address: "https:" for "wss:", else "http:", with the address's host. */
function exportOrigin(address: string): string {
  const url = new URL(address);
  return `${url.protocol === 'wss:' ? 'https:' : 'http:'}//${url.host}`;
}

/** One file of a builder's private export: GET "<origin>/private/<pass>/<file>", never cached. */
export async function fetchBuilderExport(
  pass: string,
  file: string,
  signal: AbortSignal | undefined,
  address: string,
): Promise<string> {
  if (!LIBRARY_PASS.test(pass) || !EXPORT_FILE_NAME.test(file)) throw new Error(INVALID_EXPORT_REQUEST);
  const response = await fetch(`${exportOrigin(address)}/private/${pass}/${file}`, {
    cache: 'no-store',
    ...(signal && { signal }),
  });
  if (!response.ok) throw new Error(exportAnswered(response.status));
  if (Number(response.headers.get('content-length')) > LARGEST_EXPORT_BYTES)
    throw new Error(exportTooLarge(file));
  const text = await response.text();
  if (text.length > LARGEST_EXPORT_BYTES) throw new Error(exportTooLarge(file));
  return text;
}
