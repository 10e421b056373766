// Playing in a browser (Debian's Chromium, the built application, the simulator on the engine interface):
// the first character window, the offer to remember the name, the chooser on the next visit with the name
// answered by itself, coloured text with links and references, commands with the separator, "#wait" and
// the history, vitals that change, and a disconnect followed by a reconnect.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Locator, Page } from 'playwright-core';
import { describe, expect } from 'vitest';
import type { Sim } from '../../../sim/sim';
import { typeCommand } from './commandLine';
import { playInBrowser } from './playing';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/browser-play/', import.meta.url));
mkdirSync(artifacts, { recursive: true });

const test = playInBrowser();

const commandLine = (scope: Locator) => scope.locator('.cmd');
const gameText = (scope: Locator) => scope.locator('.term');

/** Waits until the simulator has received `line` from client `id`; returns every line it received. */
async function received(sim: Sim, id: string, line: string): Promise<string[]> {
  await sim.until(() => sim.recorded(id).lines.includes(line));
  return sim.recorded(id).lines;
}

async function snapshot(page: Page, name: string): Promise<void> {
  await page.screenshot({ path: join(artifacts, `${name}.png`) });
}

describe('playing in a browser', () => {
  test('opens a character window at the first visit, logs in by typing, and remembers the name', async ({
    app,
    sim,
    page,
  }) => {
    await page.goto(`${app.origin}/`);
    const first = page.locator('section.pane');
    await expect(first.count()).resolves.toBe(1);
    await gameText(first).getByText('By what name do you wish to be known?').waitFor();

    await typeCommand(first, 'Aldric');
    await first.locator('input[type="password"].cmd').waitFor();
    await typeCommand(first, 'greatsword');

    const offer = page.getByRole('dialog', { name: 'Save character' });
    await offer.getByRole('heading', { name: 'Remember Aldric?' }).waitFor();
    await expect(offer.textContent()).resolves.toContain(
      'Password saving is available in the desktop app only.',
    );
    await snapshot(page, '1-remember-offer');
    await offer.getByRole('button', { name: 'Save name' }).click();
    await offer.waitFor({ state: 'detached' });

    const names = await page.evaluate(() => localStorage.getItem('characters.names.v1'));
    expect(names).toBe('["Aldric"]');
    const id = await sim.playing('Aldric');
    expect(sim.recorded(id).lines).toEqual(['Aldric', 'greatsword']);
    // The password never shows, and is not kept in the history.
    await expect(gameText(first).textContent()).resolves.not.toContain('greatsword');
  });

  test('opens the chooser at the next visit, where the saved name answers the name question by itself', async ({
    sim,
    page,
    pane,
  }) => {
    await page.reload();
    const chooser = page.getByRole('dialog', { name: 'Choose character' });
    await chooser.waitFor();
    await expect(chooser.getByRole('heading').textContent()).resolves.toBe('Add character');
    // The first choice has the focus; Down goes on to "New character".
    await expect(page.evaluate(() => document.activeElement?.textContent)).resolves.toBe('Aldric');
    await page.keyboard.press('ArrowDown');
    await expect(page.evaluate(() => document.activeElement?.textContent)).resolves.toBe('New character');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('Enter');

    const aldric = page.locator('section.pane');
    await aldric.locator('input[type="password"].cmd').waitFor();
    await typeCommand(aldric, 'greatsword');
    await pane('Aldric').locator('.pane-class', { hasText: 'Warrior 6' }).waitFor();
    const id = await sim.playing('Aldric');
    expect(sim.recorded(id).lines).toEqual(['Aldric', 'greatsword']);
    // A saved name never offers again in a browser.
    await expect(page.getByRole('dialog', { name: 'Save character' }).count()).resolves.toBe(0);
  });

  test('shows coloured text, web links, and help links that ask the game', async ({ sim, page, pane }) => {
    const aldric = pane('Aldric');
    const colours = await gameText(aldric).evaluate((term) =>
      Array.from(new Set(Array.from(term.querySelectorAll('span'), (span) => getComputedStyle(span).color))),
    );
    expect(colours.length).toBeGreaterThan(2);

    const webLink = gameText(aldric).locator('a.game-text-link', { hasText: 'varnholt.net' }).first();
    await expect(webLink.getAttribute('href')).resolves.toBe('https://varnholt.net/');
    await expect(webLink.getAttribute('target')).resolves.toBe('_blank');
    await expect(webLink.getAttribute('rel')).resolves.toMatch(/noopener/);

    await typeCommand(aldric, 'help');
    const help = gameText(aldric).locator('[data-help="combat"]').first();
    await help.waitFor();
    await expect(help.getAttribute('title')).resolves.toBe('Help on combat');
    await help.click();
    const id = await sim.playing('Aldric');
    await received(sim, id, 'help combat');
    await gameText(aldric).getByText("Start a fight with 'kill <target>'").waitFor();
    await snapshot(page, '2-help');
  });

  test('sends stacked commands, waits at "#wait", and recalls commands with the arrow keys', async ({
    sim,
    pane,
  }) => {
    const aldric = pane('Aldric');
    const id = await sim.playing('Aldric');
    const before = sim.recorded(id).lines.length;

    await typeCommand(aldric, 'say one;say two');
    await typeCommand(aldric, 'say three;#wait 1;say four');
    const lines = await received(sim, id, 'say four');
    expect(lines.slice(before)).toEqual(['say one', 'say two', 'say three', 'say four']);
    // What was typed is echoed once, as typed; what is said goes to the chat, not the game text.
    await expect(
      gameText(aldric).locator('.line', { hasText: 'say three;#wait 1;say four' }).count(),
    ).resolves.toBe(1);

    const input = commandLine(aldric);
    await input.fill('say o');
    await input.press('ArrowUp');
    await expect(input.inputValue()).resolves.toBe('say one;say two');
    await input.fill('say');
    await input.press('ArrowUp');
    await expect(input.inputValue()).resolves.toBe('say three;#wait 1;say four');
    await input.press('ArrowUp');
    await expect(input.inputValue()).resolves.toBe('say one;say two');
    await input.press('ArrowDown');
    await input.press('ArrowDown');
    await expect(input.inputValue()).resolves.toBe('say');
  });

  test('grows the command line with its text up to ten rows, and shrinks it again', async ({
    page,
    pane,
  }) => {
    const aldric = pane('Aldric');
    const input = commandLine(aldric);
    const height = async () => (await input.boundingBox())?.height ?? 0;
    await input.fill('');
    const oneRow = await height();
    expect(oneRow).toBeGreaterThan(0);

    // Typed a key at a time, a short command stays on its row.
    await input.pressSequentially('say hello');
    expect(await height()).toBe(oneRow);
    // A long text wraps, and the row grows with it.
    await page.keyboard.insertText(' and welcome to the town square'.repeat(12));
    const wrapped = await height();
    expect(wrapped).toBeGreaterThan(oneRow);
    // Typed over with one letter, it is a single row again.
    await input.press('ControlOrMeta+a');
    await input.pressSequentially('x');
    expect(await height()).toBe(oneRow);

    // Shift+Enter adds rows up to ten; beyond that the text scrolls.
    const rows: number[] = [];
    for (let row = 2; row <= 12; row++) {
      await input.press('Shift+Enter');
      await input.pressSequentially(String(row));
      rows.push(await height());
    }
    expect(rows[0]).toBeGreaterThan(oneRow);
    expect(rows[8]).toBeGreaterThan(rows[7]);
    expect(rows[10]).toBe(rows[8]);
    await expect(input.evaluate((area) => getComputedStyle(area).overflowY)).resolves.toBe('auto');
    await snapshot(page, '2-command-line-ten-rows');

    // Larger text makes the single row taller at the next key, and smaller text shorter again.
    await input.fill('');
    await aldric.evaluate((section) => section.style.setProperty('--term-size', '20px'));
    await input.pressSequentially('l');
    const larger = await height();
    expect(larger).toBeGreaterThan(oneRow);
    await aldric.evaluate((section) => section.style.removeProperty('--term-size'));
    await input.pressSequentially('o');
    expect(await height()).toBe(oneRow);
    await input.fill('');
  });

  test('shows the vitals change as the character walks', async ({ page, pane }) => {
    const aldric = pane('Aldric');
    const movement = aldric
      .locator('.vital', { has: page.locator('[aria-label="Movement"]') })
      .locator('.vital-text');
    const full = await movement.textContent();
    expect(full).toMatch(/^(\d+)\/\1$/);
    await typeCommand(aldric, 'north');
    await expect.poll(() => movement.textContent()).not.toBe(full);
    const [now, max] = ((await movement.textContent()) ?? '').split('/').map(Number);
    expect(now).toBeLessThan(max);
  });

  test('marks references in a builder’s text, and types into the focused window from anywhere', async ({
    page,
    pane,
  }) => {
    await page.getByRole('button', { name: 'Add or connect character' }).click();
    const chooser = page.getByRole('dialog', { name: 'Choose character' });
    await chooser.getByRole('button', { name: 'New character', exact: true }).click();
    const vorhal = page.locator('section.pane').nth(1);
    await gameText(vorhal).getByText('By what name do you wish to be known?').waitFor();
    // The new window's command line has the focus: typing goes there.
    await page.keyboard.type('Vorhal');
    await page.keyboard.press('Enter');
    await vorhal.locator('input[type="password"].cmd').waitFor();
    await page.keyboard.type('worldforge');
    await page.keyboard.press('Enter');
    await pane('Vorhal').locator('.pane-class', { hasText: '40' }).waitFor();
    // A follower does not show the room the master sees, until its player looks.
    await expect(gameText(pane('Vorhal')).locator('[data-ref^="room:"]').count()).resolves.toBe(0);
    await typeCommand(pane('Vorhal'), 'look');

    const reference = gameText(pane('Vorhal')).locator('[data-ref^="room:"]').first();
    await reference.waitFor();
    await expect(reference.getAttribute('title')).resolves.toMatch(/^room #\d+$/);

    // Ctrl+1 focuses the master (Aldric); a letter typed with nothing focused lands in its command line.
    await page.keyboard.press('Control+1');
    await page.locator('body').evaluate(() => (document.activeElement as HTMLElement | null)?.blur());
    await page.keyboard.type('look');
    await expect(commandLine(pane('Aldric')).inputValue()).resolves.toBe('look');
    await expect(pane('Aldric').getAttribute('class')).resolves.toContain('focused');
    await commandLine(pane('Aldric')).fill('');
    await snapshot(page, '3-two-windows');
  });

  test('disconnects with the disconnect line and reconnects from the command line', async ({
    page,
    problems,
  }) => {
    // Held by place: until the character is back in the game the window goes by its number.
    const aldric = page.locator('section.pane').first();
    await expect(aldric.locator('.pane-name').textContent()).resolves.toBe('Aldric');
    await aldric.getByRole('button', { name: 'Disconnect' }).click();
    await gameText(aldric)
      .getByText(/\*\*\* Disconnected/)
      .waitFor();
    await aldric
      .locator('.pane-status', { hasText: 'Press Enter in the command line to reconnect.' })
      .waitFor();

    await commandLine(aldric).press('Enter');
    // The name is answered by itself again; the browser asks for the password.
    await aldric.locator('input[type="password"].cmd').waitFor();
    await typeCommand(aldric, 'greatsword');
    await aldric.locator('.pane-class', { hasText: 'Warrior 6' }).waitFor();
    await expect(aldric.locator('.pane-status').count()).resolves.toBe(0);
    await snapshot(page, '4-reconnected');
    expect(problems).toEqual([]);
  });
});
