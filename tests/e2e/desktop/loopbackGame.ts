// The simulator as the game on the loopback bridge's fixed port, and the client pointed at it, for desktop
// tests that play.

import { startSim, type Sim } from '../../../sim/sim';
import type { DesktopClient } from './driver';

/** Takes port 4400, waiting while another test file holds it. */
export async function startGameOnLoopback(): Promise<Sim> {
  const deadline = Date.now() + 120_000;
  for (;;) {
    try {
      return await startSim({ telnetPort: 4400, enginePort: 0, roundMs: 0 });
    } catch (error) {
      if ((error as NodeJS.ErrnoException).code !== 'EADDRINUSE' || Date.now() > deadline) throw error;
      await new Promise((resolve) => setTimeout(resolve, 250));
    }
  }
}

/** Makes the loopback telnet game the target for new characters, as the toolbar's game choice does. */
export async function chooseLoopbackGame(client: DesktopClient): Promise<void> {
  await client.until('the game choice', () =>
    client.eval(
      'main',
      `const choice = document.querySelector('select[aria-label="Game to connect to"]');
      if (!choice) return false;
      choice.value = 'telnet';
      choice.dispatchEvent(new Event('change', { bubbles: true }));
      return true;`,
    ),
  );
}
