/**
 * The revision history panel's state: which prototype's history is shown and what the engine answered.
 * An answer is dropped when the builder has since closed or reopened the panel, or opened another
 * prototype or zone (the window's prototype-load counter has moved on).
 */
import { Listeners } from '../../common/listeners';
import type { BuilderClient } from '../../session/builder/builderClient';
import { history, revert } from '../../session/builder/directRequests';
import type { PrototypeRecord, RevisionEntry } from '../model/prototypeRecord';
import { errorText } from '../model/saveSteps';
import { readPrototype } from './prototypeReads';
import {
  isRestorable,
  restoredStatus,
  restoreTooltip,
  revisionEntries,
  type HistoryView,
} from './revisionRules';

export interface HistoryState {
  readonly view: HistoryView;
  readonly rows: readonly RevisionEntry[];
  /** The prototype's current revision; null until the history arrives. */
  readonly revision: number | null;
  readonly loading: boolean;
  readonly error: string;
}

export class RevisionHistory {
  private current: HistoryState | null = null;
  private counter = 0;
  private readonly listeners = new Listeners<[]>();

  /** `loadCounter` reads the window's prototype-load counter, which moves on whenever it opens something else. */
  constructor(private readonly loadCounter: () => number) {}

  /** The panel's state; null while it is closed. */
  get state(): HistoryState | null {
    return this.current;
  }

  onChange(listener: () => void): () => void {
    return this.listeners.add(listener);
  }

  private change(next: HistoryState | null): void {
    this.current = next;
    this.listeners.emit();
  }

  /** Shows the panel for `view` at once, loading, and fills it with the engine's answer. */
  async show(client: BuilderClient, view: HistoryView): Promise<void> {
    const asked = ++this.counter;
    const load = this.loadCounter();
    const stale = () => asked !== this.counter || load !== this.loadCounter();
    this.change({ view, rows: [], revision: null, loading: true, error: '' });
    try {
      const answer = await history(client, view.kind, view.vnum);
      if (stale()) return;
      this.change({
        view,
        rows: revisionEntries(answer.history),
        revision: answer.revision,
        loading: false,
        error: '',
      });
    } catch (error) {
      if (stale()) return;
      this.change({ view, rows: [], revision: null, loading: false, error: errorText(error) });
    }
  }

  close(): void {
    this.counter += 1;
    this.change(null);
  }
}

/**
 * Restores `entry` of the history shown, guarded by the revision the panel shows, and reads the prototype
 * back; the caller opens it, refreshes its list and shows the history again.
 */
export async function restoreRevision(
  client: BuilderClient,
  shown: Pick<HistoryState, 'view' | 'revision'>,
  entry: RevisionEntry,
): Promise<{ record: PrototypeRecord; status: string }> {
  const { view, revision } = shown;
  if (!isRestorable(entry, view.deleted)) throw new Error(restoreTooltip(entry, view.deleted, false));
  await revert(client, view.kind, view.vnum, entry.id, revision ?? 0);
  const record = await readPrototype(client, view.kind, view.vnum);
  return { record, status: restoredStatus(view, entry) };
}
