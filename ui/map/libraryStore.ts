/**
 * One Library snapshot shared by the views of a window. Each view is an owner; the first to subscribe
 * starts the load, a running load is never doubled, and a load whose owner leaves passes to a view that
 * remains (or is canceled when none does).
 */
import {
  loadCodex,
  noCodexCache,
  type Codex,
  type LibraryResult,
  type LoadCodexOptions,
  type Provenance,
} from './codex';
import type { ExportFetch } from './exportRevision';
import {
  builderLibrarySource,
  publicLibrarySource,
  subscribeLibrarySource,
  type LibrarySource,
} from './librarySource';

export const LIBRARY_CANCELED =
  'Library refresh canceled because its view or character changed. Refresh to try again.';

export type LibraryStatus = 'idle' | 'loading' | 'ready' | 'error' | 'canceled';

export interface LibraryState {
  readonly codex: Codex | null;
  /** Empty when none. */
  readonly error: string;
  readonly status: LibraryStatus;
  readonly provenance: Provenance | null;
}

export type LibraryLoader = (fetchFile: ExportFetch, options: LoadCodexOptions) => Promise<LibraryResult>;

interface PendingLoad {
  owner: unknown;
  readonly controller: AbortController;
  readonly promise: Promise<void>;
}

const idleState: LibraryState = { codex: null, error: '', status: 'idle', provenance: null };

export class LibraryStore {
  private current: LibraryState = idleState;
  /** Every view that shows the store, by owner; the views of one owner (a builder view's pickers) share it. */
  private readonly owners = new Map<unknown, Set<() => void>>();
  private pending: PendingLoad | null = null;

  constructor(
    private readonly load: LibraryLoader = loadCodex,
    private readonly fetchFile?: ExportFetch,
    readonly publicOnly = false,
  ) {}

  get state(): LibraryState {
    return this.current;
  }

  owns(owner: unknown): boolean {
    return this.owners.has(owner);
  }

  subscribe(owner: unknown, callback: () => void): () => void {
    const views = this.owners.get(owner) ?? new Set();
    views.add(callback);
    this.owners.set(owner, views);
    if (this.current.status === 'idle' || this.current.status === 'canceled') void this.refresh(owner, false);
    return () => this.leave(owner, callback);
  }

  private leave(owner: unknown, callback: () => void): void {
    const views = this.owners.get(owner);
    if (!views?.delete(callback) || views.size > 0) return;
    this.owners.delete(owner);
    const pending = this.pending;
    if (pending === null || pending.owner !== owner) return;
    const [heir] = this.owners.keys();
    if (heir !== undefined) {
      pending.owner = heir;
      return;
    }
    this.pending = null;
    pending.controller.abort();
    this.publish({ status: 'canceled', error: LIBRARY_CANCELED });
  }

  private source(): LibrarySource {
    if (this.fetchFile) return { private: false, fetch: this.fetchFile };
    return this.publicOnly ? publicLibrarySource() : builderLibrarySource();
  }

  refresh(owner: unknown, fresh = true): Promise<void> {
    if (!this.owners.has(owner)) return Promise.resolve();
    if (this.pending) return this.pending.promise;
    this.publish({ status: 'loading', error: '' });
    const source = this.source();
    const controller = new AbortController();
    const cached = !source.private && source.cacheable !== false;
    const pending: PendingLoad = {
      owner,
      controller,
      promise: this.load(source.fetch, {
        signal: controller.signal,
        fresh,
        ...(cached ? {} : { cache: noCodexCache }),
      }).then(
        (result) => {
          if (this.settles(pending))
            this.publish({
              codex: result.codex,
              provenance: result.provenance,
              error: result.warning,
              status: 'ready',
            });
        },
        (error: unknown) => {
          if (this.settles(pending))
            this.publish({ status: 'error', error: error instanceof Error ? error.message : String(error) });
        },
      ),
    };
    this.pending = pending;
    return pending.promise;
  }

  /** True when `pending` is still the running load of a subscribed owner; it is then over. */
  private settles(pending: PendingLoad): boolean {
    const current =
      this.pending === pending && this.owners.has(pending.owner) && !pending.controller.signal.aborted;
    if (this.pending === pending) this.pending = null;
    return current;
  }

  reset(): void {
    const pending = this.pending;
    this.pending = null;
    pending?.controller.abort();
    this.publish({ codex: null, provenance: null, error: '', status: 'idle' });
    const [first] = this.owners.keys();
    if (first !== undefined) void this.refresh(first, false);
  }

  publish(patch: Partial<LibraryState>): void {
    this.current = { ...this.current, ...patch };
    for (const callback of [...this.owners.values()].flatMap((views) => [...views])) callback();
  }

  /** Library suggestions are offered only from the verified snapshot a subscribed view is showing. */
  canPick(owner: unknown, codex: Codex | null): boolean {
    const { codex: current, status, provenance } = this.current;
    return (
      codex !== null &&
      codex === current &&
      this.owners.has(owner) &&
      status === 'ready' &&
      provenance === 'connected'
    );
  }
}

/** The window's two stores: one that may read a builder's private export, one that never does. */
export const libraryStores = {
  builder: new LibraryStore(),
  public: new LibraryStore(loadCodex, undefined, true),
};

subscribeLibrarySource(() => {
  libraryStores.builder.reset();
  libraryStores.public.reset();
});
