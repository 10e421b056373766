/**
 * The verdict worker: judges the regular expressions the page sends it, one at a time, off the window's
 * script thread.
 */
import { answerVerdictRequest, type VerdictRequest } from './regexJudgement';

self.addEventListener('message', ({ data }: MessageEvent<VerdictRequest>) => {
  self.postMessage(answerVerdictRequest(data));
});
