/**
 * A stand-in for the desktop host's script interface, for unit tests: it records every call and
 * subscription in one log, answers commands through a replaceable responder and delivers events on demand.
 */
import type { HostScriptInterface } from './bridge';

export type LogEntry =
  | { readonly kind: 'invoke'; readonly command: string; readonly args: unknown }
  | { readonly kind: 'listen' | 'unlisten'; readonly event: string };

interface Subscriber {
  readonly handler: (payload: unknown) => unknown;
  readonly text: boolean;
}

export class FakeHost implements HostScriptInterface {
  readonly log: LogEntry[] = [];
  /** Answers a command; a throw or a rejected promise becomes the call's rejection. */
  respond: (command: string, args: unknown) => unknown = () => null;
  /** Set to make `listen` refuse with this reason. */
  refuseListen: unknown = undefined;
  private readonly handlers = new Map<string, Subscriber[]>();

  constructor(readonly label = 'main') {}

  invoke(command: string, args?: object): Promise<unknown> {
    this.log.push({ kind: 'invoke', command, args });
    return Promise.resolve().then(() => this.respond(command, args));
  }

  async listen(
    event: string,
    handler: (payload: unknown) => unknown,
    options?: { readonly text?: boolean },
  ): Promise<() => Promise<void>> {
    if (this.refuseListen !== undefined) throw this.refuseListen;
    this.log.push({ kind: 'listen', event });
    const subscriber: Subscriber = { handler, text: options?.text === true };
    this.handlers.set(event, [...(this.handlers.get(event) ?? []), subscriber]);
    return async () => {
      this.log.push({ kind: 'unlisten', event });
      this.handlers.set(
        event,
        (this.handlers.get(event) ?? []).filter((registered) => registered !== subscriber),
      );
    };
  }

  /**
   * Delivers an event to every handler registered for it, in subscription order; a handler that asked for
   * text gets the payload as JSON text with the fields in the order given, as the host writes it.
   */
  emit(event: string, payload: unknown): Promise<void> {
    return this.emitText(event, JSON.stringify(payload));
  }

  /**
   * Delivers an event whose payload is `text`, as the host hands it to the page; settles, as the host's
   * delivery does, once every promise the handlers returned has settled.
   */
  emitText(event: string, text: string): Promise<void> {
    const handled = (this.handlers.get(event) ?? []).map(({ handler, text: wantsText }) =>
      handler(wantsText ? text : JSON.parse(text)),
    );
    return Promise.allSettled(handled).then(() => undefined);
  }

  listenerCount(event: string): number {
    return this.handlers.get(event)?.length ?? 0;
  }

  commands(): string[] {
    return this.log.flatMap((entry) => (entry.kind === 'invoke' ? [entry.command] : []));
  }
}

/** Puts the fake host where the desktop host's interface would be; returns the function that removes it. */
export function installFakeHost(host: FakeHost): () => void {
  window.__VARNHOLT_HOST__ = host;
  return () => {
    delete window.__VARNHOLT_HOST__;
  };
}
