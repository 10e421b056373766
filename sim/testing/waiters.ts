/**
 * Conditions a test client waits for. Each is checked whenever data arrives; when the connection
 * ends first, the wait fails with a sentence instead of hanging until the test times out.
 */
export class Waiters {
  private waiting: { check: () => boolean; resolve: () => void; reject: (error: Error) => void }[] = [];
  private ended: string | null = null;

  wait(check: () => boolean, what: string): Promise<void> {
    if (check()) return Promise.resolve();
    if (this.ended !== null) return Promise.reject(new Error(`${what}: ${this.ended}`));
    return new Promise((resolve, reject) => {
      this.waiting.push({
        check,
        resolve,
        reject: (error) => reject(new Error(`${what}: ${error.message}`)),
      });
    });
  }

  changed(): void {
    this.waiting = this.waiting.filter((waiter) => {
      if (!waiter.check()) return true;
      waiter.resolve();
      return false;
    });
  }

  end(reason: string): void {
    this.changed();
    this.ended = reason;
    for (const waiter of this.waiting) waiter.reject(new Error(reason));
    this.waiting = [];
  }
}
