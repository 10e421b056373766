// The length of every task on the pages' main threads, from Chromium's own trace, so that a benchmark can
// say how its tasks are spread and not only whether one passed 50 ms (all that the page's long-task
// observer reports). Pages of one origin opened from each other share one thread; a task counts for a
// window when any of its work (a script call, a frame, a layout, a paint) names that window's frame, so a
// task that served both windows counts for both.
import type { BrowserContext, CDPSession, Page } from 'playwright-core';
import { percentile } from '../median';

interface TraceEvent {
  readonly name: string;
  readonly cat: string;
  readonly ph: string;
  readonly ts: number;
  readonly dur?: number;
  /** The thread's own processor time, which a busy machine does not stretch as it does `dur`. */
  readonly tdur?: number;
  readonly pid: number;
  readonly tid: number;
  readonly args?: {
    readonly name?: string;
    readonly data?: {
      readonly frame?: string;
      readonly functionName?: string;
    };
    readonly beginData?: { readonly frame?: string };
  };
}

/** A window of the benchmark: its label and its page. */
export interface TracedWindow {
  readonly label: string;
  readonly page: Page;
}

/** One task of a main thread: its length and how its time went (top-level work by kind and window). */
export interface Task {
  readonly thread: string;
  readonly ms: number;
  /** The processor time the thread itself spent on it. */
  readonly cpuMs: number;
  readonly windows: Set<string>;
  readonly parts: Map<string, number>;
  /** The garbage collections that ran in it. */
  readonly collections: Collection[];
}

/** One garbage collection on a main thread: "MinorGC" or "MajorGC", its length and its processor time there. */
export interface Collection {
  readonly name: string;
  readonly ms: number;
  readonly cpuMs: number;
}

/** What the trace is recorded with: tasks, and the timeline's work with the frame it was done for. */
const categories = ['toplevel', 'devtools.timeline', 'v8'];
const taskName = 'ThreadControllerImpl::RunTask';
const gcNames = new Set(['MajorGC', 'MinorGC']);

/** Milliseconds of a trace's microseconds. */
function ms(microseconds: number | undefined): number {
  return (microseconds ?? 0) / 1000;
}

/** Starts recording a trace of the whole browser; `stop` ends it and gives back the main threads' tasks. */
export async function startTaskTrace(
  context: BrowserContext,
  windows: readonly TracedWindow[],
): Promise<{ stop(): Promise<Task[]> }> {
  // The trace names frames by the ids the browser's debugging protocol gives them.
  const frameWindow = new Map<string, string>();
  for (const { label, page } of windows) {
    const session = await context.newCDPSession(page);
    const { frameTree } = await session.send('Page.getFrameTree');
    frameWindow.set(frameTree.frame.id, label);
    await session.detach();
  }
  const cdp: CDPSession = await context.newCDPSession(windows[0].page);
  await cdp.send('Tracing.start', {
    traceConfig: { includedCategories: categories, recordMode: 'recordAsMuchAsPossible' },
    transferMode: 'ReturnAsStream',
  });
  return {
    async stop() {
      const complete = new Promise<string | undefined>((resolve) =>
        cdp.once('Tracing.tracingComplete', ({ stream }) => resolve(stream)),
      );
      await cdp.send('Tracing.end');
      const stream = await complete;
      if (stream === undefined) throw new Error('The browser gave back no trace.');
      let text = '';
      for (;;) {
        const chunk = await cdp.send('IO.read', { handle: stream });
        text += chunk.base64Encoded ? Buffer.from(chunk.data, 'base64').toString() : chunk.data;
        if (chunk.eof) break;
      }
      await cdp.send('IO.close', { handle: stream });
      await cdp.detach();
      const { traceEvents } = JSON.parse(text) as { traceEvents: TraceEvent[] };
      return tasksOf(traceEvents, frameWindow);
    },
  };
}

function frameOf(event: TraceEvent): string | undefined {
  return event.args?.data?.frame ?? event.args?.beginData?.frame;
}

/** The main threads' tasks, each with the windows it worked for and its top-level work. */
function tasksOf(events: readonly TraceEvent[], frameWindow: ReadonlyMap<string, string>): Task[] {
  const mainThreads = new Set<string>();
  const key = (event: TraceEvent) => `${event.pid}:${event.tid}`;
  for (const event of events) {
    if (event.name === 'thread_name' && event.args?.name === 'CrRendererMain') mainThreads.add(key(event));
  }
  const byThread = new Map<string, TraceEvent[]>();
  for (const event of events) {
    if (event.ph !== 'X' || event.dur === undefined || !mainThreads.has(key(event))) continue;
    const list = byThread.get(key(event)) ?? [];
    list.push(event);
    byThread.set(key(event), list);
  }
  const tasks: Task[] = [];
  for (const [thread, list] of byThread) {
    list.sort((a, b) => a.ts - b.ts || (b.dur ?? 0) - (a.dur ?? 0));
    let task: Task | undefined;
    let end = Number.NEGATIVE_INFINITY;
    let partEnd = Number.NEGATIVE_INFINITY;
    let collectionEnd = Number.NEGATIVE_INFINITY;
    const add = (part: string, event: TraceEvent) =>
      task?.parts.set(part, (task.parts.get(part) ?? 0) + ms(event.dur));
    for (const event of list) {
      if (event.name === taskName && event.ts >= end) {
        task = {
          thread,
          ms: ms(event.dur),
          cpuMs: ms(event.tdur),
          windows: new Set(),
          parts: new Map(),
          collections: [],
        };
        tasks.push(task);
        end = event.ts + (event.dur ?? 0);
        partEnd = Number.NEGATIVE_INFINITY;
        collectionEnd = Number.NEGATIVE_INFINITY;
        continue;
      }
      if (!task || event.ts >= end) continue;
      const frame = frameOf(event);
      const window = frame === undefined ? undefined : frameWindow.get(frame);
      if (window) task.windows.add(window);
      // Collections happen inside other work; they are counted on their own as well (a collection's
      // finishing step may be traced inside it under the same name, and counts once).
      if (gcNames.has(event.name) && event.ts >= collectionEnd) {
        collectionEnd = event.ts + (event.dur ?? 0);
        add(event.name, event);
        task.collections.push({ name: event.name, ms: ms(event.dur), cpuMs: ms(event.tdur) });
      }
      // Top-level work of the timeline: what is not inside the previous such piece of this task.
      if (event.cat.includes('devtools.timeline') && event.ts >= partEnd) {
        partEnd = event.ts + (event.dur ?? 0);
        const called = event.args?.data?.functionName;
        const what = called ? `${event.name} ${called}` : event.name;
        add(window ? `${window} ${what}` : what, event);
      }
    }
  }
  return tasks;
}

/** The spread of some task lengths (or processor times): how many, the median, the 99th percentile, the longest, the long ones. */
export function taskSpread(tasks: readonly Task[], measure: (task: Task) => number): string {
  const lengths = tasks.map(measure);
  const over = (ms: number) => lengths.filter((length) => length > ms).length;
  const collected = tasks.filter((task) => measure(task) > 40 && task.collections.length > 0).length;
  const figure = (ms: number) => ms.toFixed(1);
  return (
    `${lengths.length} tasks, median ${figure(percentile(lengths, 0.5))} ms, ` +
    `p99 ${figure(percentile(lengths, 0.99))} ms, max ${figure(Math.max(0, ...lengths))} ms, ` +
    `${over(40)} over 40 ms (${collected} with a garbage collection), ${over(50)} over 50 ms`
  );
}

/** A task's length and where its time went, the largest parts first. */
export function describeTask(task: Task): string {
  const parts = [...task.parts]
    .sort((a, b) => b[1] - a[1])
    .slice(0, 5)
    .map(([part, ms]) => `${part} ${ms.toFixed(1)}`);
  return `${task.ms.toFixed(1)} ms, ${task.cpuMs.toFixed(1)} ms processor (${parts.join(', ')})`;
}

/** How many collections of one kind ran, their median and longest length, and the longest processor time. */
export function collectionSpread(tasks: readonly Task[], name: string): string {
  const collections = tasks
    .flatMap((task) => task.collections)
    .filter((collection) => collection.name === name);
  const lengths = collections.map((collection) => collection.ms);
  const processor = collections.map((collection) => collection.cpuMs);
  return (
    `${collections.length} ${name}, median ${percentile(lengths, 0.5).toFixed(1)} ms, ` +
    `max ${Math.max(0, ...lengths).toFixed(1)} ms (${Math.max(0, ...processor).toFixed(1)} ms processor)`
  );
}
