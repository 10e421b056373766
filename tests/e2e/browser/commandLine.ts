import type { Locator } from 'playwright-core';

/** Types a command into the command line within `scope` and sends it, as a player does. */
export async function typeCommand(scope: Locator, text: string): Promise<void> {
  const input = scope.locator('.cmd');
  await input.fill(text);
  await input.press('Enter');
}
