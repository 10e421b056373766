// The guide in a real browser (Debian's Chromium, the built application, the simulator on the engine
// interface): search over the topics' text, every related link, the back stack, the novice guide's command
// sent only through the beginner gate, class pages filled from the game's class guides (and from the cache
// when the game cannot serve them), and the guide's own pop-out, whose Map link opens the map in the main
// window. Screenshots are kept in test-artifacts/guide/.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Locator, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { experienceTable } from '../../../sim/game/classes';
import { startSim, type Sim } from '../../../sim/sim';
import { guideTopics, type GuideTopic } from '../../../ui/components/guideTopics';
import { typeCommand } from './commandLine';
import { collectPageErrors, serveApp, type ServedApp } from './servedApp';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/guide/', import.meta.url));

let sim: Sim;
let app: ServedApp;
let page: Page;
const problems: string[] = [];

const guide = () => page.getByRole('dialog', { name: 'Guide' });
const heading = (scope: Locator = guide()) => scope.locator('.guide-reading h3').textContent();
const search = (scope: Locator = guide()) =>
  scope.getByRole('searchbox', { name: 'Search topics, commands or classes' });
const listed = (scope: Locator = guide()) => scope.locator('.guide-entry strong').allTextContents();
const exactly = (text: string) => new RegExp(`^${text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}$`);
const shot = (scope: Locator | Page, name: string) =>
  scope.screenshot({ path: join(artifacts, `${name}.png`) });

/** Opens a topic from the list the way a reader finds it: by searching its title. */
async function openTopic(topic: GuideTopic, scope: Locator = guide()): Promise<void> {
  await search(scope).fill(topic.title);
  await scope
    .locator('.guide-entry', { has: scope.page().locator('strong', { hasText: exactly(topic.title) }) })
    .click();
  await expect.poll(() => heading(scope)).toBe(topic.title);
}

const topicById = (id: string) => {
  const topic = guideTopics.find((entry) => entry.id === id);
  if (!topic) throw new Error(`No topic ${id}.`);
  return topic;
};

async function openGuide(): Promise<void> {
  await page.getByRole('button', { name: 'Tools', exact: true }).click();
  await page.getByRole('button', { name: 'Guide', exact: true }).click();
  await guide().waitFor();
}

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
  app = await serveApp(sim.engineUrl, { build: inject('servedBuild') });
  page = await app.context.newPage();
  await page.setViewportSize({ width: 1280, height: 860 });
  collectPageErrors(page, problems);
  await page.goto(`${app.origin}/`);
  const first = page.locator('section.pane').first();
  await first.getByText('By what name do you wish to be known?').waitFor();
  await typeCommand(first, 'Tamsin');
  await first.locator('input[type="password"].cmd').waitFor();
  await typeCommand(first, 'lockpick');
  await page.getByRole('dialog', { name: 'Save character' }).getByRole('button', { name: 'Not now' }).click();
  await first.locator('.pane-class', { hasText: 'Thief 2' }).waitFor();
}, 240_000);

afterAll(async () => {
  await app?.close();
  await sim?.stop();
});

describe('the guide over the main window', () => {
  it('opens on the viewed character and finds topics by words of their text', async () => {
    await openGuide();
    await expect(heading()).resolves.toBe('Welcome to Varnholt');
    await expect(
      guide().getByRole('combobox', { name: 'Guide character' }).locator('option:checked').textContent(),
    ).resolves.toBe('Tamsin · level 2');
    await shot(guide(), 'home');

    // A word from the middle of a paragraph, not the title, finds the topic.
    for (const id of ['renting', 'forged-gear', 'triggers']) {
      const topic = topicById(id);
      const words = topic.paragraphs[0].split(/\s+/).filter((word) => /^[a-z]{6,}$/i.test(word));
      const word = words[words.length - 1] ?? topic.title;
      await search().fill(word);
      await expect.poll(() => listed()).toContain(topic.title);
      await expect(heading()).resolves.toBe('Search results');
    }
    await search().fill('qqzzxx');
    await guide().getByText('No matching topics. Try a shorter search or another section.').waitFor();
  });

  it('opens an existing topic from every related link, and Back returns to the topic it came from', async () => {
    for (const topic of guideTopics.filter((entry) => entry.related && entry.related.length > 0)) {
      await openTopic(topic);
      const related = guide().getByRole('navigation', { name: 'Related topics' });
      for (const id of topic.related ?? []) {
        const target = topicById(id);
        await related.getByRole('button', { name: target.title, exact: true }).click();
        await expect.poll(() => heading()).toBe(target.title);
        await guide().getByRole('button', { name: 'Back', exact: true }).click();
        await expect.poll(() => heading()).toBe(topic.title);
      }
    }
  }, 180_000);

  it('goes back along the stack in order, also after Home', async () => {
    await guide().getByRole('button', { name: 'Home', exact: true }).click();
    const path = ['first-steps', 'vudu', 'renting', 'client-map'].map(topicById);
    await openTopic(path[0]);
    for (const next of path.slice(1)) {
      await guide()
        .getByRole('navigation', { name: 'Related topics' })
        .getByRole('button', { name: next.title, exact: true })
        .click();
      await expect.poll(() => heading()).toBe(next.title);
    }
    await guide().getByRole('button', { name: 'Home', exact: true }).click();
    await expect.poll(() => heading()).toBe('Welcome to Varnholt');
    for (const expected of [...path].reverse()) {
      await guide().getByRole('button', { name: 'Back', exact: true }).click();
      await expect.poll(() => heading()).toBe(expected.title);
    }
  });

  it('sends the novice guide command for a beginner, and holds it back once the character passes level 8', async () => {
    const tamsin = await sim.playing('Tamsin');
    await openTopic(topicById('vudu'));
    const action = guide().getByRole('button', { name: /^Return to Vudu/ });
    await expect(action.textContent()).resolves.toBe('Return to Vudu · Tamsin');
    await action.click();
    await sim.received(tamsin, 'newbieguide');
    await guide()
      .getByRole('status')
      .getByText("Sent newbieguide to Tamsin. Read the game's reply in that character's window.")
      .waitFor();
    await page
      .locator('section.pane')
      .getByText('Vudu takes your hand and leads you back to town.')
      .waitFor();

    const character = sim.game.findOnline('Tamsin');
    if (!character) throw new Error('Tamsin is not playing.');
    sim.game.gainExperience(character, (experienceTable[9] ?? 0) - character.exp, 'training');
    await page.locator('section.pane .pane-class', { hasText: 'Thief 9' }).waitFor();
    await expect.poll(() => action.isDisabled()).toBe(true);
    await guide()
      .getByText('Available through level 8. Use Map to find a walking route at higher levels.')
      .waitFor();
    const sentBefore = sim.recorded(tamsin).lines.length;
    await openTopic(topicById('starter-gear'));
    await expect(
      guide()
        .getByRole('button', { name: /^Replace missing starter gear/ })
        .isDisabled(),
    ).resolves.toBe(true);
    expect(sim.recorded(tamsin).lines.slice(sentBefore)).toEqual([]);
  });

  it("fills a class page from the game's class guides, with ability names to inspect", async () => {
    await guide().getByRole('button', { name: 'Home', exact: true }).click();
    await guide()
      .getByRole('navigation', { name: 'Guide sections' })
      .getByRole('button', { name: 'Classes' })
      .click();
    await guide()
      .locator('.guide-entry', { has: page.locator('strong', { hasText: exactly('Thief') }) })
      .click();
    const classPage = guide().locator('.guide-page');
    await classPage.getByText('Level 16 · envenom').waitFor();
    await expect(classPage.locator('h4').allTextContents()).resolves.toEqual(['Skills']);
    await expect(classPage.locator('li').allTextContents()).resolves.toEqual([
      expect.stringMatching(/^Level 1 · backstab /),
      expect.stringMatching(/^Level 4 · kick /),
      expect.stringMatching(/^Level 16 · envenom /),
    ]);
    await expect(classPage.locator('.inspection-anchor', { hasText: 'backstab' }).count()).resolves.toBe(1);
    await guide().getByRole('textbox', { name: 'Skill or spell name' }).waitFor();
    await classPage.getByText('Experience required by level').click();
    await expect(classPage.locator('tbody tr').count()).resolves.toBe(30);
    await expect(classPage.locator('tbody tr').nth(29).locator('td').nth(1).textContent()).resolves.toBe(
      (experienceTable[30] ?? 0).toLocaleString('en-US'),
    );
    await shot(guide(), 'class-page');

    const tamsin = await sim.playing('Tamsin');
    await guide().getByRole('button', { name: 'Read game help · Thief' }).click();
    await sim.received(tamsin, 'help thief');
  });

  it('fills the class page from the cache when the game cannot serve its library', async () => {
    await guide().getByRole('button', { name: 'Close', exact: true }).click();
    sim.requests.add({ mode: 'refuse', method: 'Library.Get' });
    try {
      await openGuide();
      await guide()
        .getByRole('navigation', { name: 'Guide sections' })
        .getByRole('button', { name: 'Classes' })
        .click();
      await guide()
        .locator('.guide-entry', { has: page.locator('strong', { hasText: exactly('Mage') }) })
        .click();
      await guide().getByText('Level 4 · ice storm').waitFor();
    } finally {
      sim.requests.clear();
    }
  });

  it('shows a topic with its annotated picture', async () => {
    await guide().getByRole('button', { name: 'Home', exact: true }).click();
    await openTopic(topicById('client-map'));
    const figure = guide().locator('.guide-figure');
    await expect(figure.locator('.guide-badge').count()).resolves.toBe(5);
    await expect(
      figure.getByRole('link', { name: 'Open map screenshot at full size' }).getAttribute('href'),
    ).resolves.toBe('/guide/map.jpg');
    await expect
      .poll(() => figure.locator('img').evaluate((image: HTMLImageElement) => image.naturalWidth))
      .toBeGreaterThan(0);
    await shot(guide(), 'topic-picture');
  });
});

describe('the guide box', () => {
  it('is centred within the size bounds, expands to the window below the top bar, and restores', async () => {
    const box = async () => (await guide().boundingBox()) ?? { x: 0, y: 0, width: 0, height: 0 };
    const floating = await box();
    expect([floating.width, floating.height]).toEqual([740, 720]);
    expect(floating.x + floating.width / 2).toBeCloseTo(640, 0);
    await guide().getByRole('button', { name: 'Expand' }).click();
    const toolbarBottom = (await page.locator('#client-toolbar').boundingBox())?.y ?? 0;
    const expanded = await box();
    expect(expanded.width).toBeCloseTo(1280 - 24, 0);
    expect(expanded.y).toBeGreaterThan(toolbarBottom);
    expect(expanded.y + expanded.height).toBeCloseTo(860 - 12, 0);
    await guide().getByRole('button', { name: 'Restore size' }).click();
    await expect(box()).resolves.toEqual(floating);
  });

  it('offers its sections as a drop-down in a narrow window', async () => {
    await page.setViewportSize({ width: 680, height: 860 });
    try {
      const choice = guide().getByRole('combobox', { name: 'Guide section' });
      await expect(guide().getByRole('navigation', { name: 'Guide sections' }).isVisible()).resolves.toBe(
        false,
      );
      await guide().getByRole('button', { name: 'Home', exact: true }).click();
      await choice.selectOption('Classes');
      await expect.poll(() => heading()).toBe('Classes');
      await expect(listed()).resolves.toHaveLength(10);
      expect(((await guide().boundingBox()) ?? { width: 0 }).width).toBeCloseTo(680 - 24, 0);
    } finally {
      await page.setViewportSize({ width: 1280, height: 860 });
    }
  });
});

describe('the guide in its own window', () => {
  let popout: Page;

  it('moves to a pop-out that starts on the viewed character', async () => {
    const [opened] = await Promise.all([
      app.context.waitForEvent('page'),
      guide().getByRole('button', { name: 'Pop out', exact: true }).click(),
    ]);
    popout = opened;
    collectPageErrors(popout, problems);
    await popout.setViewportSize({ width: 1000, height: 760 });
    await popout.locator('.guide-panel').waitFor();
    await expect(popout.title()).resolves.toBe('Guide · Varnholt');
    await expect(popout.locator('h1').textContent()).resolves.toBe('Guide');
    await expect(guide().count()).resolves.toBe(0);
    await expect(
      popout.getByRole('combobox', { name: 'Guide character' }).locator('option:checked').textContent(),
    ).resolves.toBe('Tamsin · level 9');
    await expect(popout.getByRole('button', { name: 'Expand' }).count()).resolves.toBe(0);
  });

  it("opens the map in the main window from the pop-out's Map link", async () => {
    const scope = popout.locator('.guide-panel');
    // Away from town, so the map shows the topic's zone and not where the character stands.
    sim.transfer('Tamsin', 3101);
    await page.locator('section.pane').getByText('The Forest Edge').first().waitFor();
    await openTopic(topicById('midgaard'), scope);
    await shot(popout, 'popout');
    await scope.getByRole('button', { name: 'View this area on Map' }).click();
    const map = page.getByRole('dialog', { name: /Map/ });
    await map.waitFor();
    await expect
      .poll(() => map.getByRole('combobox', { name: 'Zone' }).locator('option:checked').textContent())
      .toMatch(/Varnholt/);
    await shot(page, 'popout-map-link');
  });

  it('left no errors in any window', () => {
    expect(problems).toEqual([]);
  });
});
