// The simulator as the game on the loopback bridge's fixed port (and, when asked, on the local engine
// port), and the client pointed at it, for desktop tests that play.

import { startSim, type Sim } from '../../../sim/sim';
import type { DesktopClient } from './driver';
import { click, fill, gameText, localEngine, pressEnter, texts } from './pageScripts';

/**
 * Takes port 4400, and with `engine` the local engine port too, waiting while another test file holds
 * them.
 */
export async function startGameOnLoopback(options: { engine?: boolean } = {}): Promise<Sim> {
  const enginePort = options.engine ? Number(new URL(localEngine.replace(/^ws:/, 'http:')).port) : 0;
  const deadline = Date.now() + 120_000;
  for (;;) {
    try {
      // Cues name the simulator's own audio folder, which the desktop build does not take: the client
      // plays nothing and never reaches for the game web site.
      return await startSim({ telnetPort: 4400, enginePort, roundMs: 0, localMedia: true });
    } catch (error) {
      if ((error as NodeJS.ErrnoException).code !== 'EADDRINUSE' || Date.now() > deadline) throw error;
      await new Promise((resolve) => setTimeout(resolve, 250));
    }
  }
}

/** The connection targets these tests play on: the loopback telnet game, or the engine interface. */
export type GameTarget = 'telnet' | 'direct';

/** Makes `target` the target for new characters, as the toolbar's game choice does. */
export async function chooseGame(client: DesktopClient, target: GameTarget): Promise<void> {
  await client.until('the game choice', () =>
    client.eval(
      'main',
      `const choice = document.querySelector('select[aria-label="Game to connect to"]');
      if (!choice) return false;
      choice.value = ${JSON.stringify(target)};
      choice.dispatchEvent(new Event('change', { bubbles: true }));
      return true;`,
    ),
  );
}

/** Makes the loopback telnet game the target for new characters. */
export const chooseLoopbackGame = (client: DesktopClient) => chooseGame(client, 'telnet');

/** Opens a character window with "New character" (nothing saved) and waits for the game's name question. */
export async function openNewCharacter(client: DesktopClient, target: GameTarget = 'telnet'): Promise<void> {
  await chooseGame(client, target);
  await client.until('the main application', () => client.eval('main', click('Add or connect character')));
  await client.until('the chooser', () =>
    client.eval('main', click('New character', `document.querySelector('[role="dialog"]')`)),
  );
  await client.until('the name question', async () =>
    (await client.eval<string>('main', gameText)).includes('By what name do you wish to be known?'),
  );
}

/**
 * Logs a character in, without saving it, by typing its name and password on the command line; the
 * simulator's id of the connection.
 */
export async function logIn(
  client: DesktopClient,
  sim: Sim,
  name: string,
  password: string,
  classAndLevel: string,
  target: GameTarget = 'telnet',
): Promise<string> {
  await openNewCharacter(client, target);
  const commandLine = 'section.pane .cmd';
  await client.eval('main', fill(commandLine, name));
  await client.eval('main', pressEnter(commandLine));
  await client.until('the password field', () =>
    client.eval<boolean>(
      'main',
      `return document.querySelector('section.pane input[type="password"].cmd') !== null;`,
    ),
  );
  await client.eval('main', fill(commandLine, password));
  await client.eval('main', pressEnter(commandLine));
  await client.until('the character to be in the game', async () =>
    (await client.eval<string[]>('main', texts('section.pane .pane-class'))).includes(classAndLevel),
  );
  return sim.playing(name);
}
