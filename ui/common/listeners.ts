/**
 * One kind of listener, kept in subscription order. A listener that throws is reported and
 * passed over: one broken view or automation must not keep the game's data from the others, nor break the
 * stream of text that is being delivered.
 */
interface Entry<Args extends unknown[]> {
  readonly listener: (...args: Args) => void;
  active: boolean;
}

export class Listeners<Args extends unknown[]> {
  /** Replaced, never changed in place, so a delivery in progress keeps its own list. */
  private entries: readonly Entry<Args>[] = [];

  /**
   * Adds a listener; returns the function that removes it. Once removed it is not called again, not even
   * by a delivery already under way; removing it twice does nothing.
   */
  add(listener: (...args: Args) => void): () => void {
    const entry: Entry<Args> = { listener, active: true };
    this.entries = [...this.entries, entry];
    return () => {
      entry.active = false;
      this.entries = this.entries.filter((registered) => registered !== entry);
    };
  }

  /** Calls every listener registered now, in subscription order. */
  emit(...args: Args): void {
    for (const entry of this.entries) {
      if (!entry.active) continue;
      try {
        entry.listener(...args);
      } catch (error) {
        console.error('A listener failed.', error);
      }
    }
  }
}
