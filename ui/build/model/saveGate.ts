/** One save at a time per view: a second save asked for while one runs is refused, not queued. */
export class SaveGate {
  private running = false;

  get busy(): boolean {
    return this.running;
  }

  /** Runs `save` unless a save is running; gives undefined when it was refused. */
  async run<T>(save: () => Promise<T>): Promise<T | undefined> {
    if (this.running) return undefined;
    this.running = true;
    try {
      return await save();
    } finally {
      this.running = false;
    }
  }
}
