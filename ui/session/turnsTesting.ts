import { UNPAINTED_TURN_MS } from './pacedQueue';

/**
 * A connection's data queue asks for a turn after the next frame whenever a slice begins, so one is still
 * pending when a test ends. Waiting out its fallback timer lets it come while the simulated page exists;
 * otherwise it fires into a torn-down page after the file has ended.
 */
export function letPendingTurnsCome(): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, UNPAINTED_TURN_MS));
}
