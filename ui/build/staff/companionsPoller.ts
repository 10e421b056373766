/**
 * The test-companions window's state: it reads the companions of the chosen implementor at once and every
 * 4 s, runs one action at a time, and uses an answer only while the window is still on that session and no
 * newer read or action has started. Reads never overlap each other or an action.
 */
import { errorText } from '../model/saveSteps';
import { Listeners } from '../../common/listeners';
import type { BuilderSession } from '../../session/builder/builderSession';
import { isConnectedImplementor, testbotRequest } from '../../session/builder/staffRequests';
import { TESTBOT_POLL_MS, readTestbotState, type CompanionAction, type TestbotState } from './testCompanions';

export interface CompanionsSnapshot {
  readonly sessionId: string | null;
  readonly state: TestbotState | null;
  readonly error: string;
  readonly message: string;
  /** An action is running. */
  readonly busy: boolean;
}

/** The timers the poller runs on; tests hand in their own. */
export interface PollClock {
  setInterval(run: () => void, ms: number): unknown;
  clearInterval(handle: unknown): void;
}

const platformClock: PollClock = {
  setInterval: (run, ms) => setInterval(run, ms),
  clearInterval: (handle) => clearInterval(handle as ReturnType<typeof setInterval>),
};

const emptySnapshot: CompanionsSnapshot = {
  sessionId: null,
  state: null,
  error: '',
  message: '',
  busy: false,
};

/** The sessions the window may act through: those of connected implementors. */
export const implementorSessions = <S extends BuilderSession>(sessions: readonly S[]): S[] =>
  sessions.filter(isConnectedImplementor);

/** The chosen implementor: the requested one when eligible, else the first. */
export function chooseImplementor<S extends BuilderSession>(
  sessions: readonly S[],
  requestedId: string | undefined,
): S | undefined {
  const eligible = implementorSessions(sessions);
  return eligible.find((session) => session.id === requestedId) ?? eligible[0];
}

/** What restarts the polling: another session, or a change of its state or level. */
const pollKey = (session: BuilderSession | undefined): string =>
  session ? [session.id, session.data.state, String(session.data.status?.level)].join('|') : '';

export class CompanionsPoller {
  private readonly listeners = new Listeners<[]>();
  private snapshot: CompanionsSnapshot = emptySnapshot;
  private session: BuilderSession | undefined;
  private key = '';
  private timer: unknown = null;
  private requestNumber = 0;
  /** The read still out, if any. */
  private pollOut: Promise<unknown> | null = null;
  private acting = false;

  constructor(
    private readonly clock: PollClock = platformClock,
    private readonly ask: typeof testbotRequest = testbotRequest,
  ) {}

  subscribe(listener: () => void): () => void {
    return this.listeners.add(listener);
  }

  getSnapshot(): CompanionsSnapshot {
    return this.snapshot;
  }

  /** Follows `session` (the window's chosen implementor); a new session, state or level starts over. */
  select(session: BuilderSession | undefined): void {
    const key = pollKey(session);
    if (key === this.key) return;
    this.key = key;
    this.session = session;
    this.restart();
  }

  /** "Refresh": clears what is shown and reads again at once. */
  refresh(): void {
    this.restart();
  }

  /** Runs `action`; a summon that succeeded answers true, so the window clears its name field. */
  async act(action: CompanionAction): Promise<boolean> {
    const session = this.session;
    if (!session || this.acting) return false;
    this.acting = true;
    const number = ++this.requestNumber;
    const key = this.key;
    this.publish({ busy: true, error: '' });
    try {
      const { state, message } = await this.ask(session, action);
      if (!this.answers(number, key)) return false;
      this.publish({ state: readTestbotState(state), message, error: '' });
      return action.action === 'summon';
    } catch (error) {
      if (this.answers(number, key)) this.publish({ error: errorText(error) });
      return false;
    } finally {
      this.acting = false;
      if (key === this.key) this.publish({ busy: false });
    }
  }

  /** Stops the timer; nothing is published afterwards. */
  dispose(): void {
    this.stopTimer();
    this.key = 'disposed';
    this.session = undefined;
  }

  private restart(): void {
    this.stopTimer();
    this.requestNumber += 1;
    this.pollOut = null;
    this.snapshot = { ...emptySnapshot, busy: this.acting, sessionId: this.session?.id ?? null };
    this.listeners.emit();
    if (!this.session) return;
    void this.poll();
    this.timer = this.clock.setInterval(() => void this.poll(), TESTBOT_POLL_MS);
  }

  private async poll(): Promise<void> {
    const session = this.session;
    if (!session || this.acting || this.pollOut) return;
    const number = ++this.requestNumber;
    const key = this.key;
    const out = this.ask(session);
    this.pollOut = out;
    try {
      const { state } = await out;
      if (this.answers(number, key)) this.publish({ state: readTestbotState(state), error: '' });
    } catch (error) {
      if (this.answers(number, key)) this.publish({ error: errorText(error) });
    } finally {
      if (this.pollOut === out) this.pollOut = null;
    }
  }

  private answers(number: number, key: string): boolean {
    return number === this.requestNumber && key === this.key;
  }

  private stopTimer(): void {
    if (this.timer !== null) this.clock.clearInterval(this.timer);
    this.timer = null;
  }

  private publish(patch: Partial<CompanionsSnapshot>): void {
    this.snapshot = { ...this.snapshot, ...patch };
    this.listeners.emit();
  }
}
