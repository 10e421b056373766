/**
 * The state of one builder-access window: the checked permission list, one operation at a time, and the
 * lock that keeps further changes back after a change whose list could not be read again. Answers that
 * arrive after the session's key changed, or after the store was disposed, are dropped.
 */
import { errorText } from '../model/saveSteps';
import { Listeners } from '../../common/listeners';
import type { BuilderSession } from '../../session/builder/builderSession';
import {
  ACCESS_NEEDS_ELIGIBLE_SESSION,
  CHANGE_FAILED,
  CHANGE_SAVED,
  CHANGE_SAVED_LIST_STALE,
  accessChangeRequest,
  accessEligible,
  accessPayload,
  accessStoreKey,
  checkAccessList,
  checkChangeOutcome,
  type AccessChange,
  type BuilderAccessList,
} from './builderAccess';

export interface BuilderAccessSnapshot {
  readonly data: BuilderAccessList | null;
  readonly busy: boolean;
  readonly error: string;
  readonly notice: string;
  /** Changes wait until the list is read again. */
  readonly locked: boolean;
}

const emptySnapshot: BuilderAccessSnapshot = {
  data: null,
  busy: false,
  error: '',
  notice: '',
  locked: false,
};

type Payload = Readonly<Record<string, unknown>>;

export class BuilderAccessStore {
  private readonly listeners = new Listeners<[]>();
  private snapshot: BuilderAccessSnapshot = emptySnapshot;
  private request: Promise<void> | null = null;
  private contextVersion = 0;
  private contextKey: string;
  private disposed = false;
  private readonly unsubscribe: () => void;

  constructor(readonly session: BuilderSession) {
    this.contextKey = this.key();
    this.unsubscribe = session.onData(() => {
      const key = this.key();
      if (key === this.contextKey) return;
      this.contextKey = key;
      this.contextVersion += 1;
      this.request = null;
      this.publish(emptySnapshot);
    });
  }

  /** Adds a listener called after every change; returns the function that removes it. */
  subscribe(listener: () => void): () => void {
    return this.listeners.add(listener);
  }

  getSnapshot(): BuilderAccessSnapshot {
    return this.snapshot;
  }

  dispose(): void {
    if (this.disposed) return;
    this.disposed = true;
    this.request = null;
    this.unsubscribe();
  }

  key(): string {
    return accessStoreKey(this.session);
  }

  /** The answer of an operation started at `version` and `key` still belongs to this store's view. */
  current(version: number, key: string): boolean {
    return (
      !this.disposed &&
      version === this.contextVersion &&
      key === this.contextKey &&
      accessEligible(this.session)
    );
  }

  publish(patch: Partial<BuilderAccessSnapshot>): void {
    this.snapshot = { ...this.snapshot, ...patch };
    this.listeners.emit();
  }

  /** Sends `method`; gives its "Builder.Access" payload, or undefined once the answer is stale. */
  async call(method: string, params: Payload, version: number, key: string): Promise<Payload | undefined> {
    const request = this.session.request;
    if (!accessEligible(this.session) || request === undefined)
      throw new Error(ACCESS_NEEDS_ELIGIBLE_SESSION);
    const reply = await request.call(this.session, method, params);
    return this.current(version, key) ? accessPayload(reply) : undefined;
  }

  /** Reads the permission list (or joins the operation in flight). */
  load(): Promise<void> {
    if (this.disposed) return Promise.resolve();
    if (this.request) return this.request;
    if (!accessEligible(this.session)) {
      this.publish({ data: null, error: ACCESS_NEEDS_ELIGIBLE_SESSION });
      return Promise.resolve();
    }
    return this.run(async (version, key) => {
      try {
        const data = await this.readList(version, key);
        if (data) this.publish({ data, error: '', notice: '', locked: false });
      } catch (error) {
        if (this.current(version, key)) this.publish({ error: errorText(error) });
      }
    });
  }

  /** Grants, revokes or sets an owner, then reads the list again. */
  change(change: AccessChange): Promise<void> {
    if (this.disposed) return Promise.resolve();
    if (this.request) return this.request;
    if (this.snapshot.locked) return Promise.resolve();
    if (!accessEligible(this.session)) {
      this.publish({ error: ACCESS_NEEDS_ELIGIBLE_SESSION });
      return Promise.resolve();
    }
    let checked: ReturnType<typeof accessChangeRequest>;
    try {
      checked = accessChangeRequest(change);
    } catch (error) {
      this.publish({ error: errorText(error) });
      return Promise.resolve();
    }
    return this.run(async (version, key) => {
      let saved: string;
      try {
        const payload = await this.call(checked.method, checked.params, version, key);
        if (!payload) return;
        const outcome = checkChangeOutcome(payload);
        if (!outcome.ok) {
          this.publish({ error: outcome.text || CHANGE_FAILED, notice: '' });
          return;
        }
        saved = outcome.text || CHANGE_SAVED;
      } catch (error) {
        if (this.current(version, key)) this.publish({ error: errorText(error), notice: '' });
        return;
      }
      try {
        const data = await this.readList(version, key);
        if (data) this.publish({ data, error: '', notice: saved, locked: false });
      } catch {
        if (this.current(version, key))
          this.publish({ error: '', notice: CHANGE_SAVED_LIST_STALE, locked: true });
      }
    });
  }

  private async readList(version: number, key: string): Promise<BuilderAccessList | undefined> {
    const payload = await this.call('Builder.Access.List', {}, version, key);
    return payload ? checkAccessList(payload) : undefined;
  }

  /** Runs `operation` as the store's one request, busy meanwhile. */
  private run(operation: (version: number, key: string) => Promise<void>): Promise<void> {
    const version = this.contextVersion;
    const key = this.contextKey;
    const request = operation(version, key).finally(() => {
      if (this.request !== request) return;
      this.request = null;
      this.publish({ busy: false });
    });
    // Set before listeners hear of it, so that one calling back joins this operation.
    this.request = request;
    this.publish({ busy: true });
    return request;
  }
}
