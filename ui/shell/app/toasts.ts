/**
 * Short notices of the main window. A new notice joins the three most recent ones (so at most four show)
 * and each goes away 6 seconds after it came.
 */
import { Listeners } from '../../common/listeners';

export interface Toast {
  readonly id: number;
  readonly text: string;
}

/** How long a notice stays. */
export const toastLifetimeMs = 6_000;
/** How many earlier notices stay when a new one comes. */
const keptToasts = 3;

export class Toasts {
  private list: readonly Toast[] = [];
  private counter = 0;
  private readonly timers = new Map<number, ReturnType<typeof setTimeout>>();
  private readonly changes = new Listeners<[]>();

  /** The notices showing, oldest first; replaced on every change. */
  get toasts(): readonly Toast[] {
    return this.list;
  }

  onChange(listener: () => void): () => void {
    return this.changes.add(listener);
  }

  show(text: string): void {
    const toast: Toast = { id: ++this.counter, text };
    const kept = this.list.slice(-keptToasts);
    for (const dropped of this.list.slice(0, -keptToasts)) this.forget(dropped.id);
    this.timers.set(
      toast.id,
      setTimeout(() => this.remove(toast.id), toastLifetimeMs),
    );
    this.update([...kept, toast]);
  }

  private remove(id: number): void {
    this.forget(id);
    this.update(this.list.filter((toast) => toast.id !== id));
  }

  private forget(id: number): void {
    clearTimeout(this.timers.get(id));
    this.timers.delete(id);
  }

  private update(list: readonly Toast[]): void {
    this.list = list;
    this.changes.emit();
  }
}
