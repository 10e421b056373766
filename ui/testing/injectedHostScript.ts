/**
 * The desktop host's injected script, run for unit tests in a context of its own with a stand-in for
 * WebKit's message channel: what a page of the desktop client gets, without the host behind it.
 */
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { runInNewContext } from 'node:vm';
import type { HostScriptInterface } from '../host/bridge';

const source = readFileSync(
  join(dirname(fileURLToPath(import.meta.url)), '../../src/runtime/inject/host.js'),
  'utf8',
);

export interface InjectedHost {
  /** The interface the script gives the page. */
  readonly host: HostScriptInterface;
  /** The host's delivery of a loop turn's events: what the host calls in the page. */
  readonly deliverAll: (names: string[], payloadTexts: string[]) => PromiseLike<void> | undefined;
  /** The commands the page has called, in order, with their arguments. */
  readonly calls: { readonly command: string; readonly args: Record<string, unknown> }[];
}

/** Runs the script in a fresh context whose channel answers every call with `null`. */
export function loadInjectedHost(label = 'main'): InjectedHost {
  const calls: InjectedHost['calls'] = [];
  const channel = {
    postMessage(message: string): Promise<string> {
      const call = JSON.parse(message) as { cmd: string; args: Record<string, unknown> };
      calls.push({ command: call.cmd, args: call.args });
      return Promise.resolve('{"ok":null}');
    },
  };
  const window: Record<string, unknown> = {
    __VARNHOLT_VIEW__: { label },
    webkit: { messageHandlers: { varnholt: channel } },
  };
  runInNewContext(source, { window, queueMicrotask });
  return {
    host: window.__VARNHOLT_HOST__ as HostScriptInterface,
    deliverAll: window.__VARNHOLT_EVENTS__ as InjectedHost['deliverAll'],
    calls,
  };
}
