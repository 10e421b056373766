/**
 * The page's module `Worker` for benchmarks under Node: a worker thread that runs the same worker module
 * through tsx, in a scope that offers what the module uses of a worker's `self`. With it installed, the
 * automation modules send their work off the main thread as they do in the page.
 */
import { Worker as NodeWorker } from 'node:worker_threads';

export class ThreadWorker extends EventTarget {
  private static readonly running = new Set<ThreadWorker>();
  private readonly thread: NodeWorker;

  constructor(url: URL | string) {
    super();
    // tsx's loader does not reach worker threads by itself: the thread registers it before the scope loads.
    const scope = new URL('./threadWorkerScope.ts', import.meta.url).href;
    const bootstrap =
      `import(${JSON.stringify(import.meta.resolve('tsx/esm/api'))})` +
      `.then(({ register }) => { register(); return import(${JSON.stringify(scope)}); });`;
    this.thread = new NodeWorker(bootstrap, { eval: true, workerData: String(url) });
    this.thread.on('message', (data: unknown) => this.dispatchEvent(new MessageEvent('message', { data })));
    this.thread.on('error', () => this.dispatchEvent(new Event('error')));
    ThreadWorker.running.add(this);
  }

  postMessage(data: unknown): void {
    this.thread.postMessage(data);
  }

  terminate(): void {
    ThreadWorker.running.delete(this);
    void this.thread.terminate();
  }

  /** Makes `Worker` this class for the modules loaded after. */
  static install(): void {
    Object.assign(globalThis, { Worker: ThreadWorker });
  }

  /** Ends every thread still running, so the benchmark can exit. */
  static terminateAll(): void {
    for (const worker of ThreadWorker.running) worker.terminate();
  }
}
