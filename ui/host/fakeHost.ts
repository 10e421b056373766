/**
 * A stand-in for the desktop host's script interface, for unit tests: it records every call and
 * subscription in one log, answers commands through a replaceable responder and delivers events on demand.
 */
import type { HostScriptInterface } from './bridge';

export type LogEntry =
  | { readonly kind: 'invoke'; readonly command: string; readonly args: unknown }
  | { readonly kind: 'listen' | 'unlisten'; readonly event: string };

export class FakeHost implements HostScriptInterface {
  readonly log: LogEntry[] = [];
  /** Answers a command; a throw or a rejected promise becomes the call's rejection. */
  respond: (command: string, args: unknown) => unknown = () => null;
  /** Set to make `listen` refuse with this reason. */
  refuseListen: unknown = undefined;
  private readonly handlers = new Map<string, ((payload: unknown) => void)[]>();

  constructor(readonly label = 'main') {}

  invoke(command: string, args?: object): Promise<unknown> {
    this.log.push({ kind: 'invoke', command, args });
    return Promise.resolve().then(() => this.respond(command, args));
  }

  async listen(event: string, handler: (payload: unknown) => void): Promise<() => Promise<void>> {
    if (this.refuseListen !== undefined) throw this.refuseListen;
    this.log.push({ kind: 'listen', event });
    this.handlers.set(event, [...(this.handlers.get(event) ?? []), handler]);
    return async () => {
      this.log.push({ kind: 'unlisten', event });
      this.handlers.set(
        event,
        (this.handlers.get(event) ?? []).filter((registered) => registered !== handler),
      );
    };
  }

  /** Delivers an event to every handler registered for it, in subscription order. */
  emit(event: string, payload: unknown): void {
    for (const handler of this.handlers.get(event) ?? []) handler(payload);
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
