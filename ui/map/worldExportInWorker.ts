/**
 * One world load's export work (`worldExportJob`) in a worker of its own, so that a large "world.json"
 * never holds the window's thread while it is parsed, checked and stored; the world comes back in parts. Where workers are unavailable, or
 * the worker fails to load or crashes, the same desk answers on the window's thread.
 */
import type { World } from './world';
import {
  createWorldExportDesk,
  worldAssembly,
  type WorldExportAnswer,
  type WorldExportDesk,
  type WorldExportMessage,
  type WorldExportRequest,
} from './worldExportJob';

export interface WorldExportJob {
  /** The world of a served "world.json" with its digest; rejects with the sentence that refuses it. */
  parse(text: string, built: number, showHidden: boolean): Promise<World>;
  /** Keeps the export parsed last as the stored copy; a failed write only loses the copy. */
  store(): Promise<void>;
  /** The stored copy, when there is one that reads. */
  stored(showHidden: boolean): Promise<World | undefined>;
  /** Ends the worker; the job takes no more requests. */
  end(): void;
}

interface Waiting {
  readonly request: WorldExportRequest;
  readonly resolve: (answer: WorldExportAnswer) => void;
}

export function startWorldExportJob(): WorldExportJob {
  let desk: WorldExportDesk | undefined;
  const inPlace = () => (desk ??= createWorldExportDesk());
  // The worker answers in the order it was asked.
  const waiting: Waiting[] = [];
  let worker: Worker | undefined;
  const fallBack = () => {
    worker?.terminate();
    worker = undefined;
    for (const { request, resolve } of waiting.splice(0)) void inPlace()(request).then(resolve);
  };
  if (typeof Worker !== 'undefined') {
    try {
      worker = new Worker(new URL('./worldExport.worker.ts', import.meta.url), { type: 'module' });
      const assembly = worldAssembly();
      worker.addEventListener('message', ({ data }: MessageEvent<WorldExportMessage>) => {
        if ('rooms' in data) assembly.add(data.rooms);
        else if (!data.ok) waiting.shift()?.resolve(data);
        else waiting.shift()?.resolve(data.shell ? { ok: true, world: assembly.finish(data.shell) } : data);
      });
      worker.addEventListener('error', fallBack);
      worker.addEventListener('messageerror', fallBack);
    } catch {
      worker = undefined;
    }
  }
  const ask = async (request: WorldExportRequest): Promise<World | undefined> => {
    const answer = await new Promise<WorldExportAnswer>((resolve) => {
      if (!worker) {
        void inPlace()(request).then(resolve);
        return;
      }
      waiting.push({ request, resolve });
      worker.postMessage(request);
    });
    if (!answer.ok) throw new Error(answer.error);
    return answer.world;
  };
  return {
    parse: async (text, built, showHidden) =>
      (await ask({ kind: 'parse', text, built, showHidden })) as World,
    store: async () => {
      await ask({ kind: 'store' });
    },
    stored: (showHidden) => ask({ kind: 'stored', showHidden }),
    end: () => {
      worker?.terminate();
      worker = undefined;
    },
  };
}
