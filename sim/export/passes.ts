import { randomBytes } from 'node:crypto';

/** How long a builder's Library pass opens the private export over HTTP. */
export const PASS_SECONDS = 600;

/**
 * Short-lived passes for the private export's HTTP path. Each pass is 32 lower-case hexadecimal
 * digits from a secure source, valid for `PASS_SECONDS`.
 */
export class LibraryPasses {
  private readonly passes = new Map<string, number>();

  constructor(private readonly now: () => number = Date.now) {}

  issue(): { pass: string; seconds: number } {
    this.forgetExpired();
    const pass = randomBytes(16).toString('hex');
    this.passes.set(pass, this.now() + PASS_SECONDS * 1000);
    return { pass, seconds: PASS_SECONDS };
  }

  valid(pass: string): boolean {
    const until = this.passes.get(pass);
    return until !== undefined && until > this.now();
  }

  private forgetExpired(): void {
    const now = this.now();
    for (const [pass, until] of this.passes) if (until <= now) this.passes.delete(pass);
  }
}
