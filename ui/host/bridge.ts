/**
 * The one door to the desktop host. Inside the desktop app the host injects `window.__VARNHOLT_HOST__`
 * before any page script runs; in a plain browser it is absent and every desktop-only feature stays off.
 * Nothing outside `ui/host` touches the injected object.
 */

/** The script interface the desktop host injects into every window. */
export interface HostScriptInterface {
  /** This window's label: "main" or "pop-" followed by the pop-out key. */
  readonly label: string;
  invoke(command: string, args?: object): Promise<unknown>;
  /**
   * With `options.text` the handler gets the payload's JSON text as the host sent it, unparsed. A handler
   * may return a promise: the host counts the event as delivered once it settles.
   */
  listen(
    event: string,
    handler: (payload: unknown) => unknown,
    options?: { readonly text?: boolean },
  ): Promise<() => Promise<void>>;
}

declare global {
  interface Window {
    __VARNHOLT_HOST__?: HostScriptInterface;
  }
}

/** Stops a subscription. Calling it again does nothing. */
export type Unlisten = () => void;

function hostInterface(): HostScriptInterface | undefined {
  return typeof window === 'undefined' ? undefined : window.__VARNHOLT_HOST__;
}

/** True when the page runs inside the desktop host; decided once, when the page loads. */
export const isDesktop: boolean = hostInterface() !== undefined;

const notInDesktop = 'This needs the desktop app.';

/** The label of this window in the desktop app ("main" or "pop-…"); none in a browser. */
export function currentWindowLabel(): string | undefined {
  return hostInterface()?.label;
}

/**
 * Turns whatever a failed host call produced into the one sentence shown to the user. The host rejects
 * with a string; anything else (an Error from the page's own side, a stray object) is reduced to text so
 * that callers can rely on a string.
 */
export function rejectionText(reason: unknown): string {
  if (typeof reason === 'string') return reason;
  if (reason instanceof Error) return reason.message || reason.name;
  if (reason === null || reason === undefined) return 'The desktop host did not say what went wrong.';
  if (typeof reason === 'object') {
    const message: unknown = (reason as { message?: unknown }).message;
    if (typeof message === 'string' && message !== '') return message;
    try {
      const text = JSON.stringify(reason);
      if (text !== undefined) return text;
    } catch {
      // A value that cannot be written as JSON (a cycle) falls through to its plain text.
    }
  }
  return String(reason);
}

/** A byte array as the host expects it: a plain JSON array of integers 0 to 255. */
export function toByteArray(bytes: Uint8Array): number[] {
  return Array.from(bytes);
}

/**
 * Bytes received from the host (a JSON array of integers 0 to 255) as a byte array; null when the value is
 * not such an array, so that a malformed payload is dropped instead of being wrapped into wrong bytes.
 */
export function fromByteArray(value: unknown): Uint8Array | null {
  if (!Array.isArray(value)) return null;
  const bytes = new Uint8Array(value.length);
  for (let i = 0; i < value.length; i += 1) {
    const byte: unknown = value[i];
    if (typeof byte !== 'number' || !Number.isInteger(byte) || byte < 0 || byte > 255) return null;
    bytes[i] = byte;
  }
  return bytes;
}

/** Replaces every byte array inside the arguments with its plain-array form, leaving the rest as it is. */
function jsonArguments(value: unknown): unknown {
  if (value instanceof Uint8Array) return toByteArray(value);
  if (Array.isArray(value)) return value.map(jsonArguments);
  if (value !== null && typeof value === 'object' && Object.getPrototypeOf(value) === Object.prototype) {
    return Object.fromEntries(Object.entries(value).map(([key, item]) => [key, jsonArguments(item)]));
  }
  return value;
}

/**
 * Calls a host command ("net_connect") or a framework command ("plugin:window|set_focus") with named
 * arguments. Resolves with the host's JSON value; rejects with one string, also in a browser.
 */
export async function invoke(command: string, args: object = {}): Promise<unknown> {
  const host = hostInterface();
  if (!host) throw notInDesktop;
  try {
    return await host.invoke(command, jsonArguments(args) as object);
  } catch (reason) {
    throw rejectionText(reason);
  }
}

/**
 * Subscribes to a host event. Resolves, once the host has registered it, with the function that stops it;
 * rejects with one string when the host refuses. After that function has been called the handler is never
 * called again, even for events already on their way.
 */
export function listen<T = unknown>(event: string, handler: (payload: T) => void): Promise<Unlisten> {
  return subscribe(event, (payload) => handler(payload as T), false);
}

/**
 * Subscribes to a host event as `listen` does, but the handler gets the payload's JSON text unparsed: for
 * a reader that takes what it needs straight from the text, faster than parsing all of it. The promise a
 * handler may return tells the host when the event was handled; a host that paces its sender by that
 * waits for it.
 */
export function listenText(
  event: string,
  handler: (payloadText: string) => Promise<void> | void,
): Promise<Unlisten> {
  return subscribe(event, (payload) => handler(payload as string), true);
}

async function subscribe(
  event: string,
  handler: (payload: unknown) => Promise<void> | void,
  text: boolean,
): Promise<Unlisten> {
  const host = hostInterface();
  if (!host) throw notInDesktop;
  let active = true;
  let hostUnlisten: () => Promise<void>;
  try {
    hostUnlisten = await host.listen(
      event,
      (payload) => (active ? handler(payload) : undefined),
      text ? { text } : undefined,
    );
  } catch (reason) {
    throw rejectionText(reason);
  }
  return () => {
    if (!active) return;
    active = false;
    // The handler is already silenced; a host that cannot drop the registration costs only a few calls.
    hostUnlisten().catch(() => undefined);
  };
}
