// Music and sounds in a browser (Debian's Chromium allowed to play without a gesture, the built application
// with its audio folder on the simulator): the zone's score starts on login and changes with the area, a
// fight plays its hit sound, and the settings panel's lines reach the game only while they may.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { startSim, type Sim } from '../../../sim/sim';
import { collectPageErrors, serveApp, type ServedApp } from './servedApp';
import { typeCommand } from './commandLine';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/browser-sound/', import.meta.url));

let sim: Sim;
let app: ServedApp;
let page: Page;
let aldric: string;
const problems: string[] = [];

const pane = (name: string) =>
  page.locator('section.pane', { has: page.locator('.pane-name', { hasText: name }) });
const settings = () => page.getByRole('dialog', { name: 'Settings' });

/** The files whose playback the page started, from the recorder installed before the page's scripts. */
function played(): Promise<string[]> {
  return page.evaluate(() => (window as unknown as { playedMedia: string[] }).playedMedia);
}

async function playedFile(name: string): Promise<void> {
  await sim.until(() => sim.mediaServed.includes(name));
  await expect.poll(async () => (await played()).some((url) => url.endsWith(`/${name}`))).toBe(true);
}

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0, localMedia: true });
  app = await serveApp(sim.engineUrl, {
    build: inject('servedBuild'),
    browserArgs: ['--autoplay-policy=no-user-gesture-required'],
  });
  // Records every file whose playback really started, to tell a played file from a merely fetched one.
  await app.context.addInitScript(() => {
    const recorder = window as unknown as { playedMedia: string[] };
    recorder.playedMedia = [];
    const play = HTMLMediaElement.prototype.play;
    HTMLMediaElement.prototype.play = function (this: HTMLMediaElement) {
      const started = play.call(this);
      void started.then(
        () => recorder.playedMedia.push(this.currentSrc),
        () => undefined,
      );
      return started;
    };
  });
  page = await app.context.newPage();
  await page.setViewportSize({ width: 1280, height: 800 });
  collectPageErrors(page, problems);
});

afterAll(async () => {
  await app?.close();
  await sim?.stop();
});

describe('music and sounds', () => {
  it("plays the zone's score after login and the next zone's when the character enters it", async () => {
    await page.goto(`${app.origin}/`);
    const first = page.locator('section.pane').first();
    await first.getByText('By what name do you wish to be known?').waitFor();
    await typeCommand(first, 'Aldric');
    await first.locator('input[type="password"].cmd').waitFor();
    await typeCommand(first, 'greatsword');
    await page
      .getByRole('dialog', { name: 'Save character' })
      .getByRole('button', { name: 'Not now' })
      .click();
    aldric = await sim.playing('Aldric');
    await playedFile('01-varnholt-square.mp3');

    await typeCommand(pane('Aldric'), 'north;north;north');
    await sim.until(() => sim.game.character('Aldric')?.room.vnum === 3101);
    await playedFile('02-whispering-pines.mp3');
  });

  it('sends the settings as exact game commands and plays the hit sound in a fight', async () => {
    await page.locator('.toolbar').getByRole('button', { name: 'Settings' }).click();
    const dialog = settings();
    await dialog.getByRole('tab', { name: 'Music & sounds' }).click();
    await dialog.getByRole('group', { name: 'Game sounds · Aldric' }).waitFor();
    await dialog.getByRole('group', { name: 'Music · Aldric (master)' }).waitFor();
    const hit = dialog.getByRole('checkbox', { name: 'Successful hit' });
    await expect(hit.isChecked()).resolves.toBe(false);
    await hit.click();
    await sim.received(aldric, 'sounds hit on');
    // The game answers with its new settings, which the panel shows.
    await expect.poll(() => hit.isChecked()).toBe(true);
    const volume = dialog.getByRole('slider', { name: 'Sound volume' });
    await volume.focus();
    await volume.press('ArrowLeft');
    await sim.received(aldric, 'sounds volume 79');
    await page.screenshot({ path: join(artifacts, 'settings.png') });

    await dialog.getByRole('combobox', { name: 'Preview track' }).selectOption({ label: '25 · Dawn Again' });
    await dialog.getByRole('button', { name: 'Play sample' }).click();
    await sim.received(aldric, 'music test 25');
    await playedFile('25-dawn-again.mp3');

    await typeCommand(pane('Aldric'), 'kill rabbit');
    for (let round = 0; round < 30 && !sim.mediaServed.includes('hit.wav'); round += 1) sim.advance(1);
    await playedFile('hit.wav');
  });

  it('sends nothing at a password prompt, and offers no controls once disconnected', async () => {
    const dialog = settings();
    const before = sim.recorded(aldric).lines.length;
    sim.inject(aldric, { prompt: 'Password: ', password: true });
    await pane('Aldric').locator('input[type="password"].cmd').waitFor();
    await dialog.getByRole('button', { name: 'Preview Low health' }).click();
    await dialog.getByRole('checkbox', { name: 'Play game music' }).click();
    sim.inject(aldric, { prompt: '> ' });
    await pane('Aldric').locator('input[type="text"].cmd, textarea.cmd').first().waitFor();
    await dialog.getByRole('button', { name: 'Preview Low health' }).click();
    await sim.received(aldric, 'sounds test lowhp');
    expect(sim.recorded(aldric).lines.slice(before)).toEqual(['sounds test lowhp']);
    await playedFile('lowhp.wav');

    await typeCommand(pane('Aldric'), 'quit');
    await dialog
      .getByText('Connect a character to a game that supports SOUNDS to change their alerts.')
      .waitFor();
    await expect(dialog.getByRole('checkbox').count()).resolves.toBe(0);
    expect(problems).toEqual([]);
  });
});
