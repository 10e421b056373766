/**
 * The Lua runner: starts one worker per script run, with at most four at once, and ends each run once:
 * when the script is done or fails, after five seconds, when its worker dies, or when someone stops it.
 * Ending a run terminates its worker, so a script that never returns costs nothing after its end.
 */
import { Listeners } from '../common/listeners';
import type { LuaWorkerMessage, LuaWorkerRequest } from './luaSandbox';
import type { LuaRun, LuaRunContext } from './automationEnv';
import { maxScriptLength } from './profileRecords';

export type LuaResult =
  | { readonly status: 'finished' }
  | { readonly status: 'stopped' }
  | { readonly status: 'error'; readonly message: string };

export const luaRunnerTexts = {
  tooLong: 'Script exceeds the 64,000 character limit.',
  tooMany: 'Four Lua scripts are already running.',
  noWorker: 'Could not start the Lua worker.',
  workerFailed: 'The Lua worker could not load or stopped unexpectedly.',
  timedOut: 'Stopped after 5 seconds.',
} as const;

const enum RunLimit {
  Running = 4,
  Milliseconds = 5_000,
}

/** The worker a run talks to: a browser `Worker`, or a stand-in in tests. */
export type LuaWorker = Pick<Worker, 'postMessage' | 'terminate' | 'addEventListener'>;

/** A new module worker from the Lua worker asset. */
export function startLuaWorker(): LuaWorker {
  return new Worker(new URL('./lua.worker.ts', import.meta.url), { type: 'module' });
}

const failed = (message: string): LuaResult => ({ status: 'error', message });

export class LuaRunner {
  /** Each live worker with the function that stops its run. */
  private readonly running = new Map<LuaWorker, () => void>();
  private readonly listeners = new Listeners<[]>();

  constructor(private readonly startWorker: () => LuaWorker = startLuaWorker) {}

  /** How many scripts run now. */
  count(): number {
    return this.running.size;
  }

  /** Calls `listener` whenever a run starts or ends; returns the function that stops it. */
  onChange(listener: () => void): () => void {
    return this.listeners.add(listener);
  }

  /** Stops every running script. */
  stopAll(): void {
    for (const stop of [...this.running.values()]) stop();
  }

  /**
   * Runs `code` in a worker of its own and reports how it ended to `onResult`, once. Returns the function
   * that stops the run, or undefined when the run was refused (`onResult` has been told why).
   */
  run(code: string, context: LuaRunContext, onResult: (result: LuaResult) => void): (() => void) | undefined {
    if (code.length > maxScriptLength) {
      onResult(failed(luaRunnerTexts.tooLong));
      return undefined;
    }
    if (this.running.size >= RunLimit.Running) {
      onResult(failed(luaRunnerTexts.tooMany));
      return undefined;
    }
    let worker: LuaWorker;
    try {
      worker = this.startWorker();
    } catch {
      onResult(failed(luaRunnerTexts.noWorker));
      return undefined;
    }

    let ended = false;
    // A run's commands stay valid while it runs and after it finishes; a failed or stopped run takes back
    // the ones still queued.
    let sendsValid = true;
    const stillValid = () => sendsValid;
    const end = (result: LuaResult) => {
      if (ended) return;
      ended = true;
      this.running.delete(worker);
      if (result.status !== 'finished') {
        sendsValid = false;
        queueMicrotask(() => context.cancelPending());
      }
      clearTimeout(timer);
      worker.terminate();
      this.listeners.emit();
      onResult(result);
    };
    const stop = () => end({ status: 'stopped' });
    const timer = setTimeout(() => end(failed(luaRunnerTexts.timedOut)), RunLimit.Milliseconds);

    worker.addEventListener('message', (event: MessageEvent<LuaWorkerMessage>) => {
      if (ended) return;
      const message = event.data;
      if (message.type === 'send') context.send(message.text, stillValid);
      else if (message.type === 'echo') context.echo(message.text);
      else if (message.type === 'error') end(failed(message.text));
      else end({ status: 'finished' });
    });
    worker.addEventListener('error', () => end(failed(luaRunnerTexts.workerFailed)));
    worker.addEventListener('messageerror', () => end(failed(luaRunnerTexts.workerFailed)));

    this.running.set(worker, stop);
    this.listeners.emit();
    const request: LuaWorkerRequest = {
      code,
      matches: [...context.matches],
      name: context.name,
      values: { ...context.values },
      ...(context.args !== undefined && { args: context.args }),
    };
    worker.postMessage(request);
    return stop;
  }
}

/**
 * The automation's `lua`: runs through `runner` and shows a result that carries a message as the banner
 * "Lua <name>: <message>".
 */
export function luaRunOf(runner: LuaRunner, banner: (text: string) => void): LuaRun {
  return (code, context, name) => {
    runner.run(code, context, (result) => {
      if (result.status === 'error') banner(`Lua ${name || 'script'}: ${result.message}`);
    });
  };
}
