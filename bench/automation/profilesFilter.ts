// How long one keystroke in the Profiles window's trigger search takes with 2,000 triggers, in Debian's
// Chromium: the built application starts with a store whose Everyone profile holds 2,000 triggers, the
// Profiles window is opened, and each character of a search text is typed into "Search triggers". A
// keystroke's time runs from the key's dispatch to the end of the layout it causes (React's render, the
// DOM changes and the style and layout work forced by reading the list's height); painting is left out.
// Run: npx tsx bench/automation/profilesFilter.ts
// Prints: profiles_filter_keystroke_median: N ms, profiles_filter_keystroke_max: N ms

import { startSim } from '../../sim/sim';
import { serveApp } from '../../tests/e2e/browser/servedApp';

const triggerCount = 2000;
const typed = 'goblin 1';

const triggers = Array.from({ length: triggerCount }, (_, index) => ({
  id: `t${index}`,
  name: `${['goblin', 'orc', 'troll', 'wolf'][index % 4]} ${index}`,
  enabled: true,
  scope: 'all',
  ...(index % 3 === 0 ? { group: `group ${index % 7}` } : {}),
  when: { kind: 'text', match: 'contains', pattern: `line ${index} appears` },
  actions: [{ type: 'send', command: `kill ${index}`, as: 'self' }],
}));

const sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
const app = await serveApp(sim.engineUrl);
try {
  const page = await app.context.newPage();
  await page.setViewportSize({ width: 1440, height: 880 });
  await page.goto(`${app.origin}/`);
  await page.evaluate((list) => {
    localStorage.setItem(
      'profiles.v1',
      JSON.stringify({ profiles: [{ id: 'everyone', name: 'Everyone', triggers: list }] }),
    );
  }, triggers);
  await page.reload();
  await page.getByRole('button', { name: 'Profiles' }).click();
  await page.getByRole('searchbox', { name: 'Search triggers' }).waitFor();
  const times = await page.evaluate(async (text) => {
    const box = document.querySelector<HTMLInputElement>('input[aria-label="Search triggers"]');
    const list = document.querySelector('.profiles-window .modal-body');
    if (!box || !list) throw new Error('No trigger search on the page.');
    const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')?.set;
    const measured: number[] = [];
    for (let length = 1; length <= text.length; length += 1) {
      await new Promise((resolve) => requestAnimationFrame(resolve));
      const start = performance.now();
      box.dispatchEvent(new KeyboardEvent('keydown', { key: text[length - 1], bubbles: true }));
      setValue?.call(box, text.slice(0, length));
      box.dispatchEvent(new Event('input', { bubbles: true }));
      void (list as HTMLElement).offsetHeight;
      measured.push(performance.now() - start);
    }
    // And back: deleting the text shows more of the list at every step.
    for (let length = text.length - 1; length >= 0; length -= 1) {
      await new Promise((resolve) => requestAnimationFrame(resolve));
      const start = performance.now();
      setValue?.call(box, text.slice(0, length));
      box.dispatchEvent(new Event('input', { bubbles: true }));
      void (list as HTMLElement).offsetHeight;
      measured.push(performance.now() - start);
    }
    return measured;
  }, typed);
  const sorted = [...times].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  console.log(`profiles_filter_keystroke_median: ${median.toFixed(2)} ms`);
  console.log(`profiles_filter_keystroke_max: ${sorted.at(-1)?.toFixed(2)} ms`);
} finally {
  await app.close();
  await sim.stop();
}
