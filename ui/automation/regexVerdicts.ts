/**
 * The verdicts of the ReDoS analyser on regular-expression trigger patterns, asked for off the window's
 * script thread and kept for the life of the page, so each pattern is judged once however often the store
 * changes.
 *
 * A verdict takes from a few to a few hundred milliseconds, and a store may hold dozens of regex triggers:
 * judged on the window's thread, taking a store would freeze every character window for seconds. So the
 * page hands each pattern to the verdict worker and goes on; what needs a verdict (compiling a regex
 * trigger, refusing a pattern on save or import) waits for it. Where there is no worker (tests and
 * benchmarks under Node) the analyser runs on the page's thread, one pattern per task, so the thread still
 * gets a turn between verdicts.
 */
import type { RegexVerdict, VerdictReply, VerdictRequest } from './regexJudgement';

export type { RegexVerdict } from './regexJudgement';

type Judge = (pattern: string) => Promise<RegexVerdict>;

/** Verdicts that are in. */
const known = new Map<string, RegexVerdict>();
/** Every verdict asked for, in or not. */
const asked = new Map<string, Promise<RegexVerdict>>();

let judge: Judge | undefined;

/**
 * Judges in the verdict worker, started on the first pattern and kept for the page's life. A worker that
 * fails leaves every pattern it had, and every later one, undecided: none of them runs.
 */
function workerJudge(): Judge {
  const waiting = new Map<number, (verdict: RegexVerdict) => void>();
  let worker: Worker | undefined;
  let failed = false;
  let nextId = 0;
  const start = () => {
    const started = new Worker(new URL('./regexVerdicts.worker.ts', import.meta.url), { type: 'module' });
    started.addEventListener('message', ({ data }: MessageEvent<VerdictReply>) => {
      waiting.get(data.id)?.(data.verdict);
      waiting.delete(data.id);
    });
    started.addEventListener('error', () => {
      failed = true;
      for (const answer of waiting.values()) answer('undecided');
      waiting.clear();
      started.terminate();
    });
    return started;
  };
  return (pattern) =>
    new Promise((resolve) => {
      if (failed) {
        resolve('undecided');
        return;
      }
      worker ??= start();
      const request: VerdictRequest = { id: nextId++, pattern };
      waiting.set(request.id, resolve);
      worker.postMessage(request);
    });
}

/** Judges on the page's thread, each pattern in a task of its own after the ones asked before it. */
function turnJudge(): Judge {
  const analyser = import('./regexJudgement');
  let previous: Promise<unknown> = analyser;
  return (pattern) => {
    const verdict = previous
      .then(() => new Promise((resolve) => setTimeout(resolve, 0)))
      .then(async () => (await analyser).judgeRegex(pattern));
    previous = verdict;
    return verdict;
  };
}

function judgeOf(): Judge {
  // A production build always has workers; the test is for the Node runs of the same modules.
  judge ??= import.meta.env?.PROD || typeof Worker !== 'undefined' ? workerJudge() : turnJudge();
  return judge;
}

/** The verdict on a pattern, if it is in. */
export function knownVerdict(pattern: string): RegexVerdict | undefined {
  return known.get(pattern);
}

/** The verdict on a pattern, asked for the first time it is needed. */
export function regexVerdict(pattern: string): Promise<RegexVerdict> {
  let verdict = asked.get(pattern);
  if (verdict === undefined) {
    verdict = judgeOf()(pattern).then((judged) => {
      known.set(pattern, judged);
      return judged;
    });
    asked.set(pattern, verdict);
  }
  return verdict;
}

/** Settles when the verdict on every pattern is in; undefined when they are all in already. */
export function verdictsIn(patterns: Iterable<string>): Promise<unknown> | undefined {
  const out = [...new Set(patterns)].filter((pattern) => !known.has(pattern));
  return out.length === 0 ? undefined : Promise.all(out.map(regexVerdict));
}
