/** The world-layout worker: lays out the one world the page sends it, answers once, and is ended. */
import { answerLayoutRequest } from './layoutRequest';
import type { World } from '../world';

self.addEventListener(
  'message',
  ({ data }: MessageEvent<World>) => {
    self.postMessage(answerLayoutRequest(data));
  },
  { once: true },
);
