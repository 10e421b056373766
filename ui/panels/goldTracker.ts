/**
 * Gold earned per game account since the client started, from every character window: the account window
 * shows the total and the rate per hour.
 */
import { Listeners } from '../common/listeners';
import type { ProgressEvent } from '../session/gameSessionGmcp';
import type { SessionData } from '../session/sessionData';

/** A session as the tracker reads it. */
export interface GoldSource {
  readonly data: SessionData;
  onProgress(listener: (event: ProgressEvent) => void): () => void;
}

const MINUTE_HOURS = 1 / 60;

export class GoldTracker {
  private readonly totals = new Map<string, number>();
  private readonly listeners = new Listeners<[]>();

  constructor(readonly started: number = Date.now()) {}

  /** Adds each gold gain of the session's character to its account; returns the function that stops. */
  attach(session: GoldSource): () => void {
    return session.onProgress((event) => {
      const account = session.data.status?.account;
      if (event.kind !== 'gold' || !(event.amount > 0)) return;
      if (typeof account !== 'string' || account === '') return;
      this.totals.set(account, this.total(account) + event.amount);
      this.listeners.emit();
    });
  }

  total(account: string): number {
    return this.totals.get(account) ?? 0;
  }

  /** Gold per hour since the client started, counting at least one minute. */
  perHour(account: string, now: number): number {
    return Math.round(this.total(account) / Math.max(MINUTE_HOURS, (now - this.started) / 3_600_000));
  }

  onChange(listener: () => void): () => void {
    return this.listeners.add(listener);
  }
}
