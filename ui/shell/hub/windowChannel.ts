/**
 * The broadcast channel that joins the windows of one client. The platform copies every message, delivers
 * a sender's messages in order and never back to the sender.
 */

export interface WindowChannel {
  /** Posts a message to every other window of the family; throws when the platform refuses. */
  post(message: unknown): void;
  /** Calls the listener with each message received; returns the function that stops it. */
  listen(listener: (message: unknown) => void): () => void;
  close(): void;
}

/** The channel of that name, or null when the platform cannot open one (then the window runs alone). */
export function openWindowChannel(name: string): WindowChannel | null {
  let channel: BroadcastChannel;
  try {
    channel = new BroadcastChannel(name);
  } catch {
    return null;
  }
  return {
    post: (message) => channel.postMessage(message),
    listen: (listener) => {
      const handle = (event: MessageEvent) => listener(event.data);
      channel.addEventListener('message', handle);
      return () => channel.removeEventListener('message', handle);
    },
    close: () => channel.close(),
  };
}
