/** A pop-out's copy of the main window's chat log: the newest entries, as the hub streams them. */
import { Listeners } from '../../common/listeners';

/** The entries a pop-out keeps. */
export const mirroredChatEntries = 500;

export class ChatMirror {
  entries: readonly unknown[] = [];
  private readonly adds = new Listeners<[entry: unknown]>();
  private readonly resets = new Listeners<[]>();

  onAdd(listener: (entry: unknown) => void): () => void {
    return this.adds.add(listener);
  }

  onReset(listener: () => void): () => void {
    return this.resets.add(listener);
  }

  /** Replaces the whole copy. */
  set(entries: readonly unknown[]): void {
    this.entries = entries.slice(-mirroredChatEntries);
    this.resets.emit();
  }

  push(entry: unknown): void {
    this.entries = [...this.entries.slice(-(mirroredChatEntries - 1)), entry];
    this.adds.emit(entry);
  }
}
