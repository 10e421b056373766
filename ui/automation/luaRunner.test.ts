// @vitest-environment node
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { LuaWorkerMessage, LuaWorkerRequest } from './luaSandbox';
import type { LuaRunContext } from './automationEnv';
import { LuaRunner, luaRunnerTexts, luaRunOf, type LuaResult, type LuaWorker } from './luaRunner';

/** A worker stand-in: keeps what the runner posts and plays the worker's side on request. */
class FakeWorker extends EventTarget implements LuaWorker {
  readonly posted: unknown[] = [];
  terminated = false;

  postMessage(message: unknown): void {
    this.posted.push(message);
  }

  terminate(): void {
    this.terminated = true;
  }

  say(message: LuaWorkerMessage): void {
    this.dispatchEvent(new MessageEvent('message', { data: message }));
  }

  die(): void {
    this.dispatchEvent(new Event('error'));
  }
}

/** A runner over fake workers, and a log of everything a run's context and result were told. */
function setup() {
  const workers: FakeWorker[] = [];
  const runner = new LuaRunner(() => {
    const worker = new FakeWorker();
    workers.push(worker);
    return worker;
  });
  const log: string[] = [];
  const sendTests: (() => boolean)[] = [];
  const context = (label: string, fields: Partial<LuaRunContext> = {}): LuaRunContext => ({
    matches: ['X tells you hi', 'X', 'hi'],
    name: 'Aldric',
    values: { name: 'Aldric', hp: 40 },
    send: (text, stillValid) => {
      log.push(`${label} send ${text}`);
      sendTests.push(stillValid);
    },
    echo: (text) => log.push(`${label} echo ${text}`),
    cancelPending: () => log.push(`${label} cancel`),
    ...fields,
  });
  const start = (label: string, code = 'send("x")', fields: Partial<LuaRunContext> = {}) =>
    runner.run(code, context(label, fields), (result: LuaResult) =>
      log.push(`${label} ${result.status}${result.status === 'error' ? `: ${result.message}` : ''}`),
    );
  return { runner, workers, log, sendTests, start };
}

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(() => {
  vi.useRealTimers();
});

describe('LuaRunner', () => {
  it('posts one request with the context and passes outputs on until the script is done', async () => {
    const { runner, workers, log, sendTests, start } = setup();
    start('a', 'send("kill")', { args: 'Tank1 now' });
    expect(workers[0].posted).toEqual([
      {
        code: 'send("kill")',
        matches: ['X tells you hi', 'X', 'hi'],
        name: 'Aldric',
        values: { name: 'Aldric', hp: 40 },
        args: 'Tank1 now',
      } satisfies LuaWorkerRequest,
    ]);
    workers[0].say({ type: 'send', text: 'kill orc' });
    workers[0].say({ type: 'echo', text: 'hello' });
    workers[0].say({ type: 'done' });
    await vi.runAllTimersAsync();
    expect(log).toEqual(['a send kill orc', 'a echo hello', 'a finished']);
    expect(workers[0].terminated).toBe(true);
    expect(runner.count()).toBe(0);
    // A finished run's commands stay valid when the queue reaches them.
    expect(sendTests[0]()).toBe(true);
  });

  it('leaves args out of a request without arguments', () => {
    const { workers, start } = setup();
    start('a');
    expect(workers[0].posted[0]).not.toHaveProperty('args');
  });

  it.each([
    [
      'the worker reports an error',
      (worker: FakeWorker) => worker.say({ type: 'error', text: 'script:1: boom' }),
      'a error: script:1: boom',
    ],
    ['the worker dies', (worker: FakeWorker) => worker.die(), `a error: ${luaRunnerTexts.workerFailed}`],
    [
      'the worker cannot read a message',
      (worker: FakeWorker) => worker.dispatchEvent(new Event('messageerror')),
      `a error: ${luaRunnerTexts.workerFailed}`,
    ],
  ])('ends the run when %s, taking back its queued commands', async (_case, happen, ending) => {
    const { runner, workers, log, sendTests, start } = setup();
    start('a');
    workers[0].say({ type: 'send', text: 'first' });
    happen(workers[0]);
    expect(log).toEqual(['a send first', ending]);
    expect(sendTests[0]()).toBe(false);
    expect(workers[0].terminated).toBe(true);
    expect(runner.count()).toBe(0);
    await vi.runAllTimersAsync();
    expect(log).toEqual(['a send first', ending, 'a cancel']);
  });

  it('stops a run after 5 seconds, not before', async () => {
    const { workers, log, start } = setup();
    start('a', 'while true do end');
    await vi.advanceTimersByTimeAsync(4_999);
    expect(log).toEqual([]);
    expect(workers[0].terminated).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(log).toEqual([`a error: ${luaRunnerTexts.timedOut}`, 'a cancel']);
    expect(workers[0].terminated).toBe(true);
  });

  it('stops a run by its stop function without a message, once, and ignores what comes after', async () => {
    const { runner, workers, log, sendTests, start } = setup();
    const stop = start('a');
    workers[0].say({ type: 'send', text: 'first' });
    stop?.();
    stop?.();
    workers[0].say({ type: 'send', text: 'late' });
    workers[0].say({ type: 'echo', text: 'late' });
    workers[0].say({ type: 'error', text: 'late' });
    workers[0].say({ type: 'done' });
    workers[0].die();
    await vi.runAllTimersAsync();
    expect(log).toEqual(['a send first', 'a stopped', 'a cancel']);
    expect(sendTests[0]()).toBe(false);
    expect(runner.count()).toBe(0);
  });

  it('ignores messages after a run has finished, and its timer does not fire', async () => {
    const { workers, log, start } = setup();
    start('a');
    workers[0].say({ type: 'done' });
    workers[0].say({ type: 'send', text: 'late' });
    await vi.advanceTimersByTimeAsync(10_000);
    expect(log).toEqual(['a finished']);
  });

  it('runs at most four scripts at once and refuses a fifth until one ends', () => {
    const { runner, workers, log, start } = setup();
    const counts: number[] = [];
    runner.onChange(() => counts.push(runner.count()));
    const stops = ['a', 'b', 'c', 'd'].map((label) => start(label));
    expect(stops.every((stop) => typeof stop === 'function')).toBe(true);
    expect(start('e')).toBeUndefined();
    expect(log).toEqual([`e error: ${luaRunnerTexts.tooMany}`]);
    expect(workers).toHaveLength(4);
    workers[1].say({ type: 'done' });
    expect(start('f')).toBeTypeOf('function');
    expect(counts).toEqual([1, 2, 3, 4, 3, 4]);
  });

  it('stops every running script at once', async () => {
    const { runner, workers, log, start } = setup();
    start('a');
    start('b');
    runner.stopAll();
    expect(runner.count()).toBe(0);
    expect(workers.every((worker) => worker.terminated)).toBe(true);
    await vi.runAllTimersAsync();
    expect(log).toEqual(['a stopped', 'b stopped', 'a cancel', 'b cancel']);
  });

  it('refuses code over 64,000 characters without starting a worker', () => {
    const { workers, log, start } = setup();
    expect(start('a', 'x'.repeat(64_001))).toBeUndefined();
    expect(start('b', 'x'.repeat(64_000))).toBeTypeOf('function');
    expect(log).toEqual([`a error: ${luaRunnerTexts.tooLong}`]);
    expect(workers).toHaveLength(1);
  });

  it('says so when no worker can be started', () => {
    const runner = new LuaRunner(() => {
      throw new Error('refused by policy');
    });
    const results: LuaResult[] = [];
    const context: LuaRunContext = {
      matches: [],
      name: 'Aldric',
      values: {},
      send: () => undefined,
      echo: () => undefined,
      cancelPending: () => undefined,
    };
    expect(runner.run('echo(1)', context, (result) => results.push(result))).toBeUndefined();
    expect(results).toEqual([{ status: 'error', message: luaRunnerTexts.noWorker }]);
    expect(runner.count()).toBe(0);
  });
});

describe("the automation's lua", () => {
  it('shows an error as a banner with the script name, and nothing for other endings', () => {
    const { workers, runner } = setup();
    const banners: string[] = [];
    const lua = luaRunOf(runner, (text) => banners.push(text));
    const context: LuaRunContext = {
      matches: [],
      name: 'Aldric',
      values: {},
      send: () => undefined,
      echo: () => undefined,
      cancelPending: () => undefined,
    };
    lua('a', context, 'heal');
    lua('b', context, '');
    lua('c', context, 'quiet');
    lua('d', context, 'fine');
    workers[0].say({ type: 'error', text: 'script:1: boom' });
    workers[1].die();
    runner.stopAll();
    expect(banners).toEqual(['Lua heal: script:1: boom', `Lua script: ${luaRunnerTexts.workerFailed}`]);
  });
});
