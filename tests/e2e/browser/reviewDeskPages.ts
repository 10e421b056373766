// Opening the Review Desk in a browser page as one of the two reviewers, for the desk's browser tests.
import type { Locator, Page } from 'playwright-core';
import { typeCommand } from './commandLine';

export const desk = (page: Page) => page.getByRole('dialog', { name: 'Review Desk · IMP' });

/** Logs `name` in on `page`, declines to save the character and opens the Review Desk from the Tools menu. */
export async function openDesk(
  page: Page,
  pane: Locator,
  logIn: (scope: Locator, name: string, password: string) => Promise<void>,
  name: string,
  password: string,
) {
  await page.setViewportSize({ width: 1440, height: 880 });
  await logIn(pane, name, password);
  const offer = page.getByRole('dialog', { name: 'Save character' });
  await offer.getByRole('button', { name: 'Not now' }).click();
  await offer.waitFor({ state: 'detached' });
  await page.getByRole('button', { name: 'Tools' }).click();
  await page.getByRole('dialog', { name: 'Tools' }).getByRole('button', { name: 'Review Desk' }).click();
  await desk(page).waitFor();
}

/** Answers the name question and password prompt in a page of a second browser, as a player types them. */
export async function typeLogIn(scope: Locator, name: string, password: string) {
  await scope.getByText('By what name do you wish to be known?').waitFor();
  await typeCommand(scope, name);
  await scope.locator('input[type="password"].cmd').waitFor();
  await typeCommand(scope, password);
  await scope.locator('.pane-class').waitFor();
}
