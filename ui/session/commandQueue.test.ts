// @vitest-environment node
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CommandQueue, sendCommandList } from './commandQueue';

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(() => {
  vi.useRealTimers();
});

describe('CommandQueue', () => {
  it('sends in order, waits out a pause, and is busy for the whole of it', () => {
    const queue = new CommandQueue();
    const sent: string[] = [];
    queue.enqueue(['n', '#wait 500', 'e'], (command) => sent.push(command));
    expect(sent).toEqual(['n']);
    expect(queue.busy).toBe(true);
    vi.advanceTimersByTime(499);
    expect(sent).toEqual(['n']);
    vi.advanceTimersByTime(1);
    expect(sent).toEqual(['n', 'e']);
    expect(queue.busy).toBe(false);
  });

  it('starts a second batch only after the first, pauses included', () => {
    const queue = new CommandQueue();
    const sent: string[] = [];
    queue.enqueue(['a1', '#wait 2s', 'a2', '#wait 1s'], (command) => sent.push(command));
    queue.enqueue(['b1'], (command) => sent.push(command));
    vi.advanceTimersByTime(2000);
    expect(sent).toEqual(['a1', 'a2']);
    vi.advanceTimersByTime(999);
    expect(sent).toEqual(['a1', 'a2']);
    vi.advanceTimersByTime(1);
    expect(sent).toEqual(['a1', 'a2', 'b1']);
    expect(queue.busy).toBe(false);
  });

  it('sends a pause as text when the batch does not honour pauses', () => {
    const queue = new CommandQueue();
    const sent: string[] = [];
    queue.enqueue(['#wait 5', 'x'], (command) => sent.push(command), undefined, false);
    expect(sent).toEqual(['#wait 5', 'x']);
    expect(queue.busy).toBe(false);
  });

  it('asks the batch before every command and drops it whole once it fails', () => {
    const queue = new CommandQueue();
    const sent: string[] = [];
    let valid = true;
    queue.enqueue(
      ['one', 'two', 'three'],
      (command) => {
        sent.push(command);
        if (command === 'two') valid = false;
      },
      () => valid,
    );
    queue.enqueue(['next'], (command) => sent.push(command));
    expect(sent).toEqual(['one', 'two', 'next']);
  });

  it('queues what a send enqueues behind the current batch', () => {
    const queue = new CommandQueue();
    const sent: string[] = [];
    const send = (command: string) => {
      sent.push(command);
      if (command === 'a') queue.enqueue(['from a'], send);
    };
    queue.enqueue(['a', 'b'], send);
    expect(sent).toEqual(['a', 'b', 'from a']);
  });

  it('forgets everything on clear, pause included, and runs again afterwards', () => {
    const queue = new CommandQueue();
    const sent: string[] = [];
    queue.enqueue(['a', '#wait 100', 'b'], (command) => sent.push(command));
    queue.clear();
    expect(queue.busy).toBe(false);
    vi.advanceTimersByTime(1000);
    queue.enqueue(['c'], (command) => sent.push(command));
    expect(sent).toEqual(['a', 'c']);
  });

  it('stops a drain at once when a send clears the queue', () => {
    const queue = new CommandQueue();
    const sent: string[] = [];
    queue.enqueue(['a', 'quit', 'b'], (command) => {
      sent.push(command);
      if (command === 'quit') queue.clear();
    });
    expect(sent).toEqual(['a', 'quit']);
    expect(queue.busy).toBe(false);
  });

  it('lets a paused batch that became invalid give way to the next at once', () => {
    const queue = new CommandQueue();
    const sent: string[] = [];
    let valid = true;
    queue.enqueue(
      ['a', '#wait 60s', 'b'],
      (command) => sent.push(command),
      () => valid,
    );
    queue.enqueue(['next'], (command) => sent.push(command));
    queue.resumeIfInvalid();
    expect(sent).toEqual(['a']);
    valid = false;
    queue.resumeIfInvalid();
    expect(sent).toEqual(['a', 'next']);
    expect(queue.busy).toBe(false);
    expect(vi.getTimerCount()).toBe(0);
  });

  it('is not left busy by a send that throws', () => {
    const queue = new CommandQueue();
    expect(() =>
      queue.enqueue(['boom'], () => {
        throw new Error('broken');
      }),
    ).toThrow('broken');
    expect(queue.busy).toBe(false);
    const sent: string[] = [];
    queue.enqueue(['after'], (command) => sent.push(command));
    expect(sent).toEqual(['after']);
  });
});

describe('sendCommandList', () => {
  it('sends up to each pause and hands the rest to the scheduler with the pause length', () => {
    const sent: string[] = [];
    const scheduled: [() => void, number][] = [];
    const schedule = (callback: () => void, ms: number) => void scheduled.push([callback, ms]);
    sendCommandList(
      ['a', '#wait 1.5s', 'b', '#wait 90s', 'c', '#wait 5'],
      (command) => sent.push(command),
      schedule,
    );
    expect(sent).toEqual(['a']);
    expect(scheduled.map(([, ms]) => ms)).toEqual([1500]);
    scheduled[0][0]();
    expect(sent).toEqual(['a', 'b']);
    expect(scheduled.map(([, ms]) => ms)).toEqual([1500, 60_000]);
    scheduled[1][0]();
    expect(sent).toEqual(['a', 'b', 'c']);
    // Nothing follows the last pause, so nothing more is scheduled.
    expect(scheduled).toHaveLength(2);
  });

  it('uses a plain timer by default', () => {
    const sent: string[] = [];
    sendCommandList(['a', '#wait 20', 'b'], (command) => sent.push(command));
    vi.advanceTimersByTime(19);
    expect(sent).toEqual(['a']);
    vi.advanceTimersByTime(1);
    expect(sent).toEqual(['a', 'b']);
  });
});
