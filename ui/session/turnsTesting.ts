/**
 * Run before every page test file. A connection's data queue asks for a turn after the next frame
 * whenever a slice begins, so one may still be pending when a file's last test ends. Waiting out its
 * fallback timer lets it come while the simulated page exists; otherwise it fires into a torn-down page.
 */
import { afterAll, vi } from 'vitest';
import { UNPAINTED_TURN_MS } from './pacedQueue';

afterAll(() => {
  // A file that ended with simulated timers would otherwise never see this wait end.
  vi.useRealTimers();
  return new Promise((resolve) => setTimeout(resolve, UNPAINTED_TURN_MS));
});
