/** A pop-out's copy of the main window's chat log: the newest entries, as the hub streams them. */
import { Listeners } from '../../common/listeners';
import { chatEntry, type ChatEntry } from '../../panels/chatLog';

/** The entries a pop-out keeps. */
export const mirroredChatEntries = 500;

export class ChatMirror {
  entries: readonly ChatEntry[] = [];
  private readonly adds = new Listeners<[entry: ChatEntry]>();
  private readonly resets = new Listeners<[]>();

  onAdd(listener: (entry: ChatEntry) => void): () => void {
    return this.adds.add(listener);
  }

  onReset(listener: () => void): () => void {
    return this.resets.add(listener);
  }

  /** Replaces the whole copy; whatever is not a chat entry is dropped. */
  set(entries: readonly unknown[]): void {
    this.entries = entries.flatMap((value) => chatEntry(value) ?? []).slice(-mirroredChatEntries);
    this.resets.emit();
  }

  push(value: unknown): void {
    const entry = chatEntry(value);
    if (entry === undefined) return;
    this.entries = [...this.entries.slice(-(mirroredChatEntries - 1)), entry];
    this.adds.emit(entry);
  }
}
