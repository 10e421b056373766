/**
 * How the game answers requests beyond what they ask: a telnet game that does not echo request ids, and
 * requests it answers late, holds until told, refuses, or never answers. Tests set these to play a slow or
 * older game.
 */

export type RequestFaultMode = 'delay' | 'hold' | 'refuse' | 'silent';

export interface RequestFault {
  mode: RequestFaultMode;
  /** The method it applies to; every method when absent. */
  method?: string;
  /** "delay": milliseconds before the answer. */
  delayMs?: number;
  /** "refuse": the refusal's sentence. */
  error?: string;
  /** How many requests it applies to; every one while it stays when absent. */
  times?: number;
}

export class RequestRules {
  /** Telnet answers leave out the request id, as older games do. */
  uncorrelated = false;
  private faults: RequestFault[] = [];
  /** The answers "hold" keeps back, oldest first. */
  private held: (() => void)[] = [];

  add(fault: RequestFault): void {
    this.faults.push({ ...fault });
  }

  clear(): void {
    this.faults = [];
    this.uncorrelated = false;
  }

  /** Keeps an answer back until `release`. */
  hold(answer: () => void): void {
    this.held.push(answer);
  }

  /** Gives every answer held back so far, in the order the requests came. */
  release(): void {
    const answers = this.held;
    this.held = [];
    for (const answer of answers) answer();
  }

  /** The fault for this request, counted as used, or undefined. */
  take(method: string): RequestFault | undefined {
    const fault = this.faults.find((f) => f.method === undefined || f.method === method);
    if (fault?.times !== undefined) {
      fault.times -= 1;
      if (fault.times <= 0) this.faults = this.faults.filter((f) => f !== fault);
    }
    return fault;
  }
}
