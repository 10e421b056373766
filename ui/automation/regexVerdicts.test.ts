import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { warmRegexAnalyser } from '../testing/automationTesting';
import type { RegexVerdict, VerdictReply, VerdictRequest } from './regexJudgement';
import { knownVerdict, regexVerdict, verdictsIn } from './regexVerdicts';

beforeAll(warmRegexAnalyser, 30_000);

const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('verdicts without a worker', () => {
  it('come one pattern per task, so the page gets a turn between them', async () => {
    const patterns = Array.from({ length: 6 }, (_, count) => `^hit ${count}: (\\d+)$`);
    let settled = false;
    void verdictsIn(patterns)?.then(() => (settled = true));
    const judged = () => patterns.filter((pattern) => knownVerdict(pattern) !== undefined).length;
    await Promise.resolve();
    expect(judged()).toBe(0);
    const counts: number[] = [];
    while (!settled) {
      await nextTask();
      counts.push(judged());
    }
    expect(counts.at(-1)).toBe(6);
    const steps = counts.map((count, index) => count - (counts[index - 1] ?? 0));
    expect(Math.max(...steps)).toBe(1);
    expect(verdictsIn(patterns)).toBeUndefined();
  });

  it('are asked for once per pattern and kept', async () => {
    const asked = regexVerdict('^You are (\\w+)\\.$');
    expect(regexVerdict('^You are (\\w+)\\.$')).toBe(asked);
    expect(await asked).toBe('linear');
    expect(knownVerdict('^You are (\\w+)\\.$')).toBe('linear');
  });
});

/** A stand-in for the page's Worker that records what it is sent and lets the test answer. */
class FakeWorker {
  static made: FakeWorker[] = [];
  readonly posted: VerdictRequest[] = [];
  terminated = false;
  private readonly listeners = new Map<string, ((event: unknown) => void)[]>();

  constructor(
    readonly url: URL,
    readonly options: WorkerOptions,
  ) {
    FakeWorker.made.push(this);
  }

  addEventListener(type: string, listener: (event: unknown) => void): void {
    this.listeners.set(type, [...(this.listeners.get(type) ?? []), listener]);
  }

  postMessage(request: VerdictRequest): void {
    this.posted.push(request);
  }

  terminate(): void {
    this.terminated = true;
  }

  answer(reply: VerdictReply): void {
    for (const listener of this.listeners.get('message') ?? []) listener({ data: reply });
  }

  fail(): void {
    for (const listener of this.listeners.get('error') ?? []) listener({});
  }
}

describe('verdicts from the worker', () => {
  beforeEach(() => {
    FakeWorker.made = [];
    vi.stubGlobal('Worker', FakeWorker);
    vi.resetModules();
  });

  afterEach(() => {
    vi.unstubAllGlobals();
  });

  it('are asked of one module worker, each pattern once, and taken in any order', async () => {
    const verdicts = await import('./regexVerdicts');
    const first = verdicts.regexVerdict('a+');
    const second = verdicts.regexVerdict('(a+)+');
    void verdicts.regexVerdict('a+');
    expect(FakeWorker.made).toHaveLength(1);
    const [worker] = FakeWorker.made;
    expect(worker.options).toEqual({ type: 'module' });
    expect(worker.url.pathname).toMatch(/\/regexVerdicts\.worker\.ts$/);
    expect(worker.posted).toEqual([
      { id: 0, pattern: 'a+' },
      { id: 1, pattern: '(a+)+' },
    ]);
    expect(verdicts.knownVerdict('a+')).toBeUndefined();
    worker.answer({ id: 1, verdict: 'vulnerable' });
    worker.answer({ id: 0, verdict: 'linear' });
    expect(await Promise.all([first, second])).toEqual(['linear', 'vulnerable']);
    expect([verdicts.knownVerdict('a+'), verdicts.knownVerdict('(a+)+')]).toEqual(['linear', 'vulnerable']);
  });

  it('leave every pattern undecided once the worker fails, and no other worker starts', async () => {
    const verdicts = await import('./regexVerdicts');
    const waiting = verdicts.regexVerdict('^(\\d+) gold$');
    const [worker] = FakeWorker.made;
    worker.fail();
    expect(worker.terminated).toBe(true);
    expect(await waiting).toBe('undecided');
    expect(await verdicts.regexVerdict('^(\\d+) silver$')).toBe('undecided');
    expect(FakeWorker.made).toHaveLength(1);
    expect(worker.posted).toHaveLength(1);
  });
});

describe('the verdict worker', () => {
  it.each<[string, RegexVerdict]>([
    ['^(\\w+) tells you', 'linear'],
    ['(x+x+)+y', 'vulnerable'],
    ['\\u{41}', 'undecided'],
  ])('answers %s with its verdict', async (pattern, verdict) => {
    const posted = vi.spyOn(self, 'postMessage').mockImplementation(() => undefined);
    await import('./regexVerdicts.worker');
    self.dispatchEvent(new MessageEvent('message', { data: { id: 9, pattern } }));
    expect(posted).toHaveBeenCalledWith({ id: 9, verdict });
    posted.mockRestore();
  });
});
