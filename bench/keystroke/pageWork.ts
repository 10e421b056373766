/**
 * What a key press and an idle second cost the page, in counts that a loaded machine does not change: the
 * built application in Debian's Chromium with Aldric logged in on the game simulator (rounds off, so the
 * game sends nothing unasked). Per key typed on the command line: React components rendered, React commits,
 * elements added or removed and attributes changed outside the command line, and how many of those were in
 * the game text. Per idle second: timer and animation-frame callbacks the page ran, and React commits. In
 * both: storage writes and messages to the other windows, the page's work that reaches other processes.
 * Each component rendered is named by the class of the first element it draws, so that a view that should
 * not have drawn is found at once.
 *
 *   npx tsx bench/keystroke/pageWork.ts
 *
 * PAGE_WORK_KEYS (40) and PAGE_WORK_IDLE_SECONDS (10) change the keys pressed and the seconds read.
 */
import { startSim } from '../../sim/sim';
import { serveApp } from '../../tests/e2e/browser/servedApp';
import { logInAldric } from '../browserLogin';
import { printLoadAverage } from '../machineLoad';

const KEYS = Number(process.env.PAGE_WORK_KEYS ?? 40);
const IDLE_SECONDS = Number(process.env.PAGE_WORK_IDLE_SECONDS ?? 10);

/**
 * Page script, run before the application: React's developer-tools hook, which React calls with every
 * commit, counts the components that rendered in it (a component that did its work carries React's
 * "performed work" flag); timers and animation frames are counted as they run; a mutation observer counts
 * the elements and attributes changed. Given as text, so the runner's compiler adds nothing the page lacks.
 */
const countWork = `(() => {
  const work = { commits: 0, rendered: new Map(), callbacks: 0, frames: 0, mutations: 0, termMutations: 0, stored: 0, posted: 0 };
  window.pageWork = work;
  const PERFORMED_WORK = 1;
  const COMPONENT_TAGS = new Set([0, 1, 11, 14, 15]);
  const nameOf = (fiber) => {
    for (let child = fiber.child; child; child = child.child) {
      if (child.stateNode instanceof Element) {
        const element = child.stateNode;
        return element.tagName.toLowerCase() + (element.className && typeof element.className === 'string' ? '.' + element.className.split(' ')[0] : '');
      }
    }
    return 'nothing';
  };
  // A subtree React skipped keeps its fibers, flags and all, from the commit before: a component counts
  // only when its fiber is not the one the previous commit of its root showed.
  const shownBefore = new WeakMap();
  let shown = new WeakSet();
  let before = new WeakSet();
  const walk = (fiber) => {
    for (; fiber; fiber = fiber.sibling) {
      shown.add(fiber);
      if (COMPONENT_TAGS.has(fiber.tag) && (fiber.flags & PERFORMED_WORK) !== 0 && !before.has(fiber)) {
        const name = nameOf(fiber);
        work.rendered.set(name, (work.rendered.get(name) ?? 0) + 1);
      }
      walk(fiber.child);
    }
  };
  window.__REACT_DEVTOOLS_GLOBAL_HOOK__ = {
    supportsFiber: true,
    renderers: new Map(),
    inject(renderer) { this.renderers.set(1, renderer); return 1; },
    onScheduleFiberRoot() {},
    onCommitFiberRoot(id, root) {
      work.commits += 1;
      before = shownBefore.get(root) ?? new WeakSet();
      shown = new WeakSet();
      walk(root.current.child);
      shownBefore.set(root, shown);
    },
    onCommitFiberUnmount() {},
    onPostCommitFiberRoot() {},
    checkDCE() {},
  };
  const wrapTimer = (name) => {
    const original = window[name].bind(window);
    window[name] = (callback, ...rest) => original(typeof callback === 'function' ? (...args) => { work.callbacks += 1; return callback(...args); } : callback, ...rest);
  };
  wrapTimer('setTimeout');
  wrapTimer('setInterval');
  // Storage writes and messages to other windows leave the page's process (a web view keeps storage and
  // carries window messages in another one): each is work beyond the page for as long as it is done.
  const countCalls = (prototype, method, key) => {
    const original = prototype[method];
    prototype[method] = function (...args) { work[key] += 1; return original.apply(this, args); };
  };
  countCalls(Storage.prototype, 'setItem', 'stored');
  countCalls(Storage.prototype, 'removeItem', 'stored');
  countCalls(BroadcastChannel.prototype, 'postMessage', 'posted');
  const frame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => frame((time) => { work.frames += 1; callback(time); });
  const inCommandLine = (node) => (node instanceof Element ? node : node.parentElement)?.closest('.cmd, .cmdline, textarea') != null;
  const inTerm = (node) => (node instanceof Element ? node : node.parentElement)?.closest('.term') != null;
  new MutationObserver((records) => {
    for (const record of records) {
      if (inCommandLine(record.target)) continue;
      const count = record.type === 'childList' ? record.addedNodes.length + record.removedNodes.length : 1;
      work.mutations += count;
      if (inTerm(record.target)) work.termMutations += count;
    }
  }).observe(document, { childList: true, subtree: true, attributes: true, characterData: true });
})()`;

const readWork = `(() => {
  const work = window.pageWork;
  const figures = { commits: work.commits, callbacks: work.callbacks, frames: work.frames, mutations: work.mutations, termMutations: work.termMutations, stored: work.stored, posted: work.posted, rendered: Object.fromEntries(work.rendered) };
  work.commits = 0; work.callbacks = 0; work.frames = 0; work.mutations = 0; work.termMutations = 0; work.stored = 0; work.posted = 0; work.rendered = new Map();
  return figures;
})()`;

interface Work {
  commits: number;
  callbacks: number;
  frames: number;
  mutations: number;
  termMutations: number;
  stored: number;
  posted: number;
  rendered: Record<string, number>;
}

const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));
const total = (rendered: Record<string, number>) => Object.values(rendered).reduce((a, b) => a + b, 0);

const sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
const app = await serveApp(sim.engineUrl);
try {
  printLoadAverage();
  const page = await app.context.newPage();
  await page.addInitScript(countWork);
  await page.goto(`${app.origin}/`);
  const pane = await logInAldric(page);
  const command = pane.locator('.cmd');
  await command.focus();
  await sleep(2000);
  await page.evaluate(readWork);
  await sleep(IDLE_SECONDS * 1000);
  const idle = await page.evaluate<Work>(readWork);
  console.log(`idle_timer_callbacks_per_second: ${(idle.callbacks / IDLE_SECONDS).toFixed(1)}`);
  console.log(`idle_animation_frames_per_second: ${(idle.frames / IDLE_SECONDS).toFixed(1)}`);
  console.log(`idle_react_commits_per_second: ${(idle.commits / IDLE_SECONDS).toFixed(1)}`);
  console.log(`idle_components_rendered_per_second: ${(total(idle.rendered) / IDLE_SECONDS).toFixed(1)}`);
  console.log(`idle_elements_changed_per_second: ${(idle.mutations / IDLE_SECONDS).toFixed(1)}`);
  console.log(`idle_storage_writes_per_second: ${(idle.stored / IDLE_SECONDS).toFixed(1)}`);
  console.log(`idle_window_messages_per_second: ${(idle.posted / IDLE_SECONDS).toFixed(1)}`);
  for (const [name, count] of Object.entries(idle.rendered))
    console.log(`idle_rendered_${name.replace(/\W+/g, '_')}: ${count}`);

  const word = 'abcdefghijklmnopqrstuvwxyz';
  for (let key = 0; key < KEYS; key += 1) {
    await page.keyboard.press(word[key % word.length]);
    await sleep(30);
  }
  await sleep(500);
  const typing = await page.evaluate<Work>(readWork);
  console.log(`key_react_commits: ${(typing.commits / KEYS).toFixed(2)} per key`);
  console.log(`key_components_rendered: ${(total(typing.rendered) / KEYS).toFixed(2)} per key`);
  console.log(`key_elements_changed_outside_command_line: ${(typing.mutations / KEYS).toFixed(2)} per key`);
  console.log(`key_elements_changed_in_game_text: ${(typing.termMutations / KEYS).toFixed(2)} per key`);
  console.log(`key_timer_callbacks: ${(typing.callbacks / KEYS).toFixed(2)} per key`);
  console.log(`key_animation_frames: ${(typing.frames / KEYS).toFixed(2)} per key`);
  console.log(`key_storage_writes: ${(typing.stored / KEYS).toFixed(2)} per key`);
  console.log(`key_window_messages: ${(typing.posted / KEYS).toFixed(2)} per key`);
  for (const [name, count] of Object.entries(typing.rendered))
    console.log(`key_rendered_${name.replace(/\W+/g, '_')}: ${(count / KEYS).toFixed(2)} per key`);
  await page.close();
  printLoadAverage();
} finally {
  await app.close();
  await sim.stop();
}
