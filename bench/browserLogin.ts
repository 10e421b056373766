// Logging a character in from the first character window of the built application in a browser, as a new
// visitor does: name, password, and "Not now" to the offer to remember the name.
import type { Locator, Page } from 'playwright-core';

/** Logs Aldric in on `page` (at the application's address) and gives back his character window. */
export async function logInAldric(page: Page): Promise<Locator> {
  const pane = page.locator('section.pane');
  const command = pane.locator('.cmd');
  await pane.locator('.term').getByText('By what name do you wish to be known?').waitFor();
  await command.fill('Aldric');
  await command.press('Enter');
  await pane.locator('input[type="password"].cmd').waitFor();
  await pane.locator('.cmd').fill('greatsword');
  await pane.locator('.cmd').press('Enter');
  await pane.locator('.pane-class', { hasText: 'Warrior 6' }).waitFor();
  await page.getByRole('button', { name: 'Not now' }).click();
  return pane;
}
