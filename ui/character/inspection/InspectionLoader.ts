/**
 * Asks the game for one card at a time per popup owner, with at most two answers outstanding, and drops
 * answers nobody waits for any more.
 */
import type { InspectionRef } from '../../session/gameLine';
import { statusName } from '../../session/sessionData';
import { inspectionAvailable, type InspectableSession } from './availability';
import { readInspectionCard, type InspectionCard } from './inspectionCard';

export const INSPECTION_UNAVAILABLE = 'Inspection is unavailable on this connection.';
export const INSPECTION_BUSY = 'Please wait for the previous inspection request to finish.';
export const INSPECTION_FAILED = 'Inspection failed.';

/** Requests in flight beyond which a new one is refused. */
const MAX_PENDING = 2;

/** What loading needs of a session: availability, and engine requests. */
export interface LoadingSession extends InspectableSession {
  request?(method: string, params?: Readonly<Record<string, unknown>>): Promise<unknown>;
}

/** The request for the card of `target`; for a stack, of its instance `index`. */
export function inspectionRequest(
  target: InspectionRef,
  index: number,
): { readonly method: string; readonly params: Readonly<Record<string, unknown>> } {
  if (target.source === 'ability') return { method: 'Ability.Inspect', params: { name: target.name } };
  if ('ids' in target)
    return { method: 'Item.Inspect', params: { source: target.source, id: target.ids[index] } };
  return { method: 'Item.Inspect', params: target };
}

const messageOf = (error: unknown): string =>
  error instanceof Error && error.message !== '' ? error.message : INSPECTION_FAILED;

export class InspectionLoader {
  /** Rises with every load and every invalidation; an answer is wanted only while it stays. */
  private version = 0;
  private pendingCount = 0;

  get pending(): number {
    return this.pendingCount;
  }

  /** Answers of loads started before now are no longer wanted. */
  invalidate(): void {
    this.version += 1;
  }

  /**
   * The card of `target`, or undefined when the answer is no longer wanted. Fails with the sentence to
   * show; a failure that is no longer wanted gives undefined too.
   */
  async load(
    session: LoadingSession,
    target: InspectionRef,
    index: number,
    stillWanted: () => boolean,
  ): Promise<InspectionCard | undefined> {
    this.version += 1;
    const version = this.version;
    const { epoch } = session.data;
    const character = statusName(session.data);
    if (!inspectionAvailable(session) || !session.request) throw new Error(INSPECTION_UNAVAILABLE);
    if (this.pendingCount >= MAX_PENDING) throw new Error(INSPECTION_BUSY);
    const wanted = () =>
      this.version === version &&
      stillWanted() &&
      session.data.epoch === epoch &&
      statusName(session.data) === character &&
      inspectionAvailable(session);
    const { method, params } = inspectionRequest(target, index);
    this.pendingCount += 1;
    let answer: unknown;
    try {
      answer = await session.request(method, params);
    } catch (error) {
      if (!wanted()) return undefined;
      throw new Error(messageOf(error));
    } finally {
      this.pendingCount -= 1;
    }
    if (!wanted()) return undefined;
    return readInspectionCard(answer, target.source === 'ability');
  }
}
