/**
 * A fault inside the game (a command or a round that threw) must not end the simulator and every
 * connection with it; it is written to the error output with what was being done.
 */
export function reportFault(doing: string, error: unknown): void {
  const detail = error instanceof Error ? (error.stack ?? error.message) : String(error);
  process.stderr.write(`The game failed while running ${doing}: ${detail}\n`);
}
