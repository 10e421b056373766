// @vitest-environment node
import { afterAll, afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

/**
 * A context that takes `takesMs` of the fake clock to resume or suspend, as the platform's takes a while
 * (or a turn when 0), and notes the time of each change of its state.
 */
class FakeAudioContext {
  static made: FakeAudioContext[] = [];
  static takesMs = 0;
  state: 'suspended' | 'running' = 'suspended';
  readonly changes: [number, string][] = [];
  constructor() {
    FakeAudioContext.made.push(this);
  }
  private become(state: 'suspended' | 'running'): Promise<void> {
    const { takesMs } = FakeAudioContext;
    const taken = takesMs === 0 ? Promise.resolve() : new Promise((done) => setTimeout(done, takesMs));
    return taken.then(() => {
      if (this.state === state) return;
      this.state = state;
      this.changes.push([Date.now(), state]);
    });
  }
  resume() {
    return this.become('running');
  }
  suspend() {
    return this.become('suspended');
  }
}

vi.stubGlobal('AudioContext', FakeAudioContext);
afterAll(() => vi.unstubAllGlobals());

/** At a time of the fake clock: a key press, or a sound (by name) starting or ending. */
type Step = readonly [at: number, what: 'key' | `start ${string}` | `end ${string}`];

beforeEach(() => {
  vi.useFakeTimers({ now: 0 });
  FakeAudioContext.made = [];
  FakeAudioContext.takesMs = 0;
});
afterEach(() => vi.useRealTimers());

/** Runs `steps` on a fresh module with the gesture listeners installed, then 30 s more: the context's changes. */
async function play(steps: readonly Step[]): Promise<[number, string][]> {
  vi.resetModules();
  const audio = await import('./audioContext');
  const target = new EventTarget();
  const remove = audio.unlockAudio(target as unknown as Window, false);
  const ends = new Map<string, () => void>();
  for (const [at, what] of steps) {
    await vi.advanceTimersByTimeAsync(at - Date.now());
    const [verb, name] = what.split(' ');
    if (verb === 'key') target.dispatchEvent(new Event('keydown'));
    else if (verb === 'start') {
      // As a sound does: wakes the context and holds it in the same turn.
      audio.wakeAudio();
      ends.set(name, audio.holdAudio());
    } else ends.get(name)?.();
  }
  await vi.advanceTimersByTimeAsync(30_000);
  remove();
  expect(FakeAudioContext.made.length).toBeLessThanOrEqual(1);
  return FakeAudioContext.made[0]?.changes ?? [];
}

const REST = 5000;

describe('the audio output’s rest', () => {
  it.each<[string, Step[], [number, string][]]>([
    [
      'key presses with nothing to play: it runs once and rests at once, and later keys leave it resting',
      [
        [0, 'key'],
        [1000, 'key'],
        [2000, 'key'],
      ],
      [
        [0, 'running'],
        [0, 'suspended'],
      ],
    ],
    [
      'a sound from 0 to 900 ms: it rests the wait after the sound',
      [
        [0, 'start a'],
        [900, 'end a'],
      ],
      [
        [0, 'running'],
        [900 + REST, 'suspended'],
      ],
    ],
    [
      'a key, then a sound: it rests at once, and again the wait after the sound',
      [
        [0, 'key'],
        [3000, 'start a'],
        [3500, 'end a'],
      ],
      [
        [0, 'running'],
        [0, 'suspended'],
        [3000, 'running'],
        [3500 + REST, 'suspended'],
      ],
    ],
    [
      'overlapping sounds, one ended twice: it rests the wait after the last end',
      [
        [0, 'start a'],
        [500, 'start b'],
        [1000, 'end a'],
        [1200, 'end a'],
        [3000, 'end b'],
      ],
      [
        [0, 'running'],
        [3000 + REST, 'suspended'],
      ],
    ],
    [
      'a sound in the wait before the rest: the wait starts again after it',
      [
        [0, 'start a'],
        [100, 'end a'],
        [2000, 'start b'],
        [2100, 'end b'],
      ],
      [
        [0, 'running'],
        [2100 + REST, 'suspended'],
      ],
    ],
  ])('%s', async (_, steps, changes) => {
    expect(await play(steps)).toEqual(changes);
  });

  it('resumes a context still on its way to rest for a sound that starts meanwhile', async () => {
    // Each change takes 20 ms: the key's run ends at 20 ms, its rest at 40 ms, and a sound starts at 30 ms.
    FakeAudioContext.takesMs = 20;
    expect(
      await play([
        [0, 'key'],
        [30, 'start a'],
        [500, 'end a'],
      ]),
    ).toEqual([
      [20, 'running'],
      [40, 'suspended'],
      [50, 'running'],
      [520 + REST, 'suspended'],
    ]);
  });
});
