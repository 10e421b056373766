/** The world-export worker: parses, checks and stores the world exports of one load, in the order asked. */
import { createWorldExportDesk, postAnswer, type WorldExportRequest } from './worldExportJob';

const desk = createWorldExportDesk();
let queue = Promise.resolve();

self.addEventListener('message', ({ data }: MessageEvent<WorldExportRequest>) => {
  queue = queue.then(async () => postAnswer(await desk(data), (message) => self.postMessage(message)));
});
