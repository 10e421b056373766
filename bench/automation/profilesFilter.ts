// How long one keystroke in the Profiles window's trigger search takes with 2,000 triggers, in Debian's
// Chromium: the built application starts with a store whose Everyone profile holds 2,000 triggers, the
// Profiles window is opened, and each character of a search text is typed into "Search triggers". A
// keystroke's time runs from the key's dispatch to the end of the layout it causes (React's render, the
// DOM changes and the style and layout work forced by reading the list's height); painting is left out,
// and so are the browser's own handling of a real key press and the scroll events that lay out rows
// scrolled into view. The text is typed and deleted again five times; the first round warms the page up
// and is not counted.
// Run: npx tsx bench/automation/profilesFilter.ts
// Prints: profiles_filter_keystroke_median, _p95 and _max in ms, and the machine's load average.

import { readFileSync } from 'node:fs';
import { startSim } from '../../sim/sim';
import { median } from '../median';
import { serveApp } from '../../tests/e2e/browser/servedApp';

const triggerCount = 2000;
const typed = 'goblin 1';
const rounds = 5;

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
  const times = await page.evaluate(
    async ({ text, rounds }) => {
      const box = document.querySelector<HTMLInputElement>('input[aria-label="Search triggers"]');
      const list = document.querySelector('.profiles-window .modal-body');
      if (!box || !list) throw new Error('No trigger search on the page.');
      const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')?.set;
      // Each round types the text and deletes it again; deleting shows more of the list at every step.
      const round = [
        ...Array.from(text, (key, at) => ({ length: at + 1, key })),
        ...Array.from(text, (_, at) => ({ length: text.length - 1 - at, key: '' })),
      ];
      const measured: number[][] = [];
      for (let count = 0; count < rounds; count += 1) {
        const times: number[] = [];
        for (const { length, key } of round) {
          await new Promise((resolve) => requestAnimationFrame(resolve));
          const start = performance.now();
          if (key) box.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true }));
          setValue?.call(box, text.slice(0, length));
          box.dispatchEvent(new Event('input', { bubbles: true }));
          void (list as HTMLElement).offsetHeight;
          times.push(performance.now() - start);
        }
        measured.push(times);
      }
      return measured.slice(1).flat();
    },
    { text: typed, rounds },
  );
  const sorted = [...times].sort((a, b) => a - b);
  const load = readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
  console.log(`profiles_filter_keystrokes: ${times.length} (${rounds - 1} rounds of ${typed.length * 2})`);
  console.log(`profiles_filter_keystroke_median: ${median(times).toFixed(2)} ms`);
  console.log(`profiles_filter_keystroke_p95: ${sorted[Math.floor(sorted.length * 0.95)].toFixed(2)} ms`);
  console.log(`profiles_filter_keystroke_max: ${sorted.at(-1)?.toFixed(2)} ms`);
  console.log(`load_average: ${load}`);
} finally {
  await app.close();
  await sim.stop();
}
